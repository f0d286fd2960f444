// A fresh headless machine with the services installed, for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "backends/headless/headless_platform.h"
#include "services/runtime.h"

namespace somnara::testing {

class HeadlessTest : public ::testing::Test {
 protected:
  explicit HeadlessTest(int width = 640, int height = 480)
      : platform(width, height), scope(std::make_unique<ServicesScope>(platform, platform)) {}

  Services& services() { return scope->services(); }
  Framebuffer& screen() { return services().screen; }
  // A pixel of the screen, in screen coordinates.
  Pixel px(int x, int y) { return screen().at(x, y); }
  // Window 1 over the whole screen, painted black as the program shows it
  // between its pages, with `pen` left as the drawing colour.
  void open_black_screen(std::int16_t pen = 0);

  HeadlessPlatform platform;
  std::unique_ptr<ServicesScope> scope;
};

// Compares the screen with tests/golden/<name>.png. On a mismatch the actual
// picture is written beside it as <name>.actual.png; with
// SOMNARA_UPDATE_GOLDEN=1 a missing or differing golden picture is (re)written.
::testing::AssertionResult matches_golden(const Framebuffer& fb, const std::string& name);

// Writes a framebuffer as PNG.
bool save_png(const Framebuffer& fb, const std::string& path);
// Reads a PNG into a framebuffer; false when it cannot.
bool load_png(const std::string& path, Framebuffer& out);

}  // namespace somnara::testing
