/*
 * Decodes a YUV4MPEG2 stream into RGB frames. The constructor opens the file and parses the header
 * line, which fixes the plane sizes for all frames; each call to next then reads one frame line
 * and its planes and converts them. The end of the file before a frame line ends the stream
 * normally, while malformed or truncated input throws Y4mError, with the path and, in next, the
 * frame number added.
 */
#include "photosensitivity/y4m_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace somnara::photosensitivity {
namespace {

constexpr std::size_t kMaxLine = 1024;  // header and frame lines are short

int parse_int(std::string_view text, const char* what) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one positive number: empty text, "30x", 0 and values too large for an
  // int are all refused.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
    throw Y4mError(std::string("bad ") + what + " '" + std::string(text) + "'");
  }
  return value;
}

void parse_chroma(std::string_view tag, Y4mHeader& h) {
  // Tags must match exactly, because next reads one byte a sample; a tag with a depth suffix ends
  // in the error below.
  if (tag == "420jpeg" || tag == "420paldv" || tag == "420mpeg2" || tag == "420") {
    h.chroma_x_shift = h.chroma_y_shift = 1;
  } else if (tag == "422") {
    h.chroma_x_shift = 1;
    h.chroma_y_shift = 0;
  } else if (tag == "444") {
    h.chroma_x_shift = h.chroma_y_shift = 0;
  } else if (tag == "mono") {
    h.mono = true;
  } else {
    throw Y4mError("unsupported colour format C" + std::string(tag) + " (8-bit 420, 422, 444 or mono only)");
  }
}

// Reads up to a newline; false at the end of the file before any byte.
bool read_line(std::ifstream& in, std::string& line, const char* what) {
  line.clear();
  char c;
  while (in.get(c)) {
    if (c == '\n') return true;
    // The limit stops a file without newlines from being read whole into memory. The newline test
    // comes first, so a line of exactly 1024 bytes still passes.
    if (line.size() == kMaxLine) throw Y4mError(std::string(what) + " line is too long");
    line.push_back(c);
  }
  // Nothing read means a normal end; a partial line means the file was truncated.
  if (line.empty()) return false;
  throw Y4mError(std::string(what) + " line is cut short");
}

// Conversion can leave 0..1, so the clamp must come before narrowing: 1.02 gives 260, stored as
// 255 instead of wrapping to 4.
std::uint8_t to_byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

}  // namespace

Y4mHeader parse_y4m_header(const std::string& line) {
  std::istringstream tokens(line);
  std::string token;
  if (!(tokens >> token) || token != "YUV4MPEG2") throw Y4mError("not a YUV4MPEG2 file");
  Y4mHeader h;
  bool rate = false;
  while (tokens >> token) {
    // Extraction never yields an empty token, so substr(1) can't throw. The view points into token
    // and holds only until the next one is read.
    const std::string_view value = std::string_view(token).substr(1);
    switch (token[0]) {
      case 'W':
        h.width = parse_int(value, "width");
        break;
      case 'H':
        h.height = parse_int(value, "height");
        break;
      case 'F': {
        const auto colon = value.find(':');
        if (colon == std::string_view::npos) throw Y4mError("bad frame rate '" + std::string(value) + "'");
        h.rate_numerator = parse_int(value.substr(0, colon), "frame rate");
        h.rate_denominator = parse_int(value.substr(colon + 1), "frame rate");
        rate = true;
        break;
      }
      case 'C':
        parse_chroma(value, h);
        break;
      case 'X':
        if (value == "COLORRANGE=FULL") h.full_range = true;
        if (value == "COLORRANGE=LIMITED") h.full_range = false;
        break;
      default:  // interlacing, aspect ratio, comments: nothing to check
        break;
    }
  }
  // parse_int refuses 0, so a zero here means the token was absent.
  if (h.width == 0 || h.height == 0) throw Y4mError("header gives no picture size");
  if (!rate) throw Y4mError("header gives no frame rate");
  // The product is taken in 64 bits, as two valid ints can overflow an int when multiplied.
  if (static_cast<std::int64_t>(h.width) * h.height > kMaxY4mPixels) {
    throw Y4mError("picture " + std::to_string(h.width) + "x" + std::to_string(h.height) + " is too large");
  }
  return h;
}

