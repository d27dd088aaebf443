#pragma once
// The window system's side of a TWindow: its widget, its surface, its scroll bar and
// its timers. Only the layer's Qt files include this.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <string>

#include "platform/Controls.h"
#include "platform/DC.h"
#include "platform/Window.h"
#include "platform/qt/QtDocumentIndex.h"

class QScrollBar;

namespace platform {

// The TWindow whose widget is `widget` or one of its ancestors; null when none.
TWindow* WindowOfWidget(const QWidget* widget);
// Marks `widget` as the widget of `window` (null: of no window any more).
void BindWidget(QWidget* widget, TWindow* window);

struct TNativeWindow {
  explicit TNativeWindow(TWindow& owner) : Owner(&owner) {}

  TWindow* Owner;
  QPointer<QWidget> Widget;      // the window itself
  QPointer<QScrollBar> VBar;     // its own vertical scroll bar, when it has the style
  QImage Surface;                // what is on the screen of its client area
  bool PaintPending = true;
  bool ErasePending = true;
  // Set while a client DC shows what it drew: that paint only blits the surface, and a
  // pending repaint still comes afterwards, as the window system's own would.
  bool BlitOnly = false;
  TScrollInfo Scroll;            // as last set
  int BarPosition = 0;           // the thumb position last set
  int BarMaximum = 0;            // the thumb's last position, as last set
  bool BarVisible = false;
  TSize LastClientSize{-1, -1};
  std::map<unsigned, int> Timers;  // our id to the window system's
  int HeldTicks = 0;               // ticks held back while a paint could not come first
  TPageText Page;                  // the page last drawn, for screen readers
  TDocumentIndex Document;         // where the rows of its document begin
  // Their reading position in the document: the start of the page's top row, or where a
  // screen reader put it on the page (-1: the top row's start, worked out when asked).
  int Caret = -1;
  bool CaretSetByReader = false;   // ... since the last page, which keeps it when it shows it

  // The widget's client area without the scroll bar.
  TRect ClientRect() const;
  // What erases the client area before a paint: SetBkgndColor's colour, else the class's
  // brush; none when the class has none.
  std::optional<TColor> EraseColor() const;
  // Makes the surface the client area's size when it is not, erased with the window
  // class's brush and due for a paint.
  void FitSurface();
  // Paints the surface if the window has been invalidated, then shows it.
  void PaintNow(QWidget& widget);
  // Places the scroll bar and delivers a size event when the client size changed.
  void Relayout();
  void DeliverSize();
};

}  // namespace platform
