#include "backends/headless/headless_platform.h"

#include <algorithm>
#include <stdexcept>

#include "services/sound/wav_header.h"

namespace somnara {

void HeadlessPlatform::push_at(Micros t, Event e) {
  e.time = t;
  auto pos = std::upper_bound(timed_.begin(), timed_.end(), t,
                              [](Micros v, const std::pair<Micros, Event>& p) { return v < p.first; });
  timed_.insert(pos, {t, e});
  deliver_due();
}

void HeadlessPlatform::push_on_read(Event e) { on_read_.push_back(e); }

void HeadlessPlatform::push_now(Event e) {
  e.time = now_;
  queue_.push_back(e);
}

void HeadlessPlatform::deliver_due() {
  while (!timed_.empty() && timed_.front().first <= now_) {
    queue_.push_back(timed_.front().second);
    timed_.erase(timed_.begin());
  }
}

void HeadlessPlatform::advance_to(Micros t) {
  if (t > time_limit_) throw std::runtime_error("headless run passed its time limit: nothing left to answer it");
  if (t > now_) now_ = t;
  deliver_due();
}

void HeadlessPlatform::sleep_until(Micros t) { advance_to(t); }

void HeadlessPlatform::wait_event_until(Micros t) {
  if (!queue_.empty()) return;
  Micros until = t;
  if (!timed_.empty()) until = std::min(until, timed_.front().first);
  advance_to(until);
}

void HeadlessPlatform::present(const Framebuffer& fb) {
  frames.push_back({now_});
  last_frame = fb;
  if (on_present) on_present(now_, fb);
}

std::optional<Event> HeadlessPlatform::take_event() {
  deliver_due();
  if (queue_.empty()) return std::nullopt;
  Event e = queue_.front();
  queue_.pop_front();
  return e;
}

void HeadlessPlatform::press_break_at(Micros t) { hold_break(t, t); }

void HeadlessPlatform::hold_break(Micros down, Micros up) {
  break_holds_.push_back({down, std::max(down, up)});
  push_at(down, Event::key(70, kBreakVk, 0, kCtrl));
}

void HeadlessPlatform::close_at(Micros t) {
  Event quit;
  quit.kind = EventKind::Quit;
  push_at(t, quit);
}

std::optional<Micros> HeadlessPlatform::first_break_seen(Micros t) const {
  std::optional<Micros> first;
  for (const BreakHold& h : break_holds_) {
    if (h.down > t) continue;
    Micros seen = now_;  // still down
    if (h.down > last_break_look_) {
      seen = std::max(h.down, now_);  // pressed since the last look
    } else if (h.up <= now_) {
      continue;
    }
    if (!first || seen < *first) first = seen;
  }
  return first;
}

std::optional<Micros> HeadlessPlatform::first_quit(Micros t) const {
  if (std::any_of(queue_.begin(), queue_.end(), [](const Event& e) { return e.kind == EventKind::Quit; })) return now_;
  for (const auto& [at, e] : timed_)
    if (e.kind == EventKind::Quit && at <= t) return std::max(at, now_);
  return std::nullopt;
}

bool HeadlessPlatform::sleep_until_break(Micros t) {
  std::optional<Micros> first = first_break_seen(t);
  if (const std::optional<Micros> quit = first_quit(t); quit && (!first || *quit < *first)) first = quit;
  if (first) {
    advance_to(*first);
    take_break_key();
    return true;
  }
  advance_to(t);
  last_break_look_ = now_;
  return false;
}

bool HeadlessPlatform::take_break_key() {
  const bool seen = first_break_seen(now_).has_value();
  last_break_look_ = now_;
  return seen;
}

void HeadlessPlatform::note_read(ReadPoint point, const Framebuffer& screen) {
  reads.push_back({point, now_, keep_screens ? screen : Framebuffer{}});
  if (point == ReadPoint::Alert && stop_answer && open_box_ && open_box_->text == "Stop ?") {
    push_at(now_ + stop_answer->after, stop_answer->key);
    return;
  }
  const int n = ++read_counts_[point];
  if (!on_read_.empty()) {
    push_now(on_read_.front());
    on_read_.pop_front();
  } else if (point == ReadPoint::Alert && box_answer) {
    push_now(*box_answer);
  }
  hand_over_scripted(point, n);
  if (on_read) on_read(point, n);
}

void HeadlessPlatform::cut_playing_sample() {
  if (samples.empty()) return;
  SampleRecord& last = samples.back();
  if (last.stopped < 0 && (last.loop || last.end > now_)) last.stopped = now_;
}

std::optional<Micros> HeadlessPlatform::start_sample(const std::string& host_path, bool loop) {
  cut_playing_sample();
  const Micros length = wav_duration(host_path);
  if (length < 0) return std::nullopt;
  samples.push_back({host_path, loop, now_, now_ + length, -1});
  return now_ + length;
}

Micros HeadlessPlatform::start_default_sound() {
  cut_playing_sample();
  ++default_sounds;
  return now_ + 200000;
}

void HeadlessPlatform::start_tone(int frequency, Micros until) { tones.push_back({frequency, now_, until}); }

void HeadlessPlatform::hold() {
  if (holds.empty() || holds.back().end >= 0) holds.push_back({now_, -1});
}

void HeadlessPlatform::release() {
  if (holds.empty() || holds.back().end >= 0) return;
  HoldRecord& h = holds.back();
  h.end = now_;
  const Micros held = h.end - h.start;
  // What was still to be heard is heard that much later.
  if (!samples.empty() && samples.back().stopped < 0 && samples.back().end > h.start) samples.back().end += held;
  for (ToneRecord& t : tones)
    if (t.end > h.start) t.end += held;
}

Micros wav_duration(const std::string& host_path) {
  // The same header test as the real sound device's, so that a file the
  // real program refuses is refused here too.
  const std::optional<WavHeader> header = read_wav_header(host_path);
  if (!header || !within_sample_limits(*header)) return -1;
  return header->duration();
}

}  // namespace somnara
