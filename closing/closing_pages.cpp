// The eleven closing pages in their own window over the black main window:
// a closing note, the maker's cassette series with a television page between
// its fourth and fifth cassette, orders and contact, and an advertisement. Each page
// waits for a key; with voice output a tune repeats under them.
#include "closing/closing_pages.h"

#include <span>

#include "closing/closing_texts.h"
#include "closing/typed_heading.h"
#include "main/globals.h"
#include "main/numbers.h"
#include "main/page_frame.h"
#include "main/screen_elements.h"
#include "main/voice_step.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

namespace texts = closing_texts;

constexpr std::int16_t kPageWindow = 2;
constexpr std::int16_t kBodyColour = colour::kDarkGrey;
constexpr std::int16_t kPriceColour = colour::kMagenta;
constexpr std::int16_t kPageBackground = colour::kLightGrey;
constexpr std::int16_t kBodyColumn = 3;
constexpr const char* kTune = "SAM\\SOUND5.WAV";

void colours(std::int16_t text) {
  G_COLOR(text);
  G_BCLOR(kPageBackground);
}

void print_line(const texts::Line& line) {
  G_HTAB(kBodyColumn);
  G_VTAB(static_cast<std::int16_t>(line.row));
  G_PRCSTRCR0(line.has_words ? localized(line.text) : line.text);
}

void print_lines(std::span<const texts::Line> lines) {
  for (const texts::Line& line : lines) print_line(line);
}

void wait_for_key() { D_VOID = G_KEYGET(); }

void closing_note_page() {
  P_BEGINN_FENSTER();
  print_lines(texts::kClosingNote);
  voice_step(kTune, play::kRepeat);  // repeats through all the following pages
  wait_for_key();
}

void series_page(const texts::SeriesPage& page) {
  P_BEGINN_FENSTER();
  P_INFOTEXT(texts::series_heading(page.part));
  print_lines(page.body);
  if (!page.prices.empty()) {
    colours(kPriceColour);
    print_lines(page.prices);
    colours(kBodyColour);
    print_lines(page.after_prices);
  }
  wait_for_key();
}

void television_page() {
  P_BEGINN_FENSTER();
  P_INFOTEXT(std::string(localized(texts::kShowHeading)));
  if (D_KALMERDING == 100) {
    G_PUTARR(85, 65, static_cast<std::uint16_t>(W_C), 0);
    P_INFOTEXT(std::string(localized(texts::kPresenterHeading)));
    voice_step(std::string(texts::kShowSample), play::kToEnd);
    // The tune was cut by the show; it starts again from its beginning.
    voice_step(kTune, play::kRepeat);
  } else {
    print_lines(texts::kNoPortraitNotice);
    // Only when the sample directory was missing, not when voice output
    // was declined.
    if (D_SAMPL == 0) print_line(texts::kNoShowSampleNotice);
  }
  wait_for_key();
}

void order_page() {
  P_BEGINN_FENSTER();
  P_INFOTEXT(std::string(localized(texts::kOrderHeading)));
  colours(14);
  print_lines(texts::kContactLines);
  colours(kBodyColour);
  print_lines(texts::kAppointments);
  G_HTAB(kBodyColumn);
  G_VTAB(static_cast<std::int16_t>(texts::kGreetingRow));
  G_PRCSTR0(localized(texts::kGreeting));
  G_COLOR(colour::kYellow);
  G_PRCSTR0(texts::kGreetingName);
  G_COLOR(kBodyColour);
  G_PRMKL0(localized(texts::kGreetingAnd));
  G_COLOR(colour::kBlue);
  G_PRCSTRCR0(texts::kGreetingSeries);
  colours(kBodyColour);
  wait_for_key();
}

void advertisement_page() {
  P_BEGINN_FENSTER();
  P_INFOTEXT(std::string(localized(texts::kAdvertHeading)));
  const auto& lines = texts::kAdvertLines;
  print_lines(std::span(lines).first(lines.size() - 1));
  // The last line goes on with the coloured words on the same row.
  G_HTAB(kBodyColumn);
  G_VTAB(static_cast<std::int16_t>(lines.back().row));
  G_PRCSTR0(localized(lines.back().text));
  const std::vector<texts::ColouredPiece> pieces = texts::advert_pieces();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const texts::ColouredPiece& piece = pieces[i];
    colours(static_cast<std::int16_t>(piece.colour));
    if (i + 1 < pieces.size())
      G_PRCSTR0(piece.text);
    else
      G_PRCSTRCR0(piece.text);
  }
  colours(11);
  print_lines(texts::kPartnerLines);
  wait_for_key();
}

}  // namespace

void P_SCHLUSS() {
  D_FENSTER = 2;
  P_BLACK();
  P_WERBE();
  G_OPENW6(kPageWindow, 0, 0, 500, 325, 0);

  closing_note_page();
  const std::span series(texts::kSeriesPages);
  for (const texts::SeriesPage& page : series.first(5)) series_page(page);  // introduction, cassettes 1 to 4
  television_page();
  for (const texts::SeriesPage& page : series.subspan(5)) series_page(page);  // cassettes 5 and 6
  order_page();
  advertisement_page();

  G_CLOSEW(kPageWindow);
}

}  // namespace somnara
