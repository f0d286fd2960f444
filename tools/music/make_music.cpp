// make_music <drift|lantern> <out.wav>: synthesises one piece of the
// program's background music as a 44.1 kHz 16-bit stereo loop.
#include <cstdio>
#include <string_view>

#include "common/wav_writer.h"
#include "music/pieces.h"

using namespace somnara::tools;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_music <drift|lantern> <out.wav>\n");
    return 2;
  }
  constexpr int kRate = 44100;
  const std::string_view piece = argv[1];
  LoopBuffer loop = piece == "drift"     ? compose_drift(kRate)
                    : piece == "lantern" ? compose_lantern(kRate)
                                         : LoopBuffer(kRate, 0.0);
  if (loop.frames() == 0) {
    std::fprintf(stderr, "make_music: unknown piece %s\n", argv[1]);
    return 2;
  }
  PcmSound sound;
  sound.rate = kRate;
  sound.channels = 2;
  sound.samples.reserve(loop.frames() * 2);
  for (std::size_t i = 0; i < loop.frames(); ++i) {
    sound.samples.push_back(to_pcm16(loop.left(i)));
    sound.samples.push_back(to_pcm16(loop.right(i)));
  }
  return write_wav(argv[2], sound) ? 0 : 1;
}
