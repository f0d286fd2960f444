/*
 * Every read goes through hand_over, which may draw on several sources for one read: first the
 * any-kind queue or the box answer, then events set for this count, then a strict or by-kind
 * answer. The strict flag picks both where answer stores and where hand_over looks, so it has to
 * be set before answers are scripted.
 */
#include "backends/headless/headless_read_script.h"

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

void HeadlessReadScript::answer(ReadPoint point, std::vector<Event> events) {
  if (strict_order_)
    in_order_.push_back({point, std::move(events)});
  else
    by_kind_[point].push_back(std::move(events));
}

int HeadlessReadScript::read_count(ReadPoint point) const {
  const auto it = read_counts_.find(point);
  return it == read_counts_.end() ? 0 : it->second;
}

std::size_t HeadlessReadScript::unanswered() const {
  // Events from push_on_read and at_read are not part of this total.
  std::size_t left = in_order_.size();
  for (const auto& [point, answers] : by_kind_) left += answers.size();
  return left;
}

int HeadlessReadScript::hand_over(ReadPoint point, std::size_t read) {
  // A kind not seen before starts at 0, so its first read is number 1, as at_read counts.
  const int n = ++read_counts_[point];
  if (!on_read_.empty()) {
    input_.push_now(on_read_.front());
    on_read_.pop_front();
  } else if (point == ReadPoint::Alert && box_answer_) {
    input_.push_now(*box_answer_);
  }
  if (const auto it = at_count_.find({point, n}); it != at_count_.end()) {
    for (const Event& e : it->second) input_.push_now(e);
    // Counts only rise, so this entry could not match again.
    at_count_.erase(it);
  }
  if (strict_order_) {
    hand_over_in_order(point, read);
  } else {
    hand_over_by_kind(point);
  }
  return n;
}

void HeadlessReadScript::hand_over_by_kind(ReadPoint point) {
  auto& waiting = by_kind_[point];
  // Finding no answer is no error here, unlike in strict order.
  if (waiting.empty()) return;
  for (const Event& e : waiting.front()) {
    if (answer_delay_ > 0) {
      // The events of one answer share a due time and still keep their order, because schedule
      // puts equal times in order of arrival.
      input_.push_at(clock_.now() + answer_delay_, e);
    } else {
      input_.push_now(e);
    }
  }
  waiting.pop_front();
}

void HeadlessReadScript::hand_over_in_order(ReadPoint point, std::size_t read) {
  if (in_order_.empty()) {
    script_errors_.push_back(std::string("unscripted ") + read_name(point) + " at " + std::to_string(clock_.now()) +
                             " us");
    return;
  }
  Answer a = std::move(in_order_.front());
  in_order_.pop_front();
  // A mismatched answer is still used up and handed over; the next read takes the one after it.
  if (a.point != point) {
    script_errors_.push_back(std::string("a ") + read_name(point) + " came where the script expected a " +
                             read_name(a.point) + " (read " + std::to_string(read) + ")");
  }
  for (const Event& e : a.events) input_.push_now(e);
}

}  // namespace somnara
