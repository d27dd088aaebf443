// Windows on Qt widgets: creation and destruction, showing, invalidation, timers,
// children by id, and event dispatch and command routing.

#include <QAbstractButton>
#include <QTimer>

#include <algorithm>

#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/FrameWindow.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtScrollBar.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetFactory.h"
#include "platform/qt/QtWindowSystem.h"

namespace platform {

namespace {
// Holds the owning TWindow as a raw pointer stored in a QVariant as void*; BindWidget writes it,
// and WindowOfWidget reads it.
constexpr const char* OwnerProperty = "quorvelWindow";
}  // namespace

// Walks up from the widget through its parents to the first one that carries the property, so a
// widget made without a window of its own maps to the nearest bound ancestor. A property that
// BindWidget set to null still stops the walk and yields null.
TWindow* WindowOfWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    const QVariant value = w->property(OwnerProperty);
    if (value.isValid()) return static_cast<TWindow*>(value.value<void*>());
  }
  return nullptr;
}

// Storing null keeps the property valid, which makes WindowOfWidget answer null for this widget
// instead of going on to a parent's window.
void BindWidget(QWidget* widget, TWindow* window) {
  widget->setProperty(OwnerProperty, QVariant::fromValue(static_cast<void*>(window)));
}

// ---------------------------------------------------------------------------------
// TWindow

const TEventTable TWindow::Events{{}, nullptr};

// Joining the parent's Children here is what lets SetupWindow create this window with its parent
// and the parent's destructor delete it.
TWindow::TWindow(TWindow* parent, std::string_view title) : Title(title) {
  if (parent) SetParent(parent);
}

