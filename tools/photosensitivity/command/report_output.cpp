/*
 * Turns a finished report into text lines, a tab-separated table and a plot. The plot is drawn
 * from the table file, not from the report, so write_table must have run on the same path before
 * draw_plot. The column order written there is what the gnuplot script refers to by number.
 */
#include "command/report_output.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace somnara::photosensitivity {
namespace {

// gnuplot takes file names and titles in quotes; a quote or backslash in
// them would end the string early.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Inside single quotes gnuplot reads a doubled quote as one, so it's becomes 'it''s'. Line
      // breaks are dropped, as they would end the command.
      out += "''";
    } else if (c != '\n') {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

void print_verdicts(const Report& report, std::ostream& out) {
  for (const Verdict& v : report.verdicts) {
    // A stream for each line keeps std::fixed and the precision from carrying over to the next
    // verdict or to the caller's stream.
    std::ostringstream line;
    line << std::left << std::setw(19) << v.rule << (v.pass ? "PASS" : "FAIL") << "  worst " << std::setprecision(3)
         << v.worst << ' ' << v.unit << " (limit " << v.limit << ')';
    // A negative frame number means the verdict has no place to name.
    if (v.at_frame >= 0) {
      line << " at " << std::fixed << std::setprecision(2) << v.at_seconds << " s, frame " << v.at_frame;
    }
    line << "  [" << v.source << "]";
    out << line.str() << '\n';
  }
  out << (report.pass() ? "PASS" : "FAIL") << ": " << report.frames << " frames judged\n";
}

void write_table(const Report& report, const std::filesystem::path& path) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write the table " + path.string());
  out << "# second\tgeneral_flashes\tred_flashes\tscreen_flashes\tflash_area\tpattern_area\n";
  out << std::fixed << std::setprecision(3);
  for (const SecondRow& r : report.seconds) {
    out << r.second << '\t' << r.general_flashes << '\t' << r.red_flashes << '\t' << r.screen_flashes << '\t'
        << r.flash_area << '\t' << r.pattern_area << '\n';
  }
  // Flushing here brings out a failed write, such as on a full disk, while it can still be
  // reported; the destructor would swallow it.
  if (!out.flush()) throw std::runtime_error("cannot write the table " + path.string());
}

void draw_plot(const std::filesystem::path& table, const std::filesystem::path& png, const std::string& title) {
  FILE* gnuplot = popen("gnuplot 2>&1", "w");
  if (!gnuplot) throw std::runtime_error("cannot start gnuplot");
  const std::string t = quoted(table.string());
  std::ostringstream script;
  // The area in column 6 is a share, so 0.25 is drawn as 25 to match the percent axis. The limit
  // lines are constants in the script and do not follow the report's limits.
  script << "set terminal pngcairo size 1200,700 font 'sans,11'\n"
         << "set output " << quoted(png.string()) << "\n"
         << "set multiplot layout 2,1 title " << quoted(title) << "\n"
         << "set grid\nset key outside right\nset xrange [0:*]\n"
         << "set ylabel 'flashes in one second'\nset yrange [0:*]\n"
         << "plot " << t << " using 1:2 with steps lw 2 title 'general (10° field)', " << t
         << " using 1:3 with steps lw 2 title 'red (10° field)', " << t
         << " using 1:4 with steps lw 2 dt 2 title 'any (quarter of screen)', "
         << "3 with lines lc 'red' lw 1 title 'limit: 3'\n"
         << "set xlabel 'seconds into the run'\nset ylabel 'screen under stripes (%)'\nset yrange [0:100]\n"
         << "plot " << t << " using 1:($6*100) with steps lw 2 title 'patterned area', "
         << "25 with lines lc 'red' lw 1 title 'limit: 25 % for 0.5 s'\n"
         << "unset multiplot\n";
  const std::string text = script.str();
  std::fwrite(text.data(), 1, text.size(), gnuplot);
  // Closing the pipe ends gnuplot's input and waits for it to exit. popen succeeds as soon as the
  // shell starts, so a missing gnuplot shows only in this status.
  const int status = pclose(gnuplot);
  if (status != 0) throw std::runtime_error("gnuplot could not draw " + png.string() + " (is gnuplot installed?)");
}

}  // namespace somnara::photosensitivity
