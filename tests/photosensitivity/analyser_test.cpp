// The analyser against the published limits: for each rule a case just
// inside and one just outside, on synthetic 640 x 480 streams at 60 frames a
// second. Grey levels are chosen by the WCAG relative luminance formula.
#include "photosensitivity/analyser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "photosensitivity/luminance.h"

namespace somnara::photosensitivity {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr double kFps = 60.0;

struct Rgb {
  std::uint8_t r, g, b;
};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

RgbFrame filled(Rgb colour) {
  RgbFrame f(kWidth, kHeight);
  for (std::size_t i = 0; i < f.rgb.size(); i += 3) {
    f.rgb[i] = colour.r;
    f.rgb[i + 1] = colour.g;
    f.rgb[i + 2] = colour.b;
  }
  return f;
}

void paint(RgbFrame& f, int x0, int y0, int w, int h, Rgb colour) {
  for (int y = std::max(0, y0); y < std::min(kHeight, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(kWidth, x0 + w); ++x) {
      std::uint8_t* p = &f.rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
    }
  }
}

using Scene = std::function<RgbFrame(int frame)>;

// The whole screen shows `a`, and `b` on the frames `on` picks.
Scene alternate(Rgb a, Rgb b, std::function<bool(int)> on) {
  return [=](int n) { return filled(on(n) ? b : a); };
}
// `b` for one frame every `period` frames.
std::function<bool(int)> every(int period) {
  return [=](int n) { return n % period == 0; };
}
// One-frame flashes on the listed frames only.
std::function<bool(int)> on_frames(std::vector<int> frames) {
  return [=](int n) { return std::find(frames.begin(), frames.end(), n) != frames.end(); };
}

// A white square of `side` pixels flashing on black `period` frames apart.
Scene square(int side, int period) {
  return [=](int n) {
    RgbFrame f = filled(kBlack);
    if (n % period == 0) paint(f, 200, 160, side, side, kWhite);
    return f;
  };
}

// `pairs` white stripes of 20 pixels with 20 black between, across a box
// `height` pixels tall (or wide, when horizontal), shown for `frames` frames
// from frame 30.
Scene stripes(int pairs, int height, int frames, bool horizontal) {
  return [=](int n) {
    RgbFrame f = filled(kBlack);
    if (n < 30 || n >= 30 + frames) return f;
    for (int i = 0; i < pairs; ++i) {
      if (horizontal) {
        paint(f, (kWidth - height) / 2, 20 + 40 * i, height, 20, kWhite);
      } else {
        paint(f, 60 + 40 * i, (kHeight - height) / 2, 20, height, kWhite);
      }
    }
    return f;
  };
}

// Concentric 4:3 rectangles `thickness` pixels thick (by their height),
// `rings` of them lit, as a tunnel seen head on; held for the whole clip.
Scene tunnel(int rings, int thickness) {
  return [=](int) {
    RgbFrame f = filled(kBlack);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const double d = std::max(std::abs(x - kWidth / 2 + 0.5) * 0.75, std::abs(y - kHeight / 2 + 0.5));
        const int band = static_cast<int>(d) / thickness;
        if (band % 2 == 1 && band < 2 * rings) paint(f, x, y, 1, 1, kWhite);
      }
    }
    return f;
  };
}

// Up from black to white in `frames` frames and back, again and again.
Scene fade(int frames) {
  return [=](int n) {
    const int phase = n % (2 * frames);
    const int level = phase < frames ? phase : 2 * frames - phase;
    const auto v = static_cast<std::uint8_t>(255 * level / frames);
    return filled({v, v, v});
  };
}

