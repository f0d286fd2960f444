#include "support/phase_fixture.h"

#include <filesystem>

#include "main/globals.h"
#include "main/own_texts.h"
#include "services/somnara_services.h"

namespace somnara::testing {

PhaseTest::PhaseTest(int width, int height)
    : platform(width, height), scope(std::make_unique<ServicesScope>(platform, platform)) {
  services().working_dir = dir.path();
  reset_globals();
}

PhaseTest::~PhaseTest() { scope.reset(); }

void PhaseTest::start(const PhaseSetup& setup) {
  write_pictures(dir, setup.portrait);
  if (setup.samples) write_samples(dir);

  X_VERSION = std::string(kVersionLine);
  G_OPENW6(1, 0, 0, G_XRES(), G_YRES(), 0);
  G_GRAPHMODE(13);
  const WinRect outer = G_GETWINRECT(1);
  D_X = 0;
  D_Y = 0;
  D_X1 = outer.width;
  D_Y1 = outer.height;
  if (setup.portrait) {
    W_C = static_cast<std::int16_t>(G_LOADBMP("BILD\\KALMERDI.BMP"));
    D_KALMERDING = 100;
  }
  W_A = static_cast<std::int16_t>(G_LOADBMP("BILD\\ZODIZEVE.BMP"));
  W_B = static_cast<std::int16_t>(G_LOADBMP("BILD\\SOMNARA.BMP"));
  D_SAMPL = setup.voice;

  L_R = static_cast<std::int32_t>(D_X1 / 4);
  L_XX = L_R / 3;
  L_YY = L_R / 3;
  L_PS = L_YY >= 50 ? 0 : L_YY >= 40 ? 1 : L_YY >= 30 ? 2 : 0;
  G_DEFFILL(0);
  G_LINEMASK(0);
  G_LINEWIDT(0);
  G_PAUSE(1);  // the window's own changes are shown
}

std::string dos_name(const HeadlessPlatform::SampleRecord& r) {
  const std::filesystem::path p(r.path);
  return p.parent_path().filename().string() + "\\" + p.filename().string();
}

std::vector<std::string> PhaseTest::sample_names() const {
  std::vector<std::string> names;
  for (const auto& r : platform.samples) names.push_back(dos_name(r));
  return names;
}

}  // namespace somnara::testing
