#pragma once
// Control objects. Each is bound by id to a control of its parent dialog's template,
// or (TButton with a position) made as a child of a window. The object owns the
// control's state (text, limit, check state, entries): it stores a change, then shows it
// through the one call of its kind in ControlSeam.h; what the user types or clicks comes
// back into it through its User... member.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"

namespace platform {

class TControl : public TWindow {
public:
  TControl(TWindow* parent, int id);
  int GetId() const { return Attr.Id; }

  // The control's window has just been made, or, for a control of a dialog's template,
  // taken over with `shownText` on it: the object shows its state there. An object with
  // no text of its own takes the template's.
  virtual void WindowBound(std::string_view shownText);
};

// A push button. Its click reaches the parent as the command with the button's id.
class TButton : public TControl {
public:
  TButton(TWindow* parent, int id);  // bound to a template control
  TButton(TWindow* parent, int id, std::string_view text, int x, int y, int width, int height,
          bool isDefault = false);
  bool IsDefault() const { return Default; }

protected:
  TNativeKind NativeKind() const override { return TNativeKind::Button; }

private:
  bool Default = false;
};

// What the edit and the static text share: a text of their own, cut to a limit that
// counts the NUL (0: no limit), never inside a character; until one is set or typed,
// the template's text is theirs.
class TTextControl : public TControl {
public:
  TTextControl(TWindow* parent, int id, unsigned textLimit);
  void SetText(std::string_view text);
  const std::string& Text() const { return Value; }
  void WindowBound(std::string_view shownText) override;

protected:
  // Shows the text on the control's window, through the call of the control's kind.
  virtual void ShowText() const = 0;
  // Takes `text` as the control's own, uncut (what the user typed fits already).
  void TakeText(std::string text);
  unsigned Limit;

private:
  std::string Value;
  bool HasOwnText = false;
};

// A single-line edit control.
class TEdit : public TTextControl {
public:
  // textLimit counts the NUL: at most textLimit - 1 characters can be typed. 0: no limit.
  TEdit(TWindow* parent, int id, unsigned textLimit = 0);
  // Copies at most size - 1 characters and a NUL into buffer; returns the count copied.
  int GetText(char* buffer, int size) const;
  unsigned GetTextLimit() const { return Limit; }

  // What the user typed: the edit's text from now on.
  void UserTyped(std::string text);

protected:
  TNativeKind NativeKind() const override { return TNativeKind::Edit; }
  void ShowText() const override;
};

// A list box: unsorted, single selection. A double-click on an entry notifies the
// parent with TNotifyCode::ListDoubleClick.
class TListBox : public TControl {
public:
  TListBox(TWindow* parent, int id);
  void ClearList();
  int AddString(std::string_view text);   // appends; returns its index
  int GetCount() const { return static_cast<int>(Entries.size()); }
  std::string_view GetString(int index) const;
  int GetSelIndex() const { return Selected; }   // -1 when nothing is selected
  void SetSelIndex(int index);
  // Copies the selected entry, at most maxChars characters and a NUL; -1 and an empty
  // buffer when nothing is selected.
  int GetSelString(char* buffer, int maxChars) const;

  // The entry the user selected: -1 for none.
  void UserSelected(int index);
  void WindowBound(std::string_view shownText) override;

protected:
  TNativeKind NativeKind() const override { return TNativeKind::ListBox; }

private:
  std::vector<std::string> Entries;
  int Selected = -1;
};

namespace CheckState {
inline constexpr int Unchecked = 0;
inline constexpr int Checked = 1;
}  // namespace CheckState

class TCheckBox : public TControl {
public:
  TCheckBox(TWindow* parent, int id);
  int GetCheck() const { return State; }
  void SetCheck(int state);

  // The state the user's click, or the group's automatic clearing, left the box in.
  void UserChecked(int state);
  void WindowBound(std::string_view shownText) override;

protected:
  TNativeKind NativeKind() const override { return TNativeKind::CheckBox; }

private:
  int State = CheckState::Unchecked;
};

// An automatic radio button: checking it clears the other radio buttons of its group
// (the controls up to the next one with WindowStyle::Group).
class TRadioButton : public TCheckBox {
public:
  TRadioButton(TWindow* parent, int id);

protected:
  TNativeKind NativeKind() const override { return TNativeKind::RadioButton; }
};

// Static text. Until SetText, its text is the template's.
class TStatic : public TTextControl {
public:
  // textLimit counts the NUL, as for TEdit; 0: no limit.
  TStatic(TWindow* parent, int id, unsigned textLimit = 0);

protected:
  TNativeKind NativeKind() const override { return TNativeKind::Static; }
  void ShowText() const override;
};

}  // namespace platform
