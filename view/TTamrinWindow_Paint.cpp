// Painting the page: one row per line from TopLine on, headings as blue titles with a
// blank row above, and the first occurrence of the search phrase in red, also when it
// runs from the end of one line into the next.

#include "view/TTamrinWindow.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/PageText.h"
#include "search/SearchState.h"
#include "util/TextHelpers.h"
#include "view/PaintRows.h"
#include "view/TBookDocument.h"

using platform::TDC;

namespace {

constexpr int LeftMargin = 25;

// Draws the row's pieces left to right from the margin, each where the one before it
// ends, and adds the row to the page that screen readers read.
void DrawPieces(TDC& dc, platform::TTextRow& row, const TRowDecision& decision) {
  int x = LeftMargin;
  for (std::size_t i = 0; i < decision.PieceCount; ++i) {
    const TRowPiece& piece = decision.Pieces[i];
    dc.SetTextColor(piece.Color);
    dc.TextOut(x, row.Top, piece.Text);
    if (!piece.Text.empty()) row.Runs.push_back({std::string(piece.Text), piece.Color, x});
    x += dc.GetTextExtent(piece.Text);
  }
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

  // What screen readers read: the rows as they are drawn here, of the whole book in the
  // same rows. The book is a new document whenever its rows would change: at the load,
  // and with each new phrase or case rule.
  if (!Document || !Document->Shows(TextLines, LineCount, SearchPhrase, IgnoreCase != 0)) {
    Document = std::make_shared<TBookDocument>(TextLines, LineCount, SearchPhrase, IgnoreCase != 0);
  }
  platform::TPageText page;
  page.RowHeight = LineHeight;
  page.Font = TextFont ? TextFont->GetDescription() : platform::TFontDescription{};  // {}: the default font
  page.Background = platform::ColorLightGray;
  page.Document = Document;

  // Nothing is drawn before the load, nor in build mode.
  if (TextLines.GetItemsInContainer() == 0) {
    SetPageText(std::move(page));
    return;
  }
  TRowMaker rows(SearchPhrase, IgnoreCase != 0);
  int y = 0;
  // The loop counts line indices, not rows: a heading pushes the rows below it down one
  // row, a split match takes two lines into one row.
  for (std::int32_t i = TopLine; i < TopLine + LinesPerPage; ++i, y += LineHeight) {
    if (i >= LineCount) {
      continue;
    }
    const TRowDecision& row = rows.Decide(TextLines[i], i + 1 < LineCount ? TextLines[i + 1] : std::string_view());
    if (row.GapAbove) {
      page.Rows.push_back({.Top = y, .Runs = {}, .Line = i, .Part = -1});
      y += LineHeight;
    }
    DrawPieces(dc, page.Rows.emplace_back(platform::TTextRow{.Top = y, .Runs = {}, .Line = i, .Part = 0}), row);
    i += row.LinesTaken - 1;
  }
  SetPageText(std::move(page));
}
