/*
 * Makes test files and pictures from data given in the code and raises an exception when a file
 * cannot be written. Pictures are built in memory with picture and fill, then stored by write_bmp.
 */
#include "support/media_files.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/wav_writer.h"

namespace somnara::testing {

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers both steps: a stream that failed to open also fails the write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // If the file did not open, the first iterator already equals the end, which gives the empty
  // string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string wav_bytes(const std::vector<std::int16_t>& samples, int channels, int rate) {
  return tools::wav_bytes({rate, channels, samples});
}

Framebuffer picture(int width, int height, const std::function<Pixel(int x, int y)>& colour) {
  Framebuffer fb(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) fb.at(x, y) = colour(x, y);
  return fb;
}

void fill(Framebuffer& picture, const Rect& area, Pixel colour) {
  // x1 and y1 are exclusive: an area from x0 = -2 to x1 = 3 paints columns 0, 1 and 2.
  for (int y = std::max(area.y0, 0); y < std::min(area.y1, picture.height); ++y)
    for (int x = std::max(area.x0, 0); x < std::min(area.x1, picture.width); ++x) picture.at(x, y) = colour;
}

void write_bmp(const std::filesystem::path& path, const Framebuffer& picture) {
  std::filesystem::create_directories(path.parent_path());
  // Without an alpha channel SDL saves it as 24 bits a pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.pixels.data()), picture.width,
                                                      picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_XRGB8888);
  if (s == nullptr) throw std::runtime_error(SDL_GetError());
  // The result is kept so that the surface is freed before an exception can leave the function.
  const int rc = SDL_SaveBMP(s, path.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error(SDL_GetError());
}

}  // namespace somnara::testing
