// The text view: layout and scrolling in a real window with fixed font metrics, and
// painting with match highlighting through the recording device context.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DC.h"
#include "platform/FrameWindow.h"
#include "platform/testing/Driver.h"
#include "search/SearchState.h"
#include "settings/Settings.h"
#include "util/TextHelpers.h"
#include "view/TTamrinWindow.h"

using platform::TColor;
using platform::TDrawCall;
namespace TScrollCode = platform::TScrollCode;

namespace {

// With these metrics, the paint tests can place every piece exactly: x is 25 plus 8 times the
// piece's byte offset in its row, and y is 16 times the row.
constexpr platform::TFixedMetrics Metrics{8, 16, 0};  // every byte 8 pixels wide, rows 16 high

// SearchPhrase and IgnoreCase are globals that the view reads when it paints. CopyText is bounded
// by the size of SearchPhrase.
void SetPhrase(std::string_view phrase, int ignoreCase) {
  CopyText(SearchPhrase, sizeof SearchPhrase, phrase);
  IgnoreCase = ignoreCase;
}

void RestoreSearchState() {
  std::string start(17, '\xA3');
  SetPhrase(start, 0);
  TargetLine = 0;
}

// ---------------------------------------------------------------------------------
// Layout and scrolling, in a real window whose client area holds 30 rows.

class ViewLayoutTest : public ::testing::Test {
protected:
  // The recording scope is installed before the window is created, so the window is built and laid
  // out with the fixed metrics. It is reset last, in TearDown.
  void SetUp() override {
    Recording = std::make_unique<platform::testing::TRecordingScope>(Log, Metrics);
    View = new TTamrinWindow(nullptr);
    Frame = std::make_unique<platform::TFrameWindow>(nullptr, "view test", View);
    ASSERT_TRUE(Frame->Create());
    // The start-up timer would try to load a book.
    View->KillTimer(1);
    Frame->Show(platform::TShowCommand::ShowNormal);
    // LineSpace is a global setting; it is cleared before the resize so the first layout uses the
    // bare 16-pixel font height. A 480-pixel client then gives 480 / 16 = 30 rows.
    LineSpace = 0;
    platform::testing::ResizeClient(*View, 600, 480);
  }
  void TearDown() override {
    // The frame and its view are destroyed before the recording scope they were created under.
    Frame.reset();
    Recording.reset();
    RestoreSearchState();
  }

  // Replaces every line, puts the view at the top and recomputes the row height and rows per page
  // from the current client size.
  void Load(int lines) {
    View->TextLines.Flush();
    for (int i = 0; i < lines; ++i) View->TextLines.Add("line " + std::to_string(i));
    View->LineCount = lines;
    View->TopLine = 0;
    View->UpdateLayout();
  }

