// The accessible interfaces that Qt does not give the layer's widgets by itself.

#include "platform/qt/QtAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>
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

constexpr const char* MenuItemProperty = "quorvelMenuItem";
constexpr const char* DocumentProperty = "quorvelDocument";

// A menu text without its mnemonic marks: "E&xit" is "Exit", "&&" an ampersand.
QString WithoutMnemonics(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

// A menu item whose text holds its key label after a tab, as the menu shows it: screen
// readers hear the text before the tab as its name and the label as its key. (Qt's own
// item would name it with the label, and only a real shortcut, which would take the
// frame's accelerator key from it, gives the key.)
class TMenuItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TMenuItemInterface(QMenu* menu, QAction* action) : Menu(menu), Action(action) {}

  bool isValid() const override { return Menu && Action; }
  QObject* object() const override { return Action.data(); }
  QWindow* window() const override { return Menu ? Menu->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Menu.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return QAccessible::MenuItem; }

  QString text(QAccessible::Text type) const override {
    if (!isValid()) return {};
    const QString shown = Action->text();
    const qsizetype tab = shown.indexOf(QLatin1Char('\t'));
    switch (type) {
      case QAccessible::Name: return WithoutMnemonics(shown.left(tab));
      case QAccessible::Accelerator: return tab < 0 ? QString() : shown.mid(tab + 1);
      default: return {};
    }
  }

  QRect rect() const override {
    if (!isValid() || !Menu->isVisible()) return {};
    const QRect item = Menu->actionGeometry(Action);
    return {Menu->mapToGlobal(item.topLeft()), item.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    state.focusable = true;
    state.selectable = true;
    state.disabled = !Action->isEnabled();
    state.invisible = !Action->isVisible() || !Menu->isVisible();
    state.offscreen = state.invisible;
    state.focused = state.selected = Menu->isVisible() && Menu->activeAction() == Action;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (isValid() && name == pressAction() && Action->isEnabled()) {
      Menu->hide();
      Action->trigger();
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    const QString key = text(QAccessible::Accelerator);
    return name == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
  }

private:
  QPointer<QMenu> Menu;
  QPointer<QAction> Action;
};

// The interfaces of the layer's own objects, for Qt's accessibility to ask.
QAccessibleInterface* LayerInterface(const QString& key, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object); action && action->property(MenuItemProperty).toBool()) {
    for (QObject* shownIn : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(shownIn)) return new TMenuItemInterface(menu, action);
    }
    return nullptr;
  }
  if (auto* widget = qobject_cast<QWidget*>(object); widget && IsMarkedAsDocument(*widget)) {
    return MakeDocumentInterface(*widget);
  }
  return DialogInterface(key, object);
}

void InstallFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(LayerInterface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace

void MarkAsDialog(QWidget& widget) {
  InstallFactory();
  widget.setProperty(DialogProperty, true);
}

void MarkAsMenuItem(QAction& action) {
  InstallFactory();
  action.setProperty(MenuItemProperty, true);
}

void MarkAsDocument(QWidget& widget) {
  InstallFactory();
  widget.setProperty(DocumentProperty, true);
}

bool IsMarkedAsDocument(const QWidget& widget) { return widget.property(DocumentProperty).toBool(); }

namespace {

bool QtSaysListening() { return QAccessible::isActive(); }
TListeningProbe ListeningProbe = QtSaysListening;

}  // namespace

bool AssistiveTechnologyListening() { return ListeningProbe(); }

void SetListeningProbe(TListeningProbe probe) { ListeningProbe = probe != nullptr ? probe : QtSaysListening; }

}  // namespace platform
