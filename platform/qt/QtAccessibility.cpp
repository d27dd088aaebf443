// The accessible interfaces that Qt does not give the layer's widgets by itself.

#include "platform/qt/QtAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

constexpr const char* DialogProperty = "quorvelDialog";

// A template dialog's widget is a plain QWidget: it is described as the dialog it is.
// Its name is its caption, which QAccessibleWidget takes from the window's title.
QAccessibleInterface* DialogInterface(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->property(DialogProperty).toBool()) return nullptr;
  return new QAccessibleWidget(widget, QAccessible::Dialog);
}

}  // namespace

void MarkAsDialog(QWidget& widget) {
  static const bool installed = [] {
    QAccessible::installFactory(DialogInterface);
    return true;
  }();
  static_cast<void>(installed);
  widget.setProperty(DialogProperty, true);
}

}  // namespace platform
