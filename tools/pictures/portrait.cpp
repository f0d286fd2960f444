// The portrait of the television page: Kalmerdin, presenter of the
// (invented) show "Die Traumpforte", as a studio still of 1984 - side-parted hair with
// grey temples, large gold-rimmed glasses, a moustache, a brown suit with
// a wide tie - drawn from ellipses and polygons, with faint scan lines.
#include <cmath>

#include "pictures/pictures.h"

namespace somnara::tools {
namespace {

const Rgb kSkin = rgb(0xEDC2A0);
const Rgb kSkinShade = rgb(0xC48A66);
const Rgb kHair = rgb(0x4A3426);
const Rgb kGrey = rgb(0x9A958F);
const Rgb kFrame = rgb(0xC09A55);

void studio(Canvas& c) {
  c.fill(rounded_rect(0, 0, kPortraitWidth, kPortraitHeight, 0),
         vertical(0, rgb(0x16264A), kPortraitHeight, rgb(0x3A1E4E)));
  // Backdrop panels.
  for (int i = 0; i < 7; ++i) {
    const double x = 8 + i * 30.0;
    c.fill(rounded_rect(x, 0, x + 14, kPortraitHeight, 0), solid(rgb(0x7080C0)), 0.07);
  }
  c.glow({100, 78}, 120, rgb(0x5A4C88), 0.55);
  // The show's moon sign, out of focus in the upper left.
  c.fill(minus(circle({30, 30}, 17), circle({37, 25}, 14)), solid(rgb(0xFFD27A)), 0.5);
  c.glow({30, 30}, 30, rgb(0x806020), 0.25);
}

void suit(Canvas& c) {
  c.fill(ellipse({100, 246}, 112, 94), vertical(152, rgb(0x6B4A34), 210, rgb(0x3E2A1E)));
  // Shirt and the wide tie of the time.
  c.fill(polygon({{80, 152}, {120, 152}, {100, 214}}), solid(rgb(0xDCE8F4)));
  c.fill(polygon({{82, 150}, {100, 166}, {92, 172}, {78, 158}}), solid(rgb(0xF4F8FC)));  // collar
  c.fill(polygon({{118, 150}, {100, 166}, {108, 172}, {122, 158}}), solid(rgb(0xF4F8FC)));
  c.fill(polygon({{95, 170}, {105, 170}, {112, 214}, {88, 214}}), vertical(170, rgb(0xA52A2A), 214, rgb(0x6E1414)));
  for (int i = 0; i < 4; ++i) {
    const double y = 184 + i * 8.0;
    c.fill(polygon({{88, y + 4}, {112, y - 4}, {112, y - 1}, {88, y + 7}}), solid(rgb(0xE8C070)), 0.55);
  }
  c.fill(polygon({{94, 160}, {106, 160}, {104, 172}, {96, 172}}), solid(rgb(0x8A1E1E)));  // knot
  // Lapels.
  c.fill(polygon({{58, 160}, {80, 152}, {98, 214}, {70, 214}, {74, 184}}), solid(rgb(0x55392A)));
  c.fill(polygon({{142, 160}, {120, 152}, {102, 214}, {130, 214}, {126, 184}}), solid(rgb(0x55392A)));
  c.fill(capsule({72, 182}, {88, 210}, 0.8), solid(rgb(0x2E2016)), 0.6);
  c.fill(capsule({128, 182}, {112, 210}, 0.8), solid(rgb(0x2E2016)), 0.6);
  // Clip-on microphone and a pocket square.
  c.fill(capsule({116, 188}, {118, 194}, 2.2), solid(rgb(0x1A1A1A)));
  c.fill(polygon({{142, 198}, {149, 190}, {156, 198}}), solid(rgb(0xE8E0D0)));
  c.fill(capsule({139, 198.5}, {160, 198.5}, 0.9), solid(rgb(0x2E2016)), 0.7);
}

void head(Canvas& c) {
  // Hair behind the head, then neck, ears and face.
  c.fill(ellipse({100, 80}, 46, 48), solid(kHair));
  c.fill(rounded_rect(84, 126, 116, 164, 10), vertical(126, kSkinShade, 164, rgb(0xD9A888)));
  c.fill(ellipse({60, 98}, 7, 13), solid(kSkinShade));
  c.fill(ellipse({140, 98}, 7, 13), solid(kSkinShade));
  c.fill(ellipse({100, 94}, 40, 50), radial({88, 80}, 62, kSkin, kSkinShade));
  // Jaw shading and cheeks.
  c.fill(intersect(ellipse({100, 94}, 40, 50), ellipse({100, 150}, 44, 22)), solid(kSkinShade), 0.35);
  c.fill(ellipse({78, 116}, 9, 6), solid(rgb(0xE08A80)), 0.18);
  c.fill(ellipse({122, 116}, 9, 6), solid(rgb(0xE08A80)), 0.18);

  // Hair on top: parted on his right, swept across, greying at the temples.
  const Shape cap = intersect(ellipse({100, 80}, 45, 42), polygon({{40, 20},
                                                                   {160, 20},
                                                                   {160, 96},
                                                                   {144, 86},
                                                                   {138, 68},
                                                                   {120, 60},
                                                                   {96, 62},
                                                                   {80, 56},
                                                                   {68, 70},
                                                                   {58, 96},
                                                                   {40, 96}}));
  c.fill(cap, vertical(38, rgb(0x6A4C38), 84, kHair));
  c.fill(capsule({80, 56}, {76, 46}, 0.9), solid(rgb(0x2C1E14)), 0.6);                  // the parting
  c.fill(intersect(cap, ellipse({112, 50}, 22, 7, 0.15)), solid(rgb(0x8A6A52)), 0.35);  // shine
  c.fill(intersect(cap, ellipse({60, 88}, 4, 10)), solid(kGrey), 0.8);
  c.fill(intersect(cap, ellipse({140, 88}, 4, 10)), solid(kGrey), 0.8);

  // Brows, eyes.
  c.fill(capsule({74, 84}, {92, 82}, 2.2), solid(rgb(0x3A281C)));
  c.fill(capsule({108, 82}, {126, 84}, 2.2), solid(rgb(0x3A281C)));
  for (double ex : {84.0, 116.0}) {
    c.fill(ellipse({ex, 95}, 8, 4.5), solid(rgb(0xF8F4EE)));
    c.fill(circle({ex + 0.5, 95}, 3.8), solid(rgb(0x4A6A8A)));
    c.fill(circle({ex + 0.5, 95}, 1.8), solid(rgb(0x101010)));
    c.fill(circle({ex + 1.6, 93.8}, 0.9), solid(rgb(0xFFFFFF)));
    c.fill(capsule({ex - 8, 93}, {ex + 8, 93}, 0.8), solid(rgb(0x5A3A2A)), 0.6);  // lid
  }
  // Glasses: two large rounded lenses, a bridge and the temples.
  for (double ex : {84.0, 116.0}) {
    const Shape lens = rounded_rect(ex - 14, 84, ex + 14, 108, 9);
    c.fill(lens, vertical(84, rgb(0xA8C8E8), 108, rgb(0xE8D8C8)), 0.16);
    c.fill(minus(lens, rounded_rect(ex - 12.2, 85.8, ex + 12.2, 106.2, 7.5)), solid(kFrame));
  }
  c.fill(capsule({98, 90}, {102, 90}, 1.2), solid(kFrame));
  c.fill(capsule({70, 90}, {61, 92}, 1.1), solid(kFrame));
  c.fill(capsule({130, 90}, {139, 92}, 1.1), solid(kFrame));

  // Nose, moustache, smile.
  c.fill(polygon({{99, 98}, {102, 98}, {106, 116}, {101, 118}}), solid(kSkinShade), 0.45);
  c.fill(ellipse({100, 119}, 8, 3.5), solid(kSkinShade), 0.5);
  c.fill(ellipse({95.5, 120.5}, 2.2, 1.3), solid(rgb(0x6A3A2A)), 0.6);
  c.fill(ellipse({104.5, 120.5}, 2.2, 1.3), solid(rgb(0x6A3A2A)), 0.6);
  c.fill(minus(ellipse({100, 128}, 16, 6), ellipse({100, 134}, 14, 5)), solid(rgb(0x4A3020)));
  c.fill(minus(ellipse({100, 133}, 11, 5), ellipse({100, 130}, 12, 5)), solid(rgb(0x8A3A34)));
  c.fill(ellipse({100, 143}, 6, 2.5), solid(kSkinShade), 0.3);  // chin
}

}  // namespace

Canvas paint_portrait() {
  Canvas c(kPortraitWidth, kPortraitHeight, rgb(0x000000));
  studio(c);
  suit(c);
  head(c);
  // A television still: darker edges and faint scan lines.
  c.filter([](int x, int y, Rgb p) {
    const double dx = (x - kPortraitWidth / 2.0) / kPortraitWidth;
    const double dy = (y - kPortraitHeight / 2.0) / kPortraitHeight;
    const double vignette = 1.0 - 0.9 * (dx * dx + dy * dy);
    return scale(p, vignette * (y % 2 == 0 ? 1.0 : 0.93));
  });
  return c;
}

}  // namespace somnara::tools
