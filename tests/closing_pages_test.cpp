// The closing pages: eleven pages that each wait for a key, their typed
// headings, the tune and the television page's cases; and the invented
// texts keep the lengths and places the layout was made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "closing/closing_pages.h"
#include "closing/closing_texts.h"
#include "main/globals.h"
#include "services/screen/palette.h"
#include "services/somnara_services.h"
#include "services/text/glyph_font.h"
#include "support/colour_numbers.h"
#include "support/headless_fixture.h"
#include "support/phase_fixture.h"
#include "support/screen_text.h"

namespace somnara {
namespace {

namespace texts = closing_texts;
using testing::PhaseSetup;
using testing::PhaseTest;

constexpr int kPages = 11;
const Pixel kBodyGrey = kStandardColours[8];
// The headings of the last two pages.
const std::string kOrderHeading = " Bestellungen der Cassetten und Kontaktadresse:";
const std::string kAdvertHeading = "Computerwerbung........ ";

class ClosingPagesTest : public PhaseTest {
 protected:
  // Turns every page with a key and keeps a copy of the screen and the
  // page window's client area at each page's key wait.
  void run(const PhaseSetup& setup) {
    start(setup);
    for (int i = 0; i < kPages; ++i) platform.answer(ReadPoint::KeyGet, {testing::keys::kSpace});
    platform.set_on_read([this](ReadPoint p, int) {
      if (p != ReadPoint::KeyGet) return;
      page_screens.push_back(screen());
      page_times.push_back(platform.now());
      client = services().windows.find(2)->client;
    });
    P_SCHLUSS();
  }

  // Whether row r of the page shows body text (dark grey) right of column 3.
  bool row_has_body_text(std::size_t page, int row) {
    const Framebuffer& fb = page_screens[page];
    const GlyphFont& f = services().font;
    const int y0 = client.y0 + row * f.line_skip();
    for (int y = y0; y < y0 + f.height(); ++y)
      for (int x = client.x0 + 3 * f.average_width(); x < client.x0 + 480; ++x)
        if (fb.at(x, y) == kBodyGrey) return true;
    return false;
  }

  // Clicks of the typed headings on each page (2000 Hz tones before its key wait).
  std::vector<int> clicks_per_page() {
    std::vector<int> clicks;
    Micros from = 0;
    for (Micros to : page_times) {
      clicks.push_back(
          static_cast<int>(std::count_if(platform.tones().begin(), platform.tones().end(), [&](const auto& t) {
            return t.frequency == 2000 && t.start >= from && t.start < to;
          })));
      from = to;
    }
    return clicks;
  }

