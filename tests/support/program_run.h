// Whole runs of the program on the headless platform: a data folder of its
// own, a script of answers (one per keyboard read or alert, in order) and
// what the run showed and played.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "support/keys.h"
#include "support/temp_dir.h"

namespace somnara::testing {

// The headless platform with a script: each keyboard read or alert takes
// the next answer, and the screen is kept as it was at every read.
class ScriptedPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  struct Answer {
    ReadPoint at;               // the read the answer is meant for
    std::vector<Event> events;  // handed over together
  };
  struct Read {
    ReadPoint at;
    Micros time = 0;
    Framebuffer screen;  // as drawn so far; an alert's box included
  };

  void answer(ReadPoint at, std::vector<Event> events) { script_.push_back({at, std::move(events)}); }
  std::size_t unanswered() const { return script_.size(); }

  std::vector<Read> screens;
  // Reads that found no answer, or an answer meant for another kind of read.
  std::vector<std::string> script_errors;

  void note_read(ReadPoint point) override;

 private:
  std::deque<Answer> script_;
};

// Pixels of the pictures the harness writes, to find them on the screen.
inline constexpr Pixel kLogoColour = rgb(20, 60, 140);
inline constexpr Pixel kTitleTopColour = rgb(0, 200, 200);
inline constexpr Pixel kTitleColour = rgb(150, 40, 160);
inline constexpr Pixel kTitleBottomColour = rgb(40, 220, 60);
inline constexpr Pixel kPortraitColour = rgb(200, 120, 80);

// Sample lengths the harness writes, in milliseconds.
inline constexpr int kWelcomeMs = 2000;
inline constexpr int kMusicMs = 3000;
inline constexpr int kLevelMusicMs = 4000;
inline constexpr int kFarewellMs = 1500;

class ProgramRun {
 public:
  explicit ProgramRun(int width = 640, int height = 480);

  // ---- the data folder ---------------------------------------------------
  // The three pictures at their sizes (24-bit, no colour table).
  void write_pictures();
  // The samples of the start, the level choice and the end.
  void write_samples();
  // SOMNARA.TXT from lines, each ended with CR LF.
  void write_manual(const std::vector<std::string>& lines);
  void remove(const std::string& relative);

  // ---- the script --------------------------------------------------------
  // Chooses alert button k (Tab k - 1 times, then Enter).
  ProgramRun& button(int k);
  // Esc in an alert.
  ProgramRun& alert_esc();
  // n keys for n keyboard waits (Enter, or the given key).
  ProgramRun& keys(int n, Event key = testing::keys::kEnter);
  // Enter for the error box the services show themselves.
  ProgramRun& confirm_box() { return button(1); }

  // ---- running -------------------------------------------------------------
  // Runs the program; the exit code, or -1 when the run failed (its reason
  // in `failure`).
  int run();
  std::string failure;

  // ---- what happened -----------------------------------------------------
  // Times at which a screen pixel changed in the frames shown, with its new
  // value; set the pixels to watch before run().
  void watch(int x, int y);
  struct PixelChange {
    Micros time;
    Pixel value;
  };
  const std::vector<PixelChange>& changes(int x, int y) const;
  // The frame times at which the watched pixel turned to the colour.
  std::vector<Micros> times_shown(int x, int y, Pixel colour) const;
  // The alert texts in order.
  std::vector<std::string> alert_texts() const;
  // The samples played, by their file name (no folder).
  std::vector<std::string> sample_names() const;
  // Reads of one kind, in order.
  std::vector<const ScriptedPlatform::Read*> reads(ReadPoint at) const;

  TempDir dir;
  ScriptedPlatform platform;

 private:
  struct Watched {
    int x, y;
    std::vector<PixelChange> changes;
  };
  std::vector<Watched> watched_;
};

// The file name part of a host path.
std::string file_name(const std::string& path);

}  // namespace somnara::testing
