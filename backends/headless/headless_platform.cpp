/*
 * Logs each read before looking for input to feed it, so the read number passed to the script
 * includes the current one.
 */
#include "backends/headless/headless_platform.h"

#include "services/dialogs/message_box.h"

namespace somnara {

void HeadlessPlatform::note_read(ReadPoint point, const Framebuffer& screen) {
  reads_.push_back({point, clock_.now(), keep_screens_ ? screen : Framebuffer{}});
  // The early return skips on_read_ too, although the read is already logged.
  if (point == ReadPoint::Alert && stop_answer_ && open_box_ && open_box_->text == stop_question()) {
    input_.push_at(clock_.now() + stop_answer_->after, stop_answer_->key);
    return;
  }
  const int n = script_.hand_over(point, reads_.size());
  if (on_read_) on_read_(point, n);
}

}  // namespace somnara
