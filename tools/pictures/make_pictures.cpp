// make_pictures <BILD directory>: paints ZODIZEVE.BMP (logo), SOMNARA.BMP
// (title) and KALMERDI.BMP (portrait) as 24-bit BMP files.
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <exception>
#include <string>

#include "pictures/pictures.h"

using namespace somnara::tools;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <BILD directory>\n");
    return 2;
  }
  const std::string dir = argv[1];
  try {
    const bool ok = paint_logo().save_bmp(dir + "/ZODIZEVE.BMP") && paint_title().save_bmp(dir + "/SOMNARA.BMP") &&
                    paint_portrait().save_bmp(dir + "/KALMERDI.BMP");
    if (TTF_WasInit()) TTF_Quit();
    return ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_pictures: %s\n", e.what());
    return 1;
  }
}
