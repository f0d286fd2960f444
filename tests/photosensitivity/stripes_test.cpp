// Counting light-dark pairs along a line: the stripe finder must count thin
// bright rings on wide dark gaps and stripes in perspective as one pattern,
// and must not join stripe groups far apart. Over a stream of pictures it
// looks again only where they changed, and must find what a fresh look finds.
#include "photosensitivity/stripes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace somnara::photosensitivity {
namespace {

// A line from bars: each is a luminance and a width, on dark ends.
std::vector<float> line(const std::vector<std::pair<float, int>>& bars) {
  std::vector<float> out(10, 0.0f);
  for (const auto& [value, width] : bars) out.insert(out.end(), width, value);
  out.insert(out.end(), 10, 0.0f);
  return out;
}

std::vector<std::pair<float, int>> repeat(int pairs, float light, int light_width, float dark, int dark_width) {
  std::vector<std::pair<float, int>> bars;
  for (int i = 0; i < pairs; ++i) {
    if (i > 0) bars.push_back({dark, dark_width});
    bars.push_back({light, light_width});
  }
  return bars;
}

struct LineCase {
  const char* name;
  std::vector<float> values;
  int pairs;
};

std::vector<std::pair<float, int>> perspective() {
  std::vector<std::pair<float, int>> bars;
  for (int i = 0; i < 8; ++i) bars.insert(bars.end(), {{1.0f, 2 + i}, {0.0f, 4 + 3 * i}});
  return bars;
}

std::vector<std::pair<float, int>> two_groups() {
  auto bars = repeat(4, 1.0f, 5, 0.0f, 5);
  bars.push_back({0.0f, 200});
  const auto more = repeat(4, 1.0f, 5, 0.0f, 5);
  bars.insert(bars.end(), more.begin(), more.end());
  return bars;
}

class StripeLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(StripeLine, CountsLightDarkPairs) {
  StripeFinder finder(5, {TransitionRule::Kind::kLuminance, 0.1f, 0.8f});
  EXPECT_EQ(finder.most_pairs(GetParam().values), GetParam().pairs);
}

INSTANTIATE_TEST_SUITE_P(Lines, StripeLine,
                         ::testing::ValuesIn(std::vector<LineCase>{
                             {"FivePairs", line(repeat(5, 1.0f, 8, 0.0f, 8)), 5},
                             {"SixPairs", line(repeat(6, 1.0f, 8, 0.0f, 8)), 6},
                             {"ThinLightOnWideDark", line(repeat(7, 1.0f, 1, 0.0f, 12)), 7},
                             {"LowContrastStripesAreOneBlock", line(repeat(7, 0.35f, 4, 0.3f, 4)), 1},
                             {"DarkBarsAboveFourFifthsAreOneBlock", line(repeat(7, 1.0f, 4, 0.85f, 4)), 1},
                             {"PerspectiveSpacingIsOnePattern", line(perspective()), 8},
                             {"GroupsFarApartAreNotJoined", line(two_groups()), 4},
                         }),
                         [](const ::testing::TestParamInfo<LineCase>& test_info) {
                           return std::string(test_info.param.name);
                         });

// Rings around a wandering centre whose spacing, phase and contrast change
// from picture to picture, stripes that come and go, and scattered changes.
TEST(StripeArea, LookingAgainOnlyWhereLinesChangedFindsWhatAFreshLookFinds) {
  const TransitionRule rule{TransitionRule::Kind::kLuminance, 0.1f, 0.8f};
  constexpr int kWidth = 90, kHeight = 60;
  std::mt19937 random(5);
  std::vector<float> picture(kWidth * kHeight, 0.2f);
  StripeFinder kept(5, rule);
  int patterned = 0;
  for (int n = 0; n < 240; ++n) {
    const double cx = 40 + 15 * std::sin(n * 0.05), cy = 30 + 10 * std::cos(n * 0.07);
    const double spacing = 3 + (n / 40) % 4;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < 70; ++x) {
        const double d = std::hypot(x - cx, y - cy);
        if (d < 25) picture[y * kWidth + x] = std::fmod(d + n * 0.4, spacing * 2) < spacing ? 0.9f : 0.05f;
      }
    }
    if (n % 30 < 15) {  // vertical stripes, there half the time
      for (int y = 5; y < 25; ++y) {
        for (int x = 72; x < 88; ++x) picture[y * kWidth + x] = x % 2 ? 0.7f : 0.1f;
      }
    }
    for (int k = 0; k < 6; ++k) picture[random() % picture.size()] = static_cast<float>(random() % 100) / 100.0f;

    StripeFinder fresh(5, rule);
    const double expected = fresh.area(picture, kWidth, kHeight);
    ASSERT_EQ(kept.area(picture, kWidth, kHeight), expected) << "picture " << n;
    if (n % 7 == 0) {
      ASSERT_EQ(kept.area(picture, kWidth, kHeight), expected) << "picture " << n << " again";
    }
    if (expected > 0) ++patterned;
  }
  EXPECT_GT(patterned, 100);  // the stream has patterns to find
}

}  // namespace
}  // namespace somnara::photosensitivity
