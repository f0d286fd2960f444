// The run folder's samples, handed to the sound device once at the start so
// that no voice waits for the disk when it is played (the device keeps the
// short ones in memory and reads long music from its file as it plays).
#pragma once

namespace somnara {

// Every WAV file in the working directory's SAM folder (found as the
// program finds its samples: without regard to case).
void preload_samples();

}  // namespace somnara
