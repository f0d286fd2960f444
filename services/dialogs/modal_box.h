// A box over everything that takes all input until one of its buttons is
// chosen: shared by the alert box and the services' own message boxes.
#pragma once

#include <string>

#include "services/dialogs/alert_layout.h"

namespace somnara {

struct ModalBox {
  AlertContent content;
  AlertLayout layout;
  int icon = 0;            // 1 to 5, else none
  int default_button = 0;  // from 1; 0 for none
  std::string caption;     // drawn when the layout has a caption bar
  // The text and labels as the caller gave them, for the run's observer.
  std::string text;
  std::string buttons;
};

// What becomes of the program's events that are still waiting when the box
// appears: the alert drops them (no key typed before the box can answer
// it); the message boxes keep them for the program's later reads.
enum class EarlierEvents : std::uint8_t { Discard, KeepForProgram };

// Saves the screen under the box, shows the box, runs its input until a
// button is chosen, restores the screen and tells the observer. Returns the
// chosen button's number (Esc gives 2).
int run_modal_box(const ModalBox& box, EarlierEvents earlier);

}  // namespace somnara
