// The numbers the phases share: the icons of the alert box, the play modes
// of a voice step, the colour numbers of the 16-colour table and the fills
// the program draws with.
#pragma once

#include <cstdint>

namespace somnara {

namespace icon {
constexpr std::int16_t kNone = 0;
constexpr std::int16_t kQuestion = 2;
constexpr std::int16_t kStop = 3;
}  // namespace icon

// A voice step plays its sample to the end, starts it in the background, or
// repeats it until the next sample starts.
namespace play {
constexpr double kToEnd = 0;
constexpr double kBackground = 1;
constexpr double kRepeat = 9;
}  // namespace play

namespace colour {
constexpr std::int16_t kBlack = 0;
constexpr std::int16_t kDarkRed = 1;
constexpr std::int16_t kDarkGreen = 2;
constexpr std::int16_t kDarkYellow = 3;
constexpr std::int16_t kDarkBlue = 4;
constexpr std::int16_t kDarkMagenta = 5;
constexpr std::int16_t kDarkCyan = 6;
constexpr std::int16_t kLightGrey = 7;
constexpr std::int16_t kDarkGrey = 8;
constexpr std::int16_t kRed = 9;
constexpr std::int16_t kGreen = 10;
constexpr std::int16_t kYellow = 11;
constexpr std::int16_t kBlue = 12;
constexpr std::int16_t kMagenta = 13;
constexpr std::int16_t kCyan = 14;
constexpr std::int16_t kWhite = 15;
}  // namespace colour

namespace fill {
constexpr std::int16_t kSolid = 0;
constexpr std::int16_t kLightGrey = 38;
constexpr std::int16_t kGrey = 39;
}  // namespace fill

}  // namespace somnara
