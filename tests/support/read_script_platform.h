// A headless machine whose scripted input is handed over by kind of read: an
// answer meant for an alert box waits for the next alert box, even when the
// induction polls the keyboard hundreds of times before it; and a key can be
// placed at an exact poll. Tests can also look at the screen at any read.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "support/keys.h"

namespace somnara::testing {

class ReadScriptPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  // The events enter the queue at the next read of this kind that no
  // earlier answer is waiting for.
  void answer(ReadPoint point, std::vector<Event> events);
  // The event enters the queue at the n-th read of this kind (from 1).
  void at_read(ReadPoint point, int n, Event e);
  int read_count(ReadPoint point) const;

  // Called at every read, after the scripted input is queued, with the kind
  // and its count so far (from 1).
  std::function<void(ReadPoint, int)> on_read;

  void note_read(ReadPoint point) override;

 private:
  std::map<ReadPoint, std::deque<std::vector<Event>>> answers_;
  std::map<std::pair<ReadPoint, int>, std::vector<Event>> placed_;
  std::map<ReadPoint, int> counts_;
};

}  // namespace somnara::testing
