#include "backends/headless/headless_audio.h"

#include "services/sound/wav_header.h"

namespace somnara {

void HeadlessAudio::cut_playing_sample() {
  if (samples_.empty()) return;
  SampleRecord& last = samples_.back();
  if (last.stopped < 0 && (last.loop || last.end > clock_.now())) last.stopped = clock_.now();
}

std::optional<Micros> HeadlessAudio::start_sample(const std::string& host_path, bool loop) {
  cut_playing_sample();
  const Micros length = wav_duration(host_path);
  if (length < 0) return std::nullopt;
  const Micros now = clock_.now();
  samples_.push_back({host_path, loop, now, now + length, -1});
  return now + length;
}

Micros HeadlessAudio::start_default_sound() {
  cut_playing_sample();
  ++default_sounds_;
  return clock_.now() + 200000;
}

void HeadlessAudio::hold() {
  if (holds_.empty() || holds_.back().end >= 0) holds_.push_back({clock_.now(), -1});
}

void HeadlessAudio::release() {
  if (holds_.empty() || holds_.back().end >= 0) return;
  HoldRecord& h = holds_.back();
  h.end = clock_.now();
  const Micros held = h.end - h.start;
  // What was still to be heard is heard that much later.
  if (!samples_.empty() && samples_.back().stopped < 0 && samples_.back().end > h.start) samples_.back().end += held;
  for (ToneRecord& t : tones_)
    if (t.end > h.start) t.end += held;
}

Micros wav_duration(const std::string& host_path) {
  // The same header test as the real sound device's, so that a file the
  // real program refuses is refused here too.
  const std::optional<WavHeader> header = read_wav_header(host_path);
  if (!header || !within_sample_limits(*header)) return -1;
  return header->duration();
}

}  // namespace somnara