  platform::TDrawLog Log;
  std::unique_ptr<platform::testing::TRecordingScope> Recording;
  TTamrinWindow* View = nullptr;
  std::unique_ptr<platform::TFrameWindow> Frame;
};

// With 1000 lines and 30 rows, the last top line is 1000 - 30 = 970. A page moves by 29 lines: 0
// goes to 29, and 30 goes to 1. A move past either end is clamped, so 28 goes to 0 and a thumb at
// 971 gives 970. The bar's Max stays the line count and its Page the row count after every code.
TEST_F(ViewLayoutTest, ScrollCodesMoveTheTopLineAsTheTableSays) {
  Load(1000);
  ASSERT_EQ(View->LineHeight, 16);
  ASSERT_EQ(View->LinesPerPage, 30);
  struct Row {
    const char* Name;
    int From;
    unsigned Code;
    unsigned Thumb;
    int To;
  };
  const Row rows[] = {
      {"bottom", 0, TScrollCode::Bottom, 0, 970},
      {"line down at the bottom stays", 970, TScrollCode::LineDown, 0, 970},
      {"line down", 100, TScrollCode::LineDown, 0, 101},
      {"page down to the bottom", 960, TScrollCode::PageDown, 0, 970},
      {"page down from the top", 0, TScrollCode::PageDown, 0, 29},
      {"page up from 30", 30, TScrollCode::PageUp, 0, 1},
      {"page up from 28", 28, TScrollCode::PageUp, 0, 0},
      {"line up at the top stays", 0, TScrollCode::LineUp, 0, 0},
      {"line up", 5, TScrollCode::LineUp, 0, 4},
      {"thumb dragged past the last page", 0, TScrollCode::ThumbTrack, 971, 970},
      {"thumb released", 0, TScrollCode::ThumbPosition, 500, 500},
      {"top", 600, TScrollCode::Top, 0, 0},
      {"end of scroll changes nothing", 321, TScrollCode::EndScroll, 0, 321},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    View->TopLine = row.From;
    View->EvVScroll(row.Code, row.Thumb, nullptr);
    EXPECT_EQ(View->TopLine, row.To);
    const platform::TScrollInfo bar = View->GetScrollInfo();
    EXPECT_EQ(bar.Max, 1000);
    EXPECT_EQ(bar.Page, 30u);
    EXPECT_EQ(bar.Pos, row.To);
  }
}

// When every line fits on the page, no code from 0 to 8 moves the top line, and the thumb value 5
// is ignored.
TEST_F(ViewLayoutTest, FewerLinesThanRowsNeverScroll) {
  for (const int lines : {10, 30}) {
    SCOPED_TRACE(lines);
    Load(lines);
    for (unsigned code = 0; code <= 8; ++code) {
      View->EvVScroll(code, 5, nullptr);
      EXPECT_EQ(View->TopLine, 0) << "code " << code;
    }
  }
}

// The row height is 16 plus the spacing, at least 1, and the rows are 480 divided by that height.
// For example, -3 gives 13, and 480 / 13 gives 36 rows. At the top of the range the sum stops at
// INT32_MAX instead of wrapping: INT32_MAX - 17 gives INT32_MAX - 1.
TEST_F(ViewLayoutTest, TheRowHeightIsTheFontsHeightPlusLineSpace) {
  Load(1000);
  struct Row {
    int Space;
    int Height;
    int Rows;
  };
  // A spacing that cancels the font's height still leaves rows one pixel apart.
  // A spacing from a settings file may be any 32-bit value: at the top of the range a
  // row is taller than any window, and the page has no rows.
  const Row rows[] = {{-3, 13, 36},        {0, 16, 30},
                      {10, 26, 18},        {-16, 1, 480},
                      {-40, 1, 480},       {INT32_MIN, 1, 480},
                      {INT32_MAX - 17, INT32_MAX - 1, 0}, {INT32_MAX - 16, INT32_MAX, 0},
                      {INT32_MAX, INT32_MAX, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Space);
    LineSpace = row.Space;
    View->UpdateLayout();
    EXPECT_EQ(View->LineHeight, row.Height);
    EXPECT_EQ(View->LinesPerPage, row.Rows);
  }
}

// With zero rows per page, every scroll code keeps the top line within 0 to 1000, and painting
// draws no text at all.
TEST_F(ViewLayoutTest, TheLargestSpacingScrollsAndPaintsAnEmptyPage) {
  Load(1000);
  LineSpace = INT32_MAX;
  View->UpdateLayout();
  for (const unsigned code : {TScrollCode::PageDown, TScrollCode::LineDown, TScrollCode::Bottom,
                              TScrollCode::PageUp, TScrollCode::Top}) {
    View->EvVScroll(code, 0, nullptr);
    EXPECT_GE(View->TopLine, 0);
    EXPECT_LE(View->TopLine, 1000);
  }
  platform::TDrawLog log;
  platform::TRecordingDC dc(log, Metrics);
  View->Paint(dc, true, View->GetClientRect());
  EXPECT_TRUE(log.TextOuts().empty());
}

// A 640-pixel client holds 640 / 16 = 40 rows, so the top line is pulled back from 970 to 1000 -
// 40 = 960.
TEST_F(ViewLayoutTest, ATallerWindowAtTheEndKeepsTheLastPageFull) {
  Load(1000);
  View->EvVScroll(TScrollCode::Bottom, 0, nullptr);
  ASSERT_EQ(View->TopLine, 970);
  platform::testing::ResizeClient(*View, 600, 640);
  EXPECT_EQ(View->LinesPerPage, 40);
  EXPECT_EQ(View->TopLine, 960);
}

// A 10-pixel client is shorter than one 16-pixel row, so the page has zero rows.
TEST_F(ViewLayoutTest, AClientLessThanOneRowHighShowsNoLines) {
  Load(1000);
  platform::testing::ResizeClient(*View, 600, 10);
  EXPECT_EQ(View->LinesPerPage, 0);
  for (const unsigned code : {TScrollCode::PageDown, TScrollCode::PageUp, TScrollCode::LineDown}) {
    View->EvVScroll(code, 0, nullptr);
    EXPECT_GE(View->TopLine, 0);
  }
  platform::TDrawLog log;
  platform::TRecordingDC dc(log, Metrics);
  View->Paint(dc, true, View->GetClientRect());
  EXPECT_TRUE(log.TextOuts().empty());
}

TEST_F(ViewLayoutTest, GoToTargetLineBringsItToTheTop) {
  Load(1000);
  struct Row {
    int Target;
    int From;
    int To;
  };
  // A target of 0 or less leaves the top line where it was. Targets are clamped to the last full
  // page, so 990 gives 970. TargetLine itself is never cleared.
  const Row rows[] = {{0, 123, 123}, {-3, 123, 123}, {500, 0, 500}, {990, 0, 970}, {1, 40, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Target);
    TargetLine = row.Target;
    View->TopLine = row.From;
    View->GoToTargetLine();
    EXPECT_EQ(View->TopLine, row.To);
    EXPECT_EQ(TargetLine, row.Target);
  }
}

// This drives the platform's real scroll bar. With no lines the bar is hidden. With 1000 lines it
// reaches position 971, which is 1000 - (30 - 1), one past the view's last top line.
TEST_F(ViewLayoutTest, TheRealScrollBarDeliversItsActions) {
  Load(0);
  EXPECT_FALSE(platform::testing::ScrollBarVisible(*View));

  Load(1000);
  ASSERT_TRUE(platform::testing::ScrollBarVisible(*View));
  // Positions 0 to nMax - (nPage - 1).
  EXPECT_EQ(platform::testing::ScrollBarMaximumPosition(*View), 971);
  EXPECT_EQ(View->LinesPerPage, 30);

  platform::testing::TriggerScroll(*View, platform::testing::TScrollAction::PageDown);
  EXPECT_EQ(View->TopLine, 29);
  EXPECT_EQ(platform::testing::ScrollBarPosition(*View), 29);
  platform::testing::TriggerScroll(*View, platform::testing::TScrollAction::LineDown);
  EXPECT_EQ(View->TopLine, 30);
  platform::testing::TriggerScroll(*View, platform::testing::TScrollAction::PageUp);
  EXPECT_EQ(View->TopLine, 1);
  // Dragging to 971 is clamped like ThumbTrack to 970, and the view writes the clamped value back
  // to the bar.
  platform::testing::DragThumb(*View, 971);
  EXPECT_EQ(View->TopLine, 970);
  // The thumb goes back to where the view put it.
  EXPECT_EQ(platform::testing::ScrollBarPosition(*View), 970);
  platform::testing::TriggerScroll(*View, platform::testing::TScrollAction::ToTop);
  EXPECT_EQ(View->TopLine, 0);
}

TEST_F(ViewLayoutTest, ThePositionSetFromOutsideTheViewScrollsItAsTheThumbWould) {
  Load(1000);
  // "Scroll here" halfway down the bar's own menu: the view follows the thumb.
  platform::testing::ScrollHere(*View, View->GetClientRect().Bottom / 2);
  EXPECT_GT(View->TopLine, 400);
  EXPECT_LT(View->TopLine, 570);
  EXPECT_EQ(platform::testing::ScrollBarPosition(*View), View->TopLine);
  platform::testing::TriggerScroll(*View, platform::testing::TScrollAction::LineDown);
  const std::int32_t afterLine = View->TopLine;
  EXPECT_GT(afterLine, 400);
  // A value set from outside (assistive technology) is a thumb position, with its clamp:
  // the thumb's last place, one past the last full page, comes back to it.
  struct Row {
    int Value;
    std::int32_t TopLine;
  };
  // Values set from outside go through the same clamp as the thumb, so 971 gives 970. The bar then
  // shows the view's top line.
  for (const Row row : {Row{250, 250}, Row{971, 970}, Row{0, 0}}) {
    SCOPED_TRACE(row.Value);
    platform::testing::SetScrollBarValue(*View, row.Value);
    EXPECT_EQ(View->TopLine, row.TopLine);
    EXPECT_EQ(platform::testing::ScrollBarPosition(*View), row.TopLine);
  }
}

// ---------------------------------------------------------------------------------
// Painting: the page is drawn from the view's state; no window is needed.

class ViewPaintTest : public ::testing::Test {
protected:
  // The paint tests use a bare view with no window. Only the search globals need restoring
  // afterwards.
  void TearDown() override { RestoreSearchState(); }

