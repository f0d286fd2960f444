// Files written for tests in the formats the program reads: any bytes,
// 16-bit PCM WAV sounds and 24-bit BMP pictures. Each makes the file's
// folders first. And any file read back whole.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/screen/framebuffer.h"
#include "services/screen/geometry.h"

namespace somnara::testing {

void write_file(const std::filesystem::path& path, const std::string& bytes);
// The whole file; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// The bytes of a 16-bit PCM WAV holding `samples` (channels interleaved).
std::string wav_bytes(const std::vector<std::int16_t>& samples, int channels, int rate);

// A picture made pixel by pixel: `colour` gives each pixel.
Framebuffer picture(int width, int height, const std::function<Pixel(int x, int y)>& colour);
// Paints a rectangle of a picture in one colour (clipped to the picture).
void fill(Framebuffer& picture, const Rect& area, Pixel colour);
// Writes a picture as a 24-bit BMP; throws when it cannot.
void write_bmp(const std::filesystem::path& path, const Framebuffer& picture);

}  // namespace somnara::testing
