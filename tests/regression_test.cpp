// Whole runs against stored logs: every alert with its answer, every sample
// and tone, and the screen at every key wait and alert as a checksum. A
// difference shows the first changed line and writes the new log beside the
// stored one (<name>.actual.log); SOMNARA_UPDATE_GOLDEN=1 stores it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "main/program.h"
#include "services/runtime.h"
#include "support/keys.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

namespace somnara {
namespace {

namespace keys = testing::keys;

// Puts text in quotes so that one alert stays on one log line. Control characters, quotes,
// backslashes and bytes from 127 up become \xNN: a line feed is written as \x0A, and byte 0xE4 as
// \xE4.
std::string escaped(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    // Where char is signed, byte 0xE4 would be -28 without this cast; it would pass the test for u
    // < 32 and print as FFFFFFE4.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u >= 127 || c == '"' || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Turns microseconds into seconds, padded to ten columns: 10'010'000 gives " 10.010000". Times
// below 1000 seconds therefore line up in the log.
std::string at(Micros t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%10.6f", static_cast<double>(t) / 1e6);
  return buf;
}

// Folds the screen into 64 bits, pixel by pixel. The stored logs hold the results, so a change to
// the constants or to the order of the bytes changes every checksum in them.
std::uint64_t fnv1a(const Framebuffer& fb) {
  std::uint64_t h = 1469598103934665603ULL;
  for (Pixel p : fb.pixels) {
    for (int i = 0; i < 3; ++i) {
      // Takes the low three bytes of the pixel, lowest first; the bits above them do not count.
      // Shifting keeps the result independent of the machine's byte order.
      h ^= (p >> (8 * i)) & 255u;
      h *= 1099511628211ULL;
    }
  }
  return h;
}

// The names are padded to eight columns so that the text after them lines up with the "answer",
// "sample" and "tone" lines.
const char* read_name(ReadPoint p) {
  switch (p) {
    case ReadPoint::KeyGet:
      return "key wait";
    case ReadPoint::Alert:
      return "alert   ";
    case ReadPoint::InkeyStr:
      return "poll    ";
  }
  return "?";
}

// The name is both the test's suffix and the stored log's file name, so it must be unique and hold
// just letters, digits and underscores. The script runs before the program starts and queues its
// answers.
struct Scenario {
  std::string name;
  bool voice_files = true;
  std::function<void(HeadlessPlatform&)> script;
};
// GoogleTest prints the parameter through this; otherwise it would show the struct's raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

// The log of one run, lines ordered by time.
std::string run_log(const Scenario& scenario) {
  testing::TempDir dir;
  testing::write_pictures(dir, true);
  if (scenario.voice_files) testing::write_samples(dir);
  HeadlessPlatform platform;
  scenario.script(platform);
  // Entries with the same time keep the order they were inserted in: screens taken during the run
  // come first, then answers, samples and tones.
  std::multimap<Micros, std::string> lines;
  platform.set_on_read([&](ReadPoint p, int) {
    // Polls are left out, so the log does not grow a line for each one.
    if (p == ReadPoint::InkeyStr) return;
    char hash[24];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(svc().screen)));
    lines.emplace(platform.now(), std::string(read_name(p)) + " screen " + hash);
  });
  const int code = run_program(platform, dir.path(), platform);
  for (const auto& a : platform.alerts()) {
    std::ostringstream l;
    l << "answer   " << a.answer << " icon " << a.icon << " default " << a.default_button << " buttons "
      << escaped(a.buttons) << " text " << escaped(a.text);
    // Filed under the time of the answer, while the screen line above was filed when the read was
    // made.
    lines.emplace(a.answered_at, l.str());
  }
  // A stop time of 0 or more means the sample was cut off. An uncut loop has no end to give and
  // shows "-"; the others show their natural end.
  for (const auto& s : platform.samples()) {
    std::ostringstream l;
    // Just the file name is logged, as the directory is a temporary one.
    l << "sample   " << std::filesystem::path(s.path).filename().string() << (s.loop ? " looping" : " once")
      << " until "
      << (s.stopped >= 0 ? at(s.stopped) + " (cut)"
          : s.loop       ? std::string("-")
                         : at(s.end));
    lines.emplace(s.start, l.str());
  }
  for (const auto& t : platform.tones())
    lines.emplace(t.start, "tone     " + std::to_string(t.frequency) + " Hz until " + at(t.end));
  std::ostringstream out;
  for (const auto& [t, line] : lines) out << at(t) << "  " << line << "\n";
  // These two lines stand outside the time order. The frame count also shows a change in drawing
  // between two checksums.
  out << "frames   " << platform.frames().size() << "\n";
  out << "exit     " << code << " at " << at(platform.now()) << "\n";
  return out.str();
}

class RegressionTest : public ::testing::TestWithParam<Scenario> {};

// A missing stored log reads as empty text and so counts as a difference, since a run's log holds
// at least the frames and exit lines.
TEST_P(RegressionTest, MatchesTheStoredLog) {
  const Scenario& s = GetParam();
  const std::string log = run_log(s);
  const std::string base = std::string(SOMNARA_SOURCE_DIR) + "/tests/regression/" + s.name;
  std::ifstream in(base + ".log", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const char* update = std::getenv("SOMNARA_UPDATE_GOLDEN");
  if (log == stored) {
    // Removes what an earlier failure left behind; if there is no such file, the call's failure is
    // ignored.
    std::remove((base + ".actual.log").c_str());
    return;
  }
  const bool write_stored = update != nullptr && std::string(update) == "1";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // test returns or fails.
  std::ofstream(write_stored ? base + ".log" : base + ".actual.log", std::ios::binary) << log;
  // Storing a new log passes the test, whatever changed.
  if (write_stored) return;
  std::istringstream a(stored), b(log);
  std::string la, lb;
  int line = 1;
  while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
  FAIL() << "run differs from " << base << ".log at line " << line << ":\n  stored: " << la << "\n  now:    " << lb
         << "\nthe new log is in " << base << ".actual.log";
}

// Answers shared by the scenarios.
void welcome_pages(HeadlessPlatform& p) {
  for (int i = 0; i < 3; ++i) p.answer(ReadPoint::KeyGet, {keys::kSpace});
}
// Buttons count from 1, and the focus is taken to start on the first: button 3 sends Tab, Tab,
// Enter. A button below 1 would give a negative count, which the cast makes huge.
void choose(HeadlessPlatform& p, int button) {
  std::vector<Event> e(static_cast<std::size_t>(button - 1), keys::kTab);
  e.push_back(keys::kEnter);
  p.answer(ReadPoint::Alert, e);
}

// Answers to one kind of read must be queued in the order the run asks for them; one too few or
// too many shifts those that follow.
INSTANTIATE_TEST_SUITE_P(Runs, RegressionTest,
                         ::testing::Values(
                             // Voice output, the manual read first, level 2, no key, awake at once.
                             Scenario{"typical_level2", true,
                                      [](HeadlessPlatform& p) {
                                        choose(p, 1);  // JA
                                        welcome_pages(p);
                                        choose(p, 1);                                 // manual read: JA
                                        choose(p, 1);                                 // HANDBUCH
                                        p.answer(ReadPoint::KeyGet, {keys::kSpace});  // the missing-manual page
                                        choose(p, 3);                                 // MITTEL
                                        choose(p, 1);                                 // START
                                        for (int i = 0; i < 3; ++i) choose(p, 1);     // FERTIG
                                        choose(p, 2);                                 // ALLES OK
                                        for (int i = 0; i < 11; ++i) p.answer(ReadPoint::KeyGet, {keys::kSpace});
                                      }},
                             // Voice declined; the manual read, so STARK is taken at once; the
                             // level-3 induction, each screen with its flash, cut short by a key;
                             // the waking once more; Esc through the pages.
                             Scenario{"declined_level3_abort", true,
                                      [](HeadlessPlatform& p) {
                                        choose(p, 2);  // NEIN
                                        welcome_pages(p);
                                        choose(p, 1);  // manual read
                                        choose(p, 4);  // STARK
                                        choose(p, 1);  // START
                                        // Tied to a count of polls rather than to a time.
                                        p.at_read(ReadPoint::InkeyStr, 30, keys::letter('x'));
                                        for (int i = 0; i < 3; ++i) choose(p, 1);
                                        // Brings the three waking alerts round again, so three
                                        // more answers come before this question returns.
                                        choose(p, 1);  // NOCHMAL
                                        for (int i = 0; i < 3; ++i) p.answer(ReadPoint::Alert, {keys::kEscape});
                                        p.answer(ReadPoint::Alert, {keys::kEscape});  // Esc: ALLES OK
                                        for (int i = 0; i < 11; ++i) p.answer(ReadPoint::KeyGet, {keys::kEscape});
                                      }},
                             // No sample directory; giving up in the level choice.
                             Scenario{"no_samples_give_up", false,
                                      [](HeadlessPlatform& p) {
                                        choose(p, 1);  // JA, then the missing directory
                                        choose(p, 1);
                                        welcome_pages(p);
                                        choose(p, 1);
                                        choose(p, 5);  // ABBRUCH
                                        // Leads back to the level choice, which is why button 5 is
                                        // chosen twice.
                                        choose(p, 1);  // WEITER
                                        choose(p, 5);
                                        choose(p, 2);  // ANGST
                                      }}),
                         [](const ::testing::TestParamInfo<Scenario>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace somnara
