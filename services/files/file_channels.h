// The numbered file channels of one run; their files close with it.
#pragma once

#include <array>
#include <memory>

#include "services/files/file_channel.h"

namespace somnara {

struct FileChannels {
  static constexpr int kChannels = 100;

  std::array<std::unique_ptr<FileChannel>, kChannels> open;
  int selected = -1;  // the source of line input; none at first
};

}  // namespace somnara
