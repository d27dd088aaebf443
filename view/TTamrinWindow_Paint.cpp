// Painting the page: one row per line from TopLine on, headings as blue titles with a
// blank row above, and the first occurrence of the search phrase in red, also when it
// runs from the end of one line into the next.

#include "view/TTamrinWindow.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/PageText.h"
#include "search/SearchState.h"
#include "textstore/TextImage.h"
#include "util/PhraseFind.h"
#include "util/TextHelpers.h"

using platform::TColor;
using platform::TDC;

namespace {

constexpr int LeftMargin = 25;
// The line and the next line joined by one blank.
constexpr std::size_t JoinedBufferSize = 2 * LineBufferSize;

// The texts of one row: the line and the next line, each cut to a line buffer, the two
// joined by one blank, and the phrase. The phrase is looked for in the searched texts:
// the row's own, or, while Ignore Case is set, folded copies of them (the only copies
// made); everything drawn uses the row's own texts, with their capitals.
struct TRowTexts {
  char Line[LineBufferSize] = {};
  char Next[LineBufferSize] = {};
  char Joined[JoinedBufferSize] = {};
  char Phrase[PhraseBufferSize] = {};
  std::string_view LineText, NextText, JoinedText, PhraseText;
  std::string_view SearchedLine, SearchedNext, SearchedJoined;
  // The folded copies; assign keeps their room from row to row.
  std::string FoldedLine, FoldedNext, FoldedJoined;
};

std::string_view Folded(std::string& copy, std::string_view text) {
  copy.assign(text);
  FoldCase(copy.data(), copy.size());
  return copy;
}

void MakeRowTexts(TRowTexts& texts, std::string_view line, std::string_view next) {
  texts.LineText = {texts.Line, CopyText(texts.Line, sizeof texts.Line, line)};
  texts.NextText = {texts.Next, CopyText(texts.Next, sizeof texts.Next, next)};
  // Both lines fit: each holds at most 99 characters.
  texts.JoinedText = {texts.Joined, JoinLines(texts.Joined, sizeof texts.Joined, texts.LineText, texts.NextText)};
  const std::size_t phraseLength =
      CopyText(texts.Phrase, sizeof texts.Phrase, {SearchPhrase, BoundedLength(SearchPhrase, sizeof SearchPhrase)});
  if (IgnoreCase) FoldCase(texts.Phrase, phraseLength);
  texts.PhraseText = {texts.Phrase, phraseLength};
  if (!IgnoreCase) {
    texts.SearchedLine = texts.LineText;
    texts.SearchedNext = texts.NextText;
    texts.SearchedJoined = texts.JoinedText;
    return;
  }
  texts.SearchedLine = Folded(texts.FoldedLine, texts.LineText);
  texts.SearchedNext = Folded(texts.FoldedNext, texts.NextText);
  texts.SearchedJoined = Folded(texts.FoldedJoined, texts.JoinedText);
}

// One piece of a row: its text and the colour set before it is drawn. The text is a view
// of the row's own texts, which outlive the drawing of the row.
struct TPiece {
  std::string_view Text;
  TColor Color;
};

// Draws the pieces left to right from the margin, each where the one before it ends,
// and adds the row to the page that screen readers read. Their reading starts at the
// first row with a find in red, where Show Line brings the user.
void DrawPieces(TDC& dc, platform::TPageText& page, int y, std::initializer_list<TPiece> pieces) {
  platform::TTextRow& row = page.Rows.emplace_back();
  row.Top = y;
  int x = LeftMargin;
  for (const TPiece& piece : pieces) {
    dc.SetTextColor(piece.Color);
    dc.TextOut(x, y, piece.Text);
    if (!piece.Text.empty()) row.Runs.push_back({std::string(piece.Text), piece.Color, x});
    if (piece.Color == platform::ColorRed && !piece.Text.empty() && page.ReadingRow < 0) {
      page.ReadingRow = static_cast<int>(page.Rows.size()) - 1;
    }
    x += dc.GetTextExtent(piece.Text);
  }
}

// A line with a '$' is drawn as a heading; one without a '#' has no title and is drawn
// as plain text.
bool IsDrawnAsHeading(std::string_view line) {
  return HoldsHeadingMark(line) && line.find('#') != std::string_view::npos;
}

// The pieces a match cuts a text into; their room is kept from row to row, so a page of
// matches allocates nothing after its first rows.
struct TMatchPieces {
  std::string Before, Match, After;
};

// Draws the row of `texts` at `y`: a heading's blue title a row lower (below its blank
// row), a line with the phrase in red, the line and the next one in one row when the
// phrase runs from one into the other, or the plain line. Moves `y` down by a heading's
// blank row, and returns how many of the following lines the row drew too (1 for a
// split match, else 0).
int DrawRow(TDC& dc, platform::TPageText& page, const TRowTexts& texts, TMatchPieces& pieces, int& y,
            int lineHeight) {
  const std::string_view line = texts.LineText;
  const std::string_view phrase = texts.PhraseText;
  if (IsDrawnAsHeading(line) && Contains(texts.SearchedLine, phrase)) {
    // The title up to the match, the match, the rest of the title; in its own row.
    TTamrinWindow::SplitAtMatch(texts.SearchedLine, line, phrase, pieces.Before, pieces.Match, pieces.After);
    const std::size_t mark = pieces.Before.find('#');
    if (mark != std::string::npos) {
      DrawPieces(dc, page, y, {{std::string_view(pieces.Before).substr(mark + 1), platform::ColorBlack},
                         {pieces.Match, platform::ColorRed},
                         {pieces.After, platform::ColorBlack}});
    } else {
      // The match begins at or before the title's '#': the row shows the line from the
      // match on.
      DrawPieces(dc, page, y, {{pieces.Match, platform::ColorRed}, {pieces.After, platform::ColorBlack}});
    }
    return 0;
  }
  if (IsDrawnAsHeading(line)) {
    page.Rows.push_back({.Top = y, .Runs = {}});  // the blank row above the title
    y += lineHeight;
    DrawPieces(dc, page, y, {{TitleOf(line), platform::ColorBlue}});
    return 0;
  }
  if (Contains(texts.SearchedLine, phrase)) {
    TTamrinWindow::SplitAtMatch(texts.SearchedLine, line, phrase, pieces.Before, pieces.Match, pieces.After);
    DrawPieces(dc, page, y, {{pieces.Before, platform::ColorBlack}, {pieces.Match, platform::ColorRed},
                       {pieces.After, platform::ColorBlack}});
    return 0;
  }
  if (Contains(texts.SearchedJoined, phrase) && !Contains(texts.SearchedNext, phrase)) {
    // The phrase runs into the next line: both lines in this row, the next line is not
    // drawn by itself.
    TTamrinWindow::SplitAtMatch(texts.SearchedJoined, texts.JoinedText, phrase, pieces.Before, pieces.Match,
                                pieces.After);
    DrawPieces(dc, page, y, {{pieces.Before, platform::ColorBlack}, {pieces.Match, platform::ColorRed},
                       {pieces.After, platform::ColorBlack}});
    return 1;
  }
  DrawPieces(dc, page, y, {{line, platform::ColorBlack}});
  return 0;
}

}  // namespace

