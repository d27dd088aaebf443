/*
 * Maps a document's rows to character offsets, as if the rows were joined by line feeds, and
 * returns any range of that joined text. Reset takes a new document and drops the measure. Each
 * query measures once, lazily, recording every row's start and then the total. Row runs are
 * fetched into one shared buffer, so the reference RowRuns returns holds only until the next fetch
 * or measure.
 */
#include "platform/qt/QtDocumentIndex.h"

#include <algorithm>
#include <utility>

#include "platform/qt/QtText.h"

namespace platform {

void TDocumentIndex::Reset(std::shared_ptr<const TDocumentText> document) {
  Doc = std::move(document);
  Measured = false;
  Starts.clear();
}

void TDocumentIndex::Measure() {
  if (Measured) return;
  Measured = true;
  Starts.clear();
  const int rows = Doc ? Doc->RowCount() : 0;
  Starts.reserve(static_cast<std::size_t>(rows) + 1);
  int start = 0;
  for (int row = 0; row < rows; ++row) {
    Starts.push_back(start);
    Doc->RowRuns(row, Runs);
    for (const TTextRun& run : Runs) start += static_cast<int>(UnitsShownFor(run.Text));
    ++start;  // the line feed after the row
  }
  // The final entry is one past the last row's line feed, so a row ends just before the next
  // start: rows "ab" and "c" give Starts {0, 3, 5}.
  Starts.push_back(start);
}

int TDocumentIndex::RowCount() {
  Measure();
  return static_cast<int>(Starts.size()) - 1;
}

int TDocumentIndex::CharacterCount() {
  Measure();
  // The last row has no line feed after it: {0, 3, 5} gives 4 characters, "ab\nc". No rows gives
  // 0.
  return Starts.size() > 1 ? Starts.back() - 1 : 0;
}

int TDocumentIndex::RowStart(int row) {
  Measure();
  return Starts[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(Starts.size()) - 1))];
}

int TDocumentIndex::RowAt(int offset) {
  Measure();
  if (Starts.size() < 2) return 0;
  // The last start not past the offset: the row whose text or line feed holds it.
  const auto after = std::upper_bound(Starts.begin(), Starts.end() - 1, offset);
  const int row = static_cast<int>(after - Starts.begin()) - 1;
  // In {0, 3, 5}, offset 2 is row 0's line feed, offsets past the end fall on the last row, and
  // negative ones fall on row 0.
  return std::clamp(row, 0, static_cast<int>(Starts.size()) - 2);
}

const std::vector<TTextRun>& TDocumentIndex::RowRuns(int row) {
  if (Doc) {
    Doc->RowRuns(row, Runs);
  } else {
    Runs.clear();
  }
  return Runs;
}

QString TDocumentIndex::RowText(int row) {
  QString text;
  for (const TTextRun& run : RowRuns(row)) text += ToQString(run.Text);
  return text;
}

QString TDocumentIndex::Text(int start, int end) {
  const int count = CharacterCount();
  start = std::clamp(start, 0, count);
  // A negative end means the end of the text; any other end is kept between start and the count.
  end = end < 0 ? count : std::clamp(end, start, count);
  QString text;
  if (start == end) return text;
  const int rows = RowCount();
  for (int row = RowAt(start); row < rows; ++row) {
    const int rowStart = RowStart(row);
    // The line feed that ends the row before, when the range holds it.
    if (row > 0 && rowStart - 1 >= start && rowStart - 1 < end) text += QLatin1Char('\n');
    if (rowStart >= end) break;
    const QString shown = RowText(row);
    const int from = std::max(start - rowStart, 0);
    const int to = std::min(end - rowStart, static_cast<int>(shown.size()));
    if (to > from) text += shown.mid(from, to - from);
  }
  return text;
}

}  // namespace platform
