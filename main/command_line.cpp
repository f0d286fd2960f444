/*
 * Turns the argument list into one CommandLine value and builds the help and version texts.
 * parse_command_line lets getopt_long walk a private copy of the arguments, fills in a field per
 * option and leaves through refuse at the first argument it cannot accept. It prints nothing: the
 * caller reads the action and the problem text. getopt_long keeps its position in process-wide
 * variables, so two parses must not run at the same time.
 */
#include "main/command_line.h"

#include <getopt.h>

#include "main/version.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

// The short options use their own letters, so -h and --help reach the same case. The long-only
// ones count up from 256, above every character code, and so cannot collide with a letter or with
// the ':' and '?' that getopt_long returns for errors.
enum Option {
  kHelp = 'h',
  kShowVersion = 'V',
  kWindow = 256,
  kFullscreen,
  kData,
  kScale,
  kNoFlash,
  kGentle,
  kLanguage
};

// A null third field makes getopt_long return the fourth, the Option value. The zero entry ends
// the table and must stay last.
const option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kShowVersion},
    {"window", no_argument, nullptr, kWindow},
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"data", required_argument, nullptr, kData},
    {"scale", required_argument, nullptr, kScale},
    {"no-flash", no_argument, nullptr, kNoFlash},
    {"gentle", no_argument, nullptr, kGentle},
    {"language", required_argument, nullptr, kLanguage},
    {nullptr, 0, nullptr, 0},
};

// The help after "Usage: PROGRAM"; in English runs its English twin.
constexpr const char* kUsage = " [OPTION]...\n"
                               "A guided relaxation show on a VGA-style screen, in German or English.\n"
                               "\n"
                               "  --window          start in a window (Alt+Enter switches at any time)\n"
                               "  --fullscreen      start on the full screen (the default)\n"
                               "  --scale=MODE      how the 640 x 480 picture fills the screen:\n"
                               "                      sharp    as large as fits, every pixel kept sharp, in\n"
                               "                               whole-number steps from twice the size (default)\n"
                               "                      integer  whole-number steps only, with wider black edges\n"
                               "  --no-flash        never flash the whole screen white at the strong level\n"
                               "  --gentle          no flash, and a dim tunnel: every screen stays within the\n"
                               "                    published limits for flashing light and striped patterns\n"
                               "  --language=LANG   the show's language: de (German) or en (English); without\n"
                               "                    it the desktop's language decides (LANGUAGE, LC_ALL,\n"
                               "                    LC_MESSAGES, LANG): English for English, else German\n"
                               "  --data DIR        read the pictures, sounds and manual from DIR\n"
                               "  -h, --help        show this help and leave\n"
                               "  -V, --version     show the version and leave\n"
                               "\n"
                               "Ctrl+Pause or closing the window asks \"Stop ?\"; Ja ends the program after\n"
                               "the box \"Runtime Error -128\". A question on the screen is answered first.\n"
                               "Do not use it while driving, nor if you are sensitive to flashing light or\n"
                               "striped patterns: the tunnel is one, except in the gentle mode.\n";

// Starts from a fresh CommandLine, so options read before the mistake are dropped.
CommandLine refuse(std::string problem) {
  CommandLine c;
  c.action = CommandLine::Action::Refuse;
  c.problem = std::move(problem);
  return c;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
  // getopt_long wants C strings it may permute; it reads them from a copy.
  std::vector<std::string> copy = args;
  // getopt_long skips element 0 as the program's name. With it in place, optind also indexes copy
  // directly.
  copy.insert(copy.begin(), "somnara");
  std::vector<char*> argv;
  // These pointers, and later optarg, aim into the strings of copy, so copy must not grow or be
  // changed from here on.
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copy.size());

  CommandLine c;
  bool help = false, version = false;
  optind = 0;  // start over: 0 also re-initialises glibc's scanner
  opterr = 0;  // the problem is reported by the caller, in one line
  for (;;) {
    int index = 0;
    // The leading '+' stops at the first argument that is no option, which the check after the
    // loop then refuses. The ':' makes a missing value come back as ':' instead of '?', so it gets
    // its own message.
    const int o = getopt_long(argc, argv.data(), "+:hV", kOptions, &index);
    if (o == -1) break;
    switch (o) {
      case kHelp:
        help = true;
        break;
      case kShowVersion:
        version = true;
        break;
      case kWindow:
        // Both flags write the same field, so the later one overwrites the earlier; with neither
        // it stays empty, which differs from an explicit choice.
        c.fullscreen = false;
        break;
      case kFullscreen:
        c.fullscreen = true;
        break;
      case kData:
        c.data = std::filesystem::path(optarg);
        break;
      case kScale: {
        const std::string mode = optarg;
        if (mode != "integer" && mode != "sharp") return refuse("--scale takes integer or sharp, not '" + mode + "'");
        c.scale = mode;
        break;
      }
      case kNoFlash:
        c.flash = false;
        break;
      case kGentle:
        c.gentle = true;
        break;
      case kLanguage: {
        const std::string code = optarg;
        c.language = language_from_code(code);
        // An empty optional means the code is unknown; the half-filled c is discarded.
        if (!c.language) return refuse("--language takes de or en, not '" + code + "'");
        break;
      }
      case ':':
        // The scan has already stepped past the option: for a lone "--data", optind is 2 and
        // copy[1] names it.
        return refuse("option '" + copy[static_cast<std::size_t>(optind - 1)] + "' needs a value");
      default: {
        const std::string& arg = copy[static_cast<std::size_t>(optind - 1)];
        // An unknown long option leaves optopt at 0 and is shown as typed. A flag given a value,
        // such as --gentle=1, sets optopt to 261, which is no letter; its leading "--" selects the
        // full text as well.
        if (optopt != 0 && optopt != '?' && arg.rfind("--", 0) != 0)
          return refuse("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'");
        return refuse("unknown option '" + arg + "'");
      }
    }
  }
  if (optind < argc) return refuse("unexpected argument '" + copy[static_cast<std::size_t>(optind)] + "'");
  // Decided after the loop, so the place of the two flags does not matter; given both, help wins.
  if (help)
    c.action = CommandLine::Action::Help;
  else if (version)
    c.action = CommandLine::Action::Version;
  return c;
}

// The program's name stays outside the text handed to localized, which is why kUsage begins with a
// blank.
std::string usage_text(const std::string& program) { return "Usage: " + program + std::string(localized(kUsage)); }

std::string version_text() { return std::string("somnara ") + kVersion + "\n"; }

}  // namespace somnara
