// Screens of a whole run on the data files the build makes, as the desktop
// program shows them: the voice question over the logo, the first welcome
// page, the level choice and the tunnel at its fullest. The web edition's
// browser tests hold its canvas against the same pictures. The English show
// has its own: the voice question, the level choice and a closing page.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "main/program.h"
#include "support/headless_fixture.h"
#include "support/keys.h"

namespace somnara {
namespace {

namespace keys = testing::keys;

constexpr Pixel kCyan = rgb(0, 255, 255);

// The run's reads of one kind, each with the screen it was made over.
std::vector<const HeadlessPlatform::Read*> reads_at(const HeadlessPlatform& platform, ReadPoint point) {
  std::vector<const HeadlessPlatform::Read*> out;
  for (const auto& read : platform.reads())
    if (read.at == point) out.push_back(&read);
  return out;
}

TEST(RunScreensTest, VoiceQuestionWelcomePageLevelChoiceAndTunnelMatchGolden) {
  const std::filesystem::path data = std::filesystem::path(SOMNARA_BINARY_DIR) / "run";
  ASSERT_TRUE(std::filesystem::exists(data / "SOMNARA.TXT")) << "build the default target first";

  HeadlessPlatform platform;
  platform.set_keep_screens(true);
  platform.set_strict_order(true);
  platform.answer(ReadPoint::Alert, {keys::kEscape});  // no sound
  platform.answer(ReadPoint::KeyGet, {keys::kSpace});  // three welcome pages
  platform.answer(ReadPoint::KeyGet, {keys::kEnter});
  platform.answer(ReadPoint::KeyGet, {keys::letter('x')});
  platform.answer(ReadPoint::Alert, {keys::kEnter});              // the manual read: JA
  platform.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});  // LEICHT
  platform.answer(ReadPoint::Alert, {keys::kEnter});              // START

  // The moment the innermost ring is drawn, before the first one goes black;
  // the run ends there.
  Framebuffer tunnel;
  platform.set_on_present([&](Micros, const Framebuffer& fb) {
    if (tunnel.width == 0 && fb.at(168, 241) == kCyan && fb.at(12, 241) == kCyan) {
      tunnel = fb;
      platform.set_time_limit(platform.now());
    }
  });
  EXPECT_THROW(run_program(platform, data, platform), std::runtime_error);
  platform.set_on_present(nullptr);

  const auto alerts = reads_at(platform, ReadPoint::Alert);
  const auto pages = reads_at(platform, ReadPoint::KeyGet);
  ASSERT_EQ(alerts.size(), 4u);
  ASSERT_EQ(pages.size(), 3u);
  ASSERT_EQ(tunnel.width, 640) << "no frame showed the whole tunnel";
  EXPECT_TRUE(testing::matches_golden(alerts[0]->screen, "run_voice_question"));
  EXPECT_TRUE(testing::matches_golden(pages[0]->screen, "run_welcome_page_1"));
  EXPECT_TRUE(testing::matches_golden(alerts[2]->screen, "run_level_choice"));
  EXPECT_TRUE(testing::matches_golden(tunnel, "run_full_tunnel"));
}

TEST(RunScreensTest, EnglishVoiceQuestionLevelChoiceAndClosingPageMatchGolden) {
  const std::filesystem::path data = std::filesystem::path(SOMNARA_BINARY_DIR) / "run";
  ASSERT_TRUE(std::filesystem::exists(data / "EN" / "SOMNARA.TXT")) << "build the default target first";

  HeadlessPlatform platform;
  platform.set_keep_screens(true);
  platform.answer(ReadPoint::Alert, {keys::kEscape});  // no sound
  for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::KeyGet, {keys::kSpace});
  platform.answer(ReadPoint::Alert, {keys::kEnter});              // the manual read: YES
  platform.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});  // LIGHT
  platform.answer(ReadPoint::Alert, {keys::kEnter});              // START
  for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::Alert, {keys::kEnter});
  platform.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});  // all is well
  for (int i = 0; i < 11; ++i) platform.answer(ReadPoint::KeyGet, {keys::kSpace});
  RunOptions english;
  english.language = Language::English;
  ASSERT_EQ(run_program(platform, data, platform, english), 0);

  const auto alerts = reads_at(platform, ReadPoint::Alert);
  const auto pages = reads_at(platform, ReadPoint::KeyGet);
  ASSERT_GE(alerts.size(), 3u);
  ASSERT_EQ(pages.size(), 14u);
  EXPECT_TRUE(testing::matches_golden(alerts[0]->screen, "run_en_voice_question"));
  EXPECT_TRUE(testing::matches_golden(alerts[2]->screen, "run_en_level_choice"));
  // The third closing page: the first cassette of the series, its price in DM.
  EXPECT_TRUE(testing::matches_golden(pages[5]->screen, "run_en_closing_page_3"));
}

}  // namespace
}  // namespace somnara
