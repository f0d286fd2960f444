// What the alert box does with each event while it is open: the push
// buttons' focus and pressed state, and the choice.
#pragma once

#include <vector>

#include "services/dialogs/alert_layout.h"
#include "services/dialogs/alert_look.h"
#include "services/platform/event.h"

namespace somnara {

class AlertButtons {
 public:
  // default_button counts from 1; 0 or a number above the count gives no
  // button the default and the focus.
  AlertButtons(const AlertContent& content, const std::vector<Rect>& rects, int default_button);

  struct Reaction {
    int chosen = 0;        // the chosen button's number (Esc: 2), 0 while open
    bool repaint = false;  // the buttons' look changed
  };
  Reaction handle(const Event& e);

  int focus() const { return focus_; }  // index from 0, -1 for none
  ButtonLook look(int index) const;
  std::vector<ButtonLook> looks() const;

 private:
  int button_at(int x, int y) const;
  Reaction key(const Event& e);

  const AlertContent& content_;
  std::vector<Rect> rects_;
  int focus_ = -1;
  int held_ = -1;             // the button the mouse pressed, while held
  bool held_inside_ = false;  // the pointer is over it
};

// A Windows-1252 letter folded to upper case, for access keys.
std::uint8_t fold_case(std::uint8_t c);

}  // namespace somnara
