// Driving real windows from tests through the window system.

#include "platform/testing/Driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "platform/FrameWindow.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtDrawingDevice.h"
#include "platform/qt/QtText.h"

namespace platform::testing {

namespace {

// Every driver below goes through this and returns early when it gives null, so a call on a window
// without a native part does nothing.
QWidget* WidgetOf(const TWindow& window) {
  return window.Native() ? window.Native()->Widget.data() : nullptr;
}

// The window's bar, which shows what the window last set.
QScrollBar* BarOf(const TWindow& window) {
  return window.Native() != nullptr ? window.Native()->VBar.data() : nullptr;
}

// Three rounds of sending posted events and handling the rest, so that events queued while one
// round is handled are handled in the next, to a depth of three.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

}  // namespace

// The loop runs at least once, even for 0 ms. Each pass handles events for at most 5 ms, so the
// clock is checked often, and objects queued by deleteLater are deleted on every pass.
void ProcessEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } while (timer.elapsed() < milliseconds);
}

// UpdateWindow is asked again on each round until the pending flag clears. The result is false on
// timeout and also when the window is destroyed meanwhile or was never created.
bool WaitForPaint(TWindow& window, int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (window.IsCreated() && window.Native()->PaintPending) {
    if (timer.elapsed() >= milliseconds) return false;
    window.UpdateWindow();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return window.IsCreated();
}

int TopLevelWindowCount() {
  // Windows destroyed through deleteLater are deleted first, so they are not counted. Only widgets
  // that map back to a TWindow are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (WindowOfWidget(widget) != nullptr) ++count;
  }
  return count;
}

// Nothing is flushed here, so windows that wait to be deleted still count, unlike in
// TopLevelWindowCount.
int WindowSystemTopLevelCount() { return static_cast<int>(QApplication::topLevelWidgets().size()); }

void TriggerScroll(TWindow& window, TScrollAction action) {
  QScrollBar* bar = BarOf(window);
  if (bar == nullptr) return;
  // triggerAction moves the value by the bar's own steps and reports the action, as a click on the
  // bar's arrows or trough would.
  switch (action) {
    case TScrollAction::LineUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case TScrollAction::LineDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case TScrollAction::PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case TScrollAction::PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case TScrollAction::ToTop: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case TScrollAction::ToBottom: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
  }
}

void DragThumb(TWindow& window, int position) {
  QScrollBar* bar = BarOf(window);
  if (bar == nullptr) return;
  // With the slider held down, the position change is reported as a drag before the release sets
  // the value.
  bar->setSliderDown(true);
  bar->setSliderPosition(position);
  // The bar is looked up again because handlers run by the move may have taken it away; the
  // release is skipped then.
  if (BarOf(window)) bar->setSliderDown(false);
}

void ScrollHere(TWindow& window, int y) {
  QScrollBar* bar = BarOf(window);
  if (bar == nullptr) return;
  // The menu runs a loop of its own; its first item is "Scroll here", chosen by the key
  // that a user would press on it.
  QTimer::singleShot(0, bar, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    const QList<QAction*> items = menu->actions();
    if (!items.isEmpty()) menu->setActiveAction(items.front());
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // The click is at the bar's horizontal middle; the global position is derived from the same
  // local point.
  const QPoint place(bar->width() / 2, y);
  QContextMenuEvent event(QContextMenuEvent::Mouse, place, bar->mapToGlobal(place));
  QApplication::sendEvent(bar, &event);
  // The menu has closed by now, and this handles the scrolling that its item caused.
  Settle();
}

void SetScrollBarValue(TWindow& window, int value) {
  if (QScrollBar* bar = BarOf(window)) bar->setValue(value);
  Settle();
}

bool ScrollBarVisible(const TWindow& window) {
  // This reads the window's own visibility flag, not whether Qt shows the widget.
  return window.Native() && window.Native()->VBar && window.Native()->BarVisible;
}

int ScrollBarPosition(const TWindow& window) {
  QScrollBar* bar = BarOf(window);
  // A window without a bar reads as position 0.
  return bar ? bar->sliderPosition() : 0;
}

int ScrollBarMaximumPosition(const TWindow& window) {
  QScrollBar* bar = BarOf(window);
  return bar ? bar->maximum() : 0;
}

TPoint ClientCornerOnScreen(const TWindow& window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return {};
  const QPoint corner = widget->mapToGlobal(QPoint(0, 0));
  return {corner.x(), corner.y()};
}

void ResizeClient(TWindow& window, int width, int height) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  const TRect client = window.GetClientRect();
  // For example, a client of 300x200 asked to be 400x250 gives a delta of 100x50, and a 320x280
  // top-level window becomes 420x330.
  const QSize delta(width - client.Width(), height - client.Height());
  QWidget* top = widget->window();
  const QSize size = top->size() + delta;
  // A fixed-size window has equal minimum and maximum, which resize could not pass, so both bounds
  // are moved together.
  if (top->minimumSize() == top->maximumSize()) {
    top->setFixedSize(size);
  } else {
    top->resize(size);
  }
  Settle();
}

