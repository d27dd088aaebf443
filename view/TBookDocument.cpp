/*
 * Gives screen readers the whole book in the painter's rows. The first question calls MapRows,
 * which walks every line once through the shared TRowMaker and records each row's first line,
 * whether it is a heading's blank row, and the row that shows each line. RowRuns then asks the
 * maker again for just the row wanted, because a decision's pieces are views into the maker's
 * buffers that its next decision overwrites. Shows compares the same clamped count and NUL-cut
 * phrase the constructor stores, so a caller can keep an unchanged document.
 */
#include "view/TBookDocument.h"

#include <algorithm>

#include "util/TextHelpers.h"

namespace {

// The phrase's bytes up to its NUL, as the painter takes them.
std::string_view PhraseBytes(std::string_view phrase) {
  return phrase.substr(0, BoundedLength(phrase.data(), phrase.size()));
}

}  // namespace

// The count is clamped to what the array holds: -3 gives 0. Maker is built from the stored Phrase,
// which is declared before it.
TBookDocument::TBookDocument(const TStringArray& lines, std::int32_t lineCount, std::string_view phrase,
                             bool ignoreCase)
    : Lines(&lines),
      LineCount(std::clamp(lineCount, 0, lines.GetItemsInContainer())),
      Phrase(PhraseBytes(phrase)),
      IgnoreCase(ignoreCase),
      Maker(Phrase, ignoreCase) {}

bool TBookDocument::Shows(const TStringArray& lines, std::int32_t lineCount, std::string_view phrase,
                          bool ignoreCase) const {
  // The lines are compared by address, not by content.
  return Lines == &lines && LineCount == std::clamp(lineCount, 0, lines.GetItemsInContainer()) &&
         Phrase == PhraseBytes(phrase) && IgnoreCase == ignoreCase;
}

std::string_view TBookDocument::NextLine(std::int32_t line) const {
  return line + 1 < LineCount ? (*Lines)[line + 1] : std::string_view();
}

void TBookDocument::MapRows() const {
  if (Mapped) return;
  Mapped = true;
  LineRows.assign(static_cast<std::size_t>(LineCount), 0);
  for (std::int32_t line = 0; line < LineCount;) {
    const TRowDecision& row = Maker.Decide((*Lines)[line], NextLine(line));
    if (row.GapAbove) {
      RowLines.push_back(line);
      RowIsGap.push_back(true);
    }
    // The row index after any gap row, so a heading's line maps to its title, not to the blank
    // row.
    const auto shown = static_cast<std::int32_t>(RowLines.size());
    RowLines.push_back(line);
    RowIsGap.push_back(false);
    // A row that takes two lines maps both to itself; the bound stops at LineCount.
    for (int taken = 0; taken < row.LinesTaken && line < LineCount; ++taken, ++line) {
      LineRows[static_cast<std::size_t>(line)] = shown;
    }
  }
}

int TBookDocument::RowCount() const {
  MapRows();
  return static_cast<int>(RowLines.size());
}

void TBookDocument::RowRuns(int row, std::vector<platform::TTextRun>& runs) const {
  runs.clear();
  MapRows();
  // Gap rows and rows out of range give no runs.
  if (row < 0 || static_cast<std::size_t>(row) >= RowLines.size() || RowIsGap[static_cast<std::size_t>(row)]) return;
  const std::int32_t line = RowLines[static_cast<std::size_t>(row)];
  const TRowDecision& decision = Maker.Decide((*Lines)[line], NextLine(line));
  for (std::size_t i = 0; i < decision.PieceCount; ++i) {
    const TRowPiece& piece = decision.Pieces[i];
    if (!piece.Text.empty()) runs.push_back({std::string(piece.Text), piece.Color, 0});
  }
}

int TBookDocument::RowOfLine(int line) const {
  MapRows();
  if (LineRows.empty()) return 0;
  // A line out of range takes the row of the nearest line; no lines gives row 0.
  return LineRows[static_cast<std::size_t>(std::clamp(line, 0, LineCount - 1))];
}

int TBookDocument::ScrollPositionOfRow(int row) const {
  MapRows();
  if (RowLines.empty()) return 0;
  return RowLines[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(RowLines.size()) - 1))];
}
