// What the sound services remember during a run.
#pragma once

namespace somnara {

struct SoundState {
  // Samples started so far: every one after the first begins with a break
  // test.
  int playbacks = 0;
};

}  // namespace somnara
