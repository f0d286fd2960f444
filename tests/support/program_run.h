// Whole runs of the program on the headless platform: a data folder of its
// own, a script of answers (one per keyboard read or alert, in order) and
// what the run showed and played.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "support/keys.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

namespace somnara::testing {

class ProgramRun {
 public:
  explicit ProgramRun(int width = 640, int height = 480);

  // ---- the data folder (support/run_files.h) ------------------------------
  // The three pictures in flat colours, easy to find on the screen.
  void write_pictures() { write_flat_pictures(dir); }
  // The samples of the start, the level choice and the end.
  void write_samples() { testing::write_samples(dir, start_and_end_samples()); }
  void write_manual(const std::vector<std::string>& lines) { testing::write_manual(dir, lines); }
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
  // The samples played, as the program names them ("SAM\\WILLKOM.WAV").
  std::vector<std::string> sample_names() const;
  // Reads of one kind, in order.
  std::vector<const HeadlessPlatform::Read*> reads(ReadPoint at) const;

  TempDir dir;
  // Every keyboard read or alert takes the next answer, in strict order,
  // and keeps the screen as it was then.
  HeadlessPlatform platform;

 private:
  struct Watched {
    int x, y;
    std::vector<PixelChange> changes;
  };
  std::vector<Watched> watched_;
};

}  // namespace somnara::testing
