// Building a dialog's window and its controls from the dialog's template: placement in
// dialog units, the controls in template order, their radio groups and tab stops, and
// how what the user does with a control reaches its control object and the dialog.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>

#include "platform/Commands.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtDialogKeys.h"
#include "platform/qt/QtDialogUnits.h"
#include "platform/qt/QtDialogWidget.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWidgetFactory.h"

namespace platform {

namespace {

template <class T>
T* ControlObject(TDialog* dialog, int id) {
  return dialog ? dynamic_cast<T*>(dialog->ChildWithId(id)) : nullptr;
}

void ConnectControl(QWidget* widget, QWidget* dialogWidget, TControlKind kind, int id) {
  switch (kind) {
    case TControlKind::PushButton:
    case TControlKind::CheckBox:
    case TControlKind::RadioButton:
      QObject::connect(qobject_cast<QAbstractButton*>(widget), &QAbstractButton::toggled, dialogWidget,
                       [dialogWidget, id](bool checked) {
                         if (auto* box = ControlObject<TCheckBox>(DialogOfWidget(dialogWidget), id)) {
                           box->UserChecked(checked ? CheckState::Checked : CheckState::Unchecked);
                         }
                       });
      QObject::connect(qobject_cast<QAbstractButton*>(widget), &QAbstractButton::clicked, dialogWidget,
                       [dialogWidget, widget, kind, id] {
                         if (kind == TControlKind::RadioButton) {
                           CheckInGroup(dialogWidget, qobject_cast<QAbstractButton*>(widget));
                         }
                         if (TDialog* dialog = DialogOfWidget(dialogWidget)) dialog->RouteCommand(id);
                       });
      break;
    case TControlKind::Edit:
      QObject::connect(qobject_cast<QLineEdit*>(widget), &QLineEdit::textChanged, dialogWidget,
                       [dialogWidget, id](const QString& text) {
                         if (auto* edit = ControlObject<TEdit>(DialogOfWidget(dialogWidget), id)) {
                           edit->UserTyped(FromQString(text));
                         }
                       });
      break;
    case TControlKind::ListBox: {
      auto* list = qobject_cast<QListWidget*>(widget);
      QObject::connect(list, &QListWidget::currentRowChanged, dialogWidget, [dialogWidget, id](int row) {
        if (auto* box = ControlObject<TListBox>(DialogOfWidget(dialogWidget), id)) {
          box->UserSelected(row);
        }
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, dialogWidget, [dialogWidget, id] {
        if (TDialog* dialog = DialogOfWidget(dialogWidget)) {
          TEventArgs args;
          args.Id = id;
          args.Code = TNotifyCode::ListDoubleClick;
          dialog->Dispatch(TEventKind::Notify, args);
        }
      });
      break;
    }
    default:
      break;
  }
}

QListWidget* MakeListBox(const TDialogControl& control, QWidget* dialogWidget) {
  auto* list = new QListWidget(dialogWidget);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSortingEnabled(false);
  list->setUniformItemSizes(true);
  // Entries wider than the box are cut at its edge, not shortened with an ellipsis.
  list->setTextElideMode(Qt::ElideNone);
  // The bars its styles give it, and no others.
  list->setVerticalScrollBarPolicy((control.Style & WindowStyle::VScroll) ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy((control.Style & WindowStyle::HScroll) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
  return list;
}

QLabel* MakeStaticText(const TDialogControl& control, const QString& text, QWidget* dialogWidget) {
  auto* label = new QLabel(text, dialogWidget);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(((control.Style & ControlStyle::Center) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  const bool sunken = (control.Style & ControlStyle::Sunken) != 0;
  const bool border = (control.Style & WindowStyle::Border) != 0;
  if (sunken || border) {
    label->setFrameStyle((border ? QFrame::Box : QFrame::Panel) | (sunken ? QFrame::Sunken : QFrame::Plain));
  }
  return label;
}

// The widget of a template control's kind, with its text.
QWidget* MakeControlOfKind(const TDialogControl& control, QWidget* dialogWidget) {
  const QString text = ToQString(control.Text ? control.Text : "");
  switch (control.Kind) {
    case TControlKind::PushButton:
      return MakePushButton(text, dialogWidget, (control.Style & ControlStyle::DefaultButton) != 0);
    case TControlKind::Edit: {
      auto* edit = new QLineEdit(text, dialogWidget);
      edit->setFrame((control.Style & WindowStyle::Border) != 0);
      return edit;
    }
    case TControlKind::ListBox:
      return MakeListBox(control, dialogWidget);
    case TControlKind::CheckBox:
      return new QCheckBox(text, dialogWidget);
    case TControlKind::RadioButton: {
      // The group is ours (CheckInGroup), so that setting one button's check leaves the
      // others as they are, as on the original system.
      auto* radio = new QRadioButton(text, dialogWidget);
      radio->setAutoExclusive(false);
      return radio;
    }
    case TControlKind::Static:
      return MakeStaticText(control, text, dialogWidget);
    case TControlKind::Icon: {
      auto* label = new QLabel(dialogWidget);
      label->setPixmap(IconPixmap(std::atoi(control.Text ? control.Text : "0")));
      return label;
    }
  }
  return new QLabel(dialogWidget);
}

// The static text that stands before an edit: on its row to its left (the nearest), or
// else above it and overlapping it across (the lowest); null when there is none.
const TDialogControl* LabelOf(const TDialogTemplate& dialogTemplate, const TDialogControl& edit) {
  const TDialogControl* left = nullptr;
  const TDialogControl* above = nullptr;
  for (const TDialogControl& control : dialogTemplate.Controls) {
    if (control.Kind != TControlKind::Static || control.Text == nullptr) continue;
    const bool sameRow = control.Y < edit.Y + edit.Height && edit.Y < control.Y + control.Height;
    const bool across = control.X < edit.X + edit.Width && edit.X < control.X + control.Width;
    if (sameRow && control.X + control.Width <= edit.X) {
      if (left == nullptr || control.X > left->X) left = &control;
    } else if (across && control.Y + control.Height <= edit.Y) {
      if (above == nullptr || control.Y > above->Y) above = &control;
    }
  }
  return left != nullptr ? left : above;
}

// Each edit is labelled by the static text before it, as a screen reader reads a field
// ("Text to find, edit"): the text becomes the edit's buddy, which Qt tells assistive
// technology as the edit's label. The texts hold no '&', so nothing else changes.
void LabelEdits(const TDialogTemplate& dialogTemplate, QWidget* dialogWidget) {
  for (const TDialogControl& control : dialogTemplate.Controls) {
    if (control.Kind != TControlKind::Edit) continue;
    const TDialogControl* label = LabelOf(dialogTemplate, control);
    // A text without an id of its own cannot be told from the others.
    if (label == nullptr || label->Id == NoControlId) continue;
    auto* text = qobject_cast<QLabel*>(FindControlWidget(dialogWidget, label->Id));
    QWidget* edit = FindControlWidget(dialogWidget, control.Id);
    if (text != nullptr && edit != nullptr) text->setBuddy(edit);
  }
}

// A template control's widget: its kind, placed in dialog units (an icon at its 32 x 32
// pixels), bound by its id, taking the focus by Tab when it has a tab stop, wired to
// the dialog, and hidden without WindowStyle::Visible.
QWidget* MakeTemplateControl(const TDialogControl& control, QWidget* dialogWidget, const TDialogUnits& units) {
  QWidget* widget = MakeControlOfKind(control, dialogWidget);
  const QRect rect = units.ToPixels(control.X, control.Y, control.Width, control.Height);
  if (control.Kind == TControlKind::Icon) {
    widget->setGeometry(rect.x(), rect.y(), 32, 32);
  } else {
    widget->setGeometry(rect);
  }
  SetControlId(widget, control.Id);
  if (control.Kind != TControlKind::Static && control.Kind != TControlKind::Icon) {
    widget->setFocusPolicy((control.Style & WindowStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
  }
  ConnectControl(widget, dialogWidget, control.Kind, control.Id);
  if (!(control.Style & WindowStyle::Visible)) widget->hide();
  return widget;
}

}  // namespace

QWidget* MakeDialogWidget(TDialog& dialog, QWidget* ownerWidget) {
  const TDialogTemplate* dialogTemplate = dialog.GetTemplate();
  if (dialogTemplate == nullptr) return nullptr;

  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (dialogTemplate->Style & WindowStyle::SysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // The context-help caption button is shown and does nothing.
  if (dialogTemplate->Style & DialogStyle::ContextHelp) flags |= Qt::WindowContextHelpButtonHint;
  QWidget* owner = ownerWidget ? ownerWidget->window() : nullptr;
  auto* widget = new TDialogWidget(owner, flags);
  MarkAsDialog(*widget);
  widget->setWindowTitle(ToQString(dialogTemplate->Caption));
  widget->setAutoFillBackground(true);

  const QFont font = DialogFont(dialogTemplate->FontFace, dialogTemplate->FontPoints);
  widget->setFont(font);
  const TDialogUnits units = TDialogUnits::ForFont(font);
  const QRect frame = units.ToPixels(dialogTemplate->X, dialogTemplate->Y, dialogTemplate->Width,
                                     dialogTemplate->Height);
  widget->setFixedSize(frame.size());
  if (ownerWidget) {
    // The template's place counts from the client area of the window that owns the
    // dialog: for the view, its corner below the frame's menu bar; for a dialog, the
    // corner inside its caption.
    const QPoint origin = ownerWidget->mapToGlobal(QPoint(0, 0));
    widget->move(origin + frame.topLeft());
  } else {
    widget->move(frame.topLeft());
  }

  auto* keys = new TDialogKeys(widget);
  int radioGroup = 0;
  bool inRadioGroup = false;
  for (const TDialogControl& control : dialogTemplate->Controls) {
    QWidget* controlWidget = MakeTemplateControl(control, widget, units);
    // Radio buttons up to the next control that opens a group clear one another.
    if (control.Style & WindowStyle::Group) inRadioGroup = false;
    if (control.Kind == TControlKind::RadioButton) {
      if (!inRadioGroup) ++radioGroup;
      inRadioGroup = true;
      SetRadioGroup(controlWidget, radioGroup);
    }
    keys->AddControl(controlWidget,
                     (control.Style & WindowStyle::TabStop) && controlWidget->focusPolicy() != Qt::NoFocus);
  }
  keys->Watch();
  LabelEdits(*dialogTemplate, widget);
  return widget;
}

}  // namespace platform
