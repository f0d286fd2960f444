// Samples through the sound device and tones of the PC speaker.
#include <algorithm>

#include "services/files/dos_names.h"
#include "services/input/break_test.h"
#include "services/input/events.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

// The sound player's flag bits.
constexpr int kAsync = 1;
constexpr int kNoDefault = 2;
constexpr int kLoop = 8;

// The system clock ticks 1193180 / 65536 times a second.
constexpr long double kTickMicros = 65536.0L * 1000000.0L / 1193180.0L;

std::int64_t tick_index(Micros t) { return static_cast<std::int64_t>(static_cast<long double>(t) / kTickMicros); }
Micros tick_start(std::int64_t k) {
  const long double t = static_cast<long double>(k) * kTickMicros;
  const auto whole = static_cast<Micros>(t);
  return static_cast<long double>(whole) < t ? whole + 1 : whole;
}

// Waits for a sample or tone heard until `end`. A break asks "Stop ?" at
// once, with the sound held; after No the sound goes on from where it was
// held and the wait with it, so the show keeps its order and timing apart
// from the time the question was open.
void wait_for_sound(Micros end) {
  for (;;) {
    if (event_state().break_request) end += break_test();
    if (!sleep_until_break(end)) return;
  }
}

}  // namespace

int G_PLAYSOUND(std::string_view file_name, std::int16_t flags) {
  Services& s = svc();
  if (!s.audio.open()) return 0;
  if (s.sound.playbacks++ > 0) break_test();
  const bool loop = (flags & kLoop) && (flags & kAsync);
  std::optional<Micros> heard_until;
  if (const auto path = find_dos_file(s.working_dir, file_name))
    heard_until = s.audio.start_sample(path->string(), loop);
  if (!heard_until) {
    if (flags & kNoDefault) return 0;
    heard_until = s.audio.start_default_sound();
  }
  if (!(flags & kAsync)) wait_for_sound(*heard_until);
  return 1;
}

void G_SOUND(std::int16_t frequency, std::int16_t duration) {
  if (frequency < 20) return;
  Services& s = svc();
  // The tone lasts until the clock has ticked duration + 1 times.
  const Micros end = tick_start(tick_index(s.clock.now()) + std::max<int>(duration, 0) + 1);
  s.audio.start_tone(frequency, end);
  wait_for_sound(end);
}

}  // namespace somnara