  // Lines are appended, so callers flush first. Row height and rows per page are set by hand
  // because there is no layout. The result keeps only the text-output calls from the log.
  std::vector<TDrawCall> PaintLines(const std::vector<std::string>& lines, int rows = 30) {
    for (const std::string& line : lines) View.TextLines.Add(line);
    View.LineCount = static_cast<std::int32_t>(lines.size());
    View.LinesPerPage = rows;
    View.LineHeight = 16;
    platform::TRecordingDC dc(Log, Metrics);
    View.Paint(dc, true, {0, 0, 600, rows * 16});
    return Log.TextOuts();
  }

  TTamrinWindow View{nullptr};
  platform::TDrawLog Log;
};

struct TExpectedPiece {
  std::string Text;
  int X;
  int Y;
  TColor Color;
};

// The drawn and expected pieces must match one for one, and every piece must be on a light gray
// background.
void ExpectPieces(const std::vector<TDrawCall>& drawn, const std::vector<TExpectedPiece>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i) + " \"" + expected[i].Text + "\"");
    EXPECT_EQ(drawn[i].Text, expected[i].Text);
    EXPECT_EQ(drawn[i].X, expected[i].X);
    EXPECT_EQ(drawn[i].Y, expected[i].Y);
    EXPECT_EQ(drawn[i].Color, expected[i].Color);
    EXPECT_EQ(drawn[i].Background, platform::ColorLightGray);
  }
}

