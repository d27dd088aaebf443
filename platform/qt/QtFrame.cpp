// Frame windows on QMainWindow: caption, icons, menu bar, accelerators, style, the
// client that fills them, and the close request.

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>

#include "platform/Application.h"
#include "platform/FrameWindow.h"
#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtKeys.h"
#include "platform/qt/QtMenuBar.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetFactory.h"

namespace platform {

namespace {

constexpr int SmallIconSize = 16;

class TFrameWidget : public QMainWindow {
public:
  using QMainWindow::QMainWindow;

protected:
  // An activated frame gives its client the keyboard focus, whatever had it before (a
  // document without its page yet takes it when the page comes). What the client has
  // to paint is painted first, so that a screen reader finds the page as it now is
  // when it follows the focus there.
  void changeEvent(QEvent* event) override {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || centralWidget() == nullptr) return;
    if (TWindow* client = WindowOfWidget(centralWidget())) client->UpdateWindow();
    // Back from a dialog, the control that had the focus gets it again (the Find button,
    // with its focus frame, after a click on it), as on the original platform; only a
    // screen reader's user is taken to the page, to hear on from there.
    if (focusWidget() != nullptr && focusWidget() != centralWidget() && !AssistiveTechnologyListening()) return;
    if (TakesFocus(*centralWidget())) {
      centralWidget()->setFocus(Qt::ActiveWindowFocusReason);
    } else if (QWidget* focused = focusWidget()) {
      focused->clearFocus();
    }
  }

  void closeEvent(QCloseEvent* event) override {
    // The close box and the window manager's close key: the frame decides.
    event->ignore();
    if (auto* frame = dynamic_cast<TFrameWindow*>(WindowOfWidget(this))) frame->EvClose();
  }
};

Qt::WindowFlags FlagsOf(TStyle style) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (style & WindowStyle::SysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WindowStyle::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WindowStyle::MaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// The window's icon in both sizes the frame was given: the large picture, and the small
// one at 16 pixels, where the desktop shows a small icon (a task bar, a title bar).
QIcon WindowIcon(int iconId, int smallIconId) {
  QIcon icon;
  if (iconId != 0) icon.addPixmap(IconPixmap(iconId));
  if (smallIconId != 0) {
    icon.addPixmap(IconPixmap(smallIconId).scaled(SmallIconSize, SmallIconSize, Qt::IgnoreAspectRatio,
                                                  Qt::FastTransformation));
  }
  return icon;
}

QKeySequence SequenceOf(TKey key, unsigned modifiers) {
  return QKeySequence(QKeyCombination(QtModifiersOf(modifiers), QtKeyOf(key)));
}

}  // namespace

QWidget* MakeFrameWidget(TFrameWindow& frame) {
  auto* widget = new TFrameWidget(nullptr, FlagsOf(frame.Attr.Style));
  widget->setWindowTitle(ToQString(frame.GetTitle()));
  widget->setWindowIcon(WindowIcon(frame.IconId(), frame.SmallIconId()));
  if (const TAcceleratorTable* keys = DefaultModule().FindAccelerators(frame.AcceleratorId())) {
    for (const TAccelerator& key : keys->Keys) {
      auto* shortcut = new QShortcut(SequenceOf(key.Key, key.Modifiers), widget);
      shortcut->setContext(Qt::WindowShortcut);
      const int id = key.CommandId;
      QObject::connect(shortcut, &QShortcut::activated, widget, [widget, id] {
        if (auto* owner = dynamic_cast<TFrameWindow*>(WindowOfWidget(widget))) owner->RouteMenuCommand(id);
      });
    }
  }
  if (frame.Attr.Style & WindowStyle::SysMenu) {
    // Alt+F4 is the system's close key for a window with a system menu.
    auto* close = new QShortcut(SequenceOf(TKey::F4, KeyModifier::Alt), widget);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, widget, [widget] {
      if (auto* owner = dynamic_cast<TFrameWindow*>(WindowOfWidget(widget))) owner->EvClose();
    });
  }
  // The default place and size of a new top-level window: where the window manager
  // puts it, three quarters of the available screen.
  QSize size(frame.Attr.W, frame.Attr.H);
  if (size.width() <= 0 || size.height() <= 0) {
    const QScreen* screen = QApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    size = QSize(available.width() * 3 / 4, available.height() * 3 / 4);
  }
  if (frame.Attr.Style & WindowStyle::ThickFrame) {
    widget->resize(size);
  } else {
    widget->setFixedSize(size);
  }
  return widget;
}

// ---------------------------------------------------------------------------------

const TEventTable TFrameWindow::Events{{}, &TWindow::Events};

TFrameWindow::TFrameWindow(TWindow* parent, std::string_view title, TWindow* client, bool)
    : TWindow(parent, title), Client(client) {
  Attr.Style = parent ? (WindowStyle::Child | WindowStyle::Visible) : WindowStyle::OverlappedWindow;
  if (Client) {
    Client->SetParent(this);
    Client->Attr.Style |= WindowStyle::Child | WindowStyle::Visible;
  }
}

TFrameWindow::~TFrameWindow() = default;

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  auto* main = IsCreated() ? qobject_cast<QMainWindow*>(Native()->Widget.data()) : nullptr;
  if (main == nullptr) return;
  if (Client && Client->IsCreated()) main->setCentralWidget(Client->Native()->Widget);
  // The menu bar comes after the client's set-up, before the frame is shown: the first
  // menu bar of a run has its style load the image format plugins, which then takes
  // place while the client's start-up work (the reader's start-up timer) already runs,
  // not before it.
  if (const TMenuResource* menu = DefaultModule().FindMenu(Menu)) BuildMenuBar(*main, *menu);
}

void TFrameWindow::SetIcon(int iconId) {
  Icon = iconId;
  if (IsCreated()) Native()->Widget->setWindowIcon(WindowIcon(Icon, SmallIcon));
}

void TFrameWindow::SetIconSm(int iconId) {
  SmallIcon = iconId;
  if (IsCreated()) Native()->Widget->setWindowIcon(WindowIcon(Icon, SmallIcon));
}

void TFrameWindow::AssignMenu(int menuId) { Menu = menuId; }

void TFrameWindow::SetMenuDescr(int menuId) {
  Menu = menuId;
  if (!IsCreated()) return;
  if (auto* main = qobject_cast<QMainWindow*>(Native()->Widget.data())) {
    if (const TMenuResource* menu = DefaultModule().FindMenu(menuId)) BuildMenuBar(*main, *menu);
  }
}

void TFrameWindow::SetAcceleratorTable(int acceleratorId) { Accelerators = acceleratorId; }

void TFrameWindow::RouteMenuCommand(int id) {
  TWindow* target = Client ? Client : this;
  // A focused window inside the frame hears the command first. The frame's own widgets
  // (its menu bar keeps the focus after a menu opened by the keyboard) are not such a
  // window: the command starts at the client then, as it does with no focus at all.
  TWindow* focused = WindowOfWidget(QApplication::focusWidget());
  if (focused != nullptr && focused != this) {
    for (const TWindow* window = focused->GetParent(); window != nullptr; window = window->GetParent()) {
      if (window == this) {
        target = focused;
        break;
      }
    }
  }
  target->RouteCommand(id);
}

void TFrameWindow::EvClose() {
  if (!IsCreated()) return;
  TApplication* application = TApplication::Current();
  if (application && application->GetMainWindow() == this) {
    if (!application->CanClose()) return;
    Destroy(0);
    return;
  }
  CloseWindow(0);
}

}  // namespace platform
