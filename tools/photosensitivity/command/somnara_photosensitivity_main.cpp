// somnara-photosensitivity: checks a video, or a whole run of the program,
// against the published flash and pattern limits.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "command/program_run.h"
#include "command/report_output.h"
#include "command/request.h"
#include "photosensitivity/y4m_reader.h"

namespace sp = somnara::photosensitivity;

namespace {

// Names the input for the summary line and the plot's title. The level indexes kLevels directly,
// which relies on parse_request having let through only 1 to 3 when there is no video.
std::string describe(const sp::Request& r) {
  if (r.video) return r.video->filename().string();
  static const char* const kLevels[] = {"", "LEICHT", "MITTEL", "STARK"};
  std::string what = std::string("level ") + std::to_string(r.level) + " (" + kLevels[r.level] + ")";
  if (!r.flash) what += ", --no-flash";
  if (r.gentle) what += ", --gentle";
  return what + ", screen " + std::to_string(r.width) + " x " + std::to_string(r.width * 3 / 4);
}

// Feeds one analyser from either source and closes it with the length in seconds, which finish
// needs. Problems leave as exceptions, which main turns into the error status.
sp::Report judge(const sp::Request& request) {
  sp::Analyser analyser;
  if (request.video) {
    sp::Y4mReader reader(request.video->string());
    sp::RgbFrame frame;
    while (reader.next(frame)) analyser.add_frame(frame, reader.seconds());
    // A video without frames is an error, so it cannot end in a verdict on nothing.
    if (reader.frames() == 0) throw sp::Y4mError(request.video->string() + ": no frames");
    // 250 frames at 25 a second make a length of 10 s.
    return analyser.finish(static_cast<double>(reader.frames()) / reader.header().frames_per_second());
  }
  const sp::ProgramRun run = sp::judge_program_run(request, analyser);
  std::cout << describe(request) << ": " << run.frames_shown << " frames shown in " << run.seconds
            << " s on the program's clock, exit " << run.exit_code << '\n';
  // Thrown after the summary line, so the exit code is still shown, but a run cut short gets no
  // verdict.
  if (run.exit_code != 0) throw std::runtime_error("the run did not end normally");
  return analyser.finish(run.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  // The program's name is left out here because parse_request puts in its own.
  const sp::Request request = sp::parse_request(std::vector<std::string>(argv + 1, argv + argc));
  if (request.action == sp::Request::Action::kHelp) {
    std::cout << sp::usage_text();
    return sp::kPassExit;
  }
  if (request.action == sp::Request::Action::kRefuse) {
    std::cerr << "somnara-photosensitivity: " << request.problem << "\n"
              << "Try 'somnara-photosensitivity --help'.\n";
    return sp::kErrorExit;
  }
  try {
    const sp::Report report = judge(request);
    sp::print_verdicts(report, std::cout);
    if (request.table || request.plot) {
      // gnuplot reads from a file, so a plot asked for alone still needs a table: out.png gets
      // out.png.tsv beside it, which stays there.
      const std::filesystem::path table =
          request.table ? *request.table : std::filesystem::path(request.plot->string() + ".tsv");
      sp::write_table(report, table);
      if (request.plot) sp::draw_plot(table, *request.plot, describe(request));
    }
    // A failed rule is a normal result with its own status, distinct from the error below.
    return report.pass() ? sp::kPassExit : sp::kFailExit;
  } catch (const std::exception& e) {
    std::cerr << "somnara-photosensitivity: " << e.what() << '\n';
    return sp::kErrorExit;
  }
}
