// What the README, the manual pages and the program's own manual promise about
// keys, the way out and flashing light, each promise tied to the behaviour
// test that shows the program keeps it. A promise reworded, or a test renamed
// or removed, breaks its tie here; every entry of the keys and exit sections
// needs one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace somnara {
namespace {

// Each value needs one row in kDocs; file_of() throws for a value that has none, so a new document
// is added in both places. The same value ties a row of kPromises to its document, and a phrase is
// looked for in that document alone.
enum class Doc { kReadme, kManPage, kManPageDe, kManual };
// Chooses the branch of entries() that finds headings, separates entries and strips inline markup.
// Phrases are compared after that step, so a file given the wrong kind here would be cut in the
// wrong places and its phrases missed.
enum class Markup { kMarkdown, kRoff, kPlain };

// Where a document lies, how it is cut, and which of its sections must be covered entry by entry.
// Text outside the watched sections may still carry promises; it is just not required to.
struct DocFile {
  Doc doc;
  const char* path;  // from the source tree
  // Passed on through entries(), which switches on it for each line it reads.
  Markup markup;
  // The sections whose every entry is a promise about keys or the way out.
  std::vector<std::string> watched;
};

// The section names are compared exactly with the headings that entries() yields, case and hyphens
// included, so each language lists its own: "EXIT STATUS" in the English page, "EXIT-STATUS" in
// the German one. A heading renamed in a document must be renamed here too, or the second test
// below reports that the section is gone.
const std::vector<DocFile> kDocs = {
    {Doc::kReadme, "README.md", Markup::kMarkdown, {"Keys"}},
    {Doc::kManPage, "assets/man/somnara.6", Markup::kRoff, {"KEYS", "EXIT STATUS"}},
    {Doc::kManPageDe, "assets/man/de/somnara.6", Markup::kRoff, {"TASTEN", "EXIT-STATUS"}},
    {Doc::kManual, "assets/manual/somnara.txt", Markup::kPlain, {"DIE TASTEN", "ABBRECHEN IM NOTFALL"}},
};

// One statement of one document and the tests that show it holds. A statement that stands in
// several documents has one row for each, since the wording and the language differ.
struct Promise {
  // Limits both directions of the check: the phrase must stand in this document, and it covers
  // entries of this document only.
  Doc doc;
  // Must fit inside a single entry, as paragraphs are searched one at a time. It may be any part
  // of the entry and need not start or end at a sentence. Runs of blanks count as one on both
  // sides, so "<<<  TASTE >>>" is compared as "<<< TASTE >>>".
  const char* phrase;  // as the document says it, markup and line breaks aside
  // Tests of this binary ("Suite.Name", parameterised ones with their prefix
  // and case), or ones that ctest runs from another binary ("ctest:name").
  std::vector<const char*> tests;
};

// Marks a row whose phrase is tied on purpose to no test. The row still covers its entry in a
// watched section, and the list stays non-empty, which the third test demands; that test then
// passes over the marker instead of looking it up.
constexpr const char* kNoBehaviour = "";  // advice: nothing for the program to keep

// Tests named more than once below.
constexpr const char* kBoxKeys = "AlertInputTest.KeysChooseButtons";
// These names are plain strings, so the compiler does not notice when a test is renamed. The third
// test looks them up in GoogleTest's own list while the binary runs, and they must match it to the
// letter.
constexpr const char* kOwnLabels = "LevelChoiceTest.AnswersLeadToTheirLevelOrToTheEnd";
constexpr const char* kStopLetters = "MessageBoxTest.StopQuestionAnswers";
constexpr const char* kStopLabels = "MessageBoxTest.BoxesSpeakTheDesktopsGerman";
constexpr const char* kWelcomeKeys = "WelcomePagesTest.ThreePagesEachWaitForOneKey";
constexpr const char* kManualPages = "ManualViewerTest.NineteenLinesFillAPageAndTheMarkerStartsTheNext";
constexpr const char* kManualEsc = "ManualViewerTest.EscAtAPageBreakRepeatsTheLastLineAndEnds";
constexpr const char* kNoModifierKey = "KeyboardTest.KeyWordsAndSpecialKeys";
constexpr const char* kPageTimeout = "KeyboardTest.KeyGetTimesOutAfterHundredSecondsAndThenAtOnce";
// A parameterised test has four parts here: "Aborts" is the prefix of the instantiation,
// "InductionAbortTest" the suite, "KeyLeadsToTheClosing" the test and "phase3" the case.
// GoogleTest counts prefix and suite as the suite's name, and test and case as the test's name,
// with the dot between them.
constexpr const char* kInductionKey = "Aborts/InductionAbortTest.KeyLeadsToTheClosing/phase3";
// The "ctest:" in front sends a name to the fourth test instead of the third. An "xvfb_" after it
// means that the check may be absent from a build, and the name is then passed over.
constexpr const char* kWakingAfterKey = "ctest:xvfb_whole_run";
constexpr const char* kAltEnter = "ctest:xvfb_fullscreen_toggle";
// This constant and the two after it name the same parameterised test and differ only in the case
// at the end, so a promise can point at exactly the way and the place of asking that it speaks of.
constexpr const char* kBreakAsks = "WhereAndHow/BreakArrivesTest.StopIsAskedAtOnceAndAfterNoTheWaitGoesOn/KeyWaitTap";
constexpr const char* kCloseAsks = "WhereAndHow/BreakArrivesTest.StopIsAskedAtOnceAndAfterNoTheWaitGoesOn/KeyWaitClose";
constexpr const char* kAskedDuringSound =
    "WhereAndHow/BreakArrivesTest.StopIsAskedAtOnceAndAfterNoTheWaitGoesOn/PlayToEndSampleClose";
constexpr const char* kAskedAnywhere = "WholeRunTest.StopShowsWithinHalfASecondOfEveryBreak";
constexpr const char* kQuietWhileAsked = "SdlAudioTest.AHoldQuietsSamplesAndTonesAndTheReleaseGoesOnWhereTheyWere";
constexpr const char* kCtrlPauseIsBreak = "SdlInputTest.CtrlPauseIsLatchedUntilTheNextLook";
constexpr const char* kCloseReaches = "SdlInputTest.ClosingTheWindowIsAQuitEventThatEndsABreakableSleep";
constexpr const char* kNeinGoesOn = "MessageBoxTest.BreakKeyAnsweredNoGoesOn";
constexpr const char* kJaErrorBox = "MessageBoxTest.BreakKeyAsksAndYesEndsWithError128";
constexpr const char* kJaNoFarewell = "StopAnsweredJaTest.EndsAfterTheErrorBoxWithStatus128AndNoFarewell";
constexpr const char* kBoxIgnoresWayOut = "WayOutTest.ABoxThatIsOpenIgnoresACloseAndItsOwnBreakKey";
constexpr const char* kRunToTheEnd = "Levels/WholeRunTest.TypicalRun/level1";
constexpr const char* kLastChanceEnd = "MainSequenceTest.LastChanceEndEndsThroughTheFarewell";
constexpr const char* kPictureMissing = "MainSequenceTest.MissingLogoOrTitleEndsTheProgramAfterItsAlert";
// Tied together with the real-window check below it. This one lives in this binary and is looked
// up in every build, so the promise keeps a verified tie even where the xvfb checks are left out.
constexpr const char* kNoDisplay = "Lines/CommandLineStart.EndsAndPrintsAsExpected/no_display";
constexpr const char* kNoDisplayReal = "ctest:xvfb_no_display";
constexpr const char* kWrongOption = "Lines/CommandLineStart.EndsAndPrintsAsExpected/unknown_option";
constexpr const char* kSignals = "SdlSignalTest.AnEndingSignalEndsEveryWaitAtOnceWithItsExitCode";
constexpr const char* kSignalsReal = "ctest:xvfb_signal_exit";
// An exit status keeps eight bits. For error -128 the low byte is 256 - 128 = 128, which is the
// status the documents give for Ja and OK.
constexpr const char* kLowByte = "MessageBoxTest.ErrorBoxThenExitWithTheLowByte";
constexpr const char* kManualError = "ManualViewerTest.ManualWithoutMarkerEndsInTheErrorBox";
constexpr const char* kNoFlashRun = "NoFlashRunTest.StrongLevelShowsNoWhiteScreenAndKeepsItsTiming";
constexpr const char* kGentleRun = "GentleRunTest.SameShowAsWithoutTheFlashWithOnlyTheRingsDimmed";
// Whole runs judged by somnara-photosensitivity against the flash and
// pattern limits, and the menu entry's actions in the installed tree.
constexpr const char* kStrongMeasured = "ctest:photosensitivity_run_stark_640";
constexpr const char* kMenuActions = "ctest:install_package";
// A list rather than a single name because the gentle mode is judged in three separate ctest runs.
// A promise about its limits is tied to all three, so if one of them is no longer registered, each
// of those promises reports it.
const std::vector<const char*> kGentleMeasured = {"ctest:photosensitivity_run_gentle_640",
                                                  "ctest:photosensitivity_run_gentle_512",
                                                  "ctest:photosensitivity_run_gentle_400"};
// The same rings at every level, with or without the flash.
const std::vector<const char*> kStripedTunnel = {"ctest:photosensitivity_run_leicht_640",
                                                 "ctest:photosensitivity_run_mittel_640", kStrongMeasured,
                                                 "ctest:photosensitivity_run_stark_no_flash_640"};

// One test and a group of others.
std::vector<const char*> with(const char* test, std::vector<const char*> group) {
  // The group arrives by value, so this insertion changes a copy and shared lists such as
  // kGentleMeasured stay as they are. with(kGentleRun, kGentleMeasured) gives four names, the
  // gentle run first and the three measured runs after it.
  group.insert(group.begin(), test);
  return group;
}

// Has to stay below the lists it copies from, such as kGentleMeasured and kStripedTunnel: objects
// in one source file are initialised in the order they are defined, and a table placed above them
// would copy vectors that are not built yet. The order of the rows themselves does not matter, as
// each test walks the whole table.
const std::vector<Promise> kPromises = {
    // README
    {Doc::kReadme, "Enter chooses the default button, Tab and Shift+Tab move between buttons", {kBoxKeys}},
    {Doc::kReadme, "Space chooses the focused one, Esc answers the second button", {kBoxKeys}},
    {Doc::kReadme, "Letters choose nothing there", {kBoxKeys, kOwnLabels}},
    {Doc::kReadme,
     "only the \"Stop ?\" box has underlined access letters, J for Ja and N for Nein",
     {kStopLetters, kStopLabels}},
    {Doc::kReadme,
     "On a page that shows <<<  TASTE >>> or <<  Taste  >>: any key goes on",
     {kWelcomeKeys, kManualPages}},
    {Doc::kReadme, "(Shift, Ctrl or Alt alone is no key)", {kNoModifierKey}},
    {Doc::kReadme, "and so do 100 seconds without a key or a mouse movement", {kPageTimeout}},
    {Doc::kReadme, "Esc ends the manual early, and one more key closes it", {kManualEsc}},
    {Doc::kReadme, "During the induction: any key stops it; the waking follows", {kInductionKey, kWakingAfterKey}},
    {Doc::kReadme, "Alt+Enter switches between full screen and a window", {kAltEnter}},
    {Doc::kReadme,
     "Ctrl+Pause (Ctrl+Break) or closing the window (Alt+F4 on most desktops) asks \"Stop ?\"",
     {kBreakAsks, kCloseAsks, kAskedDuringSound, kAskedAnywhere, kCtrlPauseIsBreak, kCloseReaches}},
    {Doc::kReadme, "and the sound pauses while it asks", {kQuietWhileAsked, kAskedDuringSound}},
    {Doc::kReadme, "Nein goes on where it was", {kNeinGoesOn, kBreakAsks}},
    {Doc::kReadme,
     "Ja brings up the box \"Runtime Error -128\"; its OK ends the program with status 128, without the farewell",
     {kJaErrorBox, kJaNoFarewell}},
    {Doc::kReadme, "While a question box is open, Ctrl+Pause and closing the window do nothing", {kBoxIgnoresWayOut}},
    {Doc::kReadme, "The program leaves by itself after the closing pages", {kRunToTheEnd}},
    {Doc::kReadme,
     "\"ABBRUCH\" and then \"ANGST\" in the level choice, or \"ENDE\" at the last question",
     {kOwnLabels, kLastChanceEnd}},
    {Doc::kReadme, "it says so on standard error and ends with status 1", {kNoDisplay, kNoDisplayReal}},
    {Doc::kReadme, "A wrong option is reported on standard error and ends with status 2", {kWrongOption}},
    {Doc::kReadme, "--no-flash keeps the strong level without its full-screen white flash", {kNoFlashRun}},
    {Doc::kReadme, "--gentle is the gentle mode: no flash, and the tunnel's rings drawn in a dim cyan",
     with(kGentleRun, kGentleMeasured)},
    {Doc::kReadme, "so that every screen stays within the limits for flashing light and striped patterns",
     kGentleMeasured},
    {Doc::kReadme, "the sequence, texts, timing, voices and tones stay the same", {kGentleRun}},
    {Doc::kReadme, "The menu entry offers both as actions", {kMenuActions}},
    {Doc::kReadme,
     "The tunnel of thin cyan rings on black is a high-contrast striped pattern beyond BT.1702's limit for "
     "patterns, at every level, with or without --no-flash",
     kStripedTunnel},
    {Doc::kReadme,
     "The strong level's white flash stays within the limit of three flashes a second",
     {kStrongMeasured}},
    {Doc::kReadme, "The gentle mode, somnara --gentle, stays within every limit measured", kGentleMeasured},

    // The English manual page
    {Doc::kManPage, "Enter chooses the default button, Tab and Shift+Tab move between buttons", {kBoxKeys}},
    {Doc::kManPage, "Space chooses the focused one, Esc answers the second button", {kBoxKeys}},
    {Doc::kManPage, "J answers Ja, N answers Nein (the underlined letters)", {kStopLetters, kStopLabels}},
    {Doc::kManPage,
     "The show's own question boxes have no such letters: letters choose nothing there",
     {kBoxKeys, kOwnLabels}},
    {Doc::kManPage, "Turns a page that shows <<<  TASTE >>> or <<  Taste  >>", {kWelcomeKeys, kManualPages}},
    {Doc::kManPage, "and stops the induction (the waking follows)", {kInductionKey, kWakingAfterKey}},
    {Doc::kManPage, "Shift, Ctrl or Alt alone is no key", {kNoModifierKey}},
    {Doc::kManPage, "A page also turns by itself after 100 seconds without a key or a mouse movement", {kPageTimeout}},
    {Doc::kManPage, "Esc ends the manual early; one more key closes it", {kManualEsc}},
    {Doc::kManPage, "Switches between full screen and a window", {kAltEnter}},
    {Doc::kManPage,
     "Ask Stop ? at once",
     {kBreakAsks, kCloseAsks, kAskedDuringSound, kAskedAnywhere, kCtrlPauseIsBreak, kCloseReaches}},
    {Doc::kManPage, "the sound pauses while it asks", {kQuietWhileAsked, kAskedDuringSound}},
    {Doc::kManPage, "Nein goes on where it was", {kNeinGoesOn, kBreakAsks}},
    {Doc::kManPage,
     "Ja brings up the box Runtime Error -128; its OK ends the program with status 128, without the farewell",
     {kJaErrorBox, kJaNoFarewell}},
    {Doc::kManPage, "While a question box is open they do nothing", {kBoxIgnoresWayOut}},
    {Doc::kManPage, "0 The show ended", {kRunToTheEnd}},
    {Doc::kManPage, "the person chose to leave in one of its questions", {kOwnLabels, kLastChanceEnd}},
    {Doc::kManPage, "a picture the program cannot do without was missing", {kPictureMissing}},
    {Doc::kManPage, "1 The program could not start (for example no display)", {kNoDisplay, kNoDisplayReal}},
    {Doc::kManPage, "2 The command line was wrong", {kWrongOption}},
    {Doc::kManPage, "128 The person answered Ja to Stop ? and OK to Runtime Error -128", {kJaErrorBox, kJaNoFarewell}},
    {Doc::kManPage, "Ended by the signal SIGHUP, SIGINT or SIGTERM", {kSignals, kSignalsReal}},
    {Doc::kManPage,
     "the status is the number's low byte (62 for a manual without its closing *** line)",
     {kLowByte, kManualError}},
    {Doc::kManPage, "Never flash the whole screen white at the strong level", {kNoFlashRun}},
    {Doc::kManPage, "The gentle mode: no white flash, and the tunnel's rings drawn in a dim cyan",
     with(kGentleRun, kGentleMeasured)},
    {Doc::kManPage, "every screen stays within the limits for flashing light and striped patterns", kGentleMeasured},
    {Doc::kManPage, "The sequence, texts, timing, voices and tones stay the same", {kGentleRun}},
    {Doc::kManPage,
     "The tunnel of thin cyan rings on black is a high-contrast striped pattern beyond BT.1702's limit for patterns",
     kStripedTunnel},
    {Doc::kManPage,
     "The strong level's white flash comes every 1.5 seconds: within the limit of three flashes a second",
     {kStrongMeasured}},
    {Doc::kManPage, "Stays within every limit measured: no flash", kGentleMeasured},
    {Doc::kManPage, "The desktop menu offers it as an action of Somnara's entry: Gentle mode", {kMenuActions}},

    // The German manual page
    {Doc::kManPageDe, "Eingabe wählt die vorgegebene Schaltfläche, Tab und Umschalt+Tab wechseln", {kBoxKeys}},
    {Doc::kManPageDe, "die Leertaste wählt die markierte, Esc antwortet mit der zweiten", {kBoxKeys}},
    {Doc::kManPageDe, "J antwortet Ja, N antwortet Nein (die unterstrichenen Buchstaben)", {kStopLetters, kStopLabels}},
    {Doc::kManPageDe,
     "Die eigenen Fragen der Vorführung haben keine solchen Buchstaben: Buchstaben wählen dort nichts",
     {kBoxKeys, kOwnLabels}},
    {Doc::kManPageDe, "Blättert eine Seite mit <<<  TASTE >>> oder <<  Taste  >> um", {kWelcomeKeys, kManualPages}},
    {Doc::kManPageDe, "beendet die Einleitung (das Wecken folgt)", {kInductionKey, kWakingAfterKey}},
    {Doc::kManPageDe, "Umschalt, Strg oder Alt allein ist keine Taste", {kNoModifierKey}},
    {Doc::kManPageDe,
     "Nach 100 Sekunden ohne Taste und ohne Mausbewegung blättert eine Seite von selbst um",
     {kPageTimeout}},
    {Doc::kManPageDe, "Esc beendet das Handbuch vorzeitig; eine weitere Taste schließt es", {kManualEsc}},
    {Doc::kManPageDe, "Wechselt zwischen ganzem Bildschirm und Fenster", {kAltEnter}},
    {Doc::kManPageDe,
     "Fragen sofort Stop ?",
     {kBreakAsks, kCloseAsks, kAskedDuringSound, kAskedAnywhere, kCtrlPauseIsBreak, kCloseReaches}},
    {Doc::kManPageDe, "der Ton hält so lange an", {kQuietWhileAsked, kAskedDuringSound}},
    {Doc::kManPageDe, "Nein macht dort weiter, wo es war", {kNeinGoesOn, kBreakAsks}},
    {Doc::kManPageDe,
     "Ja bringt das Fenster Runtime Error -128; dessen OK beendet das Programm mit dem Wert 128, ohne den Abschied",
     {kJaErrorBox, kJaNoFarewell}},
    {Doc::kManPageDe, "Solange eine Frage offen ist, tun sie nichts", {kBoxIgnoresWayOut}},
    {Doc::kManPageDe, "0 Die Vorführung ist zu Ende", {kRunToTheEnd}},
    {Doc::kManPageDe, "die Person hat in einer Frage das Ende gewählt", {kOwnLabels, kLastChanceEnd}},
    {Doc::kManPageDe, "ein Bild, ohne das das Programm nicht auskommt, fehlte", {kPictureMissing}},
    {Doc::kManPageDe,
     "1 Das Programm konnte nicht starten (zum Beispiel ohne Bildschirm)",
     {kNoDisplay, kNoDisplayReal}},
    {Doc::kManPageDe, "2 Die Befehlszeile war falsch", {kWrongOption}},
    {Doc::kManPageDe,
     "128 Die Person hat Ja auf Stop ? und OK auf Runtime Error -128 geantwortet",
     {kJaErrorBox, kJaNoFarewell}},
    {Doc::kManPageDe, "Beendet durch das Signal SIGHUP, SIGINT oder SIGTERM", {kSignals, kSignalsReal}},
    {Doc::kManPageDe, "der Wert ist das untere Byte dieser Nummer (62 für ein Handbuch ohne", {kLowByte, kManualError}},
    {Doc::kManPageDe, "Auf der starken Stufe nie den ganzen Bildschirm weiß aufblitzen lassen", {kNoFlashRun}},
    {Doc::kManPageDe, "Der schonende Modus: kein weißer Blitz, und die Ringe des Tunnels in gedämpftem Türkis",
     with(kGentleRun, kGentleMeasured)},
    {Doc::kManPageDe, "so dass jedes Bild innerhalb der Grenzwerte für Lichtblitze und Streifenmuster bleibt",
     kGentleMeasured},
    {Doc::kManPageDe, "Ablauf, Texte, Zeiten, Stimmen und Töne bleiben gleich", {kGentleRun}},
    {Doc::kManPageDe,
     "Der Tunnel aus dünnen türkisen Ringen auf Schwarz ist ein Streifenmuster mit starkem Kontrast, über dem "
     "Grenzwert von BT.1702 für Muster",
     kStripedTunnel},
    {Doc::kManPageDe,
     "Der weiße Blitz der starken Stufe kommt alle 1,5 Sekunden und bleibt damit unter der Grenze von drei Blitzen",
     {kStrongMeasured}},
    {Doc::kManPageDe, "Bleibt innerhalb aller gemessenen Grenzwerte: kein Blitz", kGentleMeasured},
    {Doc::kManPageDe,
     "Im Menü der Arbeitsfläche steht der Modus als Aktion des Eintrags Somnara: Schonender Modus",
     {kMenuActions}},

    // The program's own manual
    {Doc::kManual, "Eingabe wählt den hervorgehobenen Knopf, Tab springt zum nächsten Knopf", {kBoxKeys}},
    {Doc::kManual, "ESC antwortet mit dem zweiten Knopf (z.B. NEIN, ENDE)", {kBoxKeys}},
    {Doc::kManual, "Auf Seiten mit <<<  TASTE >>> führt jede Taste weiter", {kWelcomeKeys}},
    {Doc::kManual, "Im Handbuch blättert jede Taste um; ESC beendet das Lesen", {kManualPages, kManualEsc}},
    {Doc::kManual,
     "Während der Einleitung bricht jede Taste ab. Das Wecken folgt trotzdem",
     {kInductionKey, kWakingAfterKey}},
    {Doc::kManual, "Alt+Enter schaltet zwischen Vollbild und Fenster um", {kAltEnter}},
    {Doc::kManual,
     "Strg+Pause oder das Schließen des Fensters fragt \"Stop ?\", wo das Programm auch gerade steht",
     {kBreakAsks, kCloseAsks, kAskedDuringSound, kAskedAnywhere, kCtrlPauseIsBreak, kCloseReaches}},
    {Doc::kManual, "Der Ton hält so lange an", {kQuietWhileAsked, kAskedDuringSound}},
    {Doc::kManual, "Mit Nein geht es weiter, wo es war", {kNeinGoesOn, kBreakAsks}},
    {Doc::kManual,
     "Mit Ja erscheint die Meldung \"Runtime Error -128\". Nach einem Druck auf OK endet das Programm, ohne Abschied",
     {kJaErrorBox, kJaNoFarewell}},
    {Doc::kManual,
     "Ist gerade ein Fragefenster offen, bewirken Strg+Pause und das Schließen des Fensters nichts",
     {kBoxIgnoresWayOut}},
    {Doc::kManual, "Nur für den Notfall; stehen Sie danach langsam auf", {kNoBehaviour}},
    {Doc::kManual, "beenden Sie das Programm jetzt: ESC, eine Taste, dann ABBRUCH und ANGST", {kManualEsc, kOwnLabels}},
    {Doc::kManual,
     "dann drücken Sie sofort eine beliebige Taste. Die Einleitung bricht dann ab, und Somnara weckt Sie",
     {kInductionKey, kWakingAfterKey}},
    {Doc::kManual, "Die Ringe des Tunnels sind in jeder Stufe ein Streifenmuster mit starkem Kontrast", kStripedTunnel},
    {Doc::kManual,
     "über dem Grenzwert, den das Fernsehen für Muster einhält (ein Viertel des Bildes). Das gilt auch ohne den Blitz",
     kStripedTunnel},
    {Doc::kManual,
     "Der Blitz der Stufe STARK kommt alle anderthalb Sekunden. Er bleibt unter der Grenze von drei Blitzen",
     {kStrongMeasured}},
    {Doc::kManual, "Der schonende Modus bleibt innerhalb aller Grenzwerte", kGentleMeasured},
    {Doc::kManual, "kein Blitz, und der Tunnel in gedämpftem Türkis; Texte, Töne und Ablauf bleiben gleich",
     with(kGentleRun, kGentleMeasured)},
    {Doc::kManual, "Sie starten ihn mit somnara --gentle oder im Menü", {kMenuActions}},
    {Doc::kManual,
     "Der Tunnel ist in jeder Stufe ein Streifenmuster mit starkem Kontrast, über dem Grenzwert des Fernsehens",
     kStripedTunnel},
};

// The reference points into kDocs, which lives as long as the program, so callers may keep it.
const DocFile& file_of(Doc doc) {
  for (const DocFile& f : kDocs)
    if (f.doc == doc) return f;
  // Reached only when a Doc value has no row in kDocs. The exception fails the test that asked,
  // rather than letting the promise pass unchecked.
  throw std::logic_error("no such document");
}

// Runs of blanks, tabs, line and page breaks become one blank.
std::string collapsed(const std::string& text) {
  // Works byte by byte. The blanks it looks for are all ASCII, and no byte of a multi-byte UTF-8
  // character has such a value, so umlauts come through whole.
  std::string out;
  for (char c : text) {
    // Line and page breaks count as blanks so that a phrase is found wherever the document happens
    // to wrap it.
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    if (!blank) {
      // A blank is added only after a character that is not one, which also drops blanks at the
      // start: " Esc \t ends\n" becomes "Esc ends".
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  // One removal is enough, because the loop above never leaves two blanks in a row.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The search goes on behind the inserted text, so a replacement that contains the searched string
// is not replaced again and the loop ends. The searched string must not be empty, or it would be
// found at every position without end.
void replace_all(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// The text of a roff line: font changes dropped, the escapes the pages use
// turned into their characters.
std::string roff_text(std::string line) {
  // Font changes go first and leave nothing behind, so a phrase that is partly bold on the page
  // matches as plain text: "\fBEsc\fR ends" becomes "Esc ends".
  for (const char* font : {"\\fB", "\\fI", "\\fR", "\\fP"}) replace_all(line, font, "");
  replace_all(line, "\\-", "-");
  replace_all(line, "\\ ", " ");
  replace_all(line, "\\(mu", "\u00D7");
  // This escape has no width in roff and prints nothing. An escape not listed in this function
  // stays in the text as written, so a page that starts to use another one needs it added here
  // before a phrase across it can match.
  replace_all(line, "\\&", "");
  return line;
}

// A macro's arguments, quoted ones kept whole.
std::vector<std::string> macro_arguments(const std::string& rest) {
  // For the rest of a line such as "Stop ?" at once, with the quotes in the page, the result is
  // three arguments: Stop ?, at and once. A pair of quotes with nothing between them gives an
  // empty argument.
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == ' ') {
      ++i;
    } else if (rest[i] == '"') {
      // With no closing quote the argument runs to the end of the line, and the index is set to
      // the end as well so that the loop stops.
      const std::size_t end = rest.find('"', i + 1);
      args.push_back(rest.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? rest.size() : end + 1;
    } else {
      // A search without a hit returns the largest possible value, so the minimum turns it into
      // the end of the line. A quote in the middle of a word has no special meaning and stays part
      // of it.
      const std::size_t end = std::min(rest.find(' ', i), rest.size());
      args.push_back(rest.substr(i, end - i));
      i = end;
    }
  }
  return args;
}

// Entries are what the first two tests work on: a phrase is searched in the text, and the section
// decides whether the entry must be covered.
struct Entry {
  std::string section;
  std::string text;  // collapsed
};

// A document cut into its entries (paragraphs, list items, tagged
// paragraphs), each with the section it stands in.
std::vector<Entry> entries(const DocFile& file) {
  // Read in binary so that the bytes arrive unchanged on every platform; a carriage return at the
  // end of a line is taken off in the loop.
  std::ifstream in(std::filesystem::path(SOMNARA_SOURCE_DIR) / file.path, std::ios::binary);
  // Without this a missing file would look like an empty document, and each of its promises would
  // be reported as reworded.
  if (!in) throw std::runtime_error(std::string("cannot read ") + file.path);
  std::vector<Entry> all;
  // Both carry over from line to line: the text grows until something ends the entry, and the
  // section holds until the next heading.
  std::string section, text;
  // Stores the entry under the section that is current at this moment, so at a heading it has to
  // be called before the section changes; otherwise the last paragraph would land in the next
  // section. Text of nothing but blanks is dropped, so several separators in a row do no harm.
  auto end_entry = [&] {
    if (!collapsed(text).empty()) all.push_back({section, collapsed(text)});
    text.clear();
  };
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    switch (file.markup) {
      case Markup::kMarkdown:
        // Done before the line is examined, so that option names and keys set as code match
        // phrases written without backticks. Other inline marks stay in the text.
        replace_all(line, "`", "");
        // Headings of any depth start a section of their own, so text below a subheading belongs
        // to the subheading and not to the section above it.
        if (line.starts_with("#")) {
          end_entry();
          section = line.substr(line.find_first_not_of('#'));
          section = collapsed(section);
        } else if (collapsed(line).empty() || line.starts_with("- ")) {
          // A blank line and a new list item both end what came before. Only a dash in the first
          // column starts an item; a wrapped or indented line is joined to the entry it follows.
          end_entry();
          text = line.starts_with("- ") ? line.substr(2) : "";
        } else {
          // The blank in front keeps the last word of one line from running into the first word of
          // the next. Any surplus is removed when the entry is stored.
          text.append(" ").append(line);
        }
        break;
      case Markup::kRoff: {
        // Judged on the raw line, before any escape is resolved, because only a dot in the first
        // column makes a macro. A line that puts an escape in front of its dot is therefore text.
        if (!line.starts_with(".")) {
          text.append(" ").append(roff_text(line));
          break;
        }
        // Splits the macro's name from its arguments: ".SH EXIT STATUS" gives "SH" and the rest
        // "EXIT STATUS". A macro that stands alone, such as ".TP", has no blank, and the whole
        // line after the dot is its name.
        const std::size_t space = line.find(' ');
        const std::string macro = line.substr(1, space == std::string::npos ? std::string::npos : space - 1);
        // Escapes are resolved in the arguments too, so a heading written with "\-" yields the
        // plain hyphen that the watched names use.
        const std::vector<std::string> args =
            macro_arguments(space == std::string::npos ? "" : roff_text(line.substr(space + 1)));
        if (macro == "SH") {
          end_entry();
          // The name is put together piece by piece, so the old one must go first. Joined with
          // single blanks, a heading gives the same name whether the page quotes it or not.
          section.clear();
          for (const std::string& a : args) section += (section.empty() ? "" : " ") + a;
        } else if (macro == "TP" || macro == "PP" || macro == "LP" || macro == "P") {
          // Only the next of these macros or a heading ends an entry, so a tag and its description
          // form one. That is why a phrase can hold both, as in "0 The show ended": the status is
          // the tag and the rest the text below it.
          end_entry();
        } else if (macro == "B" || macro == "I") {
          // The arguments of a one-font macro are separate words and get blanks between them.
          text += " ";
          for (const std::string& a : args) text += a + " ";
        } else if (macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos &&
                   std::string("BIR").find(macro[1]) != std::string::npos) {
          text += " ";
          for (const std::string& a : args) text += a;  // alternating fonts, no blanks between
        }
        // A macro not handled above adds no text and ends no entry; the lines around it are read
        // as one.
        break;
      }
      case Markup::kPlain: {
        // A heading starts in the first column with a capital from A to Z and has no small letter
        // from a to z, as "DIE TASTEN" does. Indented lines are always text, whatever their case.
        // Umlauts lie outside both ranges: a line that begins with one is not taken for a heading.
        const bool heading = !line.empty() && line[0] != ' ' && line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == 0 &&
                             line.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
        if (heading) {
          end_entry();
          section = collapsed(line);
        } else if (collapsed(line).empty()) {
          end_entry();
        } else {
          text.append(" ").append(line);
        }
        break;
      }
    }
  }
  // Nothing follows the last entry that could end it, so without this call the end of the document
  // would be lost.
  end_entry();
  return all;
}

// "Suite.Name" of every test this binary holds, filtered out or not.
std::set<std::string> tests_of_this_binary() {
  std::set<std::string> names;
  // Parameterised tests are entered in this list when GoogleTest is initialised, so the function
  // must be called from a running test, as it is below, and not while globals are being set up.
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    // The total counts also include tests excluded by a filter, so running a single test of this
    // file does not make the others look missing.
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j)
      names.insert(std::string(suite.name()) + "." + suite.GetTestInfo(j)->name());
  }
  return names;
}

std::string text_of(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string and no error. real_window_tests_built()
  // relies on this, since the file it asks for need not exist.
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Every test ctest holds in this build folder, from all its CTestTestfile.cmake.
std::string registered_tests() {
  std::string all;
  // The order in which a directory is walked is not specified, but the result is only searched, so
  // it does not matter. The build folder must still be at its compiled-in path when the test runs;
  // the iterator throws if it is not there.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SOMNARA_BINARY_DIR))
    if (entry.path().filename() == "CTestTestfile.cmake") all += text_of(entry.path());
  return all;
}

// The real-window checks (xvfb_*) are left out of a build without the X tools.
bool real_window_tests_built() {
  // A single registered test in that folder counts as built, and from then on each "xvfb_" name in
  // the table has to be registered.
  return text_of(std::filesystem::path(SOMNARA_BINARY_DIR) / "tests" / "xvfb" / "CTestTestfile.cmake")
             .find("add_test(") != std::string::npos;
}

// CMake writes a test's name either bare or in bracket quotes, so both forms are tried. The blank
// or the bracket after the name makes it match as a whole: "photosensitivity_run_stark" would not
// be found through "photosensitivity_run_stark_640".
bool ctest_holds(const std::string& registered, const std::string& name) {
  return registered.find("add_test(" + name + " ") != std::string::npos ||
         registered.find("add_test([=[" + name + "]=]") != std::string::npos;
}

// Searches the whole document, not just the watched sections, because promises about flashing
// light stand elsewhere too. The expectation does not stop the loop, so one run lists all the
// phrases that have gone.
TEST(DocumentPromisesTest, EachPhraseStandsInItsDocument) {
  for (const Promise& p : kPromises) {
    const DocFile& file = file_of(p.doc);
    const std::string phrase = collapsed(p.phrase);
    bool found = false;
    for (const Entry& e : entries(file)) found = found || e.text.find(phrase) != std::string::npos;
    EXPECT_TRUE(found) << file.path << " no longer says: " << phrase;
  }
}

// The opposite direction of the test above: it starts from the documents and finds entries that
// nobody has tied. One matching phrase covers an entry, so a new sentence added to a covered entry
// is not reported and needs its own row by hand.
TEST(DocumentPromisesTest, EveryEntryAboutKeysAndTheWayOutHasATiedPhrase) {
  for (const DocFile& file : kDocs) {
    // Remembers which watched sections were met. Without it a renamed heading would leave nothing
    // to check and the test would pass in silence.
    std::set<std::string> seen;
    for (const Entry& e : entries(file)) {
      if (std::find(file.watched.begin(), file.watched.end(), e.section) == file.watched.end()) continue;
      seen.insert(e.section);
      bool tied = false;
      for (const Promise& p : kPromises)
        tied = tied || (p.doc == file.doc && e.text.find(collapsed(p.phrase)) != std::string::npos);
      EXPECT_TRUE(tied) << file.path << ", " << e.section << ": no promise tied to: " << e.text;
    }
    // A section also counts as missing when its heading stands there with no text beneath it,
    // since only stored entries are remembered.
    for (const std::string& section : file.watched)
      EXPECT_TRUE(seen.contains(section)) << file.path << " has no section " << section << " any more";
  }
}

// Checks that the names exist, not that those tests pass; their own results show that.
TEST(DocumentPromisesTest, EachPromiseNamesABehaviourTestOfThisBinary) {
  // Collected once, as the list does not change while the tests run.
  const std::set<std::string> here = tests_of_this_binary();
  for (const Promise& p : kPromises) {
    // An empty list would pass the loop below unnoticed, so a phrase without a test has to say so
    // with kNoBehaviour.
    EXPECT_FALSE(p.tests.empty()) << p.phrase;
    // Each name becomes a std::string here, so the comparison with the marker looks at the
    // characters and not at the pointers.
    for (const std::string test : p.tests) {
      if (test == kNoBehaviour || test.starts_with("ctest:")) continue;
      EXPECT_TRUE(here.contains(test)) << "\"" << p.phrase << "\" is tied to " << test << ", which does not exist";
    }
  }
}

// Takes up the names that the third test skips, so that between them both kinds of tie are looked
// up. Again only registration is checked; ctest itself runs those checks.
TEST(DocumentPromisesTest, PromisesShownByOtherChecksNameRegisteredOnes) {
  const std::string registered = registered_tests();
  const bool real_window = real_window_tests_built();
  for (const Promise& p : kPromises) {
    for (const std::string test : p.tests) {
      if (!test.starts_with("ctest:")) continue;
      // Six is the length of "ctest:", so "ctest:xvfb_whole_run" is looked up as "xvfb_whole_run".
      const std::string name = test.substr(6);
      // Only the real-window checks may be absent. The other names, such as the photosensitivity
      // runs and install_package, must be registered in any build that runs this test.
      if (name.starts_with("xvfb_") && !real_window) continue;
      EXPECT_TRUE(ctest_holds(registered, name))
          << "\"" << p.phrase << "\" is tied to " << test << ", which ctest does not know";
    }
  }
}

}  // namespace
}  // namespace somnara
