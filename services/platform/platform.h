// The one seam between the program and the machine it runs on. Everything
// above this interface is plain C++; the real-window backend and the headless
// test backend sit below it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/screen/framebuffer.h"

namespace somnara {

// Microseconds on the program's own clock.
using Micros = std::int64_t;

enum class EventKind : std::uint8_t {
  Key,          // a key press (with its character, if it produced one)
  MouseDown,    // left button pressed
  MouseUp,      // left button released
  MouseMove,
  Redraw,       // the system asks for a redraw (exposure); screen coordinates
  Quit,         // the window was closed by the window manager
};

enum Modifier : std::uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

// The virtual-key number of Ctrl+Break.
constexpr std::uint16_t kBreakVk = 0x03;

struct Event {
  EventKind kind = EventKind::Key;
  // Key: PC scan code (set 1), the Windows virtual-key number, the character
  // in Windows-1252 (0 when the key produced none) and the modifiers held.
  std::uint16_t scan = 0;
  std::uint16_t vk = 0;
  std::uint8_t ch = 0;
  std::uint8_t mods = 0;
  // Mouse: position on the virtual screen.
  int x = 0;
  int y = 0;
  Micros time = 0;  // when it entered the queue

  static Event key(std::uint16_t scan, std::uint16_t vk, std::uint8_t ch, std::uint8_t mods = 0) {
    Event e;
    e.kind = EventKind::Key;
    e.scan = scan;
    e.vk = vk;
    e.ch = ch;
    e.mods = mods;
    return e;
  }
  static Event mouse(EventKind kind, int x, int y) {
    Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
  }
};

// One box as the user saw and answered it: an alert, or one of the boxes
// the services show by themselves (those have a caption).
struct AlertRecord {
  int icon = 0;
  std::string text;
  int default_button = 0;
  std::string buttons;
  int answer = 0;
  Micros shown_at = 0;
  Micros answered_at = 0;
  std::string caption;
};

// Thrown out of the platform's waits and event looks once the system has
// asked the program to end (SIGTERM, SIGINT, SIGHUP): the entry point exits
// with `code`, 128 + the signal's number as a shell reports it, after the
// platform has shut down its windows and sound.
struct SignalExit {
  int code = 0;
};

// Where the services ask the keyboard; the headless backend uses it to hand
// over input scripted "at the program's next keyboard read".
enum class ReadPoint : std::uint8_t { InkeyStr, KeyGet, Alert };

class Platform {
 public:
  virtual ~Platform() = default;

  // ---- clock -----------------------------------------------------------
  virtual Micros now() = 0;
  // Sleeps (never spins) until the clock reaches t. The OS events that arrive
  // meanwhile are queued, not handed to the program.
  virtual void sleep_until(Micros t) = 0;
  // Sleeps until an event is queued or t is reached, whichever comes first.
  virtual void wait_event_until(Micros t) = 0;

  // ---- screen ----------------------------------------------------------
  virtual int screen_width() const = 0;
  virtual int screen_height() const = 0;
  // Shows the frame. Called at most once per 60 Hz frame by the pacer.
  virtual void present(const Framebuffer& fb) = 0;
  virtual void set_cursor_visible(bool visible) = 0;
  virtual bool has_focus() = 0;

  // ---- events ----------------------------------------------------------
  // Takes the oldest queued event, if any.
  virtual std::optional<Event> take_event() = 0;
  // Looks at the queue without taking: the first queued event of a kind.
  virtual bool has_event(EventKind kind) = 0;
  // Ctrl+Break held now, or pressed since the last look (the look clears
  // it). A close of the window is not a break key: it arrives as a Quit
  // event.
  virtual bool take_break_key() = 0;
  // Sleeps until t, or until a break is seen: Ctrl+Break (as take_break_key,
  // whose latch it takes) or a Quit event waiting in the queue. True for a
  // break; the Quit event stays queued.
  virtual bool sleep_until_break(Micros t) = 0;
  virtual void note_read(ReadPoint) {}
  // Told of every box once it is answered; the headless backend logs them
  // so that a test can see which questions a run asked.
  virtual void note_alert(const AlertRecord& /*alert*/) {}

  // ---- sound -----------------------------------------------------------
  // Makes sure the sound device is open; false when there is none (the next
  // call tries again).
  virtual bool open_audio() = 0;
  // Starts a sample on the one sample channel, ending the one playing.
  // Returns the time its last sound is heard (for play-to-end), or nullopt
  // when the file cannot be played.
  virtual std::optional<Micros> start_sample(const std::string& host_path, bool loop) = 0;
  // A fallback beep for a file that cannot be played; returns its end time.
  virtual Micros start_default_sound() = 0;
  // Starts a speaker tone (square wave) from now until `until`.
  virtual void start_tone(int frequency, Micros until) = 0;
};

}  // namespace somnara
