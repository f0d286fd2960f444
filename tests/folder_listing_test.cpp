// Lookups keep a folder's listing between calls once the folder has been
// left alone for a few seconds, whatever its modification time; a file
// added, removed or renamed afterwards, a folder put in another's place and
// a retargeted link are still seen at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "services/files/folder_listing.h"
#include "services/files/folder_stamp.h"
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
  // of its own.
  void settle() {
    static int step = 0;
    fs::last_write_time(work / "SAM", fs::file_time_type::clock::now() - 60s - std::chrono::seconds(++step));
  }

  struct Expect {
    const char* name;
    int found;
  };
  void expect(const std::vector<Expect>& lookups, const char* after) {
    for (const auto& l : lookups) EXPECT_EQ(G_EXIST(l.name), l.found) << l.name << " after " << after;
  }
};

TEST_F(FolderListingTest, SeesFilesAddedRemovedAndRenamed) {
  expect({{"SAM\\A.WAV", -1}, {"sam\\b.wav", 0}, {"SAM\\*.*", -1}}, "the first lookup");
  expect({{"SAM\\A.WAV", -1}, {"sam\\b.wav", 0}}, "a second lookup");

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

// A folder left alone for longer than the time stamps' resolution has its
// listing kept, dated back or ahead of the clock, and each kind of change
// to it is seen at once, even when it dates the folder back to the same
// moment as before.
TEST_F(FolderListingTest, KeptListingSeesEveryChange) {
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* folder;
    fs::file_time_type date;
    void (*change)(const fs::path& work);
    std::vector<Expect> after;
  } cases[] = {
      {"AHEAD",
       now + 24h,
       [](const fs::path& w) { testing::write_file(w / "AHEAD" / "B.WAV", "RIFF"); },
       {{"AHEAD\\B.WAV", -1}, {"AHEAD\\A.WAV", -1}}},
      {"BACK",
       now - 24h,
       [](const fs::path& w) { testing::write_file(w / "BACK" / "B.WAV", "RIFF"); },
       {{"BACK\\B.WAV", -1}, {"BACK\\A.WAV", -1}}},
      {"GONE", now + 24h, [](const fs::path& w) { fs::remove(w / "GONE" / "A.WAV"); }, {{"GONE\\A.WAV", 0}}},
      {"MOVED",
       now + 24h,
       [](const fs::path& w) { fs::rename(w / "MOVED" / "A.WAV", w / "MOVED" / "C.WAV"); },
       {{"MOVED\\A.WAV", 0}, {"MOVED\\C.WAV", -1}}},
  };
  for (const auto& c : cases) {
    put(std::string(c.folder) + "/A.WAV", "RIFF");
    fs::last_write_time(work / c.folder, c.date);
  }
  // Past the resolution of the folders' status-change times, which dating
  // them has just set.
  std::this_thread::sleep_for(4100ms);

  for (const auto& c : cases) {
    const auto folder = work / c.folder;
    const auto kept = folder_listing(folder);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(folder_listing(folder).get(), kept.get()) << c.folder << " read again";
    expect({{(std::string(c.folder) + "\\A.WAV").c_str(), -1}}, "leaving the folder alone");

    c.change(work);
    fs::last_write_time(folder, c.date);
    EXPECT_NE(folder_listing(folder).get(), kept.get()) << c.folder;
    expect(c.after, (std::string("changing ") + c.folder + " and dating it back as it was").c_str());
  }
}

// Whether a listing may be kept, from the folder's status-change time (set
// by every change, never by hand) and the moments it was read and is used.
TEST(FolderStampTest, ChangesShowOnlyFarFromThePresent) {
  const struct {
    const char* what;
    time_t changed, since, now;
    bool shows;
  } cases[] = {
      {"changed long before the read", 1000, 1010, 5000, true},
      {"changed two seconds before the read", 1008, 1010, 1010, false},
      {"changed during the read", 1010, 1010, 1010, false},
      {"changed four seconds before the read", 1006, 1010, 1010, true},
      {"changed ahead of the clock", 1100, 1010, 1010, true},
      {"ahead by two seconds", 1012, 1010, 1010, false},
      {"ahead, but the clock has caught up since", 1100, 1010, 1098, false},
  };
  for (const auto& c : cases) {
    FolderStamp stamp;
    stamp.changed.tv_sec = c.changed;
    // The modification time, which can be set by hand, plays no part.
    for (time_t modified : {c.changed, c.changed - 86400, c.changed + 86400}) {
      stamp.modified.tv_sec = modified;
      EXPECT_EQ(changes_show(stamp, timespec{c.since, 0}, timespec{c.now, 0}), c.shows) << c.what;
    }
  }
}

}  // namespace
}  // namespace somnara