struct Case {
  const char* name;
  Scene scene;
  int frames;
  const char* rule;
  bool pass;
  double worst = -1;  // checked when not negative
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Grey levels by the relative luminance formula.
constexpr Rgb kGrey84{84, 84, 84};      // 0.089: under the 10% change from black
constexpr Rgb kGrey94{94, 94, 94};      // 0.112: over it
constexpr Rgb kGrey237{237, 237, 237};  // 0.847: darker state above 0.80
constexpr Rgb kGrey225{225, 225, 225};  // 0.753: darker state below 0.80
constexpr Rgb kRed{255, 0, 0};          // 0.2126, R/(R+G+B) = 1
constexpr Rgb kGrey128{128, 128, 128};  // 0.2159, as bright as the red
constexpr Rgb kPink{255, 128, 128};     // 0.383, R/(R+G+B) = 0.70: not saturated
constexpr Rgb kGrey166{166, 166, 166};  // 0.381, as bright as the pink
constexpr Rgb kDimRed{63, 0, 0};        // linear R 0.050: (R-G-B) x 320 = 15.9, u'v' 0.26 from black's

const Case kCases[] = {
    {"ThreeFlashesInASecondPass", alternate(kBlack, kWhite, on_frames({10, 25, 40})), 120, "wcag-general-flash", true,
     3},
    {"FourFlashesInASecondFail", alternate(kBlack, kWhite, on_frames({10, 25, 40, 55})), 120, "wcag-general-flash",
     false, 4},
    {"FourFlashesInASecondFailTheScreenRule", alternate(kBlack, kWhite, on_frames({10, 25, 40, 55})), 120,
     "bt1702-flash", false, 4},
    {"ThreeFlashesASecondKeptUpPass", alternate(kBlack, kWhite, every(20)), 180, "wcag-general-flash", true, 3},
    {"FlashingSquareUnderAQuarterOfTheFieldPass", square(90, 12), 120, "wcag-general-flash", true},
    {"FlashingSquareOverAQuarterOfTheFieldFail", square(94, 12), 120, "wcag-general-flash", false},
    {"FlashingSquareOverTheFieldIsUnderAQuarterOfTheScreen", square(94, 12), 120, "bt1702-flash", true},
    {"ChangeUnderATenthPass", alternate(kBlack, kGrey84, every(6)), 120, "wcag-general-flash", true, 0},
    {"ChangeOverATenthFail", alternate(kBlack, kGrey94, every(6)), 120, "wcag-general-flash", false},
    {"ChangeOverATenthFailTheScreenRule", alternate(kBlack, kGrey94, every(6)), 120, "bt1702-flash", false},
    {"DarkerStateAboveFourFifthsPass", alternate(kWhite, kGrey237, every(6)), 120, "wcag-general-flash", true, 0},
    {"DarkerStateBelowFourFifthsFail", alternate(kWhite, kGrey225, every(6)), 120, "wcag-general-flash", false},
    {"RedFlashPassesTheGeneralRule", alternate(kGrey128, kRed, every(6)), 120, "wcag-general-flash", true, 0},
    {"RedFlashFailsTheRedRule", alternate(kGrey128, kRed, every(6)), 120, "wcag-red-flash", false},
    {"RedFlashFailsTheScreenRule", alternate(kGrey128, kRed, every(6)), 120, "bt1702-flash", false},
    {"DimRedOnBlackFailsTheRedRuleByChromaticity", alternate(kBlack, kDimRed, every(6)), 120, "wcag-red-flash", false},
    {"DimRedOnBlackIsNoGeneralFlash", alternate(kBlack, kDimRed, every(6)), 120, "wcag-general-flash", true, 0},
    {"UnsaturatedRedIsNoRedFlash", alternate(kGrey166, kPink, every(6)), 120, "wcag-red-flash", true, 0},
    {"SlowFadeIsNoFlash", fade(60), 360, "wcag-general-flash", true, 1},
    {"SlowFadeIsNoFlashOnTheScreen", fade(60), 360, "bt1702-flash", true, 1},
    {"SixPairsLargeHeldOverHalfASecondFail", stripes(6, 480, 31, false), 120, "bt1702-pattern", false},
    {"SixPairsLargeHeldUnderHalfASecondPass", stripes(6, 480, 29, false), 120, "bt1702-pattern", true, 0},
    {"SixHorizontalPairsLargeHeldOverHalfASecondFail", stripes(6, 640, 31, true), 120, "bt1702-pattern", false},
    {"FivePairsLargeHeldLongPass", stripes(5, 480, 90, false), 150, "bt1702-pattern", true, 0},
    {"SixPairsSmallHeldLongPass", stripes(6, 100, 90, false), 150, "bt1702-pattern", true},
    {"SixPairsStillAreNoFlash", stripes(6, 480, 90, false), 150, "wcag-general-flash", true},
    {"ConcentricRingsFail", tunnel(16, 6), 40, "bt1702-pattern", false},
    {"FiveConcentricRingsPass", tunnel(5, 16), 40, "bt1702-pattern", true},
};

class AnalyserTest : public ::testing::TestWithParam<Case> {};

Verdict run(const Case& c) {
  Analyser analyser;
  for (int n = 0; n < c.frames; ++n) analyser.add_frame(c.scene(n), n / kFps);
  const Report report = analyser.finish();
  EXPECT_EQ(report.frames, c.frames);
  for (const Verdict& v : report.verdicts) {
    if (v.rule == c.rule) return v;
  }
  ADD_FAILURE() << "no verdict for " << c.rule;
  return {};
}

TEST_P(AnalyserTest, MeetsTheLimit) {
  const Case& c = GetParam();
  const Verdict v = run(c);
  EXPECT_EQ(v.pass, c.pass) << c.rule << ": worst " << v.worst << " " << v.unit << " at " << v.at_seconds << " s";
  if (c.worst >= 0) {
    EXPECT_DOUBLE_EQ(v.worst, c.worst);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, AnalyserTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& test_info) {
                           return std::string(test_info.param.name);
                         });

TEST(RelativeLuminance, FollowsTheSrgbFormula) {
  EXPECT_DOUBLE_EQ(relative_luminance(0, 0, 0), 0.0);
  EXPECT_NEAR(relative_luminance(255, 255, 255), 1.0, 1e-12);
  EXPECT_NEAR(relative_luminance(255, 0, 0), 0.2126, 1e-12);
  EXPECT_NEAR(relative_luminance(0, 255, 0), 0.7152, 1e-12);
  EXPECT_NEAR(relative_luminance(0, 0, 255), 0.0722, 1e-12);
  EXPECT_NEAR(relative_luminance(128, 128, 128), 0.21586, 1e-5);
  // Under 0.04045 the curve is a straight line: 10/255 / 12.92.
  EXPECT_NEAR(linear_from_srgb(10), 10 / 255.0 / 12.92, 1e-12);
  EXPECT_NEAR(relative_luminance(84, 84, 84), 0.0887, 1e-3);
  EXPECT_NEAR(relative_luminance(94, 94, 94), 0.1119, 1e-3);
}

TEST(AnalyserReport, WhereAndWhenTheWorstWasMetAndATableBySecond) {
  Analyser analyser;
  const Scene scene = alternate(kBlack, kWhite, on_frames({70, 80, 90, 100, 110}));
  for (int n = 0; n < 180; ++n) analyser.add_frame(scene(n), n / kFps);
  const Report report = analyser.finish();
  ASSERT_EQ(report.seconds.size(), 3u);
  EXPECT_FALSE(report.pass());
  const Verdict& general = report.verdicts.front();
  EXPECT_EQ(general.rule, "wcag-general-flash");
  EXPECT_DOUBLE_EQ(general.worst, 5);
  EXPECT_EQ(general.at_frame, 111);  // the fall after the fifth flash
  EXPECT_NEAR(general.at_seconds, 111 / kFps, 1e-9);
  EXPECT_DOUBLE_EQ(report.seconds[0].general_flashes, 0);
  EXPECT_DOUBLE_EQ(report.seconds[1].general_flashes, 5);
  EXPECT_DOUBLE_EQ(report.seconds[1].flash_area, 1.0);
  EXPECT_DOUBLE_EQ(report.seconds[2].pattern_area, 0);
}

// A stream that sends a frame only when the picture changes: a pattern shown
// once counts for as long as it stays, up to the next frame or the end.
struct HeldCase {
  const char* name;
  double next_frame;  // when black follows the stripes shown at 1 s; < 0: never
  double end;         // when the stream ends
  bool pass;
};
void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
class HeldPattern : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldPattern, CountsForAsLongAsItIsShown) {
  const HeldCase& c = GetParam();
  Analyser analyser;
  analyser.add_frame(filled(kBlack), 0.0);
  analyser.add_frame(stripes(6, 480, 1, false)(30), 1.0);
  if (c.next_frame > 0) analyser.add_frame(filled(kBlack), c.next_frame);
  const Report report = analyser.finish(c.end);
  EXPECT_EQ(report.verdicts.back().rule, "bt1702-pattern");
  EXPECT_EQ(report.verdicts.back().pass, c.pass);
  EXPECT_EQ(report.frames, c.next_frame > 0 ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Streams, HeldPattern,
                         ::testing::Values(HeldCase{"NextFrameAfterHalfASecondFails", 1.55, 5.0, false},
                                           HeldCase{"NextFrameBeforeHalfASecondPasses", 1.45, 5.0, true},
                                           HeldCase{"LastFrameToAnEndAfterHalfASecondFails", -1, 1.55, false},
                                           HeldCase{"LastFrameToAnEndBeforeHalfASecondPasses", -1, 1.45, true}),
                         [](const ::testing::TestParamInfo<HeldCase>& test_info) {
                           return std::string(test_info.param.name);
                         });

TEST(AnalyserInput, RefusesFramesOfAnotherSizeOrTimeGoingBack) {
  Analyser analyser;
  analyser.add_frame(filled(kBlack), 0.0);
  EXPECT_THROW(analyser.add_frame(RgbFrame(320, 240), 0.1), std::invalid_argument);
  EXPECT_THROW(analyser.add_frame(filled(kBlack), 0.0), std::invalid_argument);
  RgbFrame short_of_bytes(kWidth, kHeight);
  short_of_bytes.rgb.pop_back();
  EXPECT_THROW(analyser.add_frame(short_of_bytes, 0.2), std::invalid_argument);
}

}  // namespace
}  // namespace somnara::photosensitivity
