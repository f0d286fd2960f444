/*
 * Measures a stream of frames for flashes and striped patterns and keeps the worst figure for each
 * of four rules. add_frame() averages a frame into a grid of cells, turns changes between frames
 * into rising and falling transitions and counts these in windows, while the stripe search reads
 * the same grid on another thread. A pattern is judged only once the next frame, or finish(),
 * tells how long it was shown, so frames must come in time order.
 */
#include "photosensitivity/analyser.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <stdexcept>

#include "photosensitivity/cell_transitions.h"

namespace somnara::photosensitivity {
namespace {

// Absorbs rounding in time stamps: a frame at 0.9999999 s still counts towards second 1.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// State sized to the frame, so start() builds it at the first one; a null cells_ means that no
// frame has come yet.
struct Analyser::Cells {
  CellGrid grid;
  CellTransitions transitions;
  CellTransitions::Rules rules;
  std::unique_ptr<FlashWindows> field_general, field_red, screen;
  Verdict wcag_general{"wcag-general-flash", "WCAG 2.x SC 2.3.1, general flash threshold", true, 0, 0, "flashes/s"};
  Verdict wcag_red{"wcag-red-flash", "WCAG 2.x SC 2.3.1, red flash threshold", true, 0, 0, "flashes/s"};
  Verdict bt1702_flash{"bt1702-flash", "ITU-R BT.1702, flashes", true, 0, 0, "flashes/s"};
  Verdict bt1702_pattern{"bt1702-pattern", "ITU-R BT.1702, regular patterns", true, 0, 0, "screen share"};
};

Analyser::Analyser(Thresholds thresholds)
    : thresholds_(thresholds),
      stripes_(thresholds.pattern_pairs_above,
               {TransitionRule::Kind::kLuminance, static_cast<float>(thresholds.flash_change),
                static_cast<float>(thresholds.flash_darker_below)}) {}

// Defined here, where Cells is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
Analyser::~Analyser() = default;

void Analyser::start(const RgbFrame& frame) {
  width_ = frame.width;
  height_ = frame.height;
  cells_ = std::make_unique<Cells>();
  Cells& c = *cells_;
  c.rules.general = {TransitionRule::Kind::kLuminance, static_cast<float>(thresholds_.flash_change),
                     static_cast<float>(thresholds_.flash_darker_below)};
  c.rules.red = {TransitionRule::Kind::kRed, static_cast<float>(thresholds_.red_change), 0};
  c.rules.red_chromaticity = {static_cast<float>(thresholds_.red_ratio),
                              static_cast<float>(thresholds_.red_chromaticity_change)};
  // Run here for the size of the grid, which the windows below need; add_frame() averages the same
  // frame again before measuring.
  average_cells(frame, static_cast<float>(thresholds_.red_scale), static_cast<float>(thresholds_.red_ratio), c.grid);
  // The 10 degree field: 341 x 256 of a 1024 x 768 screen, scaled to this one.
  const double field_w = width_ * thresholds_.field_width_of_1024 / 1024.0;
  // With 256 of 768 lines, a screen 1080 pixels high gets a field of 360.
  const double field_h = height_ * thresholds_.field_height_of_768 / 768.0;
  const WindowShape field{static_cast<int>(std::lround(field_w / c.grid.cell)),
                          static_cast<int>(std::lround(field_h / c.grid.cell)), 2};
  const WindowShape whole{c.grid.columns, c.grid.rows, 1};
  c.field_general = std::make_unique<FlashWindows>(c.grid.columns, c.grid.rows, c.grid.pixels, field,
                                                   thresholds_.field_area_fraction);
  c.field_red = std::make_unique<FlashWindows>(c.grid.columns, c.grid.rows, c.grid.pixels, field,
                                               thresholds_.field_area_fraction);
  c.screen = std::make_unique<FlashWindows>(c.grid.columns, c.grid.rows, c.grid.pixels, whole,
                                            thresholds_.screen_area_fraction);
  for (Verdict* v : {&c.wcag_general, &c.wcag_red, &c.bt1702_flash}) v->limit = thresholds_.max_flashes_per_second;
  c.bt1702_pattern.limit = thresholds_.pattern_area_fraction;
}

// Adds rows up to the wanted second, so a row's index is its second even where no frame fell. The
// reference holds only until a later call adds rows.
SecondRow& Analyser::row(double seconds) {
  const int second = std::max(0, static_cast<int>(std::floor(seconds + kTimeSlack)));
  while (static_cast<int>(report_.seconds.size()) <= second) {
    report_.seconds.push_back({});
    report_.seconds.back().second = static_cast<int>(report_.seconds.size()) - 1;
  }
  return report_.seconds[second];
}

// Only a higher figure replaces the worst, so time and frame are those of the first peak. A figure
// equal to the limit passes.
void Analyser::note(Verdict& verdict, double figure, double seconds) {
  if (figure > verdict.worst) {
    verdict.worst = figure;
    verdict.at_seconds = seconds;
    verdict.at_frame = frame_;
    verdict.pass = verdict.worst <= verdict.limit;
  }
}

double Analyser::held_pattern_area(double until) const {
  // The frames shown from `until` minus the hold time on: the history must
  // reach back that far.
  const double from = until - thresholds_.pattern_seconds + kTimeSlack;
  if (pattern_history_.empty() || pattern_history_.front().first > from) return 0;
  std::size_t first = 0;
  while (first + 1 < pattern_history_.size() && pattern_history_[first + 1].first <= from) ++first;
  // The smallest area counts, starting with the frame already on show at `from`. With a hold of
  // 0.5 s, `until` at 1.0 and areas of 0.3 from 0.4 s and 0.2 from 0.6 s, the result is 0.2.
  double held = pattern_history_[first].second;
  for (std::size_t i = first; i < pattern_history_.size(); ++i) held = std::min(held, pattern_history_[i].second);
  return held;
}

void Analyser::add_frame(const RgbFrame& frame, double seconds) {
  if (frame.width <= 0 || frame.height <= 0 ||
      frame.rgb.size() != static_cast<std::size_t>(frame.width) * frame.height * 3) {
    throw std::invalid_argument("frame has no pixels or the wrong number of bytes");
  }
  if (!cells_) {
    start(frame);
  } else if (frame.width != width_ || frame.height != height_) {
    throw std::invalid_argument("frame size changed in the stream");
  } else if (seconds <= last_seconds_) {
    throw std::invalid_argument("frame time stamps must rise");
  }
  if (frame_ > 0) {
    // The frame before was shown until now: a pattern it held counts to here,
    // and it fills the seconds it was shown in.
    while (pattern_history_.size() > 1 &&
           pattern_history_[1].first <= seconds - thresholds_.pattern_seconds + kTimeSlack) {
      // The front goes only when the entry after it also reaches back to the start of the hold
      // time.
      pattern_history_.pop_front();
    }
    // Must come before the new frame joins the history, or its area would lower the minimum for a
    // time when it was not yet shown.
    note(cells_->bt1702_pattern, held_pattern_area(seconds), seconds);
    // From 1.2 s to 4.0 s this fills rows 2 and 3; row 4 gets the new frame's own area below.
    for (int s = static_cast<int>(std::floor(last_seconds_ + kTimeSlack)) + 1; s < seconds; ++s) {
      row(s).pattern_area = std::max(row(s).pattern_area, last_pattern_);
    }
    last_frame_seconds_ = seconds - last_seconds_;
  }
  Cells& c = *cells_;
  average_cells(frame, static_cast<float>(thresholds_.red_scale), static_cast<float>(thresholds_.red_ratio), c.grid);
  // The stripes only read the grid: they are found on a second core meanwhile.
  std::future<double> pattern_area =
      std::async(std::launch::async, [&] { return stripes_.area(c.grid.luminance, c.grid.columns, c.grid.rows); });
  c.transitions.update(c.grid, c.rules, seconds);
  const CellTransitions& t = c.transitions;
  const FlashWindows::Result general = c.field_general->add(t.rising, t.falling, t.active, seconds);
  const FlashWindows::Result red = c.field_red->add(t.red_rising, t.red_falling, t.active, seconds);
  const FlashWindows::Result screen = c.screen->add(t.any_rising, t.any_falling, t.active, seconds);
  // A flash is a pair of transitions: 7 make 3.5 flashes and break a limit of 3, while 6 still
  // pass.
  note(c.wcag_general, general.transitions / 2.0, seconds);
  note(c.wcag_red, red.transitions / 2.0, seconds);
  note(c.bt1702_flash, screen.transitions / 2.0, seconds);

  // Waits for the stripe search, so it is done with the grid before the next frame overwrites it.
  const double pattern = pattern_area.get();
  pattern_history_.emplace_back(seconds, pattern);
  last_pattern_ = pattern;

  SecondRow& r = row(seconds);
  r.general_flashes = std::max(r.general_flashes, general.transitions / 2.0);
  r.red_flashes = std::max(r.red_flashes, red.transitions / 2.0);
  r.screen_flashes = std::max(r.screen_flashes, screen.transitions / 2.0);
  r.flash_area = std::max({r.flash_area, general.area, red.area});
  r.pattern_area = std::max(r.pattern_area, pattern);
  last_seconds_ = seconds;
  ++frame_;
}

Report Analyser::finish(double end_seconds) const {
  Report report = report_;
  report.frames = frame_;
  if (!cells_) return report;
  // A copy, so that finish() leaves the running verdict alone and more frames can follow.
  Verdict pattern = cells_->bt1702_pattern;
  if (end_seconds < 0) end_seconds = last_seconds_ + last_frame_seconds_;
  if (end_seconds > last_seconds_) {
    // The last frame, shown to the end.
    const double held = held_pattern_area(end_seconds);
    if (held > pattern.worst) {
      pattern.worst = held;
      pattern.at_seconds = end_seconds;
      pattern.at_frame = frame_;
      pattern.pass = held <= pattern.limit;
    }
  }
  report.verdicts = {cells_->wcag_general, cells_->wcag_red, cells_->bt1702_flash, pattern};
  return report;
}

bool Report::pass() const {
  return std::all_of(verdicts.begin(), verdicts.end(), [](const Verdict& v) { return v.pass; });
}

}  // namespace somnara::photosensitivity
