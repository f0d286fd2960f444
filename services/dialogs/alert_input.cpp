/*
 * Turns each event of an open alert box into a reaction: a chosen button, a request to repaint, or
 * neither. The focus and the current mouse press are the state carried between events; handle()
 * follows the press itself and leaves keys to key(). Buttons are indexed from 0 inside but
 * answered from 1, so that 0 can mean the box stays open.
 */
#include "services/dialogs/alert_input.h"

namespace somnara {
namespace {

// Given for Esc whatever the number of buttons, so a box with a single button can answer 2 as
// well.
constexpr int kEscapeAnswer = 2;

bool is_key(const Event& e, std::uint16_t vk, std::uint8_t ch) { return e.vk == vk || e.ch == ch; }

}  // namespace

std::uint8_t fold_case(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<std::uint8_t>(c - 32);  // à..þ, not ÷
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<std::uint8_t>(c - 16);  // š œ ž
  // Needs its own case: 0xFF less 32 would be 0xDF, which is ß.
  if (c == 0xFF) return 0x9F;                                                         // ÿ
  return c;
}

AlertButtons::AlertButtons(const AlertContent& content, const std::vector<Rect>& rects, int default_button)
    : content_(content), rects_(rects) {
  if (default_button >= 1 && default_button <= static_cast<int>(rects_.size())) focus_ = default_button - 1;
}

// A held button looks pressed only while the pointer is over it.
ButtonLook AlertButtons::look(int index) const {
  // The focused button is the default one.
  return {index == focus_, index == focus_, index == held_ && held_inside_};
}

std::vector<ButtonLook> AlertButtons::looks() const {
  std::vector<ButtonLook> out;
  for (int i = 0; i < static_cast<int>(rects_.size()); ++i) out.push_back(look(i));
  return out;
}

int AlertButtons::button_at(int x, int y) const {
  for (int i = 0; i < static_cast<int>(rects_.size()); ++i)
    if (rects_[static_cast<std::size_t>(i)].contains(x, y)) return i;
  return -1;
}

AlertButtons::Reaction AlertButtons::key(const Event& e) {
  const int n = static_cast<int>(rects_.size());
  if (e.vk == 0x1B || e.ch == 27 || e.scan == 1) return {kEscapeAnswer, false};
  if (is_key(e, 0x0D, 13) || is_key(e, 0x20, 32)) {
    // Enter takes the default button, Space the focused one: the same here.
    if (focus_ >= 0) return {focus_ + 1, false};
    return {};
  }
  if (is_key(e, 0x09, 9)) {
    if ((e.mods & kShift) != 0) {
      // Wraps round at the ends: with three buttons, going back from 0 gives 2. With no focus yet
      // (-1), Shift+Tab starts at the last button and Tab at the first.
      focus_ = focus_ <= 0 ? n - 1 : focus_ - 1;
    } else {
      focus_ = focus_ < 0 || focus_ == n - 1 ? 0 : focus_ + 1;
    }
    return {0, true};
  }
  if (e.ch != 0) {
    const std::uint8_t want = fold_case(e.ch);
    // Labels are tried in order, so if two share an access key the first one wins.
    for (int i = 0; i < n; ++i) {
      const AlertLabel& l = content_.labels[static_cast<std::size_t>(i)];
      if (l.access_key != 0 && fold_case(l.access_key) == want) return {i + 1, false};
    }
  }
  return {};
}

AlertButtons::Reaction AlertButtons::handle(const Event& e) {
  switch (e.kind) {
    case EventKind::Key:
      return key(e);
    case EventKind::MouseDown: {
      if (held_ >= 0) return {};
      const int hit = button_at(e.x, e.y);
      if (hit < 0) return {};  // presses beside the buttons do nothing
      // A pressed push button takes the focus, as it does on the desktop.
      held_ = hit;
      held_inside_ = true;
      focus_ = hit;
      return {0, true};
    }
    case EventKind::MouseMove: {
      if (held_ < 0) return {};
      const bool inside = rects_[static_cast<std::size_t>(held_)].contains(e.x, e.y);
      // Only crossing the button's edge changes its look, so other moves ask for no repaint.
      if (inside == held_inside_) return {};
      held_inside_ = inside;
      return {0, true};
    }
    case EventKind::MouseUp: {
      if (held_ < 0) return {};
      const int was = held_;
      held_ = -1;
      held_inside_ = false;
      // The choice falls on release, and only over the button that was pressed. Letting go
      // elsewhere cancels it, though the focus stays where the press put it.
      if (rects_[static_cast<std::size_t>(was)].contains(e.x, e.y)) return {was + 1, false};
      return {0, true};
    }
    case EventKind::Redraw:  // the screen keeps the box; nothing to redo
    case EventKind::Quit:    // not while the box is open
      return {};
  }
  return {};
}

}  // namespace somnara
