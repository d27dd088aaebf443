// The widget factory: each kind of window gets its widget here, and controls made at a
// pixel position (the view's buttons) are made here too.

#include "platform/qt/QtWidgetFactory.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/FrameWindow.h"
#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowWidget.h"

namespace platform {

namespace {

// The property under which a control's widget keeps the id it was made for; SetControlId writes
// it, and ControlIdOf and FindControlWidget read it back.
constexpr const char* ControlIdProperty = "quorvelControlId";
// Set only on a button made as the default one, so IsDefaultPushButton reads false from every
// other button, where the property is absent.
constexpr const char* DefaultButtonProperty = "quorvelDefaultButton";

// A top-level plain window gets the window's title and its size, with 640 by 480 standing in for a
// width or height of zero or less; a child is placed at Attr's position and size inside its parent
// exactly as given.
QWidget* MakePlainWidget(TWindow& window, QWidget* parentWidget) {
  auto* widget = new TWindowWidget(parentWidget);
  TWindowClass windowClass;
  window.GetWindowClass(windowClass);
  if (windowClass.ReadAsDocument) MarkAsDocument(*widget);
  if (parentWidget == nullptr) {
    widget->setWindowTitle(ToQString(window.GetTitle()));
    widget->resize(window.Attr.W > 0 ? window.Attr.W : 640, window.Attr.H > 0 ? window.Attr.H : 480);
  } else {
    widget->setGeometry(window.Attr.X, window.Attr.Y, window.Attr.W, window.Attr.H);
  }
  return widget;
}

// A control object's widget. A control of a dialog's template already has its widget,
// made with the dialog: the object takes it over (and, once bound, shows its own state
// on it).
QWidget* MakeControlWidget(TWindow& control, TWindow::TNativeKind kind, QWidget* parentWidget) {
  // Only a control whose parent is a dialog looks for a template widget by its id; when none is
  // found, or for any other parent, a new widget is made below.
  if (parentWidget != nullptr && dynamic_cast<TDialog*>(control.GetParent()) != nullptr) {
    if (QWidget* existing = FindControlWidget(parentWidget, control.Attr.Id)) return existing;
  }
  QWidget* widget = nullptr;
  const QString text = ToQString(control.GetTitle());
  switch (kind) {
    case TWindow::TNativeKind::Button: {
      auto* object = dynamic_cast<TButton*>(&control);
      // The button is made default only when the control really is a TButton that says so; a
      // Button-kind window of another class gets a plain button.
      QPushButton* button = MakePushButton(text, parentWidget, object && object->IsDefault());
      // The window is looked up when the click comes rather than captured, so once Destroy has
      // bound the widget to null the click routes nothing.
      QObject::connect(button, &QPushButton::clicked, button, [button] {
        // A click reaches the parent as the command with the button's id.
        if (TWindow* window = WindowOfWidget(button)) {
          if (window->GetParent()) window->GetParent()->RouteCommand(window->Attr.Id);
        }
      });
      widget = button;
      break;
    }
    case TWindow::TNativeKind::Edit: widget = new QLineEdit(parentWidget); break;
    case TWindow::TNativeKind::ListBox: widget = new QListWidget(parentWidget); break;
    case TWindow::TNativeKind::CheckBox: widget = new QCheckBox(text, parentWidget); break;
    case TWindow::TNativeKind::RadioButton: widget = new QRadioButton(text, parentWidget); break;
    // Every kind not named above, static text among them, becomes a label showing the title.
    default: widget = new QLabel(text, parentWidget); break;
  }
  // Geometry and id are set only on newly made widgets; a template widget taken over above keeps
  // its own.
  widget->setGeometry(control.Attr.X, control.Attr.Y, control.Attr.W, control.Attr.H);
  SetControlId(widget, control.Attr.Id);
  return widget;
}

}  // namespace

// A list box, or any widget not matched here, gives an empty string, which Create passes to the
// control's WindowBound.
std::string ShownText(const QWidget& widget) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return FromQString(line->text());
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return FromQString(label->text());
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) return FromQString(button->text());
  return {};
}

// Frames and dialogs are cast by reference, so a window of those kinds that is not of that class
// throws std::bad_cast; every other kind goes to MakeControlWidget.
QWidget* MakeNativeWidget(TWindow& window, TWindow::TNativeKind kind, QWidget* parentWidget) {
  switch (kind) {
    case TWindow::TNativeKind::Frame: return MakeFrameWidget(dynamic_cast<TFrameWindow&>(window));
    case TWindow::TNativeKind::Window: return MakePlainWidget(window, parentWidget);
    case TWindow::TNativeKind::Dialog: return MakeDialogWidget(dynamic_cast<TDialog&>(window), parentWidget);
    default: return MakeControlWidget(window, kind, parentWidget);
  }
}

QPushButton* MakePushButton(const QString& text, QWidget* parent, bool isDefault) {
  auto* button = new QPushButton(text, parent);
  // With auto-default off, a button does not become the default while it has focus, so only a
  // button made with isDefault looks like one.
  button->setAutoDefault(false);
  // Enter is the dialog's own; the default button looks the part.
  button->setDefault(isDefault);
  if (isDefault) button->setProperty(DefaultButtonProperty, true);
  return button;
}

int ControlIdOf(const QWidget* widget) {
  // A widget without the property reads as 0, so 0 also means no id.
  const QVariant value = widget->property(ControlIdProperty);
  return value.isValid() ? value.toInt() : 0;
}

void SetControlId(QWidget* widget, int id) { widget->setProperty(ControlIdProperty, id); }

QWidget* FindControlWidget(QWidget* container, int id) {
  // findChildren searches all descendants, not only direct children, and the first widget in its
  // order that has the id wins.
  for (QWidget* child : container->findChildren<QWidget*>()) {
    if (ControlIdOf(child) == id) return child;
  }
  return nullptr;
}

bool IsDefaultPushButton(const QWidget* button) { return button->property(DefaultButtonProperty).toBool(); }

}  // namespace platform
