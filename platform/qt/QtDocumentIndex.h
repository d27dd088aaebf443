#pragma once
// Where each row of a window's document begins in its text, as screen readers count it:
// the rows joined by line feeds, in UTF-16 units.

#include <QString>

#include <memory>
#include <vector>

#include "platform/DocumentText.h"

namespace platform {

class TDocumentIndex {
public:
  // Takes a new document; nothing of it is worked out until it is asked for.
  void Reset(std::shared_ptr<const TDocumentText> document);
  const TDocumentText* Document() const { return Doc.get(); }

  int CharacterCount();
  int RowCount();
  // Where row `row` begins; its text runs to RowStart(row + 1) - 1, where its line feed
  // stands (the last row has none).
  int RowStart(int row);
  // The row whose text, or the line feed after it, holds `offset` (the last row for the
  // offset past the end).
  int RowAt(int offset);
  // The runs of a row and its text, the runs joined.
  const std::vector<TTextRun>& RowRuns(int row);
  QString RowText(int row);
  // The text from `start` to `end`, made of the rows in that range only.
  QString Text(int start, int end);

private:
  // Measures every row once: the one pass over the whole document, at its first question.
  void Measure();

  std::shared_ptr<const TDocumentText> Doc;
  bool Measured = false;
  std::vector<int> Starts;  // each row's start, then the count + 1 (as if a line feed ended the last)
  std::vector<TTextRun> Runs;
};

}  // namespace platform
