/*
 * Turns the command line into a Request, or into a refusal that carries one line of explanation.
 * getopt_long first collects the options, each value being checked as it is met; what is left over
 * is taken as the video, and then the combinations are checked. Nothing is printed or thrown for a
 * bad argument: the caller acts on the action field.
 */
#include "command/request.h"

#include <getopt.h>

#include <charconv>

namespace somnara::photosensitivity {
namespace {

// Options without a short form start at 256, above any character, so they cannot collide with 'h'
// or with the ':' and '?' that getopt returns.
enum Option { kHelp = 'h', kLevel = 256, kNoFlash, kGentle, kWidth, kData, kTable, kPlot };

// With a null third field getopt_long returns the fourth as its result. The row of zeros ends the
// table.
const option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"level", required_argument, nullptr, kLevel},
    {"no-flash", no_argument, nullptr, kNoFlash},
    {"gentle", no_argument, nullptr, kGentle},
    {"width", required_argument, nullptr, kWidth},
    {"data", required_argument, nullptr, kData},
    {"table", required_argument, nullptr, kTable},
    {"plot", required_argument, nullptr, kPlot},
    {nullptr, 0, nullptr, 0},
};

Request refuse(std::string problem) {
  Request r;
  r.action = Request::Action::kRefuse;
  r.problem = std::move(problem);
  return r;
}

// The whole text must be the number: "2x" stops before its end and "" holds no digits, so both
// give nothing, as does a value too large for int.
std::optional<int> whole_number(const std::string& text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

Request parse_request(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  // getopt begins at argv[1], so a program name has to fill the first place.
  copy.insert(copy.begin(), "somnara-photosensitivity");
  std::vector<char*> argv;
  // These pointers lead into the strings of copy, which must not grow or shrink from here on.
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copy.size());

  Request r;
  bool help = false, width_given = false;
  // Zero makes glibc's getopt start afresh, so the function can be called more than once. opterr
  // silences its own messages, as the problem text replaces them.
  optind = 0;
  opterr = 0;
  for (;;) {
    // The leading colon makes a missing value come back as ':' rather than as an unknown option.
    const int o = getopt_long(argc, argv.data(), ":h", kOptions, nullptr);
    if (o == -1) break;
    // optarg is null for options that take no value.
    const std::string value = optarg ? optarg : "";
    switch (o) {
      case kHelp:
        help = true;
        break;
      case kLevel:
        if (const auto n = whole_number(value, 1, 3)) {
          r.level = *n;
        } else {
          return refuse("--level takes 1, 2 or 3, not '" + value + "'");
        }
        break;
      case kNoFlash:
        r.flash = false;
        break;
      case kGentle:
        r.gentle = true;
        break;
      case kWidth:
        if (const auto n = whole_number(value, 320, 3840)) {
          r.width = *n;
          width_given = true;
        } else {
          return refuse("--width takes a screen width from 320 to 3840 pixels, not '" + value + "'");
        }
        break;
      case kData:
        r.data = value;
        break;
      case kTable:
        r.table = value;
        break;
      case kPlot:
        r.plot = value;
        break;
      case ':':
        return refuse("option '" + std::string(argv[static_cast<std::size_t>(optind - 1)]) + "' needs a value");
      default:
        return refuse("unknown option '" + std::string(argv[static_cast<std::size_t>(optind - 1)]) + "'");
    }
  }
  // Help wins over the combination checks below, but not over a bad option: --help --level 9 is
  // still refused.
  if (help) {
    r.action = Request::Action::kHelp;
    return r;
  }
  // getopt has moved the arguments that are no options to the end of argv.
  if (optind < argc) r.video = argv[static_cast<std::size_t>(optind++)];
  // One video at most, so a second leftover argument is refused by name.
  if (optind < argc) return refuse("unexpected argument '" + std::string(argv[static_cast<std::size_t>(optind)]) + "'");
  // Level 0 can only mean that --level was absent, since the option accepts 1 to 3.
  if (r.video && r.level != 0) return refuse("give either a video or --level, not both");
  if (!r.video && r.level == 0) return refuse("nothing to judge: give a .y4m video or --level N");
  // width_given is needed because --width 640 leaves the same width as the default. --table and
  // --plot are not in the list, as they suit both kinds of input.
  if (r.video && (!r.flash || r.gentle || width_given || r.data))
    return refuse("--no-flash, --gentle, --width and --data belong to a run of the program (--level)");
  if (!r.flash && r.gentle) return refuse("--no-flash and --gentle are two different modes: choose one");
  return r;
}

std::string usage_text() {
  return "Usage: somnara-photosensitivity FILE.y4m [--table FILE] [--plot FILE.png]\n"
         "       somnara-photosensitivity --level N [--no-flash | --gentle] [--width W] [--data DIR]\n"
         "                                [--table FILE] [--plot FILE.png]\n"
         "Checks every frame of a video, or of a whole run of Somnara on its virtual clock,\n"
         "against the flash and pattern limits of WCAG 2.x (2.3.1) and ITU-R BT.1702.\n"
         "A run answers every page and box after 2 s, as a brisk reader would.\n"
         "\n"
         "  FILE.y4m          a YUV4MPEG2 video (as ffmpeg writes it)\n"
         "  --level N         a typical run at level N: 1 LEICHT, 2 MITTEL, 3 STARK\n"
         "  --no-flash        the run without the strong level's white flash\n"
         "  --gentle          the run in the gentle mode\n"
         "  --width W         the run on a screen W pixels wide, 3/4 W high (default 640)\n"
         "  --data DIR        the program's data files (default: the build's run folder)\n"
         "  --table FILE      also write the worst figures of every second (tab-separated)\n"
         "  --plot FILE.png   also draw them over the run's time (needs gnuplot)\n"
         "  -h, --help        show this help and leave\n"
         "\n"
         "One line per rule, PASS or FAIL with the worst figure and where it was met.\n"
         "Exit status: 0 every rule passes, 1 a rule fails, 2 the request or file is wrong.\n";
}

}  // namespace somnara::photosensitivity
