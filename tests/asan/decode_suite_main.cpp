// Feeds every file of the BMP Suite's bad, questionable and good folders to
// the picture decoder, whole and cut short at many lengths, under the
// sanitizers. A read out of bounds or undefined behaviour ends the run with
// the sanitizer's report; a file that takes longer than the guard is taken
// for a hang and ends the run too.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/pictures/bmp_format.h"
#include "services/pictures/bmp_pixels.h"
#include "services/pictures/image_decode.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Far above what any suite file takes even under the sanitizers.
constexpr auto kGuard = std::chrono::seconds(20);
constexpr int kCutsPerFile = 24;

// Aborts the process when one decode runs past the guard.
class Watchdog {
 public:
  Watchdog() : thread_([this] { run(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void start(std::string what) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what);
    deadline_ = Clock::now() + kGuard;
    armed_ = true;
    wake_.notify_all();
  }
  void done() {
    std::lock_guard lock(mutex_);
    armed_ = false;
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (!armed_) {
        wake_.wait(lock);
        continue;
      }
      if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ && Clock::now() >= deadline_) {
        std::fprintf(stderr, "HANG: %s took longer than %lld s\n", what_.c_str(),
                     static_cast<long long>(kGuard.count()));
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string what_;
  Clock::time_point deadline_;
  bool armed_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// The whole decoder, and our own BMP code alone as well: the decoder hands
// the common layouts to SDL, so our code would otherwise only see them when
// SDL refuses a file.
bool decode_both_ways(const std::vector<std::uint8_t>& bytes) {
  if (auto header = somnara::bmp::parse(bytes)) (void)somnara::bmp::decode_pixels(*header);
  return somnara::decode_picture(bytes).has_value();
}

std::vector<std::uint8_t> read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s BMPSUITE_DIR\n", argv[0]);
    return 2;
  }
  const fs::path suite = argv[1];
  Watchdog watchdog;
  int files = 0, decoded = 0;
  double slowest = 0;
  std::string slowest_name;
  for (const char* folder : {"b", "q", "g"}) {
    if (!fs::is_directory(suite / folder)) {
      std::fprintf(stderr, "missing folder %s\n", (suite / folder).c_str());
      return 1;
    }
    std::vector<fs::path> paths;
    for (const auto& e : fs::directory_iterator(suite / folder))
      if (e.is_regular_file()) paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
      const std::vector<std::uint8_t> bytes = read_all(path);
      const std::string name = std::string(folder) + "/" + path.filename().string();
      const auto begin = Clock::now();
      watchdog.start(name);
      const bool ok = decode_both_ways(bytes);
      watchdog.done();
      const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
      if (seconds > slowest) slowest = seconds, slowest_name = name;
      std::printf("%-28s %s %.3f s\n", name.c_str(), ok ? "picture" : "none   ", seconds);
      ++files;
      decoded += ok;
      // Cut-short copies: every header field, colour table and pixel run
      // may end at the end of the data.
      for (int i = 0; i < kCutsPerFile; ++i) {
        const std::size_t length =
            bytes.size() * static_cast<std::size_t>(i) / kCutsPerFile + static_cast<std::size_t>(i % 5);
        if (length >= bytes.size()) continue;
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        watchdog.start(name + " cut to " + std::to_string(length) + " bytes");
        (void)decode_both_ways(cut);
        watchdog.done();
      }
    }
  }
  std::printf("%d files, %d gave a picture; slowest %s in %.3f s\n", files, decoded, slowest_name.c_str(), slowest);
  std::printf("%d passed, 0 failed\n", files);
  return 0;
}
