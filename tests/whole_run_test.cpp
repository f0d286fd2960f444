// Whole runs of the program, start to end, on the virtual clock: the typical
// run at each level, with what it shows, plays and sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "main/globals.h"
#include "main/program.h"
#include "support/keys.h"
#include "support/run_files.h"
#include "support/screen_watch.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

namespace keys = testing::keys;
using testing::ScreenWatch;
using Sample = HeadlessPlatform::SampleRecord;

constexpr Micros kSecond = 1000000;

std::vector<std::string> repeated(const std::string& name, int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), name);
}

// The induction's samples without a key, in order.
std::vector<std::string> induction_samples() {
  std::vector<std::string> all;
  auto add = [&](const std::vector<std::string>& v) { all.insert(all.end(), v.begin(), v.end()); };
  add(repeated("SAM\\muede.WAV", 3));
  add(repeated("SAM\\festmus.WAV", 3));
  add(repeated("SAM\\schlafe.WAV", 3));
  add(repeated("SAM\\muede.WAV", 3));
  add(repeated("SAM\\festmus.WAV", 2));
  add(repeated("SAM\\sinken.WAV", 3));
  add(repeated("SAM\\beidrei.WAV", 2));
  add({"SAM\\ssomna.WAV", "SAM\\1.WAV", "SAM\\2.WAV", "SAM\\3.WAV", "SAM\\augzu.WAV"});
  add(repeated("SAM\\besser.WAV", 11));
  add({"SAM\\moment.WAV"});
  return all;
}

// "JA" to voice output, three welcome pages, "JA" to the manual question,
// the level, "START"; no key in the induction; the waking answered "FERTIG"
// three times and "ALLES OK"; eleven closing pages.
void script_typical_run(HeadlessPlatform& platform, int level) {
  platform.answer(ReadPoint::Alert, {keys::kEnter});
  for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::KeyGet, {keys::kSpace});
  platform.answer(ReadPoint::Alert, {keys::kEnter});
  std::vector<Event> choose(static_cast<std::size_t>(level), keys::kTab);  // LEICHT is the 2nd button
  choose.push_back(keys::kEnter);
  platform.answer(ReadPoint::Alert, choose);
  platform.answer(ReadPoint::Alert, {keys::kEnter});
  for (int i = 0; i < 3; ++i) platform.answer(ReadPoint::Alert, {keys::kEnter});
  platform.answer(ReadPoint::Alert, {keys::kTab, keys::kEnter});
  for (int i = 0; i < 11; ++i) platform.answer(ReadPoint::KeyGet, {keys::kSpace});
}

class WholeRunTest : public ::testing::TestWithParam<int> {
 protected:
  WholeRunTest() {
    testing::write_pictures(dir, true);
    testing::write_samples(dir);
  }

  // The typical run (script_typical_run) at a level.
  int typical_run(int level) {
    script_typical_run(platform, level);
    platform.set_on_read([this](ReadPoint p, int) {
      if (p == ReadPoint::KeyGet) key_waits.push_back(platform.now());
      if (p == ReadPoint::Alert) alert_reads.push_back(platform.now());
    });
    return run_program(platform, dir.path(), platform);
  }

  const Sample& first(const std::string& name) {
    const auto it = std::find_if(platform.samples().begin(), platform.samples().end(),
                                 [&](const Sample& s) { return testing::dos_name(s) == name; });
    if (it == platform.samples().end()) throw std::runtime_error("never played: " + name);
    return *it;
  }

  testing::TempDir dir;
  HeadlessPlatform platform;
  testing::ScreenWatch watch{platform};
  std::vector<Micros> key_waits;
  std::vector<Micros> alert_reads;
};