Y4mReader::Y4mReader(const std::string& path, YuvMatrix matrix)
    : in_(path, std::ios::binary), path_(path), matrix_(matrix) {
  if (!in_) throw Y4mError(path + ": cannot open");
  std::string line;
  try {
    if (!read_line(in_, line, "header")) throw Y4mError("empty file");
    header_ = parse_y4m_header(line);
  } catch (const Y4mError& e) {
    throw Y4mError(path + ": " + e.what());
  }
}

bool Y4mReader::next(RgbFrame& frame) {
  const Y4mHeader& h = header_;
  std::string line;
  try {
    if (!read_line(in_, line, "frame")) return false;
  } catch (const Y4mError& e) {
    throw Y4mError(path_ + ": frame " + std::to_string(frames_) + ": " + e.what());
  }
  // Only the start of the line is checked; parameters after FRAME are ignored.
  if (line.rfind("FRAME", 0) != 0) {
    throw Y4mError(path_ + ": frame " + std::to_string(frames_) + " does not start with FRAME");
  }
  const std::size_t luma = static_cast<std::size_t>(h.width) * h.height;
  // Odd sizes round up, so the last column keeps a chroma sample: width 5 with shift 1 gives (5 +
  // 1) >> 1 = 3.
  const int cw = (h.width + (1 << h.chroma_x_shift) - 1) >> h.chroma_x_shift;
  const int ch = (h.height + (1 << h.chroma_y_shift) - 1) >> h.chroma_y_shift;
  const std::size_t chroma = h.mono ? 0 : static_cast<std::size_t>(cw) * ch;
  // One buffer holds luma, then Cb, then Cr, and is reused from frame to frame.
  planes_.resize(luma + 2 * chroma);
  in_.read(reinterpret_cast<char*>(planes_.data()), static_cast<std::streamsize>(planes_.size()));
  if (static_cast<std::size_t>(in_.gcount()) != planes_.size()) {
    throw Y4mError(path_ + ": frame " + std::to_string(frames_) + " is cut short (" + std::to_string(in_.gcount()) +
                   " of " + std::to_string(planes_.size()) + " bytes)");
  }
  // Y'CbCr to R'G'B' (ITU-R BT.601 or BT.709 matrix), levels by the range.
  const double kr = matrix_ == YuvMatrix::kBt601 ? 0.299 : 0.2126;
  const double kb = matrix_ == YuvMatrix::kBt601 ? 0.114 : 0.0722;
  const double kg = 1.0 - kr - kb;
  // In limited range luma 16 maps to 0 and 235 to 1, and chroma 240 maps to 112 / 224 = 0.5.
  const double y_black = h.full_range ? 0 : 16, y_span = h.full_range ? 255 : 219, c_span = h.full_range ? 255 : 224;
  frame = RgbFrame(h.width, h.height);
  for (int y = 0; y < h.height; ++y) {
    for (int x = 0; x < h.width; ++x) {
      const double luma_value = (planes_[static_cast<std::size_t>(y) * h.width + x] - y_black) / y_span;
      double cb = 0, cr = 0;
      if (!h.mono) {
        // Pixels share the nearest stored sample without interpolation: at shift 1, columns 4 and
        // 5 both use sample 2.
        const std::size_t at = static_cast<std::size_t>(y >> h.chroma_y_shift) * cw + (x >> h.chroma_x_shift);
        cb = (planes_[luma + at] - 128.0) / c_span;
        cr = (planes_[luma + chroma + at] - 128.0) / c_span;
      }
      const double r = luma_value + 2 * (1 - kr) * cr;
      const double b = luma_value + 2 * (1 - kb) * cb;
      // Green is what remains of luma once red and blue are taken out, so r and b must be computed
      // first and left unclamped. In mono all three equal luma.
      const double g = (luma_value - kr * r - kb * b) / kg;
      std::uint8_t* out = &frame.rgb[(static_cast<std::size_t>(y) * h.width + x) * 3];
      out[0] = to_byte(r);
      out[1] = to_byte(g);
      out[2] = to_byte(b);
    }
  }
  ++frames_;
  return true;
}

}  // namespace somnara::photosensitivity
