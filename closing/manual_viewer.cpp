#include "closing/manual_viewer.h"

#include <string_view>

#include "main/globals.h"
#include "main/localized_files.h"
#include "main/own_texts.h"
#include "main/screen_elements.h"
#include "services/somnara_services.h"
#include "services/text/translation.h"

namespace somnara {
namespace {

constexpr std::int16_t kWindow = 3;
constexpr std::int16_t kChannel = 1;
constexpr std::int32_t kTitleBarAndSizingBorder = 10000;
constexpr double kLinesPerPage = 19;
constexpr double kEsc = 283;
constexpr const char* kManualFile = "SOMNARA.TXT";
constexpr const char* kEndMarker = "***";

const std::string_view kMissingManual[] = {
    "",
    " Das Handbuch wurde nicht gefunden. Es mu\xDF im gleichen Verzeichnis",
    " wie das Programm Somnara stehen.",
    "",
    " Sollte das Handbuch fehlen, k\xF6nnen Sie sich an den Autor wenden.",
    "",
    " Senden Sie eine formatierte Diskette und 5.-DM ( Geld / Briefmarken )",
    " an:",
    kManualAddressLine,
    " Sie erhalten gleichzeitig die neuste Version von Somnara.",
};

// A fresh page: row 0 stays empty, the manual starts on row 1.
void start_page() {
  G_CLEARW(kWindow);
  G_HTAB(0);
  G_VTAB(0);
  G_PRCSTRCR0(" ");
}

void show_line() { G_PRSVARCR("   " + X_HANDBUCH); }

// Prints the manual up to its marker line, or up to Esc at a page break.
// A manual without the marker runs into the end-of-file failure of the line
// input, which ends the program.
void show_manual(const std::string& file) {
  G_OPEN("I", kChannel, file, 0);
  start_page();
  double n = 0;
  for (;;) {
    n = n + 1;
    G_SETFH(kChannel);
    G_LINEINP(X_HANDBUCH);
    if (G_INSTR(X_HANDBUCH, kEndMarker, 1) != 0) break;
    show_line();
    if (n == kLinesPerPage) {
      G_PRCSTRCR0(localized("  <<  Taste  >>"));
      D_TASTE = G_KEYGET();
      if (D_TASTE == kEsc) break;
      start_page();
      n = 0;
    }
  }
  // The marker line, shown for the first time; after Esc the page's last
  // line once more, below the prompt.
  show_line();
  G_CLOSE(kChannel);
}

}  // namespace

void P_HANDBUCH() {
  P_BLACK();
  G_OPENW6(kWindow, 20, 20, 600, 420, kTitleBarAndSizingBorder);
  G_TITLEW(kWindow, X_VERSION + std::string(localized("   HANDBUCH     Abbruch=ESC")));
  const std::string manual = localized_file(kManualFile);
  if (G_EXIST(manual) == 0) {
    for (std::string_view line : kMissingManual) {
      // The address is the same in every language.
      G_PRCSTRCR0(line.empty() || line == kManualAddressLine ? line : localized(line));
    }
  } else {
    show_manual(manual);
  }
  G_PRCSTRCR0(localized(
      " -----------------------------------------------  ENDE ----------------------------------------------"));
  G_PRCSTRCR0(localized("   <<  Taste  >>"));
  D_VOID = G_KEYGET();
  G_CLOSEW(kWindow);
  P_BLACK();
}

}  // namespace somnara
