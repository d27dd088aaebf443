// The modal dialog: its loop, its end, and its window's close box.

#include "platform/Dialog.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "platform/Commands.h"
#include "platform/Resources.h"
#include "platform/qt/QtDialogWidget.h"
#include "platform/qt/QtModalLoop.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtWidgetFactory.h"

namespace platform {

void TDialogWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (TDialog* dialog = DialogOfWidget(this)) dialog->RouteCommand(IdCancel);
}

TDialog* DialogOfWidget(QWidget* widget) {
  for (TWindow* window = WindowOfWidget(widget); window != nullptr; window = window->GetParent()) {
    if (auto* dialog = dynamic_cast<TDialog*>(window)) return dialog;
  }
  return nullptr;
}

namespace {

// A window and every window inside it.
std::vector<QPointer<QWidget>> WindowTree(QWidget* top) {
  std::vector<QPointer<QWidget>> windows{top};
  for (QWidget* inside : top->findChildren<QWidget*>()) windows.emplace_back(inside);
  return windows;
}

constexpr TEventEntry DialogEntries[] = {
    OnCommand<&TDialog::CmOk>(IdOk),
    OnCommand<&TDialog::CmCancel>(IdCancel),
};
}  // namespace

const TEventTable TDialog::Events{DialogEntries, &TWindow::Events};

TDialog::TDialog(TWindow* parent, int templateId) : TemplateId(templateId) {
  SetOwner(parent);
  Attr.Style = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SysMenu;
}

TDialog::~TDialog() {
  if (Loop) Loop->End();
}

const TDialogTemplate* TDialog::GetTemplate() const { return DefaultModule().FindDialog(TemplateId); }

void TDialog::SetupWindow() { TWindow::SetupWindow(); }

bool TDialog::IsExecuting() const { return Running; }

int TDialog::Execute() {
  if (QuitIsPending()) return -1;
  Ending = false;
  Result = 0;
  if (!Create()) return -1;
  // Ended in its own set-up: it never shows, and its result stands.
  if (Ending) {
    Destroy(Result);
    return Result;
  }
  QWidget* widget = Native()->Widget;
  // Modal over the owner's top-level window (over every window when it has no owner).
  widget->setWindowModality(Qt::WindowModal);
  widget->show();
  widget->activateWindow();
  // The first shown and enabled control with a tab stop takes the focus.
  for (const TDialogControl& control : GetTemplate()->Controls) {
    if (control.Style & WindowStyle::TabStop) {
      QWidget* first = FindControlWidget(widget, control.Id);
      if (first && first->isVisible() && first->isEnabled()) {
        first->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }

  TModalLoop loop;
  Loop = &loop;
  Running = true;
  const TModalWindow modal{.Kind = TModalKind::Dialog,
                           .Window = widget,
                           .Owner = GetParent(),
                           .Dialog = this,
                           .Loop = &loop,
                           .End = [this] { EndDialog(IdCancel); }};
  RunModalLoop(loop, modal);
  Running = false;
  Loop = nullptr;
  // Destroy leaves the windows to be deleted once control is back in the loop that
  // dispatched the command which opened the dialog. A question asked again and again
  // inside one handler (the location dialog until the book is found) would pile its
  // closed dialogs up until then, so they go now: the dialog's loop has returned, so
  // none of their handlers is running.
  const std::vector<QPointer<QWidget>> windows = WindowTree(widget);
  Destroy(Result);
  for (const QPointer<QWidget>& window : windows) delete window.data();
  ActivateOwnerAfterModal(GetParent());
  return Ending ? Result : -1;
}

void TDialog::EndDialog(int result) {
  Result = result;
  Ending = true;
  if (Loop) Loop->End();
}

void TDialog::CmOk() { EndDialog(IdOk); }
void TDialog::CmCancel() { EndDialog(IdCancel); }

}  // namespace platform