  std::vector<Framebuffer> page_screens;
  std::vector<Micros> page_times;
  Rect client;
};

int length(std::string_view s) { return static_cast<int>(s.size()); }

TEST_F(ClosingPagesTest, ElevenPagesWithTheirHeadingsInOrder) {
  run({.voice = 1, .portrait = true});
  ASSERT_EQ(platform.read_count(ReadPoint::KeyGet), kPages);
  const int title = length(texts::kSeriesTitle);
  const std::vector<int> expected = {0,
                                     title,
                                     title + 2,
                                     title + 2,
                                     title + 2,
                                     title + 2,
                                     35 + 55,
                                     title + 2,
                                     title + 2,
                                     length(kOrderHeading),
                                     length(kAdvertHeading)};
  EXPECT_EQ(clicks_per_page(), expected);
  // The page window is gone and the main window is current again.
  EXPECT_EQ(services().windows.find(2), nullptr);
  ASSERT_NE(services().windows.current(), nullptr);
  EXPECT_EQ(services().windows.current()->number, 1);
  // The tune started on the first page, in a loop, and still plays.
  ASSERT_FALSE(platform.samples().empty());
  EXPECT_EQ(testing::dos_name(platform.samples()[0]), "SAM\\SOUND5.WAV");
  EXPECT_TRUE(platform.samples()[0].loop);
  EXPECT_LE(platform.samples()[0].start, page_times[0]);
  EXPECT_TRUE(platform.samples().back().loop);
  EXPECT_LT(platform.samples().back().stopped, 0);
}

struct TelevisionCase {
  const char* name;
  double voice;
  bool portrait;
  std::vector<std::string> samples;
  bool notice;      // rows 7 and 8
  bool third_line;  // row 10
};
void PrintTo(const TelevisionCase& c, std::ostream* os) { *os << c.name; }

class TelevisionPageTest : public ClosingPagesTest, public ::testing::WithParamInterface<TelevisionCase> {};

TEST_P(TelevisionPageTest, PortraitOrNotice) {
  const TelevisionCase& c = GetParam();
  run({.voice = c.voice, .portrait = c.portrait});
  ASSERT_EQ(page_screens.size(), 11u);
  EXPECT_EQ(sample_names(), c.samples);
  const std::size_t tv = 6;
  const Framebuffer& fb = page_screens[tv];
  const Pixel face = testing::portrait_colour(75, 100);
  EXPECT_EQ(fb.at(client.x0 + 85 + 75, client.y0 + 65 + 100) == face, c.portrait);
  EXPECT_EQ(clicks_per_page()[tv], c.portrait ? 35 + 55 : 35);
  EXPECT_EQ(row_has_body_text(tv, 7), c.notice);
  EXPECT_EQ(row_has_body_text(tv, 8), c.notice);
  EXPECT_EQ(row_has_body_text(tv, 10), c.third_line);
  if (c.samples.size() == 3) {
    // The show cuts the tune; the tune starts again from its beginning
    // when the show has ended, and the page waits for that.
    const auto& s = platform.samples();
    EXPECT_EQ(s[0].stopped, s[1].start);
    EXPECT_EQ(s[2].start, s[1].end);
    EXPECT_TRUE(s[2].loop);
    EXPECT_GE(page_times[tv], s[1].end);
  }
}

const std::vector<std::string> kTune = {"SAM\\SOUND5.WAV"};
const std::vector<std::string> kTuneShowTune = {"SAM\\SOUND5.WAV", "SAM\\SHOW.WAV", "SAM\\SOUND5.WAV"};

INSTANTIATE_TEST_SUITE_P(VoiceAndPortrait, TelevisionPageTest,
                         ::testing::Values(TelevisionCase{"voice_portrait", 1, true, kTuneShowTune, false, false},
                                           TelevisionCase{"voice_no_portrait", 1, false, kTune, true, false},
                                           TelevisionCase{"no_sample_directory_no_portrait", 0, false, {}, true, true},
                                           TelevisionCase{"voice_declined_no_portrait", 2, false, {}, true, false},
                                           TelevisionCase{"voice_declined_portrait", 2, true, {}, false, false}),
                         [](const ::testing::TestParamInfo<TelevisionCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST_F(ClosingPagesTest, GoldenPages) {
  run({.voice = 1, .portrait = true});
  EXPECT_TRUE(testing::matches_golden(page_screens[2], "closing_series_prices"));
  EXPECT_TRUE(testing::matches_golden(page_screens[6], "closing_television_portrait"));
  EXPECT_TRUE(testing::matches_golden(page_screens[10], "closing_advertisement"));
}

TEST_F(ClosingPagesTest, GoldenTelevisionPageWithoutPortrait) {
  run({.voice = 0, .portrait = false, .samples = false});
  EXPECT_TRUE(testing::matches_golden(page_screens[6], "closing_television_no_portrait"));
}

// ---- What the pages show --------------------------------------------------

using testing::colour_number;
using testing::TextPiece;

// A row of a page as it is printed from column 3: its pieces, each in its
// colour number, on the light grey page.
struct PageRow {
  std::size_t page;  // from 0
  int row;
  std::vector<std::pair<int, std::string>> pieces;
};

class ClosingPageRowsTest : public ClosingPagesTest {
 protected:
  void expect_rows(const std::vector<PageRow>& rows) {
    const GlyphFont& f = services().font;
    // From column 3 up to the sunken panel's frame line at x 483.
    const int x = client.x0 + 3 * f.average_width();
    const int width = client.x0 + 483 - x;
    for (const PageRow& r : rows) {
      std::vector<TextPiece> pieces;
      for (const auto& [colour, text] : r.pieces) pieces.push_back({text, colour_number(colour)});
      EXPECT_TRUE(testing::shows_line(page_screens.at(r.page), x, client.y0 + r.row * f.line_skip(), pieces,
                                      colour_number(7), width))
          << "page " << r.page + 1 << ", row " << r.row;
    }
  }
};

TEST_F(ClosingPageRowsTest, FixedTextsInTheirRowsAndColours) {
  run({.voice = 0, .portrait = false, .samples = false});
  ASSERT_EQ(page_screens.size(), 11u);
  expect_rows({
      {0, 3, {{8, " So, das w\xE4re \374berstanden. Sollten Sie immer noch in"}}},
      {0, 4, {{8, " tiefer Somnara sein, dann \374bersenden Sie mir umgehend"}}},
      {0, 5, {{8, " Ihr ganzes Verm\xF6gen. Ich werde Sie dann pers\xF6nlich"}}},
      {0, 6, {{8, " wecken."}}},
      {0, 8, {{8, " Dieses Programm ist in keiner Weise ernst zu nehmen."}}},
      {0, 9, {{8, " Das soll aber nicht bedeuten, da\xDF es nicht m\xF6glich ist,"}}},
      {0, 10, {{8, " in tiefe Somnarazust\xE4nde zu sinken."}}},
      {0, 12, {{8, " \334brigens kann man Somnara erlernen.  Viele wichtige"}}},
      {0, 13, {{8, " Informationen folgen nun."}}},
      {6, 7, {{8, " Leider fehlt  KALMERDIN.BMP  und das Foto von 1984 kann"}}},
      {6, 8, {{8, " nicht angezeigt werden."}}},
      {9, 3, {{9, kOrderHeading}}},
      {9, 10, {{8, " Pers\xF6nliche Termine f\xFCr R\374ckf\xFChrungen u.s.w. erfragen Sie ebenso"}}},
      {9, 11, {{8, " unter der angegebenen Adresse."}}},
      {9,
       13,
       {{8, " Ich w\xFCnsche Ihnen viel Spa\xDF mit"},
        {11, " SOMNARA"},
        {8, " und"},
        {12, std::string(texts::kGreetingSeries)}}},
      {10, 3, {{9, kAdvertHeading}}},
      {10, 5, {{8, "Somnara ist gleichzeitig Demo f\xFCr Multimedia - Werbung. Nutzen Sie"}}},
      {10, 6, {{8, "die M\xF6glichkeiten dieses neuen Mediums. Wenn Sie Fragen haben,"}}},
      {10, 7, {{8, "dann rufen Sie uns an."}}},
      {10,
       9,
       {{8, "Wir schreiben nach Ihren W\xFCnschen "},
        {1, "I"},
        {2, "H"},
        {3, "R "},
        {4, "W"},
        {5, "E"},
        {6, "R"},
        {9, "B"},
        {10, "E"},
        {11, "P"},
        {12, "R"},
        {13, "O"},
        {14, "G"},
        {1, "R"},
        {2, "A"},
        {3, "M"},
        {4, "M"}}},
  });
}

// The series, the contact and the partners are this program's own texts;
// their rows and colours are fixed.
TEST_F(ClosingPageRowsTest, SeriesContactAndPartnerLinesInTheirColours) {
  run({.voice = 0, .portrait = false, .samples = false});
  ASSERT_EQ(page_screens.size(), 11u);
  std::vector<PageRow> rows;
  auto add = [&](std::size_t page, std::span<const texts::Line> lines, int colour) {
    for (const texts::Line& l : lines) rows.push_back({page, l.row, {{colour, std::string(l.text)}}});
  };
  const std::size_t series_page[] = {1, 2, 3, 4, 5, 7, 8};
  for (std::size_t i = 0; i < texts::kSeriesPages.size(); ++i) {
    const texts::SeriesPage& p = texts::kSeriesPages[i];
    rows.push_back({series_page[i], 3, {{9, texts::series_heading(p.part)}}});
    add(series_page[i], p.body, 8);
    add(series_page[i], p.prices, 13);
    add(series_page[i], p.after_prices, 8);
  }
  rows.push_back({6, 3, {{9, std::string(texts::kShowHeading)}}});
  rows.push_back({6, texts::kNoShowSampleNotice.row, {{8, std::string(texts::kNoShowSampleNotice.text)}}});
  add(9, texts::kContactLines, 14);
  add(10, texts::kPartnerLines, 11);
  expect_rows(rows);
}

// ---- The texts -----------------------------------------------------------

struct SeriesLayout {
  std::vector<int> body, prices, after;
};

TEST(ClosingTextsTest, SeriesPagesKeepTheirRowsAndLineForm) {
  // Rows of the introduction and the six parts.
  const SeriesLayout layout[] = {
      {{5, 6, 7, 8, 10, 11, 13, 14, 15}, {}, {}},  {{5, 6, 7, 8, 9, 10}, {12, 13}, {15, 16}},
      {{5, 6, 7, 8, 10, 11, 12, 13}, {15}, {}},    {{5, 6, 7, 8, 9, 10, 12, 13}, {15}, {}},
      {{5, 6, 7, 8, 9, 10, 12, 13, 14}, {15}, {}}, {{5, 6, 8, 9, 11, 12, 13}, {15}, {}},
      {{5, 6, 7, 8, 10, 11, 12, 13}, {15}, {}},
  };
  auto rows = [](std::span<const texts::Line> lines) {
    std::vector<int> r;
    for (const auto& l : lines) r.push_back(l.row);
    return r;
  };
  for (std::size_t i = 0; i < texts::kSeriesPages.size(); ++i) {
    const texts::SeriesPage& page = texts::kSeriesPages[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(page.part, static_cast<int>(i));
    EXPECT_EQ(rows(page.body), layout[i].body);
    EXPECT_EQ(rows(page.prices), layout[i].prices);
    EXPECT_EQ(rows(page.after_prices), layout[i].after);
    for (auto part : {page.body, page.prices, page.after_prices}) {
      for (const texts::Line& line : part) {
        SCOPED_TRACE(std::string(line.text));
        EXPECT_LE(line.text.size(), 71u);
        ASSERT_GE(line.text.size(), 2u);
        EXPECT_EQ(line.text[0], ' ');
        EXPECT_NE(line.text[1], ' ');
      }
    }
    // Prices in DM; the years in parentheses on cassettes 1 and 2 only.
    for (const texts::Line& price : page.prices) {
      EXPECT_NE(price.text.find(" DM "), std::string_view::npos);
      const bool year =
          price.text.size() > 7 && price.text.substr(price.text.size() - 7, 3) == " (1" && price.text.back() == ')';
      EXPECT_EQ(year, page.part == 1 || page.part == 2) << price.text;
    }
  }
  EXPECT_EQ(texts::series_heading(0), texts::kSeriesTitle);
  EXPECT_EQ(texts::series_heading(4), std::string(texts::kSeriesTitle) + " 4");
}

// All price lines start in the same column, so their amounts line up when
// the text up to each amount's last digit is equally wide in the program's
// proportional font: the dot leaders have to make up for the labels.
TEST(ClosingTextsTest, PriceAmountsEndAtOneEdgeOnEveryPage) {
  const GlyphFont& font = GlyphFont::system();
  std::set<int> right_edges;
  for (const texts::SeriesPage& page : texts::kSeriesPages) {
    for (const texts::Line& price : page.prices) {
      const std::size_t dm = price.text.find(" DM ");
      ASSERT_NE(dm, std::string_view::npos) << price.text;
      const std::size_t amount_end = price.text.find_first_not_of("0123456789,", dm + 4);
      right_edges.insert(font.text_width(price.text.substr(0, amount_end)));
    }
  }
  EXPECT_EQ(right_edges.size(), 1u) << "amounts end at " << ::testing::PrintToString(right_edges);
}

TEST(ClosingTextsTest, FixedLengthsAndIndents) {
  EXPECT_EQ(texts::kShowHeading.size(), 35u);
  // 9 blanks, the presenter, 12 dots, 13 blanks.
  const std::string_view presenter = texts::kPresenterHeading;
  ASSERT_EQ(presenter.size(), 55u);
  EXPECT_EQ(presenter.substr(0, 9), std::string(9, ' '));
  EXPECT_NE(presenter[9], ' ');
  EXPECT_EQ(presenter.substr(55 - 13), std::string(13, ' '));
  EXPECT_EQ(presenter.substr(55 - 25, 12), std::string(12, '.'));
  EXPECT_NE(presenter[55 - 26], '.');

  for (const texts::Line& line : texts::kContactLines) {
    EXPECT_EQ(line.text.substr(0, 37), std::string(37, ' '));
    EXPECT_NE(line.text[37], ' ');
  }
  const std::string_view legal = texts::kPartnerLines[1].text;
  EXPECT_EQ(legal.substr(0, 35), std::string(35, ' '));
  EXPECT_NE(legal[35], ' ');
  // The greeting ends with a blank and the last word of the series' title.
  const std::string_view title = texts::kSeriesTitle;
  EXPECT_EQ(texts::kGreetingSeries, std::string(" ") + std::string(title.substr(title.rfind(' ') + 1)));

  std::string word;
  std::set<int> colours;
  for (const auto& piece : texts::kAdvertPieces) {
    word += piece.text;
    colours.insert(piece.colour);
  }
  EXPECT_EQ(word, "IHR WERBEPROGRAMM");
  EXPECT_FALSE(colours.contains(7));
  EXPECT_FALSE(colours.contains(8));
}

// Every line printed from column 3 ends a few pixels left of the sunken
// panel's frame line (x 483 in the page window), which a longer line would
// cross.
TEST_F(ClosingPagesTest, EveryLineFitsInsideThePageFrame) {
  start({.voice = 2});
  const int frame_line = 488 - 2 - 3;
  const int margin = 4;
  const GlyphFont& f = services().font;
  std::vector<std::string> lines;
  auto add = [&](std::span<const texts::Line> ls) {
    for (const auto& l : ls) lines.emplace_back(l.text);
  };
  add(texts::kClosingNote);
  for (const auto& p : texts::kSeriesPages) {
    add(p.body);
    add(p.prices);
    add(p.after_prices);
    lines.push_back(texts::series_heading(p.part));
  }
  add(texts::kNoPortraitNotice);
  lines.emplace_back(texts::kNoShowSampleNotice.text);
  lines.emplace_back(texts::kShowHeading);
  lines.emplace_back(texts::kPresenterHeading);
  add(texts::kContactLines);
  add(texts::kAppointments);
  lines.push_back(std::string(texts::kGreeting) + std::string(texts::kGreetingName) + std::string(texts::kGreetingAnd) +
                  std::string(texts::kGreetingSeries));
  std::string advert_row(texts::kAdvertLines.back().text);
  for (const auto& piece : texts::kAdvertPieces) advert_row += piece.text;
  add(texts::kAdvertLines);
  lines.push_back(advert_row);
  add(texts::kPartnerLines);
  for (const std::string& line : lines)
    EXPECT_LT(3 * f.average_width() + f.text_width(line), frame_line - margin) << line;
}

}  // namespace
}  // namespace somnara
