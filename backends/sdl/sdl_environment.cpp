#include "backends/sdl/sdl_environment.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <string_view>

namespace somnara {
namespace {

bool is_set(const char* name) { return getenv(name) != nullptr; }

// The session bus the message bus library finds by itself: the address in
// the environment, or the socket in the user's runtime folder.
bool session_bus_known() {
  if (is_set("DBUS_SESSION_BUS_ADDRESS")) return true;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat st {};
  return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

void keep_run_out_of_home() {
  // Where SDL shows the window through OpenGL (its choice outside X11), the
  // few shaders compile in a moment; cached, they would leave files in the
  // cache folder on every machine the program has run on. The
  // older name of the switch still counts when only it is set, so either
  // one set by the user is left to decide.
  if (!is_set("MESA_SHADER_CACHE_DISABLE") && !is_set("MESA_GLSL_CACHE_DISABLE"))
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  // Without a session bus the library would run its helper to start one,
  // which writes into the home folder and outlives the program. An address
  // of no known kind makes the connection fail at once instead; SDL then
  // goes on without the bus (screen saver and input method over the bus).
  if (!session_bus_known()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

bool video_driver_shows(const char* driver) {
  const char* asked = getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return true;
  const std::string_view name = driver != nullptr ? driver : "";
  return name != "offscreen" && name != "dummy";
}

}  // namespace somnara
