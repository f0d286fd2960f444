/*
 * A break answered Yes ends like any other error: -128 is shown, and end_program gets 128.
 */
#include "services/dialogs/runtime_error.h"

#include "services/dialogs/message_box.h"
#include "services/runtime.h"

namespace somnara {

void runtime_error(int number) {
  show_runtime_error_box(number);
  end_program(number & 0xFF);
}

void ask_stop_or_end() {
  if (ask_stop()) runtime_error(-128);
}

}  // namespace somnara
