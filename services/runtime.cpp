#include "services/runtime.h"

#include <stdexcept>

#include "services/somnara_services.h"

namespace somnara {
namespace {
Services* g_current = nullptr;
}

Services::Services(Platform& p)
    : platform(p),
      screen(p.screen_width(), p.screen_height(), 0),
      pacer(p, screen),
      windows(screen, pacer),
      font(GlyphFont::system()) {}

Services::~Services() = default;

Services& svc() {
  if (g_current == nullptr) throw std::logic_error("no services installed");
  return *g_current;
}

ServicesScope::ServicesScope(Platform& platform)
    : services_(std::make_unique<Services>(platform)), previous_(g_current) {
  g_current = services_.get();
}

ServicesScope::~ServicesScope() { g_current = previous_; }

void end_program(int code) {
  Services& s = svc();
  s.pacer.flush();
  for (int n = kMaxWindows - 1; n >= 0; --n) s.windows.close(n);
  throw ProgramExit{code};
}

void G_QUIT() { end_program(0); }

}  // namespace somnara
