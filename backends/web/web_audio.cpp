#include "backends/web/web_audio.h"

#include "backends/web/web_data.h"

// Pulls in what SDL's WebAudio code needs (sdl_audio_support.js).
extern "C" void somnara_web_sdl_audio_support();

namespace somnara {

// 4096 frames at 44.1 kHz: the page's audio calls the mixer ten times a
// second rather than forty, 93 ms ahead of what is heard.
WebAudio::WebAudio(WebClock& clock) : clock_(clock), sdl_(clock, 4096) { somnara_web_sdl_audio_support(); }

void WebAudio::preload(const std::vector<std::string>& host_paths) {
  // Files still on their way are read when they are first played.
  std::vector<std::string> here;
  for (const std::string& path : host_paths)
    if (!data_pending(path)) here.push_back(path);
  sdl_.preload(here);
}

std::optional<Micros> WebAudio::start_sample(const std::string& host_path, bool loop) {
  wait_for_data(host_path, clock_, sdl_);
  return sdl_.start_sample(host_path, loop);
}

}  // namespace somnara
