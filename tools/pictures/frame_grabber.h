// What a video frame grabber of the mid-eighties made of a television
// picture: a soft luminance, colour that bleeds sideways, a little noise,
// lifted blacks, dark lines between the scan lines, and no more colours than
// a VGA palette holds.
#pragma once

#include "pictures/canvas.h"

namespace somnara::tools {

void digitise_as_video_still(Canvas& canvas);

}  // namespace somnara::tools
