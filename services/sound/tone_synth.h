// Sound made by the program itself: the PC speaker's square wave, free of
// aliasing, and the short beep that stands in for a sample that cannot play.
// Both as interleaved signed 16-bit frames.
#pragma once

#include <cstdint>
#include <vector>

namespace somnara {

// The levels, as the height of the wave's flat top or peak over full scale,
// that put the speaker's tones and the beep about 6 LU below the samples
// (which are made to an integrated loudness of -20 LUFS): signals that
// should be noticed without startling someone being led into calm. Both
// measure near -26 LUFS on the stereo output; the 500 Hz square of the
// typed heading, whose harmonics fall where the ear is less sensitive,
// comes out about 2.5 LU softer.
constexpr double kToneLevel = 0.026;
constexpr double kBeepLevel = 0.052;

// The frequency the speaker really sounds for a requested one: the timer
// divides its 1193180 Hz clock by a whole number. 0 for no tone.
double speaker_frequency(int requested);

// A square wave of `frequency` built from its odd harmonics below the
// Nyquist frequency (amplitude 1/k each), `frames` long; `level` is the
// height of the square's flat top as a share of full scale.
std::vector<std::int16_t> square_wave(double frequency, int rate, int channels, std::int64_t frames, double level);

// A soft sine beep with short fades against clicks.
std::vector<std::int16_t> soft_beep(double frequency, int rate, int channels, std::int64_t frames, double level);

}  // namespace somnara
