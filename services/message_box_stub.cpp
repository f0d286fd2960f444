// Stand-ins until the message boxes are drawn.
#include "services/message_box.h"

namespace somnara {
bool ask_stop() { return false; }
void show_runtime_error_box(int) {}
}  // namespace somnara
