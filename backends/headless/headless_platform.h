// The platform for tests, built of the headless machine's parts: a virtual
// clock that jumps ahead on every wait (headless_clock), the screen in
// memory with a log of the frames shown (headless_display), input that a
// test schedules (headless_input) or scripts for the program's reads
// (headless_read_script), and a log of the sounds made (headless_audio).
// It is also the run's observer (install it with the services): it logs
// the reads and boxes, and hands over the input scripted for a read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless_audio.h"
#include "backends/headless/headless_clock.h"
#include "backends/headless/headless_display.h"
#include "backends/headless/headless_event_queue.h"
#include "backends/headless/headless_input.h"
#include "backends/headless/headless_read_script.h"
#include "services/observer.h"
#include "services/platform/platform.h"

namespace somnara {

class HeadlessPlatform : public Platform, public Observer {
 public:
  explicit HeadlessPlatform(int width = 640, int height = 480) : display_(clock_, width, height) {}

  using SampleRecord = HeadlessAudio::SampleRecord;
  using ToneRecord = HeadlessAudio::ToneRecord;
  using HoldRecord = HeadlessAudio::HoldRecord;
  using FrameRecord = HeadlessDisplay::FrameRecord;
  struct Read {
    ReadPoint at;
    Micros time = 0;
    Framebuffer screen;  // only with keep_screens
  };
  // Every "Stop ?" box is answered with `key` once it has been open for
  // `after`, and no scripted answer or read count is spent on it.
  struct StopAnswer {
    Event key;
    Micros after = 0;
  };

  // ---- scripting (see the parts) -------------------------------------
  Micros now() { return clock_.now(); }
  void push_at(Micros t, Event e) { input_.push_at(t, e); }
  void push_on_read(Event e) { script_.push_on_read(e); }
  void push_now(Event e) { input_.push_now(e); }
  void press_break_at(Micros t) { input_.press_break_at(t); }
  void hold_break(Micros down, Micros up) { input_.hold_break(down, up); }
  void close_at(Micros t) { input_.close_at(t); }
  void set_focus(bool focus) { display_.set_focus(focus); }
  void set_audio_available(bool available) { audio_.set_available(available); }
  void answer(ReadPoint point, std::vector<Event> events) { script_.answer(point, std::move(events)); }
  void at_read(ReadPoint point, int n, Event e) { script_.at_read(point, n, e); }
  void set_strict_order(bool strict) { script_.set_strict_order(strict); }
  void set_answer_delay(Micros delay) { script_.set_answer_delay(delay); }
  void set_box_answer(std::optional<Event> key) { script_.set_box_answer(key); }
  void set_stop_answer(std::optional<StopAnswer> stop) { stop_answer_ = stop; }
  void set_time_limit(Micros limit) { clock_.set_time_limit(limit); }
  int read_count(ReadPoint point) const { return script_.read_count(point); }
  std::size_t unanswered() const { return script_.unanswered(); }
  const std::vector<std::string>& script_errors() const { return script_.script_errors(); }
  // Called at every read, after the scripted input is queued, with the kind
  // and its count so far (from 1).
  void set_on_read(std::function<void(ReadPoint, int)> hook) { on_read_ = std::move(hook); }
  // While set, every read keeps a copy of the screen as it was drawn.
  void set_keep_screens(bool keep) { keep_screens_ = keep; }
  // Called with every frame shown, e.g. to keep copies.
  const HeadlessDisplay::PresentHook& on_present() const { return display_.on_present(); }
  void set_on_present(HeadlessDisplay::PresentHook hook) { display_.set_on_present(std::move(hook)); }

  // ---- logs ------------------------------------------------------------
  const std::vector<FrameRecord>& frames() const { return display_.frames(); }
  const Framebuffer& last_frame() const { return display_.last_frame(); }
  bool cursor_visible() const { return display_.cursor_visible(); }
  const std::vector<SampleRecord>& samples() const { return audio_.samples(); }
  const std::vector<std::string>& preloaded() const { return audio_.preloaded(); }
  const std::vector<ToneRecord>& tones() const { return audio_.tones(); }
  const std::vector<HoldRecord>& holds() const { return audio_.holds(); }
  int default_sounds() const { return audio_.default_sounds(); }
  const std::vector<Read>& reads() const { return reads_; }
  const std::vector<AlertRecord>& alerts() const { return alerts_; }  // outlives the run's services
  const std::vector<std::string>& texts() const { return texts_; }    // every text drawn, in order
  void clear_tones() { audio_.clear_tones(); }
  void clear_alerts() { alerts_.clear(); }

  // ---- Platform --------------------------------------------------------
  Clock& clock() override { return clock_; }
  Display& display() override { return display_; }
  Input& input() override { return input_; }
  Audio& audio() override { return audio_; }

  // ---- Observer --------------------------------------------------------
  void note_read(ReadPoint point, const Framebuffer& screen) override;
  void note_box_shown(const AlertRecord& box) override { open_box_ = box; }
  void note_alert(const AlertRecord& alert) override {
    open_box_.reset();
    alerts_.push_back(alert);
  }
  void note_text(std::string_view text) override { texts_.emplace_back(text); }

 private:
  HeadlessEventQueue events_;
  HeadlessClock clock_{events_};
  HeadlessDisplay display_;
  HeadlessInput input_{clock_, events_};
  HeadlessAudio audio_{clock_};
  HeadlessReadScript script_{clock_, input_};

  std::vector<Read> reads_;
  std::vector<AlertRecord> alerts_;
  std::vector<std::string> texts_;
  std::optional<AlertRecord> open_box_;
  std::optional<StopAnswer> stop_answer_;
  std::function<void(ReadPoint, int)> on_read_;
  bool keep_screens_ = false;
};

}  // namespace somnara
