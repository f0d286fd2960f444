#include "x_display.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace somnara::xtest {
namespace {

std::string read_all(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) return out;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  return out;
}

}  // namespace

std::optional<Screenshot> take_screenshot() {
  const std::string ppm = read_all("xwd -root -silent | xwdtopnm 2>/dev/null");
  // A binary PPM: "P6", width, height, maximum value, one white-space
  // character, then the samples: bytes, or big-endian 16-bit words when the
  // maximum is above 255 (xwdtopnm writes those for deep visuals).
  std::istringstream head(ppm);
  std::string magic;
  Screenshot shot;
  int maxval = 0;
  head >> magic >> shot.width >> shot.height >> maxval;
  if (!head || magic != "P6" || maxval <= 0 || maxval > 65535) return std::nullopt;
  const auto start = static_cast<std::size_t>(head.tellg()) + 1;
  const std::size_t samples = static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 3;
  const std::size_t width = maxval > 255 ? 2 : 1;
  if (ppm.size() < start + samples * width) return std::nullopt;
  shot.bytes.resize(samples);
  for (std::size_t i = 0; i < samples; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * width);
    const unsigned value = width == 2 ? (p[0] << 8 | p[1]) : p[0];
    shot.bytes[i] =
        static_cast<std::uint8_t>((value * 255u + static_cast<unsigned>(maxval) / 2) / static_cast<unsigned>(maxval));
  }
  return shot;
}

std::optional<WindowGeometry> find_window(const std::string& title) {
  const std::string out =
      // --sync waits for the window; timeout keeps a program that never
      // shows one from holding the test up for good.
      read_all("timeout 10 xdotool search --sync --onlyvisible --name '^" + title +
               "$' getwindowgeometry --shell 2>/dev/null");
  WindowGeometry g;
  bool found = false;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "WINDOW") g.id = value, found = true;
    if (key == "X") g.x = std::atoi(value.c_str());
    if (key == "Y") g.y = std::atoi(value.c_str());
    if (key == "WIDTH") g.width = std::atoi(value.c_str());
    if (key == "HEIGHT") g.height = std::atoi(value.c_str());
  }
  if (!found) return std::nullopt;
  return g;
}

bool xdotool(const std::string& args) { return std::system(("xdotool " + args).c_str()) == 0; }

}  // namespace somnara::xtest
