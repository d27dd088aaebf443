#pragma once
// The whole book as screen readers read it: every loaded line, in the rows the painter
// makes of them (PaintRows.h), worked out for the rows asked about.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DocumentText.h"
#include "util/StringArray.h"
#include "view/PaintRows.h"

class TBookDocument : public platform::TDocumentText {
public:
  // The rows of the first `lineCount` lines of `lines` (no more than it holds) with the
  // phrase and case rule of the search, as SearchPhrase and IgnoreCase hold them. The
  // lines must outlive the document; the view keeps them for the whole run once loaded.
  TBookDocument(const TStringArray& lines, std::int32_t lineCount, std::string_view phrase, bool ignoreCase);

  // Whether this document is the one those lines, phrase and case rule give.
  bool Shows(const TStringArray& lines, std::int32_t lineCount, std::string_view phrase, bool ignoreCase) const;

  int RowCount() const override;
  void RowRuns(int row, std::vector<platform::TTextRun>& runs) const override;
  int RowOfLine(int line) const override;
  int ScrollPositionOfRow(int row) const override;

private:
  // Walks the lines once, as the painter would from the first: which line each row
  // starts with, and which row shows each line. Done at the first question, not before,
  // so a reader without a screen reader never pays for it.
  void MapRows() const;
  // The line after `line`, as the painter takes it: none after the last.
  std::string_view NextLine(std::int32_t line) const;

  const TStringArray* Lines;
  std::int32_t LineCount;
  std::string Phrase;
  bool IgnoreCase;
  mutable TRowMaker Maker;
  mutable bool Mapped = false;
  mutable std::vector<std::int32_t> RowLines;  // each row's first line
  mutable std::vector<bool> RowIsGap;           // the blank row above a heading's title
  mutable std::vector<std::int32_t> LineRows;   // the row that shows each line
};