TEST_P(WholeRunTest, TypicalRun) {
  const int level = GetParam();
  ASSERT_EQ(typical_run(level), 0);

  // Pattern screens: 132 in the suggestion phases, 12 in the countdown
  // (which begins with "1"), 209 with the eyes closed (after "augzu").
  const Micros countdown = first("SAM\\1.WAV").start;
  const Micros eyes_closed = first("SAM\\augzu.WAV").start;
  EXPECT_EQ(watch.screen_starts.size(), 353u);
  EXPECT_EQ(watch.screens_between(0, countdown), 132);
  EXPECT_EQ(watch.screens_between(countdown, eyes_closed), 12);
  EXPECT_EQ(watch.screens_between(eyes_closed, 1LL << 62), 209);
  // The pointer is hidden on every screen and shown again afterwards.
  EXPECT_TRUE(std::none_of(watch.pointer_shown_at_screen.begin(), watch.pointer_shown_at_screen.end(),
                           [](bool b) { return b; }));
  EXPECT_TRUE(platform.cursor_visible());
  EXPECT_EQ(D_SOMNARA, 0);

  // The 36 samples of the induction, in order, none repeating.
  std::vector<std::string> names;
  for (const Sample& s : platform.samples()) names.push_back(testing::dos_name(s));
  const auto from = std::find(names.begin(), names.end(), "SAM\\muede.WAV");
  const auto to = std::find(names.begin(), names.end(), "SAM\\moment.WAV");
  ASSERT_NE(to, names.end());
  EXPECT_EQ(std::vector<std::string>(from, to + 1), induction_samples());
  // Each was loaded ahead at the start, so none waits for the disk.
  for (const Sample& s : platform.samples())
    EXPECT_NE(std::find(platform.preloaded().begin(), platform.preloaded().end(), s.path), platform.preloaded().end())
        << s.path;
  const Sample& moment = first("SAM\\moment.WAV");
  for (auto it = platform.samples().begin() + (from - names.begin());
       it != platform.samples().begin() + (to - names.begin()) + 1; ++it)
    EXPECT_FALSE(it->loop);

  // The level's tone (8000 Hz) and flash end each screen before the eyes
  // close, and never after.
  std::vector<Micros> level_tones;
  for (const auto& t : platform.tones())
    if (t.frequency == 8000) level_tones.push_back(t.start);
  // (The freshly opened window is white for a moment at the start.)
  std::vector<ScreenWatch::Flash> flashes;
  for (const auto& f : watch.flashes)
    if (f.time > watch.screen_starts.front()) flashes.push_back(f);
  EXPECT_EQ(level_tones.size(), level >= 2 ? 144u : 0u);
  EXPECT_EQ(flashes.size(), level == 3 ? 144u : 0u);
  for (Micros t : level_tones) EXPECT_LT(t, eyes_closed);
  for (const auto& f : flashes) EXPECT_LT(f.time, eyes_closed);

  // The waking: an alarm of twenty tones, high and low, after the closing
  // sample; three instructions and the question.
  std::vector<const HeadlessPlatform::ToneRecord*> alarm;
  for (const auto& t : platform.tones())
    if (t.start >= moment.end && (t.frequency == 5000 || t.frequency == 3000)) alarm.push_back(&t);
  ASSERT_EQ(alarm.size(), 20u);
  for (std::size_t i = 0; i < alarm.size(); ++i) EXPECT_EQ(alarm[i]->frequency, i % 2 == 0 ? 5000 : 3000);
  const std::vector<AlertRecord>& alerts = platform.alerts();
  ASSERT_EQ(alerts.size(), 8u);
  const std::string waking_buttons[] = {"FERTIG", "FERTIG", "FERTIG", "NOCHMAL|ALLES OK"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(alerts[4 + i].buttons, waking_buttons[i]);
    EXPECT_GT(alerts[4 + i].shown_at, alarm.back()->end);
  }
  EXPECT_EQ(alerts.back().answer, 2);

  // Eleven closing pages after the waking, each waiting for its key.
  const Micros waking_done = alert_reads.back();
  EXPECT_EQ(std::count_if(key_waits.begin(), key_waits.end(), [&](Micros t) { return t > waking_done; }), 11);
  EXPECT_EQ(key_waits.size(), 3u + 11u);

  if (level == 3) {
    // Photosensitivity: each flash is one frame, and flashes are more than a
    // second apart (at most three a second is the accepted limit).
    Micros smallest = 1LL << 62;
    for (std::size_t i = 0; i < flashes.size(); ++i) {
      EXPECT_EQ(flashes[i].frames, 1);
      if (i > 0) smallest = std::min(smallest, flashes[i].time - flashes[i - 1].time);
    }
    EXPECT_GT(smallest, kSecond);
    RecordProperty("smallest_flash_interval_us", std::to_string(smallest));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeRunTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& param_info) {
                           return "level" + std::to_string(param_info.param);
                         });

