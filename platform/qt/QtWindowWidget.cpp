// The widget of a plain window: it shows the window's surface, places its scroll bar,
// tells the window its size, and hands its timers and its close request on.

#include "platform/qt/QtWindowWidget.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <QTimerEvent>

#include "platform/qt/QtNativeWindow.h"

namespace platform {

namespace {

// How many ticks a window that cannot paint yet lets go by before it hears one anyway.
constexpr int MaxHeldTicks = 50;

}  // namespace

void TNativeWindow::Relayout() {
  if (!Widget) return;
  if (VBar) {
    const int barWidth = VBar->sizeHint().width();
    VBar->setGeometry(Widget->width() - barWidth, 0, barWidth, Widget->height());
    VBar->setVisible(BarVisible);
  }
  DeliverSize();
}

void TNativeWindow::DeliverSize() {
  const TRect client = ClientRect();
  const TSize size{client.Width(), client.Height()};
  if (size == LastClientSize) return;
  LastClientSize = size;
  TEventArgs args;
  args.Size = size;
  args.SizeType = Widget && Widget->isMinimized() ? 1u : 0u;
  Owner->Dispatch(TEventKind::Size, args);
}

TWindowWidget::TWindowWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TNativeWindow* TWindowWidget::NativeOf() const {
  TWindow* window = WindowOfWidget(this);
  return window && window->Native() && window->Native()->Widget == this ? window->Native() : nullptr;
}

void TWindowWidget::paintEvent(QPaintEvent*) {
  if (TNativeWindow* native = NativeOf()) native->PaintNow(*this);
}

void TWindowWidget::resizeEvent(QResizeEvent*) {
  if (TNativeWindow* native = NativeOf()) native->Relayout();
}

void TWindowWidget::timerEvent(QTimerEvent* event) {
  TNativeWindow* native = NativeOf();
  if (native == nullptr) return;
  for (const auto& [id, qtId] : native->Timers) {
    if (qtId != event->timerId()) continue;
    // Paints come before timer ticks. A window that the window system has not shown yet
    // cannot paint at once: its tick waits for a later one, for a while at most, so
    // that a window that never paints (minimised, say) still hears its timer.
    if (native->PaintPending && isVisible() && !window()->isMinimized()) {
      repaint();
      // cppcheck-suppress knownConditionTrueFalse ; the repaint clears it when it paints
      if (native->PaintPending && native->HeldTicks < MaxHeldTicks) {
        ++native->HeldTicks;
        return;
      }
    }
    native->HeldTicks = 0;
    TEventArgs args;
    args.TimerId = id;
    native->Owner->Dispatch(TEventKind::Timer, args);
    return;
  }
}

void TWindowWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (TNativeWindow* native = NativeOf()) native->Owner->CloseWindow(0);
}

}  // namespace platform
