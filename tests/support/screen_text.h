// Reads a line of text off the screen: whether it shows exactly the given
// pieces of text in their colours, drawn in the program's font the way the
// text output draws it (each glyph's cell in the background colour, its ink
// in the text colour). A blank at the end of a line shows only as background.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "services/screen/framebuffer.h"

namespace somnara::testing {

struct TextPiece {
  std::string text;
  Pixel colour;
};

// Whether fb shows the pieces one after the other from pixel (x, y) on bg,
// and from there on only bg up to x + `width` (at least the text's own width),
// so that a longer text fails too.
::testing::AssertionResult shows_line(const Framebuffer& fb, int x, int y, const std::vector<TextPiece>& pieces,
                                      Pixel bg, int width = 0);
inline ::testing::AssertionResult shows_line(const Framebuffer& fb, int x, int y, std::string_view text, Pixel fg,
                                             Pixel bg, int width = 0) {
  return shows_line(fb, x, y, {TextPiece{std::string(text), fg}}, bg, width);
}

// A band of the screen cut out, for keeping many frames' texts cheaply.
Framebuffer crop(const Framebuffer& fb, int x, int y, int width, int height);

}  // namespace somnara::testing
