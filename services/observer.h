// What a run shows the user and when it asks the keyboard, for tests to
// watch (and to answer at the right moment). The real program watches
// nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/platform/clock.h"
#include "services/screen/framebuffer.h"

namespace somnara {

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

// Where the services ask the keyboard.
enum class ReadPoint : std::uint8_t { InkeyStr, KeyGet, Alert };

class Observer {
 public:
  virtual ~Observer() = default;

  // Told before the services look at the keyboard, with the screen as drawn
  // so far (a box included); a test may queue input here that is meant for
  // this read.
  virtual void note_read(ReadPoint /*point*/, const Framebuffer& /*screen*/) {}
  // Told of every box as it is shown, before it waits for its answer (the
  // record's answer and answer time are still 0).
  virtual void note_box_shown(const AlertRecord& /*box*/) {}
  // Told of every box once it is answered.
  virtual void note_alert(const AlertRecord& /*alert*/) {}
  // Told of every text put on the screen by the program's own drawing: each
  // G_TEXT, each printed string (whole, before its line breaks) and each
  // window title.
  virtual void note_text(std::string_view /*text*/) {}

  // The observer that watches nothing.
  static Observer& none() {
    static Observer nobody;
    return nobody;
  }
};

}  // namespace somnara
