/*
 * Shows three fixed pages of text in window 2, one after another. The lines are kept in tables of
 * height and text, and write_lines puts them at a shared left margin, translated unless marked
 * otherwise. P_BEGINN sets D_FENSTER, opens the window and then goes through frame, text and key
 * wait for each page. The text relies on the colours and the clean background that the frame
 * leaves behind.
 */
#include "main/welcome_pages.h"

#include <string_view>

#include "main/globals.h"
#include "main/numbers.h"
#include "main/own_texts.h"
#include "main/page_frame.h"
#include "main/screen_elements.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

struct PageLine {
  std::int16_t y;
  std::string_view text;
  bool has_words = true;  // false for a name and address, the same in every language
};

constexpr std::int16_t kTextX = 30;

const PageLine kPage1[] = {
    {50, "Willkommen zu Somnara."},
    {80, "Somnara wurde von dem bekannten Somnaraforscher"},
    {95, kAuthorLine},
    {110, "programmiert und ist zwischenzeitlich weltweit"},
    {125, "verbreitet."},
    {150, "Nun wurde das Programm auch auf den PC umgesetzt."},
    {165, "Vorz\xFCglich l\xE4uft es auf einem 486er / 33 ( VGA ), denn"},
    {180, "damit konnte das Programm getestet werden."},
    {195, "Sollten Probleme auftauchen, dann bitte eine kurze"},
    {210, kReportLine},
    {225, "Dort liegt auch immer die neueste Version."},
};

// Umlauts are written as escaped bytes. Where the next letter is also a hex digit the escape must
// be octal: in "R\374ckporto" a \xFC would swallow the c, while an octal escape ends after three
// digits.
const PageLine kPage2[] = {
    {50, "Bei Problemen k\xF6nnen Sie sich auch an den Autor"},
    {65, "schriftlich wenden.    R\374ckporto 1.-DM !!!!!!!!!!!!!!!!!!!"},
    {90, "                       Hier die Adresse:"},
    {105, kAddressLines[0], false},
    {120, kAddressLines[1], false},
    {135, kAddressLines[2], false},
    {160, "An diese Adresse k\xF6nnen auch Spenden in beliebiger"},
    {175, "H\xF6he gesendet werden.            ----  Danke vielmals ------"},
    {190, "Nun folgen die Einstellungen zum Programm und wichtige"},
    {205, "Hinweise.  Ebenso ein kleines Handbuch zur Somnara."},
    {220, "Ich w\xFCnsche Ihnen viel Spa\xDF."},
};

// Page 3 opens with a red headline; the rest is in the frame's body colours.
const PageLine kPage3Headline = {50, "NEU    NEU    NEU    NEU    NEU    NEU    NEU     NEU     NEU"};
const PageLine kPage3[] = {
    {80, "Diese Version ist mit gesprochenen Suggestionen versehen."},
    {95, "Sollten Sie eine Soundblasterkarte haben (oder andere),"},
    {110, "k\xF6nnen Sie diese M\xF6glichkeit nutzen."},
    {125, " Wie uns bekannt wurde, soll es auch m\xF6glich sein,"},
    {140, "den Sound \374ber den Monitorlautsprecher auszugeben."},
    {155, "Sollte es uns gelingen, dieses PD - Programm zu bekommen,"},
    {170, "werden wir es gern SOMNARA beilegen."},
    {190, "Ich w\xFCnsche Ihnen viel Spa\xDF mit dieser neuen Version und"},
    {205, "bitte um rege Verbreitung.  Danke....."},
    {230, kSignatureLine, false},
};

// N is deduced from the table, so lines can be added or removed without keeping a count.
template <std::size_t N>
void write_lines(const PageLine (&lines)[N]) {
  for (const PageLine& line : lines) G_TEXT(kTextX, line.y, line.has_words ? localized(line.text) : line.text);
}

}  // namespace

void P_BEGINN() {
  // Must be set before the first P_BEGINN_FENSTER, which picks the frame by it.
  D_FENSTER = 1;
  P_WERBE();
  G_OPENW6(2, 0, 0, 450, 325, 0);

  P_BEGINN_FENSTER();
  write_lines(kPage1);
  D_VOID = G_KEYGET();

  // The frame drawn anew covers the previous page's text.
  P_BEGINN_FENSTER();
  write_lines(kPage2);
  D_VOID = G_KEYGET();

  P_BEGINN_FENSTER();
  G_COLOR(colour::kRed);
  G_BCLOR(colour::kLightGrey);
  G_TEXT(kTextX, kPage3Headline.y, localized(kPage3Headline.text));
  // No frame is drawn between headline and body, so the body colours have to be put back by hand
  // or the whole page would turn red.
  G_COLOR(colour::kDarkGrey);
  G_BCLOR(colour::kLightGrey);
  write_lines(kPage3);
  D_VOID = G_KEYGET();

  // The black fill uses the measures taken from window 1, so the page window is closed first. The
  // fill also covers the logo drawn at the start.
  G_CLOSEW(2);
  P_BLACK();
}

}  // namespace somnara
