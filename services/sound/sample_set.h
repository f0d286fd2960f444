// The run folder's samples, handed to the sound device once at the start so
// that none of them waits for the disk when it is played.
#pragma once

namespace somnara {

// Every WAV file in the working directory's SAM folder (found as the
// program finds its samples: without regard to case).
void preload_samples();

}  // namespace somnara