// The strong level without its flash, beside the same run with it: not one
// white screen, and the same frames, tones and samples at the same times.
using NoFlashRunTest = WholeRunTest;
TEST_F(NoFlashRunTest, StrongLevelShowsNoWhiteScreenAndKeepsItsTiming) {
  HeadlessPlatform flashing;
  testing::ScreenWatch flashing_watch{flashing};
  script_typical_run(flashing, 3);
  ASSERT_EQ(run_program(flashing, dir.path(), flashing), 0);

  script_typical_run(platform, 3);
  RunOptions no_flash;
  no_flash.flash = false;
  ASSERT_EQ(run_program(platform, dir.path(), platform, no_flash), 0);

  const auto flashes_in_induction = [](const testing::ScreenWatch& w) {
    return std::count_if(w.flashes.begin(), w.flashes.end(),
                         [&](const ScreenWatch::Flash& f) { return f.time > w.screen_starts.front(); });
  };
  EXPECT_EQ(flashes_in_induction(flashing_watch), 144);
  EXPECT_EQ(flashes_in_induction(watch), 0);
  EXPECT_EQ(watch.screen_starts, flashing_watch.screen_starts);
  EXPECT_EQ(platform.now(), flashing.now());
  ASSERT_EQ(platform.frames().size(), flashing.frames().size());
  for (std::size_t i = 0; i < platform.frames().size(); ++i)
    ASSERT_EQ(platform.frames()[i].time, flashing.frames()[i].time) << "frame " << i;
  ASSERT_EQ(platform.tones().size(), flashing.tones().size());
  for (std::size_t i = 0; i < platform.tones().size(); ++i) {
    EXPECT_EQ(platform.tones()[i].frequency, flashing.tones()[i].frequency);
    EXPECT_EQ(platform.tones()[i].start, flashing.tones()[i].start);
  }
  ASSERT_EQ(platform.samples().size(), flashing.samples().size());
  for (std::size_t i = 0; i < platform.samples().size(); ++i)
    EXPECT_EQ(platform.samples()[i].start, flashing.samples()[i].start);
}

// The gentle mode beside the run without the flash: the same frames at the
// same times, the tunnel's rings dim cyan instead of cyan and nothing else
// changed; the same tones and samples.
class GentleRunTest : public WholeRunTest {
 protected:
  // Every 16th frame with the gentle ring colour read as the tunnel's cyan,
  // hashed; and how many frames showed a gentle ring.
  struct Frames {
    std::vector<std::pair<Micros, std::uint64_t>> sampled;
    int with_gentle_rings = 0;
    long frames = 0;
  };
  static void watch(HeadlessPlatform& p, Frames& out) {
    p.set_on_present([&out](Micros t, const Framebuffer& fb) {
      const bool sampled = out.frames++ % 16 == 0;
      bool gentle = false;
      std::uint64_t hash = 1469598103934665603ull;
      for (Pixel px : fb.pixels) {
        if (px == rgb(0, 90, 90)) {
          gentle = true;
          px = rgb(0, 255, 255);
        }
        if (sampled) hash = (hash ^ px) * 1099511628211ull;
      }
      if (gentle) ++out.with_gentle_rings;
      if (sampled) out.sampled.emplace_back(t, hash);
    });
  }
};

TEST_F(GentleRunTest, SameShowAsWithoutTheFlashWithOnlyTheRingsDimmed) {
  HeadlessPlatform plain;
  Frames plain_frames;
  watch(plain, plain_frames);
  script_typical_run(plain, 3);
  RunOptions no_flash;
  no_flash.flash = false;
  ASSERT_EQ(run_program(plain, dir.path(), plain, no_flash), 0);

  Frames gentle_frames;
  watch(platform, gentle_frames);
  script_typical_run(platform, 3);
  RunOptions gentle;
  gentle.gentle = true;  // (the flash stays on: the gentle mode leaves it out by itself)
  ASSERT_EQ(run_program(platform, dir.path(), platform, gentle), 0);

  EXPECT_EQ(plain_frames.with_gentle_rings, 0);
  // Every pattern screen's rings are dim: far more than one frame each.
  EXPECT_GT(gentle_frames.with_gentle_rings, 353 * 10);
  ASSERT_EQ(gentle_frames.frames, plain_frames.frames);
  ASSERT_EQ(gentle_frames.sampled.size(), plain_frames.sampled.size());
  for (std::size_t i = 0; i < plain_frames.sampled.size(); ++i) {
    ASSERT_EQ(gentle_frames.sampled[i], plain_frames.sampled[i]) << "frame " << i * 16;
  }
  ASSERT_EQ(platform.tones().size(), plain.tones().size());
  for (std::size_t i = 0; i < platform.tones().size(); ++i)
    EXPECT_EQ(platform.tones()[i].start, plain.tones()[i].start);
  ASSERT_EQ(platform.samples().size(), plain.samples().size());
  for (std::size_t i = 0; i < platform.samples().size(); ++i)
    EXPECT_EQ(platform.samples()[i].start, plain.samples()[i].start);
}

// A break at a steady beat through a whole run: a quarter second into every
// other sample and every 25th tone, as a close and as Ctrl+Break in turn.
class BreakingPlatform final : public HeadlessPlatform {
 public:
  // The headless sound device, with a break scheduled as sounds start.
  Audio& audio() override { return breaking_audio_; }
  std::vector<Micros> breaks;

