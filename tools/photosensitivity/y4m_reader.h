// Reads YUV4MPEG2 (.y4m) video as ffmpeg writes it: 8-bit 4:4:4, 4:2:2,
// 4:2:0 (any chroma siting) or mono, frame rate from the F tag, and the
// colour range from ffmpeg's XCOLORRANGE tag (limited range when absent, as
// ffmpeg makes from RGB sources). Frames come out as sRGB through the BT.601
// matrix unless told otherwise. A broken or cut-short file is a Y4mError
// with a message saying what is wrong, never a crash; the picture size is
// capped so that a hostile header cannot ask for unbounded memory.
#pragma once

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "photosensitivity/frame.h"

namespace somnara::photosensitivity {

class Y4mError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class YuvMatrix { kBt601, kBt709 };

struct Y4mHeader {
  int width = 0;
  int height = 0;
  int rate_numerator = 0;
  int rate_denominator = 1;
  int chroma_x_shift = 1;  // 0: full width chroma, 1: half
  int chroma_y_shift = 1;
  bool mono = false;
  bool full_range = false;
  double frames_per_second() const { return static_cast<double>(rate_numerator) / rate_denominator; }
};

// The largest picture accepted (a 8192 x 4320 frame).
inline constexpr std::int64_t kMaxY4mPixels = 8192LL * 4320;

// Parses the header line (without its newline).
Y4mHeader parse_y4m_header(const std::string& line);

class Y4mReader {
 public:
  explicit Y4mReader(const std::string& path, YuvMatrix matrix = YuvMatrix::kBt601);

  const Y4mHeader& header() const { return header_; }

  // The next frame; false at the clean end of the file.
  bool next(RgbFrame& frame);
  // Time stamp of the frame `next` returned last.
  double seconds() const { return static_cast<double>(frames_ - 1) / header_.frames_per_second(); }
  long frames() const { return frames_; }

 private:
  std::ifstream in_;
  std::string path_;
  Y4mHeader header_;
  YuvMatrix matrix_;
  std::vector<std::uint8_t> planes_;
  long frames_ = 0;
};

}  // namespace somnara::photosensitivity
