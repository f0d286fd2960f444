#include "backends/web/web_audio.h"

#include <emscripten.h>

#include "backends/web/web_data.h"

// Pulls in what SDL's WebAudio code needs (sdl_audio_support.js).
extern "C" void somnara_web_sdl_audio_support();

namespace somnara {
namespace {

// The page's audio asks the mixer for a piece ahead of time; the time the
// piece filled last will be heard from (its event's playbackTime) is kept
// on the node SDL made. True once there is one.
// clang-format off
EM_JS(bool, web_audio_follow_pieces, (), {
  const audio = Module["SDL2"] && Module["SDL2"].audio;
  const node = audio && audio.scriptProcessorNode;
  if (!node) return true;
  if (!node.somnaraFollowed) {
    node.addEventListener("audioprocess", (e) => { node.somnaraLastPlayback = e.playbackTime; });
    node.somnaraFollowed = true;
  }
  return node.somnaraLastPlayback !== undefined;
});
// clang-format on

// How much later than SDL's buffer suggests a sample started now is heard,
// in seconds. It begins with the piece after the one filled last, which
// the browser's processing and the output device pass on later still; SDL's
// buffer alone counts one piece from now.
// clang-format off
EM_JS(double, web_audio_output_delay, (int buffer_frames), {
  const context = Module["SDL2"] && Module["SDL2"].audioContext;
  const node = context && Module["SDL2"].audio.scriptProcessorNode;
  if (!node || node.somnaraLastPlayback === undefined) return 0;
  const piece = buffer_frames / context.sampleRate;
  const next = node.somnaraLastPlayback + piece;
  return next - context.currentTime - piece + (context.baseLatency || 0) + (context.outputLatency || 0);
});
// clang-format on

// 4096 frames at 44.1 kHz: the page's audio calls the mixer ten times a
// second rather than forty.
constexpr int kBufferFrames = 4096;
constexpr int kFirstPieceWaitMs = 400;
constexpr int kFirstPieceLookMs = 5;

}  // namespace

WebAudio::WebAudio(WebClock& clock) : clock_(clock), sdl_(clock, kBufferFrames) { somnara_web_sdl_audio_support(); }

bool WebAudio::open() {
  if (opened_) return sdl_.open();
  if (!sdl_.open()) return false;
  // The first sample is timed from the pieces as every later one: wait
  // for the page's audio to ask for its first (a tenth of a second).
  for (int waited = 0; !web_audio_follow_pieces() && waited < kFirstPieceWaitMs; waited += kFirstPieceLookMs)
    WebClock::pause_ms(kFirstPieceLookMs);
  opened_ = true;
  return true;
}

void WebAudio::preload(const std::vector<std::string>& host_paths) {
  // Files still on their way are read when they are first played.
  std::vector<std::string> here;
  for (const std::string& path : host_paths)
    if (!data_pending(path)) here.push_back(path);
  sdl_.preload(here);
}

std::optional<Micros> WebAudio::start_sample(const std::string& host_path, bool loop) {
  wait_for_data(host_path, clock_, sdl_);
  // Measured anew for each sample: where the page's audio is in its pieces
  // changes, and so may the output device.
  if (open()) sdl_.set_output_delay(static_cast<Micros>(web_audio_output_delay(kBufferFrames) * 1e6));
  return sdl_.start_sample(host_path, loop);
}

}  // namespace somnara
