// A headless machine set up the way the main sequence leaves it before its
// phases: window 1 over the whole screen in copy mode, the full-window
// rectangle and layout units computed, the pictures loaded, voice output
// chosen. Scripted input goes by kind of read (HeadlessPlatform::answer).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/headless/headless_platform.h"
#include "services/runtime.h"
#include "support/keys.h"
#include "support/run_files.h"
#include "support/screen_watch.h"
#include "support/temp_dir.h"

namespace somnara::testing {

struct PhaseSetup {
  double voice = 1;  // D_SAMPL
  bool portrait = true;
  bool samples = true;
};

class PhaseTest : public ::testing::Test {
 protected:
  explicit PhaseTest(int width = 640, int height = 480);
  ~PhaseTest() override;

  // Writes the data files and prepares the globals and window 1.
  void start(const PhaseSetup& setup = {});

  Services& services() { return scope->services(); }
  Framebuffer& screen() { return services().screen; }
  // The samples started, by their DOS-style name ("SAM\muede.WAV").
  std::vector<std::string> sample_names() const;

  HeadlessPlatform platform;
  std::unique_ptr<ServicesScope> scope;
  TempDir dir;
};

}  // namespace somnara::testing
