/*
 * Runs the whole program against a scripted headless platform and gathers what it showed, asked
 * and played. A test first writes files, queues answers and names pixels to watch, then calls run,
 * and afterwards reads the records. Problems with the script are collected in failure, so they do
 * not pass unnoticed when the program itself ends normally.
 */
#include "support/program_run.h"

#include "support/alert_texts.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "main/program.h"
#include "services/runtime.h"
#include "support/media_files.h"

namespace somnara::testing {

ProgramRun::ProgramRun(int width, int height) : platform(width, height) {
  // A run that waits for an answer nobody gives ends instead of hanging.
  platform.set_time_limit(3600LL * 1000000);
  platform.set_strict_order(true);
  platform.set_keep_screens(true);
}

void ProgramRun::remove(const std::string& relative) { std::filesystem::remove_all(dir.path() / relative); }

ProgramRun& ProgramRun::button(int k) {
  // k counts from 1, and 0 would ask for a vector of enormous size. button(3) queues Tab, Tab,
  // Enter as a single answer, used up by one alert.
  std::vector<Event> events(static_cast<std::size_t>(k - 1), testing::keys::kTab);
  events.push_back(testing::keys::kEnter);
  platform.answer(ReadPoint::Alert, std::move(events));
  return *this;
}

ProgramRun& ProgramRun::alert_esc() {
  platform.answer(ReadPoint::Alert, {testing::keys::kEscape});
  return *this;
}

ProgramRun& ProgramRun::keys(int n, Event key) {
  // Each key is an answer of its own, so n separate waits are served, not one wait with n keys.
  for (int i = 0; i < n; ++i) platform.answer(ReadPoint::KeyGet, {key});
  return *this;
}

void ProgramRun::watch(int x, int y) { watched_.push_back({x, y, {}}); }

int ProgramRun::run() {
  platform.set_on_present([this](Micros t, const Framebuffer& fb) {
    for (Watched& w : watched_) {
      const Pixel now = fb.at(w.x, w.y);
      // The first frame is recorded in any case, later ones only on a change: black, black, white
      // gives two entries.
      if (w.changes.empty() || w.changes.back().value != now) w.changes.push_back({t, now});
    }
  });
  // Stays -1 if run_program throws.
  int code = -1;
  try {
    code = run_program(platform, dir.path(), platform);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The callback holds this and writes to watched_, so it is taken off once the run is over.
  platform.set_on_present(nullptr);
  // Script errors and unused answers are added whatever the exit code, so a run can return 0 and
  // still have a text in failure. Tests need to look at both.
  for (const std::string& e : platform.script_errors()) failure += (failure.empty() ? "" : "; ") + e;
  if (platform.unanswered() > 0)
    failure += (failure.empty() ? "" : "; ") + std::to_string(platform.unanswered()) + " answers left over";
  return code;
}

const std::vector<ProgramRun::PixelChange>& ProgramRun::changes(int x, int y) const {
  for (const Watched& w : watched_)
    if (w.x == x && w.y == y) return w.changes;
  throw std::logic_error("pixel not watched");
}

// A colour already there in the first frame counts as turned to at that frame's time.
std::vector<Micros> ProgramRun::times_shown(int x, int y, Pixel colour) const {
  std::vector<Micros> times;
  for (const PixelChange& c : changes(x, y))
    if (c.value == colour) times.push_back(c.time);
  return times;
}

std::vector<std::string> ProgramRun::alert_texts() const {
  std::vector<std::string> texts;
  for (const auto& a : platform.alerts()) texts.push_back(a.text);
  return texts;
}

std::vector<std::string> ProgramRun::sample_names() const {
  std::vector<std::string> names;
  for (const auto& s : platform.samples()) names.push_back(dos_name(s));
  return names;
}

std::vector<const HeadlessPlatform::Read*> ProgramRun::reads(ReadPoint at) const {
  std::vector<const HeadlessPlatform::Read*> out;
  // Bound by reference because the addresses are handed out; they point into the platform's
  // records and are good only as long as those are.
  for (const auto& r : platform.reads())
    if (r.at == at) out.push_back(&r);
  return out;
}

::testing::AssertionResult shows_alerts(const std::vector<AlertRecord>& shown, const std::vector<AlertStep>& expected) {
  // Runs to the longer of the two lists, so a missing alert and a surplus one are both reported.
  // The two bounds checks must stay ahead of the indexing below.
  for (std::size_t i = 0; i < std::max(shown.size(), expected.size()); ++i) {
    if (i >= shown.size())
      return ::testing::AssertionFailure() << "alert " << i + 1 << " never came: \"" << expected[i].alert->text << "\"";
    if (i >= expected.size())
      return ::testing::AssertionFailure() << "unexpected alert " << i + 1 << ": \"" << shown[i].text << "\"";
    const auto& s = shown[i];
    const auto& e = expected[i];
    if (s.text != e.alert->text || s.buttons != e.alert->buttons || s.icon != e.alert->icon || s.default_button != 1 ||
        s.answer != e.answer) {
      return ::testing::AssertionFailure()
             << "alert " << i + 1 << ": shown icon " << s.icon << ", \"" << s.text << "\", default " << s.default_button
             << ", \"" << s.buttons << "\", answer " << s.answer << "; expected icon " << e.alert->icon << ", \""
             << e.alert->text << "\", default 1, \"" << e.alert->buttons << "\", answer " << e.answer;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace somnara::testing
