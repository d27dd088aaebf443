// A window read as a document: the accessible interface that gives screen readers the
// page its painter drew, line by line, with each run's colour and font and each
// character where it was drawn, and the events that tell them the page changed.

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
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// The page as one text: each row a line, the rows joined by line feeds, and where each
// run's characters lie in it.
struct TPlacedRun {
  const TTextRow* Row;
  const TTextRun* Run;
  int Start;   // the run's first character in the text
  int Length;  // its characters (UTF-16 units)
};

struct TPageLayout {
  QString Text;
  std::vector<TPlacedRun> Runs;
  std::vector<int> RowStarts;  // each row's first character
};

TPageLayout LayOut(const TPageText& page) {
  TPageLayout layout;
  for (const TTextRow& row : page.Rows) {
    if (!layout.RowStarts.empty()) layout.Text += QLatin1Char('\n');
    layout.RowStarts.push_back(static_cast<int>(layout.Text.size()));
    for (const TTextRun& run : row.Runs) {
      const QString shown = ToQString(run.Text);
      layout.Runs.push_back({&row, &run, static_cast<int>(layout.Text.size()), static_cast<int>(shown.size())});
      layout.Text += shown;
    }
  }
  return layout;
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

  // No selection: the page is read, not edited.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}

  // The reading position: the start of the page's reading row when a page is new; a
  // screen reader may move it, and nothing on the screen shows it.
  int cursorPosition() const override {
    const TNativeWindow* native = Native();
    return native ? std::clamp(native->Caret, 0, characterCount()) : 0;
  }
  void setCursorPosition(int position) override {
    if (TNativeWindow* native = Native()) native->Caret = std::clamp(position, 0, characterCount());
  }

  QString text(int startOffset, int endOffset) const override {
    const QString all = Layout().Text;
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Layout().Text.size()); }

  QRect characterRect(int offset) const override {
    TWindow* window = Window();
    if (window == nullptr) return {};
    const TPageText& page = window->Native()->Page;
    const TPageLayout layout = LayOut(page);
    TPageMeasure measure(*window, page);
    for (const TPlacedRun& placed : layout.Runs) {
      if (offset < placed.Start || offset >= placed.Start + placed.Length) continue;
      const int index = offset - placed.Start;
      const int left = measure.XOf(*placed.Run, index);
      const int right = measure.XOf(*placed.Run, index + 1);
      return {widget()->mapToGlobal(QPoint(left, placed.Row->Top)), QSize(right - left, measure.Height())};
    }
    return {};
  }

  int offsetAtPoint(const QPoint& point) const override {
    TWindow* window = Window();
    if (window == nullptr) return -1;
    const QPoint local = widget()->mapFromGlobal(point);
    const TPageText& page = window->Native()->Page;
    const TPageLayout layout = LayOut(page);
    TPageMeasure measure(*window, page);
    for (const TPlacedRun& placed : layout.Runs) {
      const TTextRow& row = *placed.Row;
      if (local.y() < row.Top || local.y() >= row.Top + page.RowHeight) continue;
      if (local.x() < placed.Run->Left || local.x() >= measure.XOf(*placed.Run, placed.Length)) continue;
      for (int index = 0; index < placed.Length; ++index) {
        if (local.x() < measure.XOf(*placed.Run, index + 1)) return placed.Start + index;
      }
    }
    return -1;
  }

  void scrollToSubstring(int, int) override {}

  // A run's colour and the page's font; the line feeds between rows are black.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    const TNativeWindow* native = Native();
    if (native == nullptr || offset < 0 || offset >= characterCount()) {
      *startOffset = *endOffset = -1;
      return {};
    }
    const TPageText& page = native->Page;
    const TPageLayout layout = LayOut(page);
    TColor color = ColorBlack;
    *startOffset = offset;
    *endOffset = offset + 1;
    for (const TPlacedRun& placed : layout.Runs) {
      if (offset < placed.Start || offset >= placed.Start + placed.Length) continue;
      color = placed.Run->Color;
      *startOffset = placed.Start;
      *endOffset = placed.Start + placed.Length;
    }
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
  TPageLayout Layout() const {
    const TNativeWindow* native = Native();
    return native ? LayOut(native->Page) : TPageLayout{};
  }
};

// Where reading starts on a new page: its reading row, else its first row with text.
int ReadingStart(const TPageText& page, const TPageLayout& layout) {
  if (page.ReadingRow >= 0 && static_cast<std::size_t>(page.ReadingRow) < layout.RowStarts.size()) {
    return layout.RowStarts[static_cast<std::size_t>(page.ReadingRow)];
  }
  for (std::size_t row = 0; row < page.Rows.size(); ++row) {
    if (!page.Rows[row].Runs.empty()) return layout.RowStarts[row];
  }
  return 0;
}

}  // namespace

QAccessibleInterface* MakeDocumentInterface(QWidget& widget) { return new TPageInterface(&widget); }

bool TakesFocus(const QWidget& widget) {
  return !IsMarkedAsDocument(widget) || widget.focusPolicy() != Qt::NoFocus;
}

void TWindow::SetPageText(TPageText page) {
  if (!IsCreated() || page == NativePart->Page) return;
  QWidget* widget = NativePart->Widget;
  const QString before = LayOut(NativePart->Page).Text;
  NativePart->Page = std::move(page);
  const TPageLayout after = LayOut(NativePart->Page);
  NativePart->Caret = ReadingStart(NativePart->Page, after);
  if (!IsMarkedAsDocument(*widget)) return;
  // A document takes the focus that its window kept for it (see TakesFocus) once it
  // has a page, before it tells of the page: screen readers speak a document's line
  // when it gains the focus, and not when its text changes by itself.
  if (!NativePart->Page.Rows.empty() && widget->focusPolicy() == Qt::NoFocus) {
    widget->setFocusPolicy(Qt::StrongFocus);
    if (widget->window()->isActiveWindow() && QApplication::focusWidget() == nullptr) {
      widget->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  // The whole page is new text, and the reading position is on its reading row.
  QAccessibleTextUpdateEvent changed(widget, 0, before, after.Text);
  QAccessible::updateAccessibility(&changed);
  QAccessibleEvent visible(widget, QAccessible::VisibleDataChanged);
  QAccessible::updateAccessibility(&visible);
  QAccessibleTextCursorEvent caret(widget, NativePart->Caret);
  QAccessible::updateAccessibility(&caret);
}

}  // namespace platform