TWindow::~TWindow() {
  if (NativePart) {
    // Not from inside the widget's own handler: the widget can go at once.
    for (TWindow* child : Children) child->Destroy(0);
    QWidget* widget = NativePart->Widget;
    NativePart.reset();
    if (widget) {
      BindWidget(widget, nullptr);
      widget->hide();
      widget->deleteLater();
    }
  }
  // A copy, because each child's destructor erases itself from this window's Children, which would
  // break iteration over the live vector.
  const std::vector<TWindow*> children = Children;
  for (TWindow* child : children) delete child;
  // An owned window is in no list of its owner, which may be gone already.
  if (Parent && !OwnedOnly) {
    auto& siblings = Parent->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

// An owned window given a parent is never in the old owner's list, so nothing is erased from it;
// it does join the new parent's Children, and it stops being owned-only.
void TWindow::SetParent(TWindow* parent) {
  if (Parent == parent && !OwnedOnly) return;
  if (Parent && !OwnedOnly) {
    auto& siblings = Parent->Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  Parent = parent;
  OwnedOnly = false;
  if (Parent) Parent->Children.push_back(this);
}

// SetParent(nullptr) takes the window out of any parent's list; Parent is then set directly, so
// the owner's widget becomes Create's parent widget, while the owner neither creates, deletes nor
// routes to it through Children.
void TWindow::SetOwner(TWindow* owner) {
  SetParent(nullptr);
  Parent = owner;
  OwnedOnly = true;
}

void TWindow::SetCaption(std::string_view title) {
  Title = std::string(title);
  if (NativePart && NativePart->Widget) {
    // A button shows the title as its text; any other widget gets it as its window title.
    if (auto* button = qobject_cast<QAbstractButton*>(NativePart->Widget.data())) {
      button->setText(ToQString(Title));
    } else {
      NativePart->Widget->setWindowTitle(ToQString(Title));
    }
  }
}

void TWindow::SetBkgndColor(TColor color) { Background = color; }

bool TWindow::IsCreated() const { return NativePart != nullptr && NativePart->Widget; }

// The parent must be created first, or this returns false. Then the widget is made and bound, a
// control gets the text its widget shows, the scroll bar is attached, children are created in
// SetupWindow, and Relayout sends a Size event when the client size differs from the last one
// delivered.
bool TWindow::Create() {
  if (IsCreated()) return true;
  EnsureWindowSystem();
  QWidget* parentWidget = nullptr;
  if (Parent) {
    if (!Parent->IsCreated()) return false;
    parentWidget = Parent->NativePart->Widget;
  }
  NativePart = std::make_unique<TNativeWindow>(*this);
  QWidget* widget = MakeNativeWidget(*this, NativeKind(), parentWidget);
  // Resetting NativePart keeps IsCreated false, so a later Create can try again.
  if (widget == nullptr) {
    NativePart.reset();
    return false;
  }
  NativePart->Widget = widget;
  BindWidget(widget, this);
  if (auto* control = dynamic_cast<TControl*>(this)) control->WindowBound(ShownText(*widget));
  if (Attr.Style & WindowStyle::VScroll) AttachScrollBar(*NativePart);
  SetupWindow();
  // SetupWindow may have destroyed the window, which clears NativePart; then Create reports
  // failure.
  if (!NativePart) return false;
  // Only a child window styled Visible is shown here; a top-level window waits for Show.
  if (Parent && (Attr.Style & WindowStyle::Visible) && !widget->isHidden()) widget->show();
  NativePart->Relayout();
  return true;
}

void TWindow::SetupWindow() {
  // The copy keeps the loop steady if a child's creation changes this list; a child that fails to
  // create is passed over.
  const std::vector<TWindow*> children = Children;
  for (TWindow* child : children) child->Create();
}

void TWindow::GetWindowClass(TWindowClass& windowClass) {
  // White with a brush by default; EraseColor falls back to this brush when no background colour
  // was set.
  windowClass.BackgroundBrush = TColor{255, 255, 255};
  windowClass.HasBackgroundBrush = true;
}

void TWindow::Paint(TDC&, bool, const TRect&) {}

void TWindow::WindowDestroyed() {}

// Children lose their widgets first. Timers are killed while the widget still exists, and
// NativePart is cleared before the widget is hidden, so no event reaches the window object during
// teardown. Then WindowDestroyed runs, and after it either the application quits or a frame whose
// client this was closes.
void TWindow::Destroy(int) {
  if (!NativePart) return;
  for (TWindow* child : Children) child->Destroy(0);
  QWidget* widget = NativePart->Widget;
  if (widget) {
    // The widget lives on until deleteLater, so its timers would otherwise keep firing into it.
    for (const auto& [id, qtId] : NativePart->Timers) widget->killTimer(qtId);
  }
  NativePart.reset();
  if (widget) {
    BindWidget(widget, nullptr);
    widget->hide();
    // The widget may be inside one of its own handlers (a button's click): it goes
    // once control is back in the loop.
    widget->setParent(nullptr);
    widget->deleteLater();
  }
  WindowDestroyed();

  TApplication* application = TApplication::Current();
  // Destroying the main window only posts a quit; WindowDestroyed has already run.
  if (application && application->GetMainWindow() == this) {
    application->PostQuit(0);
    return;
  }
  if (auto* frame = dynamic_cast<TFrameWindow*>(Parent); frame && frame->GetClientWindow() == this &&
                                                          frame->IsCreated()) {
    // The frame closes itself when control is back in the loop, as for its close box.
    QPointer<QWidget> frameWidget = frame->Native()->Widget;
    // The frame widget is the context object: if it is deleted first the call is dropped, and if
    // its window has been unbound WindowOfWidget yields null and nothing closes.
    QTimer::singleShot(0, frameWidget.data(), [frameWidget] {
      if (auto* window = dynamic_cast<TFrameWindow*>(WindowOfWidget(frameWidget.data()))) {
        window->EvClose();
      }
    });
  }
}

void TWindow::CloseWindow(int returnValue) {
  TApplication* application = TApplication::Current();
  // The main window asks the application's CanClose; any other window asks its own, which by
  // default asks every child.
  if (application && application->GetMainWindow() == this) {
    if (application->CanClose()) Destroy(returnValue);
    return;
  }
  if (CanClose()) Destroy(returnValue);
}

bool TWindow::CanClose() {
  // all_of stops at the first child that refuses; a window without children can always close.
  return std::all_of(Children.begin(), Children.end(), [](TWindow* child) { return child->CanClose(); });
}

void TWindow::Show(TShowCommand command) {
  if (!IsCreated()) return;
  QWidget* widget = NativePart->Widget;
  if (command == TShowCommand::Hide) {
    widget->hide();
    return;
  }
  // A child widget is simply shown for every command other than Hide; only top-level widgets are
  // minimised, maximised or shown without activation.
  if (!widget->isWindow()) {
    widget->show();
    return;
  }
  switch (command) {
    case TShowCommand::ShowMinimized:
    case TShowCommand::Minimize:
    case TShowCommand::ShowMinNoActive:
      // Only ShowMinNoActive minimises without activating; the other two minimise commands clear
      // the attribute.
      widget->setAttribute(Qt::WA_ShowWithoutActivating, command == TShowCommand::ShowMinNoActive);
      widget->showMinimized();
      break;
    case TShowCommand::ShowMaximized:
      widget->showMaximized();
      break;
    case TShowCommand::ShowNoActivate:
    case TShowCommand::ShowNA:
      widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
      widget->show();
      break;
    default:
      widget->showNormal();
      break;
  }
}

bool TWindow::IsVisible() const { return IsCreated() && NativePart->Widget->isVisible(); }

void TWindow::Invalidate(bool erase) {
  if (!IsCreated()) return;
  // The erase request accumulates: once any call asks for it, the next paint erases even if later
  // calls pass false, and PaintNow clears both flags.
  NativePart->PaintPending = true;
  NativePart->ErasePending = NativePart->ErasePending || erase;
  NativePart->Widget->update();
}

void TWindow::UpdateWindow() {
  // repaint paints at once, so Paint has run by the time this returns; nothing happens without a
  // pending paint or while the widget is hidden.
  if (IsCreated() && NativePart->PaintPending && NativePart->Widget->isVisible()) {
    NativePart->Widget->repaint();
  }
}

TRect TWindow::GetClientRect() const {
  // Before creation both rects come from Attr: the client rect as 0, 0, W, H and the window rect
  // at X, Y.
  if (!IsCreated()) return {0, 0, Attr.W, Attr.H};
  return NativePart->ClientRect();
}

TRect TWindow::GetWindowRect() const {
  if (!IsCreated()) return {Attr.X, Attr.Y, Attr.X + Attr.W, Attr.Y + Attr.H};
  QWidget* widget = NativePart->Widget;
  // A top-level window reports its frame, window-system border included; a child reports its own
  // rect mapped to screen coordinates.
  if (widget->isWindow()) {
    const QRect frame = widget->frameGeometry();
    return {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
  }
  const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
}

bool TWindow::SetTimer(unsigned id, unsigned milliseconds) {
  if (!IsCreated()) return false;
  // Setting an id again replaces its timer: SetTimer(1, 100) then SetTimer(1, 50) leaves only the
  // 50 ms one. Timers maps our id to Qt's, and Qt's id 0 means no timer, so nothing is stored
  // then.
  KillTimer(id);
  // A precise timer: a coarse one (Qt's default) may fire up to 5% before its time.
  const int qtId = NativePart->Widget->startTimer(static_cast<int>(milliseconds), Qt::PreciseTimer);
  if (qtId == 0) return false;
  NativePart->Timers[id] = qtId;
  return true;
}

bool TWindow::KillTimer(unsigned id) {
  if (!IsCreated()) return false;
  const auto found = NativePart->Timers.find(id);
  if (found == NativePart->Timers.end()) return false;
  NativePart->Widget->killTimer(found->second);
  NativePart->Timers.erase(found);
  return true;
}

// Returns the first child with that id; owned windows are not in Children, so they are never
// found.
TWindow* TWindow::ChildWithId(int id) const {
  for (TWindow* child : Children) {
    if (child->Attr.Id == id) return child;
  }
  return nullptr;
}

void TWindow::SetFocus() {
  if (IsCreated()) NativePart->Widget->setFocus();
}

bool TWindow::Dispatch(TEventKind kind, const TEventArgs& args) {
  // Find matches on kind, id and code; an entry found counts as handled once it is invoked.
  const TEventEntry* entry = GetEventTable().Find(kind, args.Id, args.Code);
  if (entry == nullptr) return false;
  entry->Invoke(*this, args);
  return true;
}

// Walks from this window up through Parent, owners included, and stops at the first window whose
// table handles the command, or at a dialog whether it handled it or not.
void TWindow::RouteCommand(int id) {
  TEventArgs args;
  args.Id = id;
  TWindow* last = this;
  for (TWindow* window = this; window != nullptr; window = window->Parent) {
    last = window;
    if (window->Dispatch(TEventKind::Command, args)) return;
    // A dialog's commands stay in the dialog.
    if (window->NativeKind() == TNativeKind::Dialog) return;
  }
  if (TApplication* application = TApplication::Current()) {
    // Only a chain that ends at the main window hands an unhandled command to the application; one
    // that ends at any other top-level window drops it.
    if (application->GetMainWindow() == last) application->HandleCommand(id);
  }
}

// The base handlers ignore size and scroll events.
void TWindow::EvSize(unsigned, const TSize&) {}
void TWindow::EvVScroll(unsigned, unsigned, TScrollBarHandle) {}

}  // namespace platform
