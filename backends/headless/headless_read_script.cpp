// Input scripted by kind of read: what the headless platform hands over when
// the services tell it they are about to read the keyboard or wait in a box.
#include <string>

#include "backends/headless/headless_platform.h"

namespace somnara {
namespace {

const char* read_name(ReadPoint point) {
  switch (point) {
    case ReadPoint::InkeyStr:
      return "key poll";
    case ReadPoint::KeyGet:
      return "key wait";
    case ReadPoint::Alert:
      return "alert";
  }
  return "?";
}

}  // namespace

void HeadlessPlatform::answer(ReadPoint point, std::vector<Event> events) {
  if (strict_order_)
    in_order_.push_back({point, std::move(events)});
  else
    by_kind_[point].push_back(std::move(events));
}

void HeadlessPlatform::at_read(ReadPoint point, int n, Event e) { at_count_[{point, n}].push_back(e); }

int HeadlessPlatform::read_count(ReadPoint point) const {
  const auto it = read_counts_.find(point);
  return it == read_counts_.end() ? 0 : it->second;
}

std::size_t HeadlessPlatform::unanswered() const {
  std::size_t left = in_order_.size();
  for (const auto& [point, answers] : by_kind_) left += answers.size();
  return left;
}

void HeadlessPlatform::hand_over_scripted(ReadPoint point, int n) {
  if (const auto it = at_count_.find({point, n}); it != at_count_.end()) {
    for (const Event& e : it->second) push_now(e);
    at_count_.erase(it);
  }
  if (strict_order_) {
    hand_over_in_order(point);
    return;
  }
  auto& waiting = by_kind_[point];
  if (waiting.empty()) return;
  for (const Event& e : waiting.front()) {
    if (answer_delay_ > 0) {
      push_at(now_ + answer_delay_, e);
    } else {
      push_now(e);
    }
  }
  waiting.pop_front();
}

void HeadlessPlatform::hand_over_in_order(ReadPoint point) {
  if (in_order_.empty()) {
    script_errors.push_back(std::string("unscripted ") + read_name(point) + " at " + std::to_string(now_) + " us");
    return;
  }
  Answer a = std::move(in_order_.front());
  in_order_.pop_front();
  if (a.point != point) {
    script_errors.push_back(std::string("a ") + read_name(point) + " came where the script expected a " +
                            read_name(a.point) + " (read " + std::to_string(reads.size()) + ")");
  }
  for (const Event& e : a.events) push_now(e);
}

}  // namespace somnara
