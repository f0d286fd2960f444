// The numbered file channels: opening in each mode, the channel errors, and
// line input with its line ends, long lines and the end of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/somnara_services.h"
#include "support/working_dir_fixture.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using testing::exit_code_of;
using testing::kReturned;
using testing::WorkingDirTest;

// G_LINEINP does not return once no complete line is left; it ends the program with this status,
// which read_all captures.
constexpr int kEndOfFileExit = 62;
// An exit status keeps eight bits, so -24 shows up as 256 - 24 = 232.
constexpr int kCannotOpenExit = 232;  // low byte of -24

// Drives channel 1 through a whole file and records what came out and how the reading ended. The
// channel is still open afterwards, so a test has to call G_CLOSE(1) before the next read_bytes or
// read_all; opening an occupied channel is error 22.
class FileChannelsTest : public WorkingDirTest {
 protected:
  struct Reading {
    std::vector<std::string> lines;
    int exit_code = kReturned;
  };
  // Every line G_LINEINP gives on channel 1 until it ends the program.
  Reading read_all(const std::string& dos_name) {
    Reading r;
    // Opening and selecting stay outside exit_code_of, so the recorded exit code belongs to the
    // reading alone.
    G_OPEN("I", 1, dos_name, 0);
    G_SETFH(1);
    r.exit_code = exit_code_of([&] {
      // The bound keeps a reader that never reports the end of the file from looping forever:
      // after 10000 lines the lambda returns, exit_code becomes kReturned, and a comparison with
      // 62 fails.
      for (int i = 0; i < 10000; ++i) {
        // Reset for each call, so a read that returned without storing anything would appear in
        // the list as "untouched" and not as a repeat of the line before.
        std::string line = "untouched";
        G_LINEINP(line);
        r.lines.push_back(line);
      }
    });
    return r;
  }
  Reading read_bytes(const std::string& bytes) {
    put("IN.TXT", bytes);
    return read_all("IN.TXT");
  }
};

std::string xs(std::size_t n, char c = 'x') { return std::string(n, c); }

