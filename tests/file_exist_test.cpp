// G_EXIST and the DOS names behind it: case, wildcards, what counts as a
// file, and names that try to leave the working directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "services/somnara_services.h"
#include "support/working_dir_fixture.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using testing::WorkingDirTest;
using ExistTest = WorkingDirTest;

TEST_F(ExistTest, SampleDirectoryNeedsAnOrdinaryFile) {
  EXPECT_EQ(G_EXIST("SAM\\*.*"), 0) << "no SAM";
  fs::create_directory(work / "SAM");
  EXPECT_EQ(G_EXIST("SAM\\*.*"), 0) << "empty SAM";
  fs::create_directory(work / "SAM" / "SUB");
  put("SAM/.hidden", "x");
  EXPECT_EQ(G_EXIST("SAM\\*.*"), 0) << "only a directory and a hidden file";
  put("SAM/SOUND5.WAV", "RIFF");
  EXPECT_EQ(G_EXIST("SAM\\*.*"), -1);
  EXPECT_EQ(G_EXIST("sam\\Sound5.wav"), -1);
}

class ExistNames : public WorkingDirTest {
 protected:
  ExistNames() {
    put("SAM/SOUND5.WAV", "RIFF");
    put("SAM/.hidden", "x");
    fs::create_directories(work / "SAM" / "MUSIK.WAV");  // a directory named like a sample
    put("SOMNARA.TXT", "***\n");
    put("Data/f.txt", "x");  // beside an empty "DATA": both spellings are searched
    fs::create_directory(work / "DATA");
    put("BILD/\xC3\x84rger.bmp", "BM");  // "Ärger.bmp" on the host
    put("ODD/*yz.txt", "x");
    fs::create_directory(work / "FIFO");
    mkfifo((work / "FIFO" / "pipe").c_str(), 0600);
    std::ofstream(root / "x") << "outside";
  }
};

TEST_F(ExistNames, Table) {
  std::string padding;  // ".\.\...", 226 bytes that name nothing
  for (int i = 0; i < 113; ++i) padding += ".\\";
  const struct {
    std::string name;
    int expected;
  } cases[] = {
      {"SAM\\SOUND5.WAV", -1},
      {"sam\\Sound5.wav", -1},
      {"SAM/SOUND5.WAV", -1},
      {".\\SAM\\.\\SOUND5.WAV", -1},
      {"somnara.txt", -1},
      {"SAM\\SOUND6.WAV", 0},
      {"SAM\\SOUND5.WA", 0},
      {"SAM\\*.WAV", -1},
      {"SAM\\SOUND?.WAV", -1},
      {"SAM\\s*5.w?v", -1},
      {"SAM\\*.TXT", 0},
      {"SAM\\SOUND??.WAV", 0},
      {"S*\\SOUND5.WAV", 0},  // wildcards only in the last part
      {"SAM\\MUSIK.WAV", 0},  // a directory
      {"SAM\\MUSIK.*", 0},
      {"SAM\\.HIDDEN", 0},
      {"SAM", 0},
      {"SAM\\", 0},
      {"DATA\\F.TXT", -1},
      {"BILD\\\xC4RGER.BMP", -1},  // Windows-1252 "ÄRGER.BMP"
      {"bild\\\xE4rger.bmp", -1},  // "ärger.bmp"
      {"BILD\\?RGER.BMP", -1},     // one letter, though two bytes on the host
      {"BILD\\ARGER.BMP", 0},
      {"ODD\\*Z.TXT", -1},  // a star stays a wildcard against a '*' in a host name
      {"FIFO\\*.*", 0},     // a pipe is no ordinary file
      {"NOPE\\*.*", 0},
      {"", 0},
      {"..\\x", 0},
      {"SAM\\..\\..\\x", 0},
      {"\\x", 0},
      {"C:\\x", 0},
      {(root / "x").string(), 0},
      {padding + "SAM\\SOUND5.WAV", -1},     // 240 bytes
      {padding + "SAM\\SOUND5.WAVXYZ", -1},  // cut to the same 240
      {padding + ".\\SAM\\SOUND5.WAV", 0},   // cut inside the file name
  };
  for (const auto& c : cases) EXPECT_EQ(G_EXIST(c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace somnara
