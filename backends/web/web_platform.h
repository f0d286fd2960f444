// The browser as the program's machine: the page's clock and canvas, its
// keys, mouse and touch, and the desktop's sound mixer playing through
// WebAudio. The platform also watches the run's key reads (as a run
// observer), so that a tap can answer a box or stand for a key.
#pragma once

#include <memory>

#include "services/observer.h"
#include "services/platform/platform.h"

namespace somnara {

class WebPlatform : public Platform, public Observer {
 public:
  // The page's controls reach the running platform through these.
  virtual void resized(int canvas_w, int canvas_h, double css_to_canvas) = 0;
  virtual void press_break() = 0;
};

// One platform at a time: the page has one canvas.
std::unique_ptr<WebPlatform> make_web_platform(int width, int height);

}  // namespace somnara
