// The frame's menu bar, and the mnemonics that its pop-ups share.

#include "platform/qt/QtMenuBar.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>

#include "platform/FrameWindow.h"
#include "platform/Resources.h"
#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"

namespace platform {

namespace {

// Qt takes a mnemonic that two pop-ups share as an ambiguous shortcut and opens them in
// turn, one a press. The original platform opens the first pop-up every time.
class TFirstMnemonicFilter : public QObject {
public:
  explicit TFirstMnemonicFilter(QMenuBar* bar) : QObject(bar), Bar(bar) { setObjectName(Name); }

  // A menu bar is built again when the frame's menu changes; it keeps one filter.
  static void InstallOn(QMenuBar* bar) {
    if (bar->findChild<QObject*>(Name, Qt::FindDirectChildrenOnly) == nullptr) {
      bar->installEventFilter(new TFirstMnemonicFilter(bar));
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != Bar || event->type() != QEvent::Shortcut) return false;
    const auto* shortcut = dynamic_cast<QShortcutEvent*>(event);
    if (shortcut == nullptr || !shortcut->isAmbiguous()) return false;
    for (QAction* popup : Bar->actions()) {
      if (popup->isVisible() && popup->isEnabled() && QKeySequence::mnemonic(popup->text()) == shortcut->key()) {
        Bar->setActiveAction(popup);
        return true;
      }
    }
    return false;
  }

private:
  static constexpr const char* Name = "quorvel-first-mnemonic";
  QMenuBar* Bar;
};

}  // namespace

void BuildMenuBar(QMainWindow& window, const TMenuResource& menu) {
  QMenuBar* bar = window.menuBar();
  bar->clear();
  TFirstMnemonicFilter::InstallOn(bar);
  for (const TMenuPopup& popup : menu.Popups) {
    QMenu* pop = bar->addMenu(ToQString(popup.Text));
    for (const TMenuItem& item : popup.Items) {
      if (item.Text == nullptr) {
        pop->addSeparator();
        continue;
      }
      // The text after the tab is shown as the item's key label; the key itself is in
      // the accelerator table, or is the system's own.
      QAction* action = pop->addAction(ToQString(item.Text));
      if (action->text().contains(QLatin1Char('\t'))) MarkAsMenuItem(*action);
      action->setData(item.CommandId);
      const int id = item.CommandId;
      QObject::connect(action, &QAction::triggered, &window, [&window, id] {
        if (auto* owner = dynamic_cast<TFrameWindow*>(WindowOfWidget(&window))) owner->RouteMenuCommand(id);
      });
    }
  }
}

}  // namespace platform
