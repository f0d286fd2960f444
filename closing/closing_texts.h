// The texts of the closing pages, by page and row. Windows-1252 bytes.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace somnara::closing_texts {

struct Line {
  int row;
  std::string_view text;
  bool has_words = true;  // false for a name or an address, the same in every language
};

// The maker's cassette series: an introduction and six numbered parts.
struct SeriesPage {
  int part;                            // 0 for the introduction
  std::span<const Line> body;          // dark grey
  std::span<const Line> prices;        // magenta
  std::span<const Line> after_prices;  // dark grey again
};

// Page 1, the closing note (no heading).
extern const std::array<Line, 9> kClosingNote;

extern const std::string_view kSeriesTitle;
// The series' title in the run's language, and on a numbered part a blank
// and the part's number.
std::string series_heading(int part);
// Pages 2 to 6 show the introduction and cassettes 1 to 4; pages 8 and 9
// cassettes 5 and 6.
extern const std::array<SeriesPage, 7> kSeriesPages;

// Page 7, the television page.
extern const std::string_view kShowHeading;       // the show and its year
extern const std::string_view kPresenterHeading;  // typed over the first, beside the portrait
extern const std::string_view kShowSample;
extern const std::array<Line, 2> kNoPortraitNotice;
extern const Line kNoShowSampleNotice;  // only when the sample directory is missing

// Page 10, orders and contact.
extern const std::string_view kOrderHeading;
extern const std::array<Line, 3> kContactLines;  // name, street, town
extern const std::array<Line, 2> kAppointments;
extern const int kGreetingRow;
extern const std::string_view kGreeting;        // dark grey
extern const std::string_view kGreetingName;    // yellow
extern const std::string_view kGreetingAnd;     // dark grey
extern const std::string_view kGreetingSeries;  // blue: a blank and the title's last word

// Page 11, the advertisement.
extern const std::string_view kAdvertHeading;
extern const std::array<Line, 4> kAdvertLines;  // the last one goes on with the pieces
struct ColouredPiece {
  std::string_view text;
  int colour;
};
extern const std::array<ColouredPiece, 16> kAdvertPieces;
// The coloured words in the run's language: in German the pieces above; in
// another language its words, a letter a piece (a blank goes with the letter
// before it), coloured in the pieces' order.
std::vector<ColouredPiece> advert_pieces();
extern const std::array<Line, 2> kPartnerLines;  // partners by name, a legal name

}  // namespace somnara::closing_texts
