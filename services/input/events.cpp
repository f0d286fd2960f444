/*
 * Carries input from the platform through the pending queue into the key buffer. Each way of
 * taking events first drains the platform into that queue, where a quit becomes a break request
 * instead of an entry. Events then leave either from the front, one by one, or through the
 * keyboard read step, which discards mouse events and stores at most one key unless the idle time
 * has run out. Handling an event here also sets last_event, from which the idle time is counted.
 */
#include "services/input/events.h"

#include <algorithm>

#include "services/runtime.h"

namespace somnara {
namespace {

bool is_mouse(const Event& e) {
  return e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp || e.kind == EventKind::MouseMove;
}

bool is_special_vk(int vk) {
  return vk == kBreakVk || (vk >= 0x21 && vk <= 0x28) || vk == 0x2D || vk == 0x2E || (vk >= 0x70 && vk <= 0x7F);
}

}  // namespace

std::optional<KeyEntry> key_entry_of(const Event& key) {
  if (key.kind != EventKind::Key) return std::nullopt;
  // Ctrl+Break is a special key even though it carries no character.
  if (key.ch != 0 && key.vk != kBreakVk) return KeyEntry{key.ch, key.scan * 256 + key.ch};
  if (is_special_vk(key.vk)) return KeyEntry{-key.vk, key.scan * 256 + key.vk};
  return std::nullopt;
}

// With 49 keys stored a further one is lost; the older ones stay.
void KeyBuffer::store(const Event& key) {
  const std::optional<KeyEntry> entry = key_entry_of(key);
  if (!entry || count_ == kCapacity) return;
  entries_[static_cast<std::size_t>(count_++)] = *entry;
}

std::optional<KeyEntry> KeyBuffer::take() {
  if (count_ == 0) return std::nullopt;
  return entries_[static_cast<std::size_t>(--count_)];
}

void KeyBuffer::drop(int code) {
  // Only the first count_ slots are searched, since those behind them may hold keys already taken.
  // The remaining keys keep their order.
  const auto end =
      std::remove_if(entries_.begin(), entries_.begin() + count_, [code](const KeyEntry& k) { return k.code == code; });
  count_ = static_cast<int>(end - entries_.begin());
}

EventState& event_state() { return svc().events; }

void pull_platform_events() {
  EventState& st = event_state();
  while (std::optional<Event> e = svc().input.take_event()) {
    if (e->kind != EventKind::Quit) {
      st.pending.push_back(*e);
    } else if (!st.box_open) {
      st.break_request = true;
    }
  }
}

void note_break() {
  pull_platform_events();
  event_state().break_request = true;
}

std::optional<Event> take_event() {
  pull_platform_events();
  EventState& st = event_state();
  if (st.pending.empty()) return std::nullopt;
  Event e = st.pending.front();
  st.pending.pop_front();
  st.last_event = svc().clock.now();
  return e;
}

void note_event_now() { event_state().last_event = svc().clock.now(); }

void process_all_events() {
  EventState& st = event_state();
  while (std::optional<Event> e = take_event()) {
    if (e->kind == EventKind::Key) st.keys.store(*e);
  }
  svc().windows.process_redraws();
}

ReadStep keyboard_read_step() {
  EventState& st = event_state();
  pull_platform_events();
  if (std::erase_if(st.pending, is_mouse) > 0) st.last_event = svc().clock.now();
  svc().windows.process_redraws();
  for (auto it = st.pending.begin(); it != st.pending.end(); ++it) {
    if (it->kind != EventKind::Key) continue;
    const Event key = *it;
    // The key was copied first because erasing invalidates the iterator; the loop must not go on
    // after this.
    st.pending.erase(it);
    st.last_event = svc().clock.now();
    st.keys.store(key);
    return ReadStep::NoKey;
  }
  if (svc().clock.now() - st.last_event > kIdleTimeout) {
    // If nothing is pending, last_event stays as it was, and the next call times out again unless
    // an event arrives or note_event_now() is called.
    process_all_events();
    return ReadStep::Timeout;
  }
  return ReadStep::NoKey;
}

}  // namespace somnara
