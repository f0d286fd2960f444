#include "support/temp_dir.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace somnara::testing {

TempDir::TempDir() {
  std::string templ = (std::filesystem::temp_directory_path() / "somnara-test-XXXXXX").string();
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& bytes) const {
  const std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::filesystem::path TempDir::write_wav(const std::string& relative, int milliseconds) const {
  const std::uint32_t rate = 8000;
  const std::uint32_t frames = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
  const std::uint32_t data = frames * 2;
  std::string b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 255));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<char>(v & 255));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  u32(36 + data);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(data);
  b.append(data, '\0');
  return write(relative, b);
}

}  // namespace somnara::testing