constexpr TColor Black = platform::ColorBlack;
constexpr TColor Blue = platform::ColorBlue;
constexpr TColor Red = platform::ColorRed;

// One page: the search state, the view's lines, and the pieces the painter must draw.
struct TPageRow {
  const char* Name;
  const char* Phrase;  // null: a run without a search, whose phrase matches nothing
  int IgnoreCase;
  std::vector<std::string> Lines;
  std::vector<TExpectedPiece> Expected;
  int Rows = 30;
  std::int32_t TopLine = 0;
  TColor TextColor = Black;
};

TEST_F(ViewPaintTest, EveryPageIsDrawnAsItsRowSays) {
  const std::string longLine(150, 'q');
  const std::string earlyMatch = "xab" + std::string(96, 'z');
  const TPageRow pages[] = {
      {"before any search, headings are blue titles with a blank row above", nullptr, 0,
       {"$1#Psalm 1", "1 Blessed is the man", "$2#Psalm 2", "$3#Psalm 3", "plain"},
       {{"Psalm 1", 25, 16, Blue},
        {"1 Blessed is the man", 25, 32, Black},
        {"Psalm 2", 25, 64, Blue},
        {"Psalm 3", 25, 96, Blue},
        {"plain", 25, 112, Black}}},
      {"a match in a line is red between black text", "is the", 0, {"1 Blessed is the man", "no match here"},
       {{"1 Blessed ", 25, 0, Black},
        {"is the", 25 + 10 * 8, 0, Red},
        {" man", 25 + 16 * 8, 0, Black},
        {"no match here", 25, 16, Black}}},
      {"ignoring case, the text's own capitals are drawn", "blessed is", 1, {"1 Blessed is the man"},
       {{"1 ", 25, 0, Black}, {"Blessed is", 41, 0, Red}, {" the man", 121, 0, Black}}},
      {"with case, the same phrase does not match", "blessed is", 0, {"1 Blessed is the man"},
       {{"1 Blessed is the man", 25, 0, Black}}},
      {"a phrase across two lines joins them in one row", "my shepherd", 0,
       {"The LORD is my", "shepherd; I shall", "not want."},
       {{"The LORD is ", 25, 0, Black},
        {"my shepherd", 25 + 12 * 8, 0, Red},
        {"; I shall", 25 + 23 * 8, 0, Black},
        {"not want.", 25, 16, Black}}},
      // The last line's next line is empty: the joining blank still follows it.
      {"a phrase ending in a blank matches through the joining blank", "LORD ", 0,
       {"praise the LORD", "all ye people", "sing unto the LORD"},
       {{"praise the ", 25, 0, Black},
        {"LORD ", 25 + 11 * 8, 0, Red},
        {"all ye people", 25 + 16 * 8, 0, Black},
        {"sing unto the ", 25, 16, Black},
        {"LORD ", 25 + 14 * 8, 16, Red},
        {"", 25 + 19 * 8, 16, Black}}},
      {"the line's own match wins over the split, and the next line stands alone", "shall", 0,
       {"I shall not", "shall want"},
       {{"I ", 25, 0, Black}, {"shall", 41, 0, Red}, {" not", 81, 0, Black},
        {"", 25, 16, Black}, {"shall", 25, 16, Red}, {" want", 65, 16, Black}}},
      {"a heading with a match is drawn in its own row without the blue title", "Three", 0,
       {"$3#Psalm Three", "after"},
       {{"Psalm ", 25, 0, Black}, {"Three", 25 + 6 * 8, 0, Red}, {"", 25 + 11 * 8, 0, Black},
        {"after", 25, 16, Black}}},
      {"a match at or before the heading's mark shows the line from the match on", "$3", 0, {"$3#Psalm 3"},
       {{"$3", 25, 0, Red}, {"#Psalm 3", 41, 0, Black}}},
      {"a dollar without a mark is plain text", nullptr, 0, {"it cost $5 then", "next"},
       {{"it cost $5 then", 25, 0, Black}, {"next", 25, 16, Black}}},
      // The loop counts lines, not rows: the two joined lines take one row, so with three
      // rows only lines 0 to 2 are drawn and the third row stays empty.
      {"a split match leaves the last row empty and keeps a heading inside the joined text", "end $", 0,
       {"at the end", "$4#Psalm 4", "after", "not drawn"},
       {{"at the ", 25, 0, Black},
        {"end $", 25 + 7 * 8, 0, Red},
        {"4#Psalm 4", 25 + 12 * 8, 0, Black},
        {"after", 25, 16, Black}},
       3},
      // In a colour of the user's: first piece of the page, then right after a blue title.
      {"the text before a match is black whatever was drawn before it", "man", 0, {"the man", "$1#Psalm 1", "a man"},
       {{"the ", 25, 0, Black}, {"man", 57, 0, Red}, {"", 81, 0, Black},
        {"Psalm 1", 25, 32, Blue},
        {"a ", 25, 48, Black}, {"man", 41, 48, Red}, {"", 65, 48, Black}},
       30, 0, TColor{0, 128, 0}},
      {"a dollar without a mark is searched as plain text", "$5", 0, {"it cost $5 then"},
       {{"it cost ", 25, 0, Black}, {"$5", 25 + 8 * 8, 0, Red}, {" then", 25 + 10 * 8, 0, Black}}},
      {"an entry longer than a line buffer is cut to its first 99 bytes", nullptr, 0, {longLine, "next"},
       {{std::string(99, 'q'), 25, 0, Black}, {"next", 25, 16, Black}}},
      {"a page past the last line leaves its rows empty", nullptr, 0, {"zero", "one", "two"},
       {{"one", 25, 0, Black}, {"two", 25, 16, Black}},
       5, 1},
      {"a long line with an early match is drawn whole", "ab", 0, {earlyMatch},
       {{"x", 25, 0, Black}, {"ab", 33, 0, Red}, {std::string(96, 'z'), 49, 0, Black}}},
  };
  // earlyMatch is 1 + 2 + 96 = 99 bytes, exactly the longest entry a line buffer holds, so it is
  // drawn whole, unlike the 150-byte line that is cut to 99.
  ASSERT_EQ(earlyMatch.size(), 99u);
  // Each page starts from the restored search state, an empty log, no lines, and its own top line
  // and text colour.
  for (const TPageRow& page : pages) {
    SCOPED_TRACE(page.Name);
    RestoreSearchState();
    if (page.Phrase != nullptr) SetPhrase(page.Phrase, page.IgnoreCase);
    Log.Clear();
    View.TextLines.Flush();
    View.TopLine = page.TopLine;
    View.TextColor = page.TextColor;
    ExpectPieces(PaintLines(page.Lines, page.Rows), page.Expected);
  }
}

