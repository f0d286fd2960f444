// The platform for tests: the screen in memory, a virtual clock that jumps
// ahead on every wait, input that a test scripts, and logs of the frames
// shown and of the sounds made. It is also the run's observer (install it
// with the services): it logs the reads and boxes, and hands over input
// scripted for a read.
//
// Input can be scripted by time (push_at), for the next read of any kind
// (push_on_read), or by kind of read (answer, at_read): an answer meant for
// an alert box waits for the next alert box even when the induction polls
// the keyboard hundreds of times before it. With strict order, every read
// takes the next answer, and a read of another kind than the answer was
// meant for, or a read with no answer left, is a script error.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/observer.h"
#include "services/platform/platform.h"

namespace somnara {

class HeadlessPlatform : public Platform, public Clock, public Display, public Input, public Audio, public Observer {
 public:
  explicit HeadlessPlatform(int width = 640, int height = 480) : width_(width), height_(height) {}

  // ---- scripting -------------------------------------------------------
  // The event enters the queue when the clock reaches t.
  void push_at(Micros t, Event e);
  // The event enters the queue at the program's next keyboard read (each
  // read hands over the next scripted one).
  void push_on_read(Event e);
  // The event enters the queue now.
  void push_now(Event e);
  // Ctrl+Break tapped at time t: seen by the next look after it, and queued
  // as the key it is.
  void press_break_at(Micros t);
  // Ctrl+Break held down from `down` to `up`: seen by every look meanwhile
  // and by the first look after it; queued as one key press at `down`.
  void hold_break(Micros down, Micros up);
  // The window is closed (close button, Alt+F4) at time t.
  void close_at(Micros t);
  void set_focus(bool focus) { focus_ = focus; }
  void set_audio_available(bool available) { audio_available_ = available; }
  // The events enter the queue at the next read of this kind that no
  // earlier answer is waiting for (in strict order: at the next read).
  void answer(ReadPoint point, std::vector<Event> events);
  // The event enters the queue at the n-th read of this kind (from 1).
  void at_read(ReadPoint point, int n, Event e);
  void set_strict_order(bool strict) { strict_order_ = strict; }
  // Answers by kind reach the queue this long after their read begins, as a
  // person takes time to read a page or a box before answering (0: at once).
  void set_answer_delay(Micros delay) { answer_delay_ = delay; }
  int read_count(ReadPoint point) const;
  // Answers that no read has taken yet.
  std::size_t unanswered() const;
  // Strict order only: reads that found no answer, or an answer meant for
  // another kind of read.
  std::vector<std::string> script_errors;
  // Called at every read, after the scripted input is queued, with the kind
  // and its count so far (from 1).
  std::function<void(ReadPoint, int)> on_read;
  // While set, every read keeps a copy of the screen as it was drawn.
  bool keep_screens = false;
  // While set, a box that starts waiting for its answer (ReadPoint::Alert)
  // with nothing scripted gets this event: for tests that only look at how
  // a call ends the program.
  std::optional<Event> box_answer;
  // While set, every "Stop ?" box is answered with `key` once it has been
  // open for `after`, and no scripted answer or read count is spent on it.
  struct StopAnswer {
    Event key;
    Micros after = 0;
  };
  std::optional<StopAnswer> stop_answer;
  // A wait that would pass this virtual time ends the test with an error
  // instead of hanging (nothing left to answer the program).
  void set_time_limit(Micros limit) { time_limit_ = limit; }

