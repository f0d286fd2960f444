// Lookups keep a folder's listing between calls; a file added, removed or
// renamed afterwards, a folder put in another's place and a retargeted link
// are still seen at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "services/somnara_services.h"
#include "support/working_dir_fixture.h"

namespace somnara {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FolderListingTest : public testing::WorkingDirTest {
 protected:
  FolderListingTest() {
    put("SAM/A.WAV", "RIFF");
    settle();
  }

  // Dates SAM back as an installed folder would be, each time to a moment
  // of its own, so that its listing is kept from the next lookup on.
  void settle() {
    static int step = 0;
    fs::last_write_time(work / "SAM", fs::file_time_type::clock::now() - 60s - std::chrono::seconds(++step));
  }

  struct Expect {
    const char* name;
    int found;
  };
  void expect(std::initializer_list<Expect> lookups, const char* after) {
    for (const auto& l : lookups) EXPECT_EQ(G_EXIST(l.name), l.found) << l.name << " after " << after;
  }
};

TEST_F(FolderListingTest, SeesFilesAddedRemovedAndRenamed) {
  expect({{"SAM\\A.WAV", -1}, {"sam\\b.wav", 0}, {"SAM\\*.*", -1}}, "the first lookup");
  expect({{"SAM\\A.WAV", -1}, {"sam\\b.wav", 0}}, "a lookup from the kept listing");

  put("SAM/B.WAV", "RIFF");
  expect({{"sam\\b.wav", -1}, {"SAM\\?.WAV", -1}}, "adding B");
  settle();
  expect({{"SAM\\B.WAV", -1}}, "dating the folder back");

  fs::remove(work / "SAM" / "A.WAV");
  expect({{"SAM\\A.WAV", 0}, {"SAM\\B.WAV", -1}}, "removing A");
  settle();
  expect({{"SAM\\A.WAV", 0}}, "dating the folder back");

  fs::rename(work / "SAM" / "B.WAV", work / "SAM" / "C.WAV");
  expect({{"SAM\\B.WAV", 0}, {"SAM\\c.wav", -1}, {"SAM\\*.*", -1}}, "renaming B to C");
  settle();

  fs::remove(work / "SAM" / "C.WAV");
  expect({{"SAM\\*.*", 0}, {"SAM\\C.WAV", 0}}, "removing the last file");
}

TEST_F(FolderListingTest, ChangeWithinOneTimeStampIsSeen) {
  // Two changes so close together that the folder's time stamp is the same
  // after both: a listing read between them is not kept.
  const auto stamp = fs::file_time_type::clock::now();
  fs::last_write_time(work / "SAM", stamp);
  expect({{"SAM\\B.WAV", 0}}, "a lookup in a folder changed just now");
  put("SAM/B.WAV", "RIFF");
  fs::last_write_time(work / "SAM", stamp);
  expect({{"SAM\\B.WAV", -1}}, "adding B within the same time stamp");
}

TEST_F(FolderListingTest, SeesAFolderPutInAnothersPlace) {
  const auto stamp = fs::last_write_time(work / "SAM");
  expect({{"SAM\\A.WAV", -1}, {"SAM\\B.WAV", 0}}, "the first lookup");
  fs::rename(work / "SAM", work / "OLD");
  put("SAM/B.WAV", "RIFF");
  fs::last_write_time(work / "SAM", stamp);  // the same date, another folder
  expect({{"SAM\\A.WAV", 0}, {"SAM\\B.WAV", -1}}, "swapping the folder");
}

TEST_F(FolderListingTest, SeesALinkThatNowLeadsToAFolder) {
  put("TARGET", "RIFF");
  fs::create_symlink(work / "TARGET", work / "SAM" / "LINK.WAV");
  settle();
  expect({{"SAM\\LINK.WAV", -1}}, "linking to a file");
  fs::remove(work / "TARGET");
  fs::create_directory(work / "TARGET");
  expect({{"SAM\\LINK.WAV", 0}, {"SAM\\L*.*", 0}}, "the link's target becoming a folder");
}

}  // namespace
}  // namespace somnara
