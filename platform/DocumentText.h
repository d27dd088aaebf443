#pragma once
// The whole text of a window that is read as a document, of which its painter draws one
// page at a time.
//
// Screen readers read on past the page: the platform asks the document for the rows a
// reader's call is about, when it asks, and never works out the whole text for a call.
// It does work out every row once per document, to know how long each is, and it does
// so only while an assistive technology listens.

#include <vector>

#include "platform/PageText.h"

namespace platform {

class TDocumentText {
public:
  virtual ~TDocumentText() = default;

  // How many rows the whole document has.
  virtual int RowCount() const = 0;
  // The runs of row `row` (0 to RowCount() - 1), left to right: their texts and colours
  // (their left edges mean nothing off the page). A blank row has none.
  virtual void RowRuns(int row, std::vector<TTextRun>& runs) const = 0;
  // The row that a page row of TTextRow::Line `line` and Part 0 shows (see TTextRow).
  virtual int RowOfLine(int line) const = 0;
  // The scroll bar's thumb position that puts row `row` at the top of the page, as far
  // as the scroll range lets it.
  virtual int ScrollPositionOfRow(int row) const = 0;
};

}  // namespace platform
