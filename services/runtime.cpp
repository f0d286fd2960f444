/*
 * Builds the services of one run, keeps the installed ones reachable through svc(), and ends the
 * program by unwinding with ProgramExit. ServicesScope must be alive before anything calls svc().
 */
#include "services/runtime.h"

#include <stdexcept>

#include "services/dialogs/runtime_error.h"
#include "services/input/break_test.h"
#include "services/input/events.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {
Services* g_current = nullptr;
}

Services::Services(Platform& p, Observer& watcher)
    : clock(p.clock()),
      display(p.display()),
      input(p.input()),
      audio(p.audio()),
      observer(watcher),
      screen(display.screen_width(), display.screen_height(), 0),
      pacer(clock, display, screen),
      windows(screen, pacer),
      font(GlyphFont::system()) {
  // A break asks "Stop ?" (the input services reach the box only through
  // this hook); drawing that waits for its frame can be stopped, too.
  events.stop_question = ask_stop_or_end;
  pacer.watch_breaks({frame_wait_breaks, [] { break_test(); }});
}

Services::~Services() = default;

Services& svc() {
  if (g_current == nullptr) throw std::logic_error("no services installed");
  return *g_current;
}

// The pointer moves only once the services are fully built, so a constructor that throws leaves
// the previous ones installed.
ServicesScope::ServicesScope(Platform& platform, Observer& observer)
    : services_(std::make_unique<Services>(platform, observer)), previous_(g_current) {
  g_current = services_.get();
}

// Runs before services_ is destroyed. Nested scopes must end in reverse order.
ServicesScope::~ServicesScope() { g_current = previous_; }

// Flushing first lets the last drawing appear at its frame before the windows are closed, highest
// number first.
void end_program(int code) {
  Services& s = svc();
  s.events.ending = true;
  s.pacer.flush();
  for (int n = kMaxWindows - 1; n >= 0; --n) s.windows.close(n);
  throw ProgramExit{code};
}

void G_QUIT() { end_program(0); }

}  // namespace somnara
