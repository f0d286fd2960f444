// Proves that the sound part of the SDL backend links for the web: opens
// the audio the way the program does and closes it again. Playing sound
// needs a browser; under node the audio device is simply missing.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdio>

#include "services/platform/sdl/sdl_audio.h"

namespace {

// The program's clock is the backend's; this one only stands still.
class StillClock final : public somnara::Clock {
 public:
  somnara::Micros now() override { return 0; }
  void sleep_until(somnara::Micros) override {}
  void wait_event_until(somnara::Micros) override {}
};

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    std::printf("SDL_Init: %s\n", SDL_GetError());
    return 0;
  }
  StillClock clock;
  {
    somnara::SdlAudio audio(clock);
    std::printf("audio %s\n", audio.open() ? "open" : "missing");
  }
  std::printf("Mix_Linked_Version %d.%d.%d\n", Mix_Linked_Version()->major, Mix_Linked_Version()->minor,
              Mix_Linked_Version()->patch);
  SDL_Quit();
  return 0;
}
