// The analyser's findings for a person: a line per rule, and on request the
// table by second and its plot.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "photosensitivity/report.h"

namespace somnara::photosensitivity {

// "wcag-general-flash PASS worst 1 flashes/s (limit 3) at 12.35 s, frame 741 (source)"
void print_verdicts(const Report& report, std::ostream& out);

// One line per second: second, flashes in the worst 10 degree field
// (general, red), flashes over a quarter of the screen, the largest share of
// a field changing together, and the largest share of the screen under
// stripes. Throws std::runtime_error when the file cannot be written.
void write_table(const Report& report, const std::filesystem::path& path);

// Draws a table written by write_table with gnuplot: flashes a second and
// pattern area over time, each with its limit. Throws std::runtime_error
// when gnuplot is missing or fails.
void draw_plot(const std::filesystem::path& table, const std::filesystem::path& png, const std::string& title);

}  // namespace somnara::photosensitivity