  // ---- logs ------------------------------------------------------------
  struct SampleRecord {
    std::string path;
    bool loop = false;
    Micros start = 0;
    Micros end = 0;       // when it would end by itself (never for a loop), holds included
    Micros stopped = -1;  // when a later sample cut it off
  };
  struct ToneRecord {
    int frequency = 0;
    Micros start = 0;
    Micros end = 0;
  };
  // A time the sound was held (quiet, kept where it was); `end` is -1 while
  // it still is. A sample or tone sounding then ends as much later.
  struct HoldRecord {
    Micros start = 0;
    Micros end = -1;
  };
  struct FrameRecord {
    Micros time = 0;
  };
  std::vector<SampleRecord> samples;
  std::vector<std::string> preloaded;  // the paths handed over for loading ahead
  std::vector<ToneRecord> tones;
  std::vector<HoldRecord> holds;
  struct Read {
    ReadPoint at;
    Micros time = 0;
    Framebuffer screen;  // only with keep_screens
  };
  std::vector<FrameRecord> frames;
  std::vector<Read> reads;
  std::vector<AlertRecord> alerts;  // outlives the run's services
  Framebuffer last_frame;
  // Called with every frame shown, e.g. to keep copies.
  std::function<void(Micros, const Framebuffer&)> on_present;
  bool cursor_visible = true;
  int default_sounds = 0;

  // ---- Platform --------------------------------------------------------
  Clock& clock() override { return *this; }
  Display& display() override { return *this; }
  Input& input() override { return *this; }
  Audio& audio() override { return *this; }

  // ---- Clock -----------------------------------------------------------
  Micros now() override { return now_; }
  void sleep_until(Micros t) override;
  void wait_event_until(Micros t) override;

  // ---- Display ---------------------------------------------------------
  int screen_width() const override { return width_; }
  int screen_height() const override { return height_; }
  void present(const Framebuffer& fb) override;
  void set_cursor_visible(bool visible) override { cursor_visible = visible; }
  bool has_focus() override { return focus_; }

  // ---- Input -----------------------------------------------------------
  std::optional<Event> take_event() override;
  bool take_break_key() override;
  bool sleep_until_break(Micros t) override;

  // ---- Audio -----------------------------------------------------------
  bool open() override { return audio_available_; }
  void preload(const std::vector<std::string>& host_paths) override {
    preloaded.insert(preloaded.end(), host_paths.begin(), host_paths.end());
  }
  std::optional<Micros> start_sample(const std::string& host_path, bool loop) override;
  Micros start_default_sound() override;
  void start_tone(int frequency, Micros until) override;
  void hold() override;
  void release() override;

  // ---- Observer --------------------------------------------------------
  void note_read(ReadPoint point, const Framebuffer& screen) override;
  void note_box_shown(const AlertRecord& box) override { open_box_ = box; }
  void note_alert(const AlertRecord& alert) override {
    open_box_.reset();
    alerts.push_back(alert);
  }

 private:
  void advance_to(Micros t);
  void deliver_due();
  void cut_playing_sample();
  void hand_over_scripted(ReadPoint point, int n);
  void hand_over_in_order(ReadPoint point);
  // The first moment in [now, t] at which a look sees Ctrl+Break, if any.
  std::optional<Micros> first_break_seen(Micros t) const;
  std::optional<Micros> first_quit(Micros t) const;

  int width_, height_;
  Micros now_ = 0;
  Micros time_limit_ = 6LL * 3600 * 1000000;
  bool focus_ = true;
  Micros answer_delay_ = 0;
  bool audio_available_ = true;
  std::deque<Event> queue_;
  std::vector<std::pair<Micros, Event>> timed_;  // sorted by time
  std::deque<Event> on_read_;
  struct Answer {
    ReadPoint point;
    std::vector<Event> events;
  };
  bool strict_order_ = false;
  std::deque<Answer> in_order_;                                  // strict order
  std::map<ReadPoint, std::deque<std::vector<Event>>> by_kind_;  // otherwise
  std::map<std::pair<ReadPoint, int>, std::vector<Event>> at_count_;
  std::map<ReadPoint, int> read_counts_;
  struct BreakHold {
    Micros down = 0;
    Micros up = 0;
  };
  std::vector<BreakHold> break_holds_;
  Micros last_break_look_ = -1;
  std::optional<AlertRecord> open_box_;
};

// The length of a WAV file in microseconds, or -1 when it is not one or
// lies outside the limits a sample must keep.
Micros wav_duration(const std::string& host_path);

}  // namespace somnara
