// The book read aloud: what a screen reader is told of the view, through the window
// system's accessibility interfaces, in a real window with fixed font metrics (every
// byte 8 pixels wide, rows 16 high).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameWindow.h"
#include "platform/testing/Accessibility.h"
#include "platform/testing/Driver.h"
#include "search/SearchState.h"
#include "settings/Settings.h"
#include "util/TextHelpers.h"
#include "view/TTamrinWindow.h"

namespace testing_ = platform::testing;
using Lines = std::vector<std::string>;

namespace {

constexpr platform::TFixedMetrics Metrics{8, 16, 0};

class ScreenReaderTest : public ::testing::Test {
protected:
  void SetUp() override {
    Recording = std::make_unique<testing_::TRecordingScope>(Log, Metrics);
    View = new TTamrinWindow(nullptr);
    Frame = std::make_unique<platform::TFrameWindow>(nullptr, "The Orvane", View);
    ASSERT_TRUE(Frame->Create());
    View->KillTimer(1);  // the start-up load
    Frame->Show(platform::TShowCommand::ShowNormal);
    LineSpace = 0;
    testing_::ResizeClient(*View, 600, 480);  // 30 rows
    SetPhrase(std::string(17, '\xA3'), 0);
  }
  void TearDown() override {
    Frame.reset();
    Recording.reset();
    SetPhrase(std::string(17, '\xA3'), 0);
    TargetLine = 0;
  }

  static void SetPhrase(std::string_view phrase, int ignoreCase) {
    CopyText(SearchPhrase, sizeof SearchPhrase, phrase);
    IgnoreCase = ignoreCase;
  }

  // Loads `lines` and shows the page as the window system paints it.
  void Show(const Lines& lines, std::int32_t topLine = 0) {
    View->TextLines.Flush();
    for (const std::string& line : lines) View->TextLines.Add(line);
    View->LineCount = static_cast<std::int32_t>(lines.size());
    View->TopLine = topLine;
    View->UpdateLayout();
    View->Invalidate();
    ASSERT_TRUE(testing_::WaitForPaint(*View));
  }