TEST_F(ViewPaintTest, NothingIsDrawnBeforeTheLoad) {
  // The view has a line count but an empty TextLines, and painting draws nothing.
  View.LineCount = 12;  // build mode counts lines but loads none
  View.LinesPerPage = 30;
  View.LineHeight = 16;
  platform::TRecordingDC dc(Log, Metrics);
  View.Paint(dc, true, {});
  EXPECT_TRUE(Log.TextOuts().empty());
}

// The expected call order is: the light gray background first, then the display font, then the
// user's text colour, and finally the default font put back as the last call.
TEST_F(ViewPaintTest, TheDisplayFontIsSelectedAndRestored) {
  View.TextFont = std::make_unique<platform::TFont>(platform::TFontDescription{"Liberation Serif", 20});
  View.TextColor = TColor{0, 128, 0};
  PaintLines({"a line"});
  ASSERT_GE(Log.Calls.size(), 4u);
  EXPECT_EQ(Log.Calls.front().Kind, TDrawCall::TKind::SetBkColor);
  EXPECT_EQ(Log.Calls.front().Color, platform::ColorLightGray);
  EXPECT_EQ(Log.Calls[1].Kind, TDrawCall::TKind::SelectFont);
  EXPECT_EQ(Log.Calls[1].Font, View.TextFont->GetHandle());
  EXPECT_EQ(Log.Calls[2].Kind, TDrawCall::TKind::SetTextColor);
  EXPECT_EQ(Log.Calls[2].Color, (TColor{0, 128, 0}));
  EXPECT_EQ(Log.TextOuts().front().Font, View.TextFont->GetHandle());
  EXPECT_EQ(Log.Calls.back().Kind, TDrawCall::TKind::RestoreFont);
  EXPECT_EQ(Log.Calls.back().Font, platform::DefaultFontHandle());
}

// The match is found in the searched copy, here lowercase, and its offsets cut the displayed text.
// "lord" starts at byte 4 and is 4 bytes long, so the display text gives "The ", "LORD" and " is".
TEST(SplitAtMatch, CutsTheTextWhereTheSearchedCopyMatches) {
  std::string before, match, after;
  TTamrinWindow::SplitAtMatch("the lord is", "The LORD is", "lord", before, match, after);
  EXPECT_EQ(before, "The ");
  EXPECT_EQ(match, "LORD");
  EXPECT_EQ(after, " is");
}

}  // namespace
