// A window read as a document: the accessible interface that gives screen readers the
// whole document the painter's page belongs to, row by row, with each run's colour and
// font, each character of the page where it was drawn, a reading position that follows
// the page, and the view scrolled to a place a screen reader asks to show.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontInfo>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtScrollBar.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// How many rows around an offset Qt's rules of words and sentences see: a sentence of
// the book (a verse) runs over a few rows at most.
constexpr int WordReach = 2;
constexpr int SentenceReach = 20;

// The document row a page row shows; -1 without a document.
int DocumentRowOf(const TPageText& page, const TTextRow& row) {
  if (!page.Document || row.Line < 0) return -1;
  return page.Document->RowOfLine(row.Line) + row.Part;
}

QString TextOfRuns(const std::vector<TTextRun>& runs) {
  QString text;
  for (const TTextRun& run : runs) text += ToQString(run.Text);
  return text;
}

// The page row that shows document row `row` as the document has it; null when the row
// is off the page (or drawn otherwise there: a line at the top of the page that the
// document joins to the line above it).
const TTextRow* PageRowShowing(TNativeWindow& native, int row) {
  for (const TTextRow& shown : native.Page.Rows) {
    if (DocumentRowOf(native.Page, shown) != row) continue;
    return TextOfRuns(shown.Runs) == native.Document.RowText(row) ? &shown : nullptr;
  }
  return nullptr;
}

// The reading position: where a screen reader put it, else the start of the page's top
// row of text. A heading's blank row at the top has no character to read from; a screen
// reader would speak nothing there, where the title is what the page begins with.
int CaretOf(TNativeWindow& native) {
  if (native.Caret >= 0) return std::min(native.Caret, native.Document.CharacterCount());
  const std::vector<TTextRow>& rows = native.Page.Rows;
  if (rows.empty()) return 0;
  const auto text = std::find_if(rows.begin(), rows.end(), [](const TTextRow& row) { return !row.Runs.empty(); });
  return native.Document.RowStart(DocumentRowOf(native.Page, text != rows.end() ? *text : rows.front()));
}

// Measures as the painter did: in the page's font, on the window's own device context.
class TPageMeasure {
public:
  TPageMeasure(TWindow& window, const TPageText& page)
      : Dc(window.GetClientDC()), Font(page.Font), Selected(*Dc, &Font) {}
  // Where the run's character `index` begins, from the row's left edge.
  int XOf(const TTextRun& run, int index) {
    return run.Left + Dc->GetTextExtent(std::string_view(run.Text).substr(0, BytesShownBy(run.Text, index)));
  }
  int Height() { return Dc->GetTextMetrics().Height; }

private:
  std::unique_ptr<TDC> Dc;
  TFont Font;
  TSelectedFont Selected;
};

QString RgbOf(TColor color) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(color.Red).arg(color.Green).arg(color.Blue);
}

// A stretch of the document's text, for Qt's own rules of characters, words, sentences
// and lines (QAccessibleTextInterface's own answers, which would otherwise make the
// whole text at every call).
class TTextStretch : public QAccessibleTextInterface {
public:
  explicit TTextStretch(QString text) : Text(std::move(text)) {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Text.mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Text.size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = *end = -1;
    return {};
  }

private:
  QString Text;
};

enum class TAround { At, Before, After };

// Qt's answer for the piece of text at, before or after `offset`, worked out on the rows
// around it.
QString PieceAround(TDocumentIndex& index, int offset, QAccessible::TextBoundaryType type, TAround where,
                    int* start, int* end) {
  const int count = index.CharacterCount();
  if (offset == -1) offset = count;
  int first = 0;
  int last = index.RowCount() - 1;
  if (type != QAccessible::NoBoundary) {
    const int reach = type == QAccessible::SentenceBoundary || type == QAccessible::ParagraphBoundary
                          ? SentenceReach
                          : WordReach;
    const int row = index.RowAt(std::clamp(offset, 0, count));
    first = std::max(row - reach, 0);
    last = std::min(row + reach, last);
  }
  const int base = index.RowStart(first);
  const TTextStretch stretch(index.Text(base, last + 1 < index.RowCount() ? index.RowStart(last + 1) : count));
  const int local = offset - base;
  QString piece;
  switch (where) {
    case TAround::At: piece = stretch.textAtOffset(local, type, start, end); break;
    case TAround::Before: piece = stretch.textBeforeOffset(local, type, start, end); break;
    case TAround::After: piece = stretch.textAfterOffset(local, type, start, end); break;
  }
  if (*start >= 0) *start += base;
  if (*end >= 0) *end += base;
  return piece;
}

class TPageInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
  explicit TPageInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Document) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Named by the caption of the frame it fills.
  QString text(QAccessible::Text type) const override {
    if (type == QAccessible::Name) return widget()->window()->windowTitle();
    return QAccessibleWidget::text(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.focusable = true;
    state.selectableText = true;
    return state;
  }

  // No selection: the page is read, not edited. Setting one is a request to show it.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int startOffset, int) override { Show(startOffset); }
  void removeSelection(int) override {}
  void setSelection(int, int startOffset, int) override { Show(startOffset); }

  // The reading position, which nothing on the screen shows: the start of the page's top
  // row, or where a screen reader put it, whose row is then shown.
  int cursorPosition() const override {
    TNativeWindow* native = Native();
    return native ? CaretOf(*native) : 0;
  }
  void setCursorPosition(int position) override {
    TNativeWindow* native = Native();
    if (native == nullptr) return;
    native->Caret = std::clamp(position, 0, native->Document.CharacterCount());
    native->CaretSetByReader = true;
    Show(native->Caret);
  }
  void scrollToSubstring(int startIndex, int) override { Show(startIndex); }

  QString text(int startOffset, int endOffset) const override {
    TNativeWindow* native = Native();
    return native ? native->Document.Text(startOffset, endOffset) : QString();
  }
  int characterCount() const override {
    TNativeWindow* native = Native();
    return native ? native->Document.CharacterCount() : 0;
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(offset, type, TAround::At, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(offset, type, TAround::Before, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Piece(offset, type, TAround::After, start, end);
  }

  // A character of the page, where it was drawn; one off the page has no rectangle.
  QRect characterRect(int offset) const override {
    TWindow* window = Window();
    if (window == nullptr) return {};
    TNativeWindow& native = *window->Native();
    const int row = native.Document.RowAt(offset);
    const TTextRow* shown = PageRowShowing(native, row);
    if (shown == nullptr) return {};
    TPageMeasure measure(*window, native.Page);
    int start = native.Document.RowStart(row);
    for (const TTextRun& run : shown->Runs) {
      const int length = static_cast<int>(UnitsShownFor(run.Text));
      if (offset >= start && offset < start + length) {
        const int left = measure.XOf(run, offset - start);
        const int right = measure.XOf(run, offset - start + 1);
        return {widget()->mapToGlobal(QPoint(left, shown->Top)), QSize(right - left, measure.Height())};
      }
      start += length;
    }
    return {};
  }

  int offsetAtPoint(const QPoint& point) const override {
    TWindow* window = Window();
    if (window == nullptr) return -1;
    TNativeWindow& native = *window->Native();
    const QPoint local = widget()->mapFromGlobal(point);
    for (const TTextRow& shown : native.Page.Rows) {
      if (local.y() < shown.Top || local.y() >= shown.Top + native.Page.RowHeight) continue;
      const int row = DocumentRowOf(native.Page, shown);
      if (row < 0 || PageRowShowing(native, row) != &shown) return -1;
      TPageMeasure measure(*window, native.Page);
      int start = native.Document.RowStart(row);
      for (const TTextRun& run : shown.Runs) {
        const int length = static_cast<int>(UnitsShownFor(run.Text));
        for (int index = 0; index < length && local.x() >= run.Left; ++index) {
          if (local.x() < measure.XOf(run, index + 1)) return start + index;
        }
        start += length;
      }
      return -1;
    }
    return -1;
  }

  // A run's colour and the page's font; the line feeds between rows are black.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    TNativeWindow* native = Native();
    if (native == nullptr || offset < 0 || offset >= native->Document.CharacterCount()) {
      *startOffset = *endOffset = -1;
      return {};
    }
    const int row = native->Document.RowAt(offset);
    TColor color = ColorBlack;
    *startOffset = offset;
    *endOffset = offset + 1;
    int start = native->Document.RowStart(row);
    for (const TTextRun& run : native->Document.RowRuns(row)) {
      const int length = static_cast<int>(UnitsShownFor(run.Text));
      if (offset >= start && offset < start + length) {
        color = run.Color;
        *startOffset = start;
        *endOffset = start + length;
        break;
      }
      start += length;
    }
    const TPageText& page = native->Page;
    const TFont font(page.Font);
    const QFontInfo shown(QtFontOf(font.GetHandle()));
    // IAccessible2's names, which Qt's AT-SPI bridge turns into fg-color, bg-color,
    // family-name, size, weight and style.
    return QStringLiteral("color:%1;background-color:%2;font-family:%3;font-size:%4pt;font-weight:%5;font-style:%6;")
        .arg(RgbOf(color), RgbOf(page.Background), shown.family())
        .arg(shown.pointSizeF())
        .arg(page.Font.Weight)
        .arg(shown.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
  }

private:
  TWindow* Window() const {
    TWindow* window = WindowOfWidget(widget());
    return window && window->Native() && window->Native()->Widget == widget() ? window : nullptr;
  }
  TNativeWindow* Native() const {
    TWindow* window = Window();
    return window ? window->Native() : nullptr;
  }

  QString Piece(int offset, QAccessible::TextBoundaryType type, TAround where, int* start, int* end) const {
    *start = *end = -1;
    TNativeWindow* native = Native();
    if (native == nullptr) return {};
    return PieceAround(native->Document, offset, type, where, start, end);
  }

  // A screen reader asks to see the row that holds `offset`: the view scrolls as if the
  // user had dragged the thumb to it.
  void Show(int offset) const {
    TNativeWindow* native = Native();
    if (native == nullptr || native->Page.Document == nullptr) return;
    const int row = native->Document.RowAt(offset);
    ScrollToThumbPosition(*native, native->Page.Document->ScrollPositionOfRow(row));
  }
};

// Tells screen readers what of the text a new document changed: the rows between those
// alike at its start and at its end, and that its colours may have changed.
void AnnounceNewDocument(QWidget* widget, const std::shared_ptr<const TDocumentText>& before, TDocumentIndex& after) {
  TDocumentIndex old;
  old.Reset(before);
  const int oldRows = old.RowCount();
  const int newRows = after.RowCount();
  const int alike = std::min(oldRows, newRows);
  int head = 0;
  while (head < alike && old.RowText(head) == after.RowText(head)) ++head;
  int tail = 0;
  while (tail < alike - head && old.RowText(oldRows - 1 - tail) == after.RowText(newRows - 1 - tail)) ++tail;
  // The changed rows with the line feed after each; at the end, with the one before.
  const auto range = [tail, head](TDocumentIndex& index, int rows) {
    if (tail > 0) return std::pair{index.RowStart(head), index.RowStart(rows - tail)};
    return std::pair{std::max(index.RowStart(head) - (head > 0 ? 1 : 0), 0), index.CharacterCount()};
  };
  const auto [oldStart, oldEnd] = range(old, oldRows);
  const auto [newStart, newEnd] = range(after, newRows);
  if (head < oldRows || head < newRows) {
    QAccessibleTextUpdateEvent changed(widget, newStart, old.Text(oldStart, oldEnd), after.Text(newStart, newEnd));
    QAccessible::updateAccessibility(&changed);
  }
  QAccessibleEvent colours(widget, QAccessible::TextAttributeChanged);
  QAccessible::updateAccessibility(&colours);
}

}  // namespace

QAccessibleInterface* MakeDocumentInterface(QWidget& widget) { return new TPageInterface(&widget); }

bool TakesFocus(const QWidget& widget) {
  return !IsMarkedAsDocument(widget) || widget.focusPolicy() != Qt::NoFocus;
}

void TWindow::SetPageText(TPageText page) {
  if (!IsCreated()) return;
  TNativeWindow& native = *NativePart;
  // A reading position a screen reader set holds on the page its request brought.
  const bool readerCaret = std::exchange(native.CaretSetByReader, false);
  if (page == native.Page) return;
  QWidget* widget = native.Widget;
  const bool document = IsMarkedAsDocument(*widget);
  // Nothing is worked out for nobody: without an assistive technology, the page is kept
  // and no more.
  const bool listening = document && AssistiveTechnologyListening();
  const int caretBefore = listening ? CaretOf(native) : 0;
  const std::shared_ptr<const TDocumentText> documentBefore = native.Page.Document;
  native.Page = std::move(page);
  const bool newDocument = native.Page.Document != documentBefore;
  if (newDocument) native.Document.Reset(native.Page.Document);
  if (!readerCaret || newDocument || native.Caret < 0 ||
      PageRowShowing(native, native.Document.RowAt(native.Caret)) == nullptr) {
    native.Caret = -1;
  }
  if (!document) return;
  // A document takes the focus that its window kept for it (see TakesFocus) once it
  // has a page, before it tells of the page: screen readers speak a document's line
  // when it gains the focus, and not when its text changes by itself.
  if (!native.Page.Rows.empty() && widget->focusPolicy() == Qt::NoFocus) {
    widget->setFocusPolicy(Qt::StrongFocus);
    if (widget->window()->isActiveWindow() && QApplication::focusWidget() == nullptr) {
      widget->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  if (!listening) return;
  if (newDocument) AnnounceNewDocument(widget, documentBefore, native.Document);
  QAccessibleEvent visible(widget, QAccessible::VisibleDataChanged);
  QAccessible::updateAccessibility(&visible);
  // A scroll moves the reading position; the text itself is as it was.
  const int caret = CaretOf(native);
  if (newDocument || caret != caretBefore) {
    QAccessibleTextCursorEvent moved(widget, caret);
    QAccessible::updateAccessibility(&moved);
  }
}

}  // namespace platform