  platform::TDrawLog Log;
  std::unique_ptr<testing_::TRecordingScope> Recording;
  TTamrinWindow* View = nullptr;
  std::unique_ptr<platform::TFrameWindow> Frame;
};

TEST_F(ScreenReaderTest, TheViewIsAReadOnlyDocumentNamedByTheFrame) {
  const testing_::TAccessibleReading reading = testing_::ReadAccessible(*View);
  EXPECT_EQ(reading.Role, "document");
  EXPECT_EQ(reading.Name, "The Orvane");
  EXPECT_TRUE(reading.ReadOnly);
  EXPECT_TRUE(reading.MultiLine);
  EXPECT_TRUE(reading.Focusable);
  // Before the load the page is empty, and so is its text.
  EXPECT_EQ(reading.Lines, Lines{});
}

TEST_F(ScreenReaderTest, TheViewTakesTheFocusWithItsFirstPage) {
  // The frame is active and would give its client the focus; an empty page keeps it
  // for later, so that a screen reader that follows the focus finds a line to speak.
  testing_::ProcessEventsFor(20);
  EXPECT_EQ(testing_::FocusedWindow(), nullptr);
  Show({"$1#Psalm 1", "1 Blessed is the man"});
  EXPECT_EQ(testing_::FocusedWindow(), View);
  EXPECT_TRUE(testing_::ReadAccessible(*View).Focused);
}

TEST_F(ScreenReaderTest, ThePageIsReadRowByRowAsItIsDrawn) {
  struct Row {
    const char* Name;
    const char* Phrase;  // null: no search
    Lines Book;
    Lines Heard;
    int Caret;  // the start of the page's top row of text
  };
  const Row rows[] = {
      {"a heading is its title, below a blank row", nullptr,
       {"$1#Psalm 1", "1 Blessed is the man", "$2#Psalm 2"},
       {"", "Psalm 1", "1 Blessed is the man", "", "Psalm 2"}, 1},
      {"a match is read in its line", "delight", {"1 Blessed is the man", "2 But his delight"},
       {"1 Blessed is the man", "2 But his delight"}, 0},
      {"a split match is the two lines joined on their one row", "my shepherd",
       {"The LORD is my", "shepherd; I shall", "not want."},
       {"The LORD is my shepherd; I shall", "not want."}, 0},
      {"a heading with a match is the line from its title on", "Three", {"after", "$3#Psalm Three"},
       {"after", "Psalm Three"}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    SetPhrase(row.Phrase != nullptr ? row.Phrase : std::string(17, '\xA3'), 0);
    Show(row.Book);
    const testing_::TAccessibleReading reading = testing_::ReadAccessible(*View);
    EXPECT_EQ(reading.Lines, row.Heard);
    EXPECT_EQ(reading.Caret, row.Caret);
  }
}

TEST_F(ScreenReaderTest, EachRunTellsItsColourAndTheFont) {
  SetPhrase("is the", 0);
  Show({"$1#Psalm 1", "1 Blessed is the man"});
  // "\nPsalm 1\n1 Blessed is the man": the title from 1, the match from 19.
  struct Row {
    int Offset;
    const char* Colour;
    int Start, End;
  };
  for (const Row row : {Row{3, "color:rgb(0,0,255);", 1, 8}, Row{9, "color:rgb(0,0,0);", 9, 19},
                        Row{20, "color:rgb(255,0,0);", 19, 25}, Row{26, "color:rgb(0,0,0);", 25, 29}}) {
    SCOPED_TRACE(row.Offset);
    const testing_::TAccessibleAttributes attributes = testing_::AccessibleAttributesAt(*View, row.Offset);
    EXPECT_EQ(attributes.Attributes.rfind(row.Colour, 0), 0u) << attributes.Attributes;
    EXPECT_NE(attributes.Attributes.find("background-color:rgb(192,192,192);"), std::string::npos);
    EXPECT_NE(attributes.Attributes.find("font-family:"), std::string::npos) << attributes.Attributes;
    EXPECT_EQ(attributes.Start, row.Start);
    EXPECT_EQ(attributes.End, row.End);
  }
}

TEST_F(ScreenReaderTest, AScreenReaderMovesThroughThePageByCharacterWordAndLine) {
  SetPhrase("my shepherd", 0);
  Show({"$23#Psalm 23", "The LORD is my", "shepherd; I shall not want."});
  // "\nPsalm 23\nThe LORD is my shepherd; I shall not want.": the split match's row is
  // one line, and its words run on across the joining blank.
  struct Row {
    int Offset;
    testing_::TTextUnit Unit;
    const char* Heard;
  };
  using Unit = testing_::TTextUnit;
  for (const Row row : {Row{2, Unit::Character, "s"}, Row{3, Unit::Word, "Psalm"},
                        Row{25, Unit::Word, "shepherd"}, Row{25, Unit::Line, "The LORD is my shepherd; I shall not want."},
                        Row{4, Unit::Line, "Psalm 23\n"}, Row{9, Unit::Line, "Psalm 23\n"}, Row{0, Unit::Line, "\n"}}) {
    SCOPED_TRACE(row.Offset);
    EXPECT_EQ(testing_::AccessibleTextAt(*View, row.Offset, row.Unit), row.Heard);
  }
}

TEST_F(ScreenReaderTest, ACharacterIsFoundWhereItIsDrawn) {
  SetPhrase("is the", 0);
  Show({"$1#Psalm 1", "1 Blessed is the man"});
  // Rows are 16 high from the top; the margin is 25 pixels and every byte 8 wide. The
  // title "Psalm 1" is on the second row; the 'i' of the match is the 11th byte of
  // the third row, the 20th character of the text.
  EXPECT_EQ(testing_::AccessibleOffsetAt(*View, {25 + 10 * 8 + 3, 32 + 5}), 19);
  EXPECT_EQ(testing_::AccessibleOffsetAt(*View, {25 + 2, 16 + 15}), 1);
  const platform::TRect i = testing_::AccessibleCharacterRect(*View, 19);
  EXPECT_EQ(i.Left, 25 + 10 * 8);
  EXPECT_EQ(i.Top, 32);
  EXPECT_EQ(i.Width(), 8);
  EXPECT_EQ(i.Height(), 16);
  // The margin, the blank row and the space past a row's end hold no character.
  EXPECT_EQ(testing_::AccessibleOffsetAt(*View, {10, 32 + 5}), -1);
  EXPECT_EQ(testing_::AccessibleOffsetAt(*View, {40, 5}), -1);
  EXPECT_EQ(testing_::AccessibleOffsetAt(*View, {25 + 30 * 8, 32 + 5}), -1);
}

// Where the row `row` of `heard` begins in the text they were read from.
// The lines read as one text, joined by line feeds.
std::string AllLines(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() && &line == &lines.front() ? "" : "\n") + line;
  return text;
}

int OffsetOfRow(const Lines& heard, std::size_t row) {
  int offset = 0;
  for (std::size_t k = 0; k < row; ++k) offset += static_cast<int>(heard[k].size()) + 1;
  return offset;
}

// A book of `count` lines "line 0", "line 1", …
Lines NumberedLines(int count) {
  Lines book;
  for (int i = 0; i < count; ++i) book.push_back("line " + std::to_string(i));
  return book;
}

TEST_F(ScreenReaderTest, TheWholeBookIsReadInThePaintersRowsFarBelowThePage) {
  SetPhrase("my shepherd", 0);
  Lines book = NumberedLines(200);
  book[120] = "$23#Psalm 23";
  book[121] = "The LORD is my";
  book[122] = "shepherd; I shall not want.";
  Show(book);  // 30 rows: the page ends at line 29
  Lines heard(book.begin(), book.begin() + 120);
  heard.insert(heard.end(), {"", "Psalm 23", "The LORD is my shepherd; I shall not want."});
  heard.insert(heard.end(), book.begin() + 123, book.end());
  const testing_::TAccessibleReading reading = testing_::ReadAccessible(*View);
  EXPECT_EQ(reading.Lines, heard);
  EXPECT_EQ(reading.Caret, 0);
  EXPECT_EQ(testing_::AccessibleCharacterCount(*View), OffsetOfRow(heard, heard.size()) - 1);

  // Far below the page: a range, the title in blue, and the find in red, each as the
  // painter would draw them; off the page, no character has a place on the screen.
  const int title = OffsetOfRow(heard, 121);
  const int joined = OffsetOfRow(heard, 122);
  EXPECT_EQ(testing_::AccessibleText(*View, title - 1, joined + 14), "\nPsalm 23\nThe LORD is my");
  struct Row {
    int Offset;
    const char* Colour;
    int Start, End;
  };
  for (const Row row : {Row{title + 2, "color:rgb(0,0,255);", title, title + 8},
                        Row{joined + 13, "color:rgb(255,0,0);", joined + 12, joined + 23},
                        Row{joined + 30, "color:rgb(0,0,0);", joined + 23, joined + 42}}) {
    SCOPED_TRACE(row.Offset);
    const testing_::TAccessibleAttributes attributes = testing_::AccessibleAttributesAt(*View, row.Offset);
    EXPECT_EQ(attributes.Attributes.rfind(row.Colour, 0), 0u) << attributes.Attributes;
    EXPECT_EQ(attributes.Start, row.Start);
    EXPECT_EQ(attributes.End, row.End);
  }
  EXPECT_EQ(testing_::AccessibleCharacterRect(*View, title).Width(), 0);
  EXPECT_EQ(testing_::AccessibleTextAt(*View, joined + 12, testing_::TTextUnit::Line),
            "The LORD is my shepherd; I shall not want.\n");
}

TEST_F(ScreenReaderTest, AScreenReadersRequestToShowAPlaceScrollsTheViewAsTheThumbWould) {
  const Lines book = NumberedLines(200);
  Show(book);
  // A window manager has had its say once the page is painted and a moment has gone.
  testing_::ProcessEventsFor(200);
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  const std::int32_t page = View->LinesPerPage;  // 30, or what a window manager made of it
  ASSERT_LT(page, 90);
  // The reading position put on line 100: the view goes there, and it stays put.
  const int hundred = OffsetOfRow(book, 100);
  testing_::SetAccessibleCaret(*View, hundred + 3);
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  EXPECT_EQ(View->TopLine, 100);
  EXPECT_EQ(testing_::ScrollBarPosition(*View), 100);
  EXPECT_EQ(testing_::ReadAccessible(*View).Caret, hundred + 3);

  // A place near the end: the thumb goes no further than the last full page, and reading
  // goes on from its top row.
  testing_::ScrollAccessibleTextIntoView(*View, OffsetOfRow(book, 190), OffsetOfRow(book, 190) + 5);
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  EXPECT_EQ(View->TopLine, 200 - page);
  EXPECT_EQ(testing_::ReadAccessible(*View).Caret, OffsetOfRow(book, static_cast<std::size_t>(200 - page)));

  // The reading position follows the scroll bar.
  testing_::TriggerScroll(*View, testing_::TScrollAction::PageUp);
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  EXPECT_EQ(View->TopLine, 200 - page - (page - 1));
  EXPECT_EQ(testing_::ReadAccessible(*View).Caret, OffsetOfRow(book, static_cast<std::size_t>(View->TopLine)));
}

// What a screen reader hears of the page: without the focus that the window system
// gives the view when the frame is activated, whenever that comes, and the scroll bar.
std::vector<std::string> PageEvents(const testing_::TAccessibilityEventLog& heard) {
  std::vector<std::string> events = heard.Events();
  std::erase(events, "focus");
  std::erase(events, "value-changed");
  return events;
}

TEST_F(ScreenReaderTest, ScreenReadersHearEachNewPageAndNoneThatIsTheSame) {
  if (!testing_::AccessibilityIsActive()) {
    GTEST_SKIP() << "no accessibility bus: the desktop test runs this on one";
  }
  const Lines book = NumberedLines(100);
  testing_::TAccessibilityEventLog heard(*View);
  Show(book);
  // A window manager may still fit the window once: a page of other rows, told too.
  // The load brings the whole book as new text.
  const std::vector<std::string> newPage{"text-update", "text-attributes-changed", "visible-data-changed",
                                         "caret-moved"};
  const std::vector<std::string> loaded = PageEvents(heard);
  ASSERT_GE(loaded.size(), newPage.size());
  EXPECT_EQ(std::vector<std::string>(loaded.begin(), loaded.begin() + 4), newPage);
  EXPECT_EQ(heard.NewText(), AllLines(book));

  // The window manager has had its say once the page is painted and a moment has gone.
  testing_::ProcessEventsFor(200);
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  heard.Clear();
  testing_::TriggerScroll(*View, testing_::TScrollAction::PageDown);
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  ASSERT_GT(View->TopLine, 0);
  // A scroll moves the reading position; the text is the book, as it was.
  EXPECT_EQ(PageEvents(heard), (std::vector<std::string>{"visible-data-changed", "caret-moved"}));
  EXPECT_EQ(testing_::ReadAccessible(*View).Caret, OffsetOfRow(book, static_cast<std::size_t>(View->TopLine)));

  // A repaint of the same page tells nothing.
  heard.Clear();
  View->Invalidate();
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  EXPECT_EQ(PageEvents(heard), std::vector<std::string>{});
}

TEST_F(ScreenReaderTest, ShowLineMovesTheScrollBarOnceForAScreenReader) {
  if (!testing_::AccessibilityIsActive()) {
    GTEST_SKIP() << "no accessibility bus: the desktop test runs this on one";
  }
  Lines book;
  for (int i = 0; i < 1000; ++i) book.push_back("line " + std::to_string(i));
  Show(book);
  testing_::TAccessibilityEventLog heard(*View);
  // The view steps a line at a time to the target, as the scroll bar would.
  TargetLine = 800;
  View->GoToTargetLine();
  ASSERT_TRUE(testing_::WaitForPaint(*View));
  testing_::ProcessEventsFor(20);
  EXPECT_EQ(View->TopLine, 800);
  const std::vector<std::string> events = heard.Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "value-changed"), 1);
  EXPECT_EQ(testing_::ScrollBarPosition(*View), 800);
}

}  // namespace
