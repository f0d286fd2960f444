// What the analyser finds: a verdict for every rule and a table by second.
#pragma once

#include <string>
#include <vector>

namespace somnara::photosensitivity {

struct Verdict {
  std::string rule;    // e.g. "wcag-general-flash"
  std::string source;  // the text the limit comes from
  bool pass = true;
  double worst = 0;  // the worst figure met, in `unit`
  double limit = 0;  // fails when worst is over it
  std::string unit;
  double at_seconds = 0;  // where the worst figure was first met: its time stamp
  long at_frame = -1;     // and its frame, counted from 0 (-1: nothing found)
};

// The worst of each measure in one second of the stream (for plotting).
struct SecondRow {
  int second = 0;
  double general_flashes = 0;  // flashes in the worst 10 degree field, one second up to a frame of this second
  double red_flashes = 0;
  double screen_flashes = 0;  // flashes over a quarter of the whole screen
  double flash_area = 0;      // largest share of a 10 degree field changing together
  double pattern_area = 0;    // largest share of the screen under stripes
};

struct Report {
  std::vector<Verdict> verdicts;
  std::vector<SecondRow> seconds;
  long frames = 0;
  bool pass() const;
};

}  // namespace somnara::photosensitivity
