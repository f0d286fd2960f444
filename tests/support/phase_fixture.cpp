/*
 * Brings the program's globals, pictures and main window to the state its phases start from, using
 * the program's own start-up functions.
 */
#include "support/phase_fixture.h"

#include <filesystem>

#include "main/globals.h"
#include "main/own_texts.h"
#include "main/start_up.h"
#include "services/somnara_services.h"
#include "support/keys.h"

namespace somnara::testing {

PhaseTest::PhaseTest(int width, int height)
    : platform(width, height), scope(std::make_unique<ServicesScope>(platform, platform)) {
  services().working_dir = dir.path();
  reset_globals();
}

// Members die in reverse order, so dir would go before scope; the reset ends the services while
// their folder still exists.
PhaseTest::~PhaseTest() { scope.reset(); }

void PhaseTest::start(const PhaseSetup& setup) {
  write_pictures(dir, setup.portrait);
  if (setup.samples) write_samples(dir);

  X_VERSION = std::string(kVersionLine);
  // The program's own start; without a portrait its warning is answered.
  if (!setup.portrait) platform.set_box_answer(keys::kEnter);
  open_main_window_and_load_pictures();
  // The prepared Enter and the start-up's alerts are dropped, so a test sees only its own.
  platform.set_box_answer(std::nullopt);
  platform.clear_alerts();
  D_SAMPL = setup.voice;
  set_layout_units();
  set_drawing_defaults();
}

std::vector<std::string> PhaseTest::sample_names() const {
  std::vector<std::string> names;
  for (const auto& r : platform.samples()) names.push_back(dos_name(r));
  return names;
}

}  // namespace somnara::testing
