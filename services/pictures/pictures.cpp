// Pictures: loading into memory in the display's format, drawing unscaled
// into the current window, releasing.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "services/files/dos_names.h"
#include "services/pictures/bmp_format.h"
#include "services/pictures/image_decode.h"
#include "services/screen/draw_context.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

constexpr std::size_t kMaxFileName = 255;
// Larger files are no pictures this program could show: the largest the
// size cap allows, at 8 bytes a pixel (64-bit BMP), with room for headers
// and a colour profile. A larger file would only cost its reading and
// decoding (a file of long runs for one pixel, say).
constexpr std::uintmax_t kMaxFileSize = bmp::kMaxPixels * 8 + (std::uintmax_t{1} << 20);

std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileSize) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

// Mode 0 is a plain copy. Other modes are 32-bit raster-operation codes
// whose bits 16 to 23 give the result for every combination of pattern,
// picture and screen bit. Codes that do not depend on the pattern are the
// two-operand operation with the picture as the pen; the others (which need
// a brush pattern the pictures never use) copy plainly.
int two_operand_mode(std::int32_t mode) {
  if (mode == 0) return 13;
  const unsigned table = (static_cast<std::uint32_t>(mode) >> 16) & 0xFFu;
  if ((table >> 4) != (table & 0xFu)) return 13;
  return static_cast<int>(table & 0xFu) + 1;
}

}  // namespace

std::string G_CCSTRA(std::string_view text) {
  // A zero-terminated name ends at the first zero byte.
  text = text.substr(0, std::min(text.find('\0'), kMaxFileName));
  return std::string(text);
}

std::uint16_t G_LOADBMP(std::string_view file_name) {
  Services& s = svc();
  const auto path = find_dos_file(s.working_dir, file_name);
  if (!path) return 0;
  const auto bytes = read_file(*path);
  if (!bytes) return 0;
  auto picture = decode_picture(*bytes);
  if (!picture) return 0;

  PictureStore& store = s.pictures;
  const std::uint16_t handle = store.allocate();
  if (handle == 0) return 0;
  if (Window* w = s.windows.current()) {
    std::copy(picture->window_colours.begin(), picture->window_colours.end(), w->state.colours.begin());
  }
  store.loaded.emplace(handle, std::move(picture->image));
  return handle;
}

void G_PUTARR(std::int16_t x, std::int16_t y, std::uint16_t bitmap, std::int32_t mode) {
  Services& s = svc();
  const PictureStore& store = s.pictures;
  const auto it = store.loaded.find(bitmap);
  Window* w = s.windows.current();
  if (it == store.loaded.end() || w == nullptr) return;
  const PixelImage& img = it->second;
  ScreenChange change;
  Canvas canvas(s.screen, s.windows.visible_client(*w), w->client.x0, w->client.y0, two_operand_mode(mode));
  canvas.blit(x, y, img.width, img.height, img.pixels.data());
}

void G_FREEBMP(std::uint16_t bitmap) {
  if (bitmap < PictureStore::kFirstHandle) return;
  svc().pictures.loaded.erase(bitmap);
}

}  // namespace somnara
