// Input scripted for the program's reads: what the headless machine hands
// over when the services tell it they are about to read the keyboard or
// wait in a box.
//
// Input can be scripted for the next read of any kind (push_on_read), or by
// kind of read (answer, at_read): an answer meant for an alert box waits for
// the next alert box even when the induction polls the keyboard hundreds of
// times before it. With strict order, every read takes the next answer, and
// a read of another kind than the answer was meant for, or a read with no
// answer left, is a script error.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/headless_input.h"
#include "services/observer.h"

namespace somnara {

class HeadlessReadScript {
 public:
  HeadlessReadScript(HeadlessClock& clock, HeadlessInput& input) : clock_(clock), input_(input) {}

  // The event enters the queue at the program's next keyboard read (each
  // read hands over the next scripted one).
  void push_on_read(Event e) { on_read_.push_back(e); }
  // The events enter the queue at the next read of this kind that no
  // earlier answer is waiting for (in strict order: at the next read).
  void answer(ReadPoint point, std::vector<Event> events);
  // The event enters the queue at the n-th read of this kind (from 1).
  void at_read(ReadPoint point, int n, Event e) { at_count_[{point, n}].push_back(e); }
  void set_strict_order(bool strict) { strict_order_ = strict; }
  // Answers by kind reach the queue this long after their read begins, as a
  // person takes time to read a page or a box before answering (0: at once).
  void set_answer_delay(Micros delay) { answer_delay_ = delay; }
  // While set, a box that starts waiting for its answer (ReadPoint::Alert)
  // with nothing scripted gets this event: for tests that only look at how
  // a call ends the program.
  void set_box_answer(std::optional<Event> key) { box_answer_ = key; }

  int read_count(ReadPoint point) const;
  // Answers that no read has taken yet.
  std::size_t unanswered() const;
  // Strict order only: reads that found no answer, or an answer meant for
  // another kind of read.
  const std::vector<std::string>& script_errors() const { return script_errors_; }

  // A read begins, the `read`-th of the run: hands over what is scripted
  // for it, and returns its count among the reads of its kind (from 1).
  int hand_over(ReadPoint point, std::size_t read);

 private:
  void hand_over_by_kind(ReadPoint point);
  void hand_over_in_order(ReadPoint point, std::size_t read);

  HeadlessClock& clock_;
  HeadlessInput& input_;
  std::deque<Event> on_read_;
  std::optional<Event> box_answer_;
  Micros answer_delay_ = 0;
  struct Answer {
    ReadPoint point;
    std::vector<Event> events;
  };
  bool strict_order_ = false;
  std::deque<Answer> in_order_;                                  // strict order
  std::map<ReadPoint, std::deque<std::vector<Event>>> by_kind_;  // otherwise
  std::map<std::pair<ReadPoint, int>, std::vector<Event>> at_count_;
  std::map<ReadPoint, int> read_counts_;
  std::vector<std::string> script_errors_;
};

}  // namespace somnara
