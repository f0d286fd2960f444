// What the person chose on the command line that changes the show itself.
#pragma once

#include "services/text/language.h"

namespace somnara {

struct RunOptions {
  // The strong level's full-screen flash; off for people who are sensitive
  // to flashing light (the timing stays the same).
  bool flash = true;
  // The gentle mode: no flash, and a tunnel drawn so that it stays within
  // the flash and pattern limits (the sequence and its timing stay).
  bool gentle = false;
  // The language every text, the manual and the voices are in.
  Language language = Language::German;
};

// The options of the run in progress (the defaults outside a run).
const RunOptions& run_options();

}  // namespace somnara
