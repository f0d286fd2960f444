// The program's numbered file channels: opening, choosing the channel for
// line input, reading lines, closing.
#include <cctype>
#include <optional>

#include "services/dialogs/runtime_error.h"
#include "services/files/dos_names.h"
#include "services/files/file_channels.h"
#include "services/runtime.h"
#include "services/somnara_services.h"

namespace somnara {
namespace {

// Run-time error numbers of the channel services.
constexpr int kBadChannel = 21;
constexpr int kChannelOpen = 22;
constexpr int kBadMode = 23;
constexpr int kChannelNotOpen = 24;
constexpr int kCannotOpen = -24;
constexpr int kEndOfFile = 62;

bool valid_channel(std::int16_t channel) { return channel >= 0 && channel < FileChannels::kChannels; }

// The mode letter, in either case; anything else is no mode.
std::optional<FileMode> parse_mode(std::string_view mode) {
  if (mode.size() != 1) return std::nullopt;
  switch (std::toupper(static_cast<unsigned char>(mode.front()))) {
    case 'I':
      return FileMode::Input;
    case 'O':
      return FileMode::Output;
    case 'A':
      return FileMode::Append;
    case 'U':
      return FileMode::Update;
    case 'R':
      return FileMode::Random;
    default:
      return std::nullopt;
  }
}

// The host file for the name: for reading, the one existing file it names
// (a channel holds one file, so wildcards open nothing); for the modes that
// write, a file below the working directory, which "U" needs to exist and
// the others may create.
std::optional<std::filesystem::path> host_file(const std::filesystem::path& base, FileMode mode,
                                               std::string_view file_name) {
  if (mode != FileMode::Input) return dos_file_for_writing(base, file_name);
  if (file_name.substr(0, kMaxDosName).find_first_of("*?") != std::string_view::npos) return std::nullopt;
  return find_dos_file(base, file_name);
}

}  // namespace

void G_OPEN(std::string_view mode, std::int16_t channel, std::string_view file_name, std::int16_t record_length) {
  if (!valid_channel(channel)) runtime_error(kBadChannel);
  const auto file_mode = parse_mode(mode);
  if (!file_mode) runtime_error(kBadMode);
  Services& s = svc();
  auto& slot = s.files.open[static_cast<std::size_t>(channel)];
  if (slot) runtime_error(kChannelOpen);
  // The file may have gone since the program tested for it: then either
  // the name finds nothing or the opening fails, and both end here.
  const auto path = host_file(s.working_dir, *file_mode, file_name);
  if (!path) runtime_error(kCannotOpen);
  slot = FileChannel::open(*path, *file_mode, record_length);
  if (!slot) runtime_error(kCannotOpen);
}

void G_SETFH(std::int16_t channel) {
  if (!valid_channel(channel)) runtime_error(kBadChannel);
  FileChannels& ch = svc().files;
  if (!ch.open[static_cast<std::size_t>(channel)]) runtime_error(kChannelNotOpen);
  ch.selected = channel;
}

void G_LINEINP(std::string& line) {
  FileChannels& ch = svc().files;
  FileChannel* file = ch.selected < 0 ? nullptr : ch.open[static_cast<std::size_t>(ch.selected)].get();
  // No channel chosen, the chosen one closed since, or one opened only for
  // writing: there is nothing to read from.
  if (file == nullptr || !file->readable()) runtime_error(kChannelNotOpen);
  if (!file->read_line(line)) runtime_error(kEndOfFile);
}

void G_CLOSE(std::int16_t channel) {
  if (!valid_channel(channel)) return;
  svc().files.open[static_cast<std::size_t>(channel)].reset();
}

}  // namespace somnara
