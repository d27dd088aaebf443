// The window system's side of the control objects: each kind's state shown on its
// widget (the calls of ControlSeam.h).

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QValidator>

#include "platform/ControlSeam.h"
#include "platform/qt/QtListFeed.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"

namespace platform::native {

namespace {

// An edit control's limit counts bytes, as its text does on our side: what would take
// the text past it is cut from what was just typed or pasted, a whole character at a
// time, so the user cannot type past the limit and no character is ever halved.
class TByteLimit : public QValidator {
public:
  TByteLimit(unsigned maxBytes, QObject* parent) : QValidator(parent), MaxBytes(maxBytes) {}
  State validate(QString& input, int& position) const override {
    while (static_cast<unsigned>(input.toUtf8().size()) > MaxBytes) {
      if (position <= 0) return Invalid;
      const int width = position >= 2 && input[position - 1].isLowSurrogate() &&
                                input[position - 2].isHighSurrogate() ? 2 : 1;
      input.remove(position - width, width);
      position -= width;
    }
    return Acceptable;
  }

private:
  unsigned MaxBytes;
};

// The control's widget, when it has one of that kind.
template <class W>
W* WidgetOf(const TWindow& control) {
  return control.Native() ? qobject_cast<W*>(control.Native()->Widget.data()) : nullptr;
}

}  // namespace

void ShowEdit(const TEdit& edit) {
  auto* line = WidgetOf<QLineEdit>(edit);
  if (line == nullptr) return;
  if (edit.GetTextLimit() > 0 && line->validator() == nullptr) {
    line->setValidator(new TByteLimit(edit.GetTextLimit() - 1, line));
  }
  const QSignalBlocker blocker(line);
  line->setText(ToQString(edit.Text()));
}

void ShowList(const TListBox& list, TListChange change) {
  auto* view = WidgetOf<QListWidget>(list);
  if (view == nullptr) return;
  switch (change) {
    case TListChange::Appended:
      // A batch at a time reaches the screen (QtListFeed.h): no repaint for each entry.
      AppendListEntry(*view, ToQString(list.GetString(list.GetCount() - 1)));
      return;
    case TListChange::Cleared: {
      const QSignalBlocker blocker(view);
      ClearListEntries(*view);
      return;
    }
    case TListChange::All: {
      const QSignalBlocker blocker(view);
      ClearListEntries(*view);
      for (int i = 0; i < list.GetCount(); ++i) AppendListEntry(*view, ToQString(list.GetString(i)));
      ShowWaitingListEntries(*view);
      view->setCurrentRow(list.GetSelIndex());
      return;
    }
    case TListChange::Selected: {
      const QSignalBlocker blocker(view);
      ShowWaitingListEntries(*view);
      view->setCurrentRow(list.GetSelIndex());
      return;
    }
  }
}

void ShowCheck(const TCheckBox& box) {
  auto* button = WidgetOf<QAbstractButton>(box);
  if (button == nullptr) return;
  const QSignalBlocker blocker(button);
  button->setChecked(box.GetCheck() == CheckState::Checked);
}

void ShowStatic(const TStatic& text) {
  if (auto* label = WidgetOf<QLabel>(text)) label->setText(ToQString(text.Text()));
}

}  // namespace platform::native
