// The sound of the web edition: the desktop's own mixer (SDL_mixer, which
// in the browser plays through WebAudio), so that samples, fades, levels
// and tones are the same; what is added is the wait for a sample whose file
// is still on its way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/sdl_audio.h"
#include "backends/web/web_clock.h"
#include "services/platform/audio.h"

namespace somnara {

class WebAudio final : public Audio {
 public:
  explicit WebAudio(WebClock& clock);

  bool open() override;
  void preload(const std::vector<std::string>& host_paths) override;
  std::optional<Micros> start_sample(const std::string& host_path, bool loop) override;
  Micros start_default_sound() override { return sdl_.start_default_sound(); }
  void start_tone(int frequency, Micros until) override { sdl_.start_tone(frequency, until); }
  void hold() override { sdl_.hold(); }
  void release() override { sdl_.release(); }

 private:
  WebClock& clock_;
  SdlAudio sdl_;
  bool opened_ = false;  // once the page's audio has asked for a piece
};

}  // namespace somnara
