// Pictures: loading into memory in the display's format, drawing unscaled
// into the current window, releasing. Handles start at 32, since the program
// treats smaller ones (0 above all) as "no picture".
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "services/files/dos_names.h"
#include "services/screen/draw_context.h"
#include "services/pictures/image_decode.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

constexpr std::uint16_t kFirstHandle = 32;
constexpr std::size_t kMaxFileName = 255;
// Larger files are no pictures this program could show.
constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{256} << 20;

struct PictureStore {
  std::map<std::uint16_t, PixelImage> pictures;
  std::uint16_t next = kFirstHandle;

  // The next free handle from 32 on, wrapping round; 0 when all are taken.
  std::uint16_t allocate() {
    for (std::uint32_t tries = 0; tries <= 0xFFFFu - kFirstHandle; ++tries) {
      const std::uint16_t h = next;
      next = next == 0xFFFF ? kFirstHandle : static_cast<std::uint16_t>(next + 1);
      if (!pictures.contains(h)) return h;
    }
    return 0;
  }
};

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
  const auto path = find_dos_file(file_name);
  if (!path) return 0;
  const auto bytes = read_file(*path);
  if (!bytes) return 0;
  auto picture = decode_picture(*bytes);
  if (!picture) return 0;

  Services& s = svc();
  auto& store = s.state<PictureStore>();
  const std::uint16_t handle = store.allocate();
  if (handle == 0) return 0;
  if (Window* w = s.windows.current()) {
    std::copy(picture->window_colours.begin(), picture->window_colours.end(), w->state.colours.begin());
  }
  store.pictures.emplace(handle, std::move(picture->image));
  return handle;
}

void G_PUTARR(std::int16_t x, std::int16_t y, std::uint16_t bitmap, std::int32_t mode) {
  Services& s = svc();
  auto& store = s.state<PictureStore>();
  const auto it = store.pictures.find(bitmap);
  Window* w = s.windows.current();
  if (it == store.pictures.end() || w == nullptr) return;
  const PixelImage& img = it->second;
  ScreenChange change;
  Canvas canvas(s.screen, s.windows.visible_client(*w), w->client.x0, w->client.y0, two_operand_mode(mode));
  canvas.blit(x, y, img.width, img.height, img.pixels.data());
}

void G_FREEBMP(std::uint16_t bitmap) {
  if (bitmap < kFirstHandle) return;
  svc().state<PictureStore>().pictures.erase(bitmap);
}

}  // namespace somnara
