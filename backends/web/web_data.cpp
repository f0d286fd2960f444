#include "backends/web/web_data.h"

#include <emscripten.h>

namespace somnara {
namespace {

// clang-format off
EM_JS(int, web_data_pending, (const char* path), {
  return Module.somnaraPending ? (Module.somnaraPending(UTF8ToString(path)) ? 1 : 0) : 0;
});
// clang-format on

// Asks the page to fetch the file next and to say that the run waits for
// it; `waiting` 0 takes the message away again.
// clang-format off
EM_JS(void, web_data_waiting, (const char* path, int waiting), {
  if (Module.somnaraWaiting) Module.somnaraWaiting(waiting ? UTF8ToString(path) : null);
});
// clang-format on

}  // namespace

bool data_pending(const std::string& path) { return web_data_pending(path.c_str()) != 0; }

void wait_for_data(const std::string& path, WebClock& clock, Audio& sound) {
  if (!data_pending(path)) return;
  clock.freeze();
  sound.hold();
  web_data_waiting(path.c_str(), 1);
  // The page wakes the wait when a file arrives; the timeout is only a
  // safety net.
  while (data_pending(path)) WebClock::pause_ms(250);
  web_data_waiting(path.c_str(), 0);
  sound.release();
  clock.thaw();
}

}  // namespace somnara
