#include "main/program_end.h"

#include "main/globals.h"
#include "main/numbers.h"
#include "main/screen_elements.h"
#include "main/voice_step.h"
#include "services/somnara_services.h"

namespace somnara {

void P_ENDE() {
  voice_step("SAM\\ADE.WAV", play::kBackground);  // the farewell plays on while the title slides in
  P_SOM();
  if (D_SAMPL == 1) G_PAUSE(182);
  G_CLOSEW(1);
  G_CLOSEW(2);
  G_FREEBMP(static_cast<std::uint16_t>(W_A));
  G_FREEBMP(static_cast<std::uint16_t>(W_B));
  G_FREEBMP(static_cast<std::uint16_t>(W_C));
  G_QUIT();
}

}  // namespace somnara