void ClickButton(TWindow& button) {
  if (auto* widget = qobject_cast<QAbstractButton*>(WidgetOf(button))) widget->click();
}

void PressKey(TWindow& window, TKey key, unsigned modifiers) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  // Keys go to the active window, as the window system sends them: a window shown a
  // moment ago on a busy machine may not be active yet.
  QWidget* top = widget->window();
  if (!top->isActiveWindow()) {
    top->activateWindow();
    // The wait's result is ignored: the key is sent even if the window never becomes active.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(top, 2000);
  }
  QTest::keyClick(widget, QtKeyOf(key), QtModifiersOf(modifiers));
}

void ChooseMenuItem(TWindow& frame, int commandId) {
  auto* main = qobject_cast<QMainWindow*>(WidgetOf(frame));
  if (main == nullptr) return;
  for (QAction* popup : main->menuBar()->actions()) {
    if (!popup->menu()) continue;
    for (QAction* item : popup->menu()->actions()) {
      // Items carry their command id in their data. Only one level of each pop-up is searched, and
      // the first match in menu-bar order is triggered.
      if (!item->isSeparator() && item->data().toInt() == commandId) {
        item->trigger();
        return;
      }
    }
  }
}

void CloseBox(TWindow& window) {
  // Closing the top-level window delivers a close event, as the caption button would.
  if (QWidget* widget = WidgetOf(window)) widget->window()->close();
}

std::vector<std::string> MenuTexts(const TWindow& frame) {
  std::vector<std::string> texts;
  auto* main = qobject_cast<QMainWindow*>(WidgetOf(frame));
  if (main == nullptr) return texts;
  for (QAction* popup : main->menuBar()->actions()) {
    texts.push_back(FromQString(popup->text()));
    if (!popup->menu()) continue;
    for (QAction* item : popup->menu()->actions()) {
      // Separators become empty strings, so that the positions in the list match the menu's items.
      texts.push_back(item->isSeparator() ? std::string() : FromQString(item->text()));
    }
  }
  return texts;
}

TWindowDecoration Decoration(const TWindow& window) {
  TWindowDecoration decoration{};
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return decoration;
  QWidget* top = widget->window();
  const Qt::WindowFlags flags = top->windowFlags();
  decoration.HasMinimizeButton = flags.testFlag(Qt::WindowMinimizeButtonHint);
  decoration.HasMaximizeButton = flags.testFlag(Qt::WindowMaximizeButtonHint);
  decoration.HasCloseButton = flags.testFlag(Qt::WindowCloseButtonHint);
  // This uses the same fixed-size test as ResizeClient.
  decoration.FixedSize = top->minimumSize() == top->maximumSize();
  decoration.Minimized = top->isMinimized();
  return decoration;
}

namespace {
// The devices the recording scopes replaced, innermost last.
std::vector<TSurfaceDevice>& ReplacedDevices() {
  // This acts as a stack, so nested scopes each restore the device that was current when they
  // began.
  static std::vector<TSurfaceDevice> replaced;
  return replaced;
}
}  // namespace

TRecordingScope::TRecordingScope(TDrawLog& log, TFixedMetrics metrics) {
  // The log is captured by reference and must outlive the scope. A new TRecordingDC is made for
  // each surface, and the image is ignored.
  ReplacedDevices().push_back(SetSurfaceDevice(
      [&log, metrics](QImage&) -> std::unique_ptr<TDC> { return std::make_unique<TRecordingDC>(log, metrics); }));
}

TRecordingScope::~TRecordingScope() {
  // This restores the most recent entry, so scopes must end in the reverse order of their
  // creation.
  SetSurfaceDevice(std::move(ReplacedDevices().back()));
  ReplacedDevices().pop_back();
}

bool SavePicture(const TWindow& window, const std::string& pngPath) {
  QWidget* widget = WidgetOf(window);
  // grab renders the widget with its children. The result is false when there is no widget or the
  // file cannot be written.
  return widget && widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace platform::testing
