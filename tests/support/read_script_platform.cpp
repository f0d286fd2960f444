/*
 * Feeds scripted events into the headless platform's queue at the moment the program reads, chosen
 * by the kind of read and its count.
 */
#include "support/read_script_platform.h"

namespace somnara::testing {

void ReadScriptPlatform::answer(ReadPoint point, std::vector<Event> events) {
  answers_[point].push_back(std::move(events));
}

void ReadScriptPlatform::at_read(ReadPoint point, int n, Event e) { placed_[{point, n}].push_back(e); }

int ReadScriptPlatform::read_count(ReadPoint point) const {
  const auto it = counts_.find(point);
  return it == counts_.end() ? 0 : it->second;
}

void ReadScriptPlatform::note_read(ReadPoint point) {
  HeadlessPlatform::note_read(point);
  // Counted before the lookup, so the first read is number 1.
  const int n = ++counts_[point];
  if (const auto it = placed_.find({point, n}); it != placed_.end()) {
    for (const Event& e : it->second) push_now(e);
    placed_.erase(it);
  }
  auto& queue = answers_[point];
  if (!queue.empty()) {
    // One answer per read, queued behind any events placed at this count.
    for (const Event& e : queue.front()) push_now(e);
    queue.pop_front();
  }
  if (on_read) on_read(point, n);
}

}  // namespace somnara::testing
