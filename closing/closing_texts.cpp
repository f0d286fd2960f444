// The closing pages' texts. The series, its maker's address, the television
// show and the advertising partners are the program's own inventions.
// Umlauts are their Windows-1252 bytes, written in hex (\xFC); where a hex
// digit follows, in octal (\374), which ends after three digits.
#include "closing/closing_texts.h"

#include "services/text/translation.h"

namespace somnara::closing_texts {
namespace {
// Holds the German wording of the closing pages as constant tables that pair each body line with
// its screen row, and builds the two texts that depend on the run's language. The arrays in this
// unnamed namespace are reached from outside through kSeriesPages, whose spans point at them
// without copying; they last for the whole run, so the spans stay valid. Nothing is drawn here.
// series_heading() and advert_pieces() ask the translation service on each call and keep no state,
// so they need no order of calls.
constexpr Line kPart0Body[] = {
    {5, " LUVENTARA ist eine Reihe von sechs Entspannungs-Cassetten aus dem"},
    {6, " Hause ZODIZEVE Software. Jede Cassette f\xFChrt Sie mit sanfter Stimme,"},
    {7, " leiser Musik und Naturkl\xE4ngen in einen Zustand tiefer Gelassenheit."},
    {8, " Alle Teile bauen aufeinander auf, sind aber auch einzeln zu h\xF6ren."},
    {10, " Sie brauchen nur einen Recorder, einen bequemen Sessel und"},
    {11, " etwa eine halbe Stunde Zeit, in der Sie niemand st\xF6rt."},
    {13, " Bitte h\xF6ren Sie die Cassetten nie beim Autofahren oder w\xE4hrend"},
    {14, " einer T\xE4tigkeit, die Ihre volle Aufmerksamkeit verlangt. Die Reihe"},
    {15, " ersetzt keine \xE4rztliche oder psychologische Behandlung."},
};
constexpr Line kPart1Body[] = {
    {5, " Teil 1: DER RUHIGE ATEM"},
    {6, " Sie lernen, Ihren Atem zu beobachten, ohne ihn zu ver\xE4ndern. Mit"},
    {7, " jedem Ausatmen l\xE4\xDFt die Spannung in Schultern und Nacken etwas"},
    {8, " mehr nach. Eine leise Stimme z\xE4hlt Ihre Atemz\xFCge, bis Sie die"},
    {9, " Z\xE4hlung nicht mehr brauchen. Die richtige Einf\xFChrung f\xFCr alle, die"},
    {10, " zum ersten Mal mit Entspannungs\374bungen beginnen."},
};
// Kept apart from the body because prices have their own colour. Rows 12 and 13 fit between the
// body, which ends on row 10, and the closing remark on rows 15 and 16; a longer body must move
// both.
constexpr Line kPart1Prices[] = {
    {12, " Teil 1 einzeln .................................... DM 29,80 (1993)"},
    {13, " Teil 1 mit einer Cassette Ihrer Wahl ... DM 49,80 (1993)"},
};
constexpr Line kPart1After[] = {
    {15, " Bitte geben Sie diese Preise bei Ihrer Bestellung an. Haben sie sich"},
    {16, " inzwischen ge\xE4ndert, so erhalten Sie vorher Nachricht von uns."},
};
// "F\xFC\337en" shows both spellings: \xFC may be hex because a backslash follows, but the next
// letter needs octal, since a hex escape would swallow the "e" as a further digit.
constexpr Line kPart2Body[] = {
    {5, " Teil 2: DER SCHWERE K\xD6RPER"},
    {6, " Von den F\xFC\337en bis zum Kopf wandert Ihre Aufmerksamkeit durch den"},
    {7, " ganzen K\xF6rper. Jeder Teil wird angenehm schwer und warm, bis Sie"},
    {8, " glauben, sanft in Ihre Unterlage zu sinken."},
    {10, " Auf der R\374ckseite finden Sie eine k\xFCrzere Fassung von zehn Minuten,"},
    {11, " die sich gut f\xFCr die Mittagspause eignet."},
    {12, " Wer regelm\xE4\xDFig \374bt, braucht nach einigen Wochen nur noch wenige"},
    {13, " Atemz\xFCge, um in die vertraute Schwere zu finden."},
};
constexpr Line kPart2Prices[] = {
    {15, " Teil 2 ............................................... DM 29,80 (1993)"},
};
constexpr Line kPart3Body[] = {
    {5, " Teil 3: DER INNERE GARTEN"},
    {6, " Eine Fantasiereise f\xFChrt Sie in einen Garten, den nur Sie kennen."},
    {7, " Sie h\xF6ren das Wasser eines kleinen Brunnens, riechen frisches Gras"},
    {8, " und sp\xFCren die Sonne auf der Haut. In diesem Garten gibt es keine"},
    {9, " Eile und keine Sorgen; Sie k\xF6nnen ihn jederzeit wieder besuchen,"},
    {10, " wenn der Alltag zu laut wird."},
    {12, " Die Musik dieser Cassette wurde eigens f\xFCr LUVENTARA geschrieben"},
    {13, " und begleitet Sie ohne Worte noch zehn Minuten weiter."},
};
constexpr Line kPart3Prices[] = {
    {15, " Teil 3 ............................................... DM 32,80"},
};
// The fullest body: it runs to row 14, directly above the price on row 15, so a further line would
// need a free row such as 11.
constexpr Line kPart4Body[] = {
    {5, " Teil 4: DER ERHOLSAME SCHLAF"},
    {6, " F\xFCr alle, die abends schwer zur Ruhe kommen. Die Cassette wird im"},
    {7, " Bett geh\xF6rt und endet ohne Weckteil: Sie d\xFCrfen einfach"},
    {8, " einschlafen. Die Gedanken des Tages treiben wie Bl\xE4tter davon,"},
    {9, " und Ihr Atem wird langsam und tief."},
    {10, " Die Stimme wird gegen Ende immer leiser und verklingt ganz."},
    {12, " Nicht zum H\xF6ren am Tage, wenn Sie danach noch wach sein m\xFCssen."},
    {13, " Legen Sie die Cassette am besten in einen Recorder mit"},
    {14, " automatischer Abschaltung."},
};
constexpr Line kPart4Prices[] = {
    {15, " Teil 4 ............................................... DM 32,80"},
};
constexpr Line kPart5Body[] = {
    {5, " Teil 5: DAS SELBSTVERTRAUEN"},
    {6, " Kurze, klare S\xE4tze st\xE4rken in tiefer Ruhe Ihr Vertrauen."},
    {8, " Sie stellen sich eine schwierige Lage vor und erleben, wie Sie"},
    {9, " ihr ruhig und gelassen begegnen."},
    {11, " Die S\xE4tze k\xF6nnen Sie sp\xE4ter im Alltag still f\xFCr sich wiederholen."},
    {12, " Empfohlen nach den Teilen 1 und 2, wenn Ihnen die Entspannung"},
    {13, " schon leicht f\xE4llt."},
};
constexpr Line kPart5Prices[] = {
    {15, " Teil 5 ............................................... DM 34,80"},
};
constexpr Line kPart6Body[] = {
    {5, " Teil 6: DIE REISE NACH INNEN"},
    {6, " Der letzte Teil der Reihe verbindet alles, was Sie gelernt haben:"},
    {7, " Atem, Schwere, Ihren inneren Garten und die Kraft der eigenen"},
    {8, " S\xE4tze. Eine lange Reise von f\xFCnfundvierzig Minuten."},
    {10, " Am Ende werden Sie behutsam zur\374ckgeholt und f\xFChlen sich frisch,"},
    {11, " wach und ausgeruht."},
    {12, " Zu jeder Cassette geh\xF6rt ein kleines Heft mit allen Texten und"},
    {13, " Hinweisen zum \334ben."},
};
constexpr Line kPart6Prices[] = {
    {15, " Teil 6 ............................................... DM 34,80"},
};
}  // namespace

// Starts on row 3, where the other pages have their heading. The array's size is part of the type
// declared in the header, so adding a line means changing both. With too few lines it still
// compiles, and the remainder become empty texts on row 0.
const std::array<Line, 9> kClosingNote{{
    {3, " So, das w\xE4re \374berstanden. Sollten Sie immer noch in"},
    {4, " tiefer Somnara sein, dann \374bersenden Sie mir umgehend"},
    {5, " Ihr ganzes Verm\xF6gen. Ich werde Sie dann pers\xF6nlich"},
    {6, " wecken."},
    {8, " Dieses Programm ist in keiner Weise ernst zu nehmen."},
    {9, " Das soll aber nicht bedeuten, da\xDF es nicht m\xF6glich ist,"},
    {10, " in tiefe Somnarazust\xE4nde zu sinken."},
    {12, " \334brigens kann man Somnara erlernen.  Viele wichtige"},
    {13, " Informationen folgen nun."},
}};

// The header's extern declaration gives this constant external linkage; without that include, a
// const at namespace scope would be private to this source file.
const std::string_view kSeriesTitle = " Entspannungs-Cassetten LUVENTARA";

std::string series_heading(int part) {
  std::string heading(localized(kSeriesTitle));
  // Part 0, the introduction, keeps the bare title. Part 3 in German gives "
  // Entspannungs-Cassetten LUVENTARA 3".
  if (part > 0) {
    heading += ' ';
    heading += std::to_string(part);
  }
  return heading;
}

// Each entry's index equals its part number, so kSeriesPages[4] is part 4; keep that order when
// editing. Empty braces give an empty span: the introduction has no prices, and only part 1 has
// text after them.
const std::array<SeriesPage, 7> kSeriesPages{{
    {0, kPart0Body, {}, {}},
    {1, kPart1Body, kPart1Prices, kPart1After},
    {2, kPart2Body, kPart2Prices, {}},
    {3, kPart3Body, kPart3Prices, {}},
    {4, kPart4Body, kPart4Prices, {}},
    {5, kPart5Body, kPart5Prices, {}},
    {6, kPart6Body, kPart6Prices, {}},
}};

const std::string_view kShowHeading = " TV-Show \"Die Traumpforte\" von 1984";
// The blanks at both ends belong to the text: they make it longer than the 35 characters of
// kShowHeading, which it is typed over. Trimming them could leave remains of the first heading
// visible.
const std::string_view kPresenterHeading = "         Moderation: Kalmerdin............             ";
const std::string_view kShowSample = "SAM\\SHOW.WAV";
const std::array<Line, 2> kNoPortraitNotice{{
    {7, " Leider fehlt  KALMERDIN.BMP  und das Foto von 1984 kann"},
    {8, " nicht angezeigt werden."},
}};
// Row 10 lies below the portrait notice on rows 7 and 8, so both notices can stand on the page
// together.
const Line kNoShowSampleNotice{10, " Auch die Sendung selbst kann ohne Samples nicht erklingen."};

const std::string_view kOrderHeading = " Bestellungen der Cassetten und Kontaktadresse:";
// The leading blanks place the address to the right and must stay equal for the three lines to
// align.
const std::array<Line, 3> kContactLines{{
    {5, "                                     ZODIZEVE Software", false},
    {6, "                                     Schlummerweg 12", false},
    {7, "                                     W-9999 G\xE4hnstedt", false},
}};
const std::array<Line, 2> kAppointments{{
    {10, " Pers\xF6nliche Termine f\xFCr R\374ckf\xFChrungen u.s.w. erfragen Sie ebenso"},
    {11, " unter der angegebenen Adresse."},
}};
// One row for all four greeting pieces, which are separate only because the colour changes within
// the sentence. Each brings its own leading blank, so printed in sequence they need no separator.
const int kGreetingRow = 13;
const std::string_view kGreeting = " Ich w\xFCnsche Ihnen viel Spa\xDF mit";
const std::string_view kGreetingName = " SOMNARA";
const std::string_view kGreetingAnd = " und";
const std::string_view kGreetingSeries = " LUVENTARA";

const std::string_view kAdvertHeading = "Computerwerbung........ ";
// The last line ends in a blank on purpose: the coloured words follow on the same row and would
// otherwise touch it.
const std::array<Line, 4> kAdvertLines{{
    {5, "Somnara ist gleichzeitig Demo f\xFCr Multimedia - Werbung. Nutzen Sie"},
    {6, "die M\xF6glichkeiten dieses neuen Mediums. Wenn Sie Fragen haben,"},
    {7, "dann rufen Sie uns an."},
    {9, "Wir schreiben nach Ihren W\xFCnschen "},
}};
// IHR WERBEPROGRAMM, a colour for each letter (never the page's own 7 or 8).
const std::array<ColouredPiece, 16> kAdvertPieces{{
    {"I", 1},
    {"H", 2},
    {"R ", 3},
    {"W", 4},
    {"E", 5},
    {"R", 6},
    {"B", 9},
    {"E", 10},
    {"P", 11},
    {"R", 12},
    {"O", 13},
    {"G", 14},
    {"R", 1},
    {"A", 2},
    {"M", 3},
    {"M", 4},
}};
const std::array<Line, 2> kPartnerLines{{
    {11, "Werbepartner: ZODIZEVE Software und Bildwerkstatt Quirlin"},
    {12, "                                   Bildwerkstatt Quirlin GbR", false},
}};

std::vector<ColouredPiece> advert_pieces() {
  if (current_language() == Language::German) return {kAdvertPieces.begin(), kAdvertPieces.end()};
  // The German words given here are the texts of kAdvertPieces joined together, so a change to one
  // needs the same change in the other.
  const std::string_view words = localized("coloured words", "IHR WERBEPROGRAMM");
  // The pieces are views into the characters of words, not copies, so they are valid only as long
  // as the text behind localized() is.
  std::vector<ColouredPiece> pieces;
  // Steps byte by byte, which is letter by letter only because Windows-1252 uses one byte a
  // character. "MY AD" gives "M", "Y ", "A", "D" with colours 1, 2, 3, 4. An empty text gives no
  // pieces.
  for (std::size_t i = 0; i < words.size(); ++i) {
    // This blank is already part of the piece before it. A blank at the very start has no such
    // piece, so it becomes one itself and takes the first colour.
    if (words[i] == ' ' && !pieces.empty()) continue;
    std::size_t length = 1;
    while (i + length < words.size() && words[i + length] == ' ') ++length;
    // The number of pieces so far picks the colour, so skipped blanks use none up. The remainder
    // starts the table again: the 17th piece has index 16 % 16 = 0 and colour 1.
    pieces.push_back({words.substr(i, length), kAdvertPieces[pieces.size() % kAdvertPieces.size()].colour});
  }
  return pieces;
}

}  // namespace somnara::closing_texts
