// Message boxes: modal over their owner's window, with a text, a caption and OK.

#include <QMessageBox>

#include "platform/Commands.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtModalLoop.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowSystem.h"

namespace platform {

int MessageBox(TWindow* owner, std::string_view text, std::string_view caption, unsigned type) {
  EnsureWindowSystem();
  // A quit request ends every loop, and a loop started while it is pending returns at once, so no
  // box is shown and 0 is returned.
  if (QuitIsPending()) return 0;
  // The box's parent is the owner's top-level window; a null owner, or one not yet created, gives
  // a box with no parent.
  QWidget* ownerWidget = owner && owner->IsCreated() ? owner->Native()->Widget->window() : nullptr;
  const bool exclamation = (type & MessageBoxType::IconExclamation) == MessageBoxType::IconExclamation;

  QMessageBox box(exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, ToQString(caption),
                  ToQString(text), QMessageBox::Ok, ownerWidget);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  TModalLoop loop;
  // Each way the box closes (OK, Escape, or the End hook below) emits finished, which ends the
  // loop so Run returns.
  QObject::connect(&box, &QMessageBox::finished, &box, [&loop] { loop.End(); });
  box.show();
  const TModalWindow modal{.Kind = TModalKind::MessageBox,
                           .Window = &box,
                           .Owner = owner,
                           .Exclamation = exclamation,
                           .Text = text,
                           .Loop = &loop,
                           .End = [&box] { box.done(QMessageBox::Ok); }};
  // The observer hears of the box from inside the loop once it is shown.
  RunModalLoop(loop, modal);
  box.hide();
  ActivateOwnerAfterModal(owner);
  // Ended is false only when a quit request stopped the loop, which then gives 0 instead of IdOk.
  return loop.Ended() ? IdOk : 0;
}

}  // namespace platform
