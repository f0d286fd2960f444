// make_music <drift|lantern> <out.wav>: synthesises one piece of the
// program's background music as a 22.05 kHz 16-bit stereo loop at the
// loudness every sample shares. 22.05 kHz keeps the two-minute loops near
// 11 MB each and still holds everything the soft instruments play (their
// partials stay below 10 kHz).
#include <cstdio>
#include <string_view>
#include <vector>

#include "common/loudness.h"
#include "common/wav_writer.h"
#include "music/pieces.h"

using namespace somnara::tools;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_music <drift|lantern> <out.wav>\n");
    return 2;
  }
  constexpr int kRate = 22050;
  const std::string_view piece = argv[1];
  const LoopBuffer loop = piece == "drift"     ? compose_drift(kRate)
                          : piece == "lantern" ? compose_lantern(kRate)
                                               : LoopBuffer(kRate, 0.0);
  if (loop.frames() == 0) {
    std::fprintf(stderr, "make_music: unknown piece %s\n", argv[1]);
    return 2;
  }
  std::vector<double> frames;
  frames.reserve(loop.frames() * 2);
  for (std::size_t i = 0; i < loop.frames(); ++i) {
    frames.push_back(loop.left(i));
    frames.push_back(loop.right(i));
  }
  if (!normalise_loudness(frames, 2, kRate, LoudnessTarget{})) return 1;
  PcmSound sound;
  sound.rate = kRate;
  sound.channels = 2;
  sound.samples.reserve(frames.size());
  for (double v : frames) sound.samples.push_back(to_pcm16(v));
  return write_wav(argv[2], sound) ? 0 : 1;
}