TEST_F(FileChannelsTest, LineEndsAndPiecesOfTheLineBuffer) {
  using Lines = std::vector<std::string>;
  // G_LINEINP hands out at most 256 bytes a call, so 600 bytes arrive as 256 + 256 + 88. A line
  // end right after a full piece belongs to that piece: 256 bytes and CR LF give one line, with no
  // empty one after it. A CR that is itself byte 256 is dropped only when LF comes next; otherwise
  // it stays in the piece.
  const struct {
    const char* what;
    // A std::string with an explicit length, because a plain C string would end at the first NUL
    // byte of the NUL case.
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF", "abc\r\n", {"abc"}},
      {"LF only and an empty line", "a\nb\r\n\n", {"a", "b", ""}},
      {"only the CR right before LF goes", "x\r\r\ny\rz\n", {"x\r", "y\rz"}},
      {"NUL bytes stay", std::string("a\0b\0\r\n", 6), {std::string("a\0b\0", 4)}},
      {"Windows-1252 bytes stay", "\xE4\xFF\x81\n", {"\xE4\xFF\x81"}},
      {"600 bytes", xs(600) + "\n", {xs(256), xs(256), xs(88)}},
      {"exactly one buffer, LF", xs(256) + "\n", {xs(256)}},
      {"exactly one buffer, CR LF", xs(256) + "\r\n", {xs(256)}},
      {"CR as byte 256 before LF", xs(255) + "\r\n", {xs(255)}},
      {"CR as byte 256, then CR LF", xs(255) + "\r\r\n", {xs(255) + "\r"}},
      {"CR as byte 256, no LF after it", xs(255) + "\ry\n", {xs(255) + "\r", "y"}},
      {"one byte over", xs(257) + "\r\n", {xs(256), "x"}},
      {"two buffers", xs(512) + "\r\n" + "next\n", {xs(256), xs(256), "next"}},
      {"full piece at the end of the file", xs(256), {xs(256)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Reading r = read_bytes(c.bytes);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.exit_code, kEndOfFileExit);
    G_CLOSE(1);
  }
}

// Line ends that straddle the edge of the 2048-byte read buffer, for short
// lines and for a full line buffer whose end is looked ahead across it.
TEST_F(FileChannelsTest, LinesAcrossTheReadBufferEdge) {
  std::string filler;
  for (int i = 0; i < 28; ++i) filler += xs(63) + "\n";  // 1792 bytes
  // The filler leaves 2048 - 1792 = 256 bytes before the edge. With n = 254 the LF is the last
  // byte before it, with 255 the edge falls between CR and LF, and with 256 a full piece ends at
  // the edge and its CR LF lies wholly beyond.
  for (std::size_t n = 248; n <= 264; ++n) {
    SCOPED_TRACE(n);
    const Reading r = read_bytes(filler + xs(n, 'y') + "\r\n" + "end\n");
    std::vector<std::string> expected(28, xs(63));
    // At n = 256 the line end goes with the full piece. From 257 on the rest is a line of its own,
    // 1 to 8 bytes long.
    if (n <= 256) {
      expected.push_back(xs(n, 'y'));
    } else {
      expected.push_back(xs(256, 'y'));
      expected.push_back(xs(n - 256, 'y'));
    }
    expected.push_back("end");
    EXPECT_EQ(r.lines, expected);
    G_CLOSE(1);
  }
  // Short lines whose CR falls on either side of the edge.
  std::string short_filler;
  for (int i = 0; i < 20; ++i) short_filler += xs(99) + "\n";  // 2000 bytes
  // Here 48 bytes remain before the edge: n = 46 ends with its LF just before it, 47 puts CR
  // before and LF after, and 48 puts both after.
  for (std::size_t n = 44; n <= 50; ++n) {
    SCOPED_TRACE(n);
    const Reading r = read_bytes(short_filler + xs(n, 'y') + "\r\n");
    // Twenty filler lines and the tested one; stopping here on a mismatch also keeps back() from
    // running on an empty list.
    ASSERT_EQ(r.lines.size(), 21u);
    EXPECT_EQ(r.lines.back(), xs(n, 'y'));
    G_CLOSE(1);
  }
}

TEST_F(FileChannelsTest, EndOfFileIsError62) {
  // A last line without line feed is lost, the file ends the program.
  Reading r = read_bytes("abc\nde");
  EXPECT_EQ(r.lines, std::vector<std::string>{"abc"});
  EXPECT_EQ(r.exit_code, kEndOfFileExit);
  G_CLOSE(1);

  r = read_bytes("");
  EXPECT_TRUE(r.lines.empty());
  EXPECT_EQ(r.exit_code, kEndOfFileExit);
  G_CLOSE(1);

  // The variable keeps its value when the reading fails.
  put("ONE.TXT", "1\n");
  G_OPEN("I", 2, "one.txt", 0);
  G_SETFH(2);
  std::string line;
  G_LINEINP(line);
  EXPECT_EQ(exit_code_of([&] { G_LINEINP(line); }), kEndOfFileExit);
  EXPECT_EQ(line, "1");
}

TEST_F(FileChannelsTest, ManualReadUpToItsEndMark) {
  put("SOMNARA.TXT", "Seite 1\r\n  ***  \r\nnicht mehr\r\n");
  ASSERT_EQ(G_EXIST("SOMNARA.TXT"), -1);
  G_OPEN("I", 1, "SOMNARA.TXT", 0);
  G_SETFH(1);
  std::vector<std::string> lines;
  std::string line;
  // The line is stored before it is tested, so the mark line is part of the result. G_INSTR gives
  // 0 while "***" is absent and finds it between the blanks too, so "nicht mehr" is never read.
  do {
    G_LINEINP(line);
    lines.push_back(line);
  } while (G_INSTR(line, "***", 0) == 0);
  G_CLOSE(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Seite 1", "  ***  "}));
}

TEST_F(FileChannelsTest, ChannelsReadIndependently) {
  put("A.TXT", "a1\na2\n");
  put("B.TXT", "b1\nb2\n");
  // 0 and 99 are the lowest and highest channel numbers accepted; -1 and 100 give error 21.
  G_OPEN("I", 0, "A.TXT", 0);
  G_OPEN("I", 99, "B.TXT", 0);
  std::string line;
  G_SETFH(0);
  G_LINEINP(line);
  EXPECT_EQ(line, "a1");
  G_SETFH(99);
  G_LINEINP(line);
  EXPECT_EQ(line, "b1");
  // Selecting channel 0 again goes on at "a2": the read position belongs to the channel and
  // survives a switch.
  G_SETFH(0);
  G_LINEINP(line);
  EXPECT_EQ(line, "a2");

  // A closed channel can be opened again and starts from the beginning.
  G_CLOSE(0);
  G_OPEN("i", 0, "A.TXT", 0);
  G_SETFH(0);
  G_LINEINP(line);
  EXPECT_EQ(line, "a1");
}

TEST_F(FileChannelsTest, OpeningErrors) {
  put("A.TXT", "a\n");
  fs::create_directory(work / "DIR");
  const struct {
    const char* mode;
    std::int16_t channel;
    std::string name;
    int exit_code;
  } cases[] = {
      {"I", 100, "A.TXT", 21},
      {"I", -1, "A.TXT", 21},
      {"X", 1, "A.TXT", 23},
      {"", 1, "A.TXT", 23},
      {"IO", 1, "A.TXT", 23},
      {"X", 100, "A.TXT", 21},  // the channel number is checked first
      {"I", 1, "MISSING.TXT", kCannotOpenExit},
      {"I", 1, "*.TXT", kCannotOpenExit},  // a channel holds one named file
      {"I", 1, "DIR", kCannotOpenExit},
      {"I", 1, "..\\x", kCannotOpenExit},
      {"U", 1, "MISSING.TXT", kCannotOpenExit},
      {"O", 1, "NODIR\\NEW.TXT", kCannotOpenExit},
      {"O", 1, "..\\NEW.TXT", kCannotOpenExit},
      {"O", 1, "\\NEW.TXT", kCannotOpenExit},
      {"O", 1, (root / "NEW.TXT").string(), kCannotOpenExit},
      {"O", 1, "DIR", kCannotOpenExit},
      {"O", 1, "N*.TXT", kCannotOpenExit},
      {"A", 1, "BAD|NAME.TXT", kCannotOpenExit},
      {"R", 1, ".HIDDEN", kCannotOpenExit},
      {"I", 1, "A.TXT", kReturned},
  };
  // The cases run in order on shared channels. The one success stands last because it leaves
  // channel 1 open; it also shows that the failed openings before it did not occupy the channel.
  for (const auto& c : cases) {
    EXPECT_EQ(exit_code_of([&] { G_OPEN(c.mode, c.channel, c.name, 0); }), c.exit_code)
        << c.mode << " " << c.channel << " " << c.name;
  }
  EXPECT_FALSE(fs::exists(root / "NEW.TXT"));
  EXPECT_FALSE(fs::exists(work / "NEW.TXT"));

  // Channel 1 holds A.TXT now.
  EXPECT_EQ(exit_code_of([] { G_OPEN("I", 1, "A.TXT", 0); }), 22);
  EXPECT_EQ(exit_code_of([] { G_OPEN("O", 1, "OTHER.TXT", 0); }), 22);
}

TEST_F(FileChannelsTest, FileVanishingAfterItsTestIsAnOpeningError) {
  put("SOMNARA.TXT", "text\n");
  ASSERT_EQ(G_EXIST("SOMNARA.TXT"), -1);
  fs::remove(work / "SOMNARA.TXT");
  EXPECT_EQ(exit_code_of([] { G_OPEN("I", 1, "SOMNARA.TXT", 0); }), kCannotOpenExit);
  // The failed opening left channel 1 closed, so selecting it is error 24.
  EXPECT_EQ(exit_code_of([] { G_SETFH(1); }), 24);
}

TEST_F(FileChannelsTest, ChannelSelectionErrors) {
  put("A.TXT", "a\n");
  std::string line;
  EXPECT_EQ(exit_code_of([&] { G_LINEINP(line); }), 24) << "no channel chosen";
  EXPECT_EQ(exit_code_of([] { G_SETFH(100); }), 21);
  EXPECT_EQ(exit_code_of([] { G_SETFH(-1); }), 21);
  // 5 is in range but not open, hence 24 and not 21.
  EXPECT_EQ(exit_code_of([] { G_SETFH(5); }), 24);

  G_OPEN("I", 5, "A.TXT", 0);
  G_SETFH(5);
  // The selection was valid when made, so the error below has to come from G_LINEINP checking the
  // channel again.
  G_CLOSE(5);
  EXPECT_EQ(exit_code_of([&] { G_LINEINP(line); }), 24) << "chosen channel closed";

  // Closing what is not open does nothing.
  EXPECT_EQ(exit_code_of([] {
              G_CLOSE(5);
              G_CLOSE(7);
              G_CLOSE(100);
              G_CLOSE(-1);
            }),
            kReturned);

  // A channel opened only for writing has nothing to read.
  G_OPEN("O", 6, "OUT.TXT", 0);
  G_SETFH(6);
  EXPECT_EQ(exit_code_of([&] { G_LINEINP(line); }), 24);
}

TEST_F(FileChannelsTest, WritingModes) {
  fs::create_directory(work / "sub");
  put("OLD.TXT", "old\n");

  G_OPEN("O", 1, "OLD.TXT", 0);       // truncates
  G_OPEN("O", 2, "SUB\\NEW.TXT", 0);  // created in the directory the name matches
  G_CLOSE(1);
  G_CLOSE(2);
  EXPECT_EQ(contents("OLD.TXT"), "");
  EXPECT_TRUE(fs::exists(work / "sub" / "NEW.TXT"));

  put("KEEP.TXT", "keep\n");
  G_OPEN("A", 1, "keep.txt", 0);  // the existing file, whatever its case
  G_OPEN("A", 2, "APPEND.TXT", 0);
  G_CLOSE(1);
  G_CLOSE(2);
  EXPECT_EQ(contents("KEEP.TXT"), "keep\n");
  EXPECT_FALSE(fs::exists(work / "keep.txt"));
  EXPECT_TRUE(fs::exists(work / "APPEND.TXT"));

  // Update and random access keep the file and read it.
  std::string line;
  G_OPEN("U", 1, "KEEP.TXT", 0);
  G_SETFH(1);
  G_LINEINP(line);
  EXPECT_EQ(line, "keep");
  // Channel 1 still has KEEP.TXT open and has read its only line; channel 2 starts at the
  // beginning all the same.
  G_OPEN("R", 2, "KEEP.TXT", 64);
  G_SETFH(2);
  G_LINEINP(line);
  EXPECT_EQ(line, "keep");
  // Random access creates a missing file, whereas update mode refuses one with 232.
  G_OPEN("R", 3, "RANDOM.DAT", 64);
  EXPECT_TRUE(fs::exists(work / "RANDOM.DAT"));
}

TEST_F(FileChannelsTest, WritingDoesNotFollowLinksOutOfTheWorkingDirectory) {
  fs::create_directory(root / "elsewhere");
  // The name used below contains no "..", so only following the link reveals that it leads
  // outside.
  fs::create_directory_symlink(root / "elsewhere", work / "LINK");
  EXPECT_EQ(exit_code_of([] { G_OPEN("O", 1, "LINK\\NEW.TXT", 0); }), kCannotOpenExit);
  EXPECT_FALSE(fs::exists(root / "elsewhere" / "NEW.TXT"));
}

int open_descriptors() {
  int n = 0;
  // The iterator's own descriptor is counted too, but equally in each call, so differences between
  // two counts are exact. The path test is true for each entry and adds 1.
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) n += !e.path().empty();
  return n;
}

TEST_F(FileChannelsTest, EndOfRunClosesEveryChannel) {
  put("A.TXT", "a\n");
  const int before = open_descriptors();
  for (int ch = 1; ch <= 3; ++ch) G_OPEN("I", static_cast<std::int16_t>(ch), "A.TXT", 0);
  EXPECT_EQ(open_descriptors(), before + 3);
  // No G_CLOSE is called, so the count can return to its old value only if ending the run releases
  // the three files.
  scope.reset();
  EXPECT_EQ(open_descriptors(), before);
}

}  // namespace
}  // namespace somnara