 private:
  class BreakingAudio final : public Audio {
   public:
    explicit BreakingAudio(BreakingPlatform& p) : p_(p), sound_(p.HeadlessPlatform::audio()) {}
    bool open() override { return sound_.open(); }
    void preload(const std::vector<std::string>& host_paths) override { sound_.preload(host_paths); }
    std::optional<Micros> start_sample(const std::string& host_path, bool loop) override {
      if (samples_started_++ % 2 == 0) p_.schedule_break();
      return sound_.start_sample(host_path, loop);
    }
    Micros start_default_sound() override { return sound_.start_default_sound(); }
    void start_tone(int frequency, Micros until) override {
      if (tones_started_++ % 25 == 0) p_.schedule_break();
      sound_.start_tone(frequency, until);
    }
    void hold() override { sound_.hold(); }
    void release() override { sound_.release(); }

   private:
    BreakingPlatform& p_;
    Audio& sound_;
    int samples_started_ = 0;
    int tones_started_ = 0;
  };

  void schedule_break() {
    // (Between two frame ticks, as a person presses.)
    const Micros t = now() + kSecond / 4 + 7000;
    // One at a time: the last one has been asked about (or passed over).
    if (!breaks.empty() && t < breaks.back() + 2 * kSecond) return;
    if (breaks.size() % 2 == 0) {
      close_at(t);
    } else {
      press_break_at(t);
    }
    breaks.push_back(t);
  }
  BreakingAudio breaking_audio_{*this};
};

// Wherever the show waits (a voice playing to its end, a tone, the tunnel,
// the countdown, the eyes closed, the waking), "Stop ?" shows within half a
// second of a break, unless a question is open then: that is answered
// first. After No the run goes on to its normal end, every sample in order.
TEST_F(WholeRunTest, StopShowsWithinHalfASecondOfEveryBreak) {
  script_typical_run(platform, 3);
  ASSERT_EQ(run_program(platform, dir.path(), platform), 0);

  BreakingPlatform breaking;
  script_typical_run(breaking, 3);
  breaking.set_stop_answer(HeadlessPlatform::StopAnswer{keys::typed('n'), kSecond});
  ASSERT_EQ(run_program(breaking, dir.path(), breaking), 0);

  std::vector<AlertRecord> stops, questions;
  for (const AlertRecord& a : breaking.alerts()) (a.text == "Stop ?" ? stops : questions).push_back(a);
  const auto question_open_at = [&](Micros t) {
    return std::any_of(questions.begin(), questions.end(),
                       [t](const AlertRecord& q) { return q.shown_at <= t && t <= q.answered_at; });
  };
  ASSERT_GE(breaking.breaks.size(), 20u);
  std::size_t next_stop = 0;
  Micros longest = 0;
  for (const Micros t : breaking.breaks) {
    if (question_open_at(t)) continue;
    ASSERT_LT(next_stop, stops.size()) << "no question for the break at " << t;
    const AlertRecord& stop = stops[next_stop++];
    // Time spent answering a question that came first does not count.
    Micros waited = stop.shown_at - t;
    for (const AlertRecord& q : questions)
      if (q.shown_at >= t && q.answered_at <= stop.shown_at) waited -= q.answered_at - q.shown_at;
    EXPECT_LE(waited, kSecond / 2) << "break at " << t;
    EXPECT_EQ(stop.answer, 2);
    longest = std::max(longest, waited);
  }
  EXPECT_EQ(next_stop, stops.size());
  RecordProperty("longest_wait_for_stop_us", std::to_string(longest));
  RecordProperty("breaks", std::to_string(breaking.breaks.size()));
  RecordProperty("questions_asked", std::to_string(stops.size()));

  // The sound was quiet while each question was open.
  ASSERT_EQ(breaking.holds().size(), stops.size());
  for (std::size_t i = 0; i < stops.size(); ++i) {
    EXPECT_EQ(breaking.holds()[i].start, stops[i].shown_at);
    EXPECT_EQ(breaking.holds()[i].end, stops[i].answered_at);
  }
  std::vector<std::string> heard, heard_breaking;
  for (const Sample& s : platform.samples()) heard.push_back(testing::dos_name(s));
  for (const Sample& s : breaking.samples()) heard_breaking.push_back(testing::dos_name(s));
  EXPECT_EQ(heard_breaking, heard);
  EXPECT_EQ(breaking.tones().size(), platform.tones().size());
}

}  // namespace
}  // namespace somnara
