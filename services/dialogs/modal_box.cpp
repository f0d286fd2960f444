#include "services/dialogs/modal_box.h"

#include <deque>
#include <exception>

#include "services/dialogs/alert_input.h"
#include "services/dialogs/alert_look.h"
#include "services/input/events.h"
#include "services/screen/draw_context.h"

namespace somnara {
namespace {

// How long one wait for the box's next event may last before it looks
// again; a headless run with nothing scripted ends at its time limit.
constexpr Micros kLongWait = 24LL * 3600 * 1000000;

// The pixels under the box, to put back exactly when it closes.
class SavedArea {
 public:
  SavedArea(const Framebuffer& fb, const Rect& area) : area_(area.intersect(Rect::xywh(0, 0, fb.width, fb.height))) {
    if (area_.empty()) return;
    for (int y = area_.y0; y < area_.y1; ++y)
      for (int x = area_.x0; x < area_.x1; ++x) pixels_.push_back(fb.at(x, y));
  }
  void restore(Framebuffer& fb) const {
    if (area_.empty()) return;
    std::size_t i = 0;
    for (int y = area_.y0; y < area_.y1; ++y)
      for (int x = area_.x0; x < area_.x1; ++x) fb.at(x, y) = pixels_[i++];
  }

 private:
  Rect area_;
  std::vector<Pixel> pixels_;
};

// Marks a box open for its lifetime: it takes all input, and a close of the
// window meanwhile is ignored.
class OpenBox {
 public:
  explicit OpenBox(Input& input) : input_(input), st_(event_state()) {
    // A break seen before the box is still to be asked about afterwards.
    if (input_.take_break_key()) st_.break_request = true;
    st_.box_open = true;
  }
  ~OpenBox() {
    st_.box_open = false;
    // Ctrl+Break pressed while the box was open was one of the box's keys;
    // when the program is ending instead, the input is left alone.
    if (std::uncaught_exceptions() == unwinding_) input_.take_break_key();
  }
  OpenBox(const OpenBox&) = delete;
  OpenBox& operator=(const OpenBox&) = delete;

 private:
  Input& input_;
  EventState& st_;
  int unwinding_ = std::uncaught_exceptions();
};

}  // namespace

int run_modal_box(const ModalBox& box, EarlierEvents earlier) {
  Services& s = svc();
  const Micros shown_at = s.clock.now();
  const OpenBox open(s.input);
  AlertButtons buttons(box.content, box.layout.buttons, box.default_button);
  const SavedArea saved(s.screen, box.layout.box);
  {
    ScreenChange change;
    draw_alert_box(s.screen, box.layout, box.content, box.icon, box.caption, buttons.looks(), s.font);
  }

  // Whatever is still waiting was meant for the program, not for the box.
  EventState& st = event_state();
  pull_platform_events();
  std::deque<Event> kept;
  if (earlier == EarlierEvents::KeepForProgram) kept.swap(st.pending);
  st.pending.clear();
  s.observer.note_box_shown({box.icon, box.text, box.default_button, box.buttons, 0, shown_at, 0, box.caption});
  s.observer.note_read(ReadPoint::Alert, s.screen);

  int chosen = 0;
  while (chosen == 0) {
    const std::optional<Event> e = take_event();
    if (!e) {
      s.pacer.wait_event_until(s.clock.now() + kLongWait);
      continue;
    }
    const AlertButtons::Reaction r = buttons.handle(*e);
    if (r.repaint) {
      ScreenChange change;
      for (std::size_t i = 0; i < box.layout.buttons.size(); ++i)
        draw_alert_button(s.screen, box.layout.buttons[i], box.layout.client, box.content.labels[i],
                          buttons.look(static_cast<int>(i)), s.font);
    }
    chosen = r.chosen;
  }

  {
    ScreenChange change;
    saved.restore(s.screen);
  }
  // Events that came after the answer stay for the program, after those it
  // had before the box.
  if (!kept.empty()) {
    kept.insert(kept.end(), st.pending.begin(), st.pending.end());
    st.pending.swap(kept);
  }
  s.observer.note_alert(
      {box.icon, box.text, box.default_button, box.buttons, chosen, shown_at, s.clock.now(), box.caption});
  return chosen;
}

}  // namespace somnara