void TTamrinWindow::SplitAtMatch(std::string_view searched, std::string_view text, std::string_view phrase,
                                 std::string& before, std::string& match, std::string& after) {
  const int position = SubstringPosition(searched, phrase);
  const std::size_t start = position < 0 ? text.size() : static_cast<std::size_t>(position);
  // assign keeps the strings' room from row to row, so a page of matches allocates
  // nothing after its first rows.
  before.assign(text.substr(0, start));
  match.assign(text.substr(std::min(start, text.size()), position < 0 ? 0 : phrase.size()));
  after.assign(text.substr(std::min(start + match.size(), text.size())));
}

void TTamrinWindow::Paint(TDC& dc, bool erase, const platform::TRect& rect) {
  TFrameWindow::Paint(dc, erase, rect);
  dc.SetBkColor(platform::ColorLightGray);
  const platform::TSelectedFont font(dc, TextFont.get());
  dc.SetTextColor(TextColor);

  // What screen readers read: the rows as they are drawn here.
  platform::TPageText page;
  page.RowHeight = LineHeight;
  page.Font = TextFont ? TextFont->GetDescription() : platform::TFontDescription{};  // {}: the default font
  page.Background = platform::ColorLightGray;

  // Nothing is drawn before the load, nor in build mode.
  if (TextLines.GetItemsInContainer() == 0) {
    SetPageText(std::move(page));
    return;
  }
  TRowTexts texts;
  TMatchPieces pieces;
  int y = 0;
  // The loop counts line indices, not rows: a heading pushes the rows below it down one
  // row, a split match takes two lines into one row.
  for (std::int32_t i = TopLine; i < TopLine + LinesPerPage; ++i, y += LineHeight) {
    if (i >= LineCount) {
      continue;
    }
    MakeRowTexts(texts, TextLines[i], i + 1 < LineCount ? TextLines[i + 1] : std::string_view());
    i += DrawRow(dc, page, texts, pieces, y, LineHeight);
  }
  SetPageText(std::move(page));
}
