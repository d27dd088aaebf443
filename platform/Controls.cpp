// Control objects: the state they own. Each change is stored here, then shown through the
// one call of the control's kind (ControlSeam.h).

#include "platform/Controls.h"

#include <algorithm>
#include <utility>

#include "platform/ControlSeam.h"
#include "platform/ShownText.h"

namespace platform {

namespace {

// A text cut to a limit that counts the NUL (0: no limit), never inside a character.
void CutToLimit(std::string& text, unsigned limit) {
  // The limit counts the NUL, so only a text of `limit` bytes or more is cut, to at most limit - 1
  // bytes: with limit 5, "abcdef" keeps at most 4 bytes and "abcd" is left alone.
  if (limit > 0 && text.size() >= limit) text.resize(Utf8SafeLength(text, limit - 1));
}

// Copies at most `room` bytes of `text` and a NUL into `buffer`; returns the count.
int CopyOut(const std::string& text, char* buffer, std::size_t room) {
  // The NUL goes at buffer[count], so the buffer must hold room + 1 bytes.
  const std::size_t count = std::min(text.size(), room);
  text.copy(buffer, count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

}  // namespace

TControl::TControl(TWindow* parent, int id) : TWindow(parent) {
  Attr.Id = id;
  Attr.Style = WindowStyle::Child | WindowStyle::Visible | WindowStyle::TabStop;
}

void TControl::WindowBound(std::string_view) {}

TButton::TButton(TWindow* parent, int id) : TControl(parent, id) {}

TButton::TButton(TWindow* parent, int id, std::string_view text, int x, int y, int width, int height,
                 bool isDefault)
    : TControl(parent, id), Default(isDefault) {
  SetCaption(text);
  Attr.X = x;
  Attr.Y = y;
  Attr.W = width;
  Attr.H = height;
}

// ---------------------------------------------------------------------------------

TTextControl::TTextControl(TWindow* parent, int id, unsigned textLimit) : TControl(parent, id), Limit(textLimit) {}

// Marking the text as the control's own makes a later WindowBound keep it instead of the
// template's; it is cut before it is shown, so the window never sees the uncut text.
void TTextControl::SetText(std::string_view text) {
  Value = std::string(text);
  HasOwnText = true;
  CutToLimit(Value, Limit);
  ShowText();
}

// Neither cut nor shown: the window already shows what the user typed, and showing it again would
// write the window's own text back onto it.
void TTextControl::TakeText(std::string text) {
  Value = std::move(text);
  HasOwnText = true;
}

// The template's text is taken only while the control has none of its own, and it is cut to the
// limit like any other text.
void TTextControl::WindowBound(std::string_view shownText) {
  if (!HasOwnText) Value = std::string(shownText);
  CutToLimit(Value, Limit);
  ShowText();
}

TEdit::TEdit(TWindow* parent, int id, unsigned textLimit) : TTextControl(parent, id, textLimit) {}

int TEdit::GetText(char* buffer, int size) const {
  // A size of zero or less leaves the buffer untouched; otherwise size - 1 leaves room for the
  // NUL, so size 10 copies at most 9 bytes.
  if (size <= 0) return 0;
  return CopyOut(Text(), buffer, static_cast<std::size_t>(size - 1));
}

void TEdit::UserTyped(std::string text) { TakeText(std::move(text)); }

void TEdit::ShowText() const { native::ShowEdit(*this); }

// ---------------------------------------------------------------------------------

TListBox::TListBox(TWindow* parent, int id) : TControl(parent, id) {}

void TListBox::ClearList() {
  Entries.clear();
  // Clearing the entries also drops the selection, since its index would name a gone entry.
  Selected = -1;
  native::ShowList(*this, native::TListChange::Cleared);
}

int TListBox::AddString(std::string_view text) {
  Entries.emplace_back(text);
  native::ShowList(*this, native::TListChange::Appended);
  // The index is taken after the append, so the first entry is 0.
  return GetCount() - 1;
}

std::string_view TListBox::GetString(int index) const {
  return index >= 0 && index < GetCount() ? std::string_view(Entries[static_cast<std::size_t>(index)])
                                          : std::string_view();
}

void TListBox::SetSelIndex(int index) {
  // An index out of range clears the selection to -1 rather than keeping the old one.
  Selected = index >= 0 && index < GetCount() ? index : -1;
  native::ShowList(*this, native::TListChange::Selected);
}

// Stored without a show call: the window already shows the user's choice.
void TListBox::UserSelected(int index) { Selected = index >= 0 && index < GetCount() ? index : -1; }

int TListBox::GetSelString(char* buffer, int maxChars) const {
  // A negative maxChars returns -1 without writing; otherwise the buffer needs maxChars + 1 bytes.
  if (maxChars < 0) return -1;
  if (Selected < 0) {
    buffer[0] = '\0';
    return -1;
  }
  return CopyOut(Entries[static_cast<std::size_t>(Selected)], buffer, static_cast<std::size_t>(maxChars));
}

// A new window has none of the entries yet, so the whole list and its selection are shown.
void TListBox::WindowBound(std::string_view) { native::ShowList(*this, native::TListChange::All); }

// ---------------------------------------------------------------------------------

TCheckBox::TCheckBox(TWindow* parent, int id) : TControl(parent, id) {}

void TCheckBox::SetCheck(int state) {
  // Any int is stored as given, unchecked against CheckState's values.
  State = state;
  native::ShowCheck(*this);
}

void TCheckBox::UserChecked(int state) { State = state; }

void TCheckBox::WindowBound(std::string_view) { native::ShowCheck(*this); }

TRadioButton::TRadioButton(TWindow* parent, int id) : TCheckBox(parent, id) {}

// ---------------------------------------------------------------------------------

TStatic::TStatic(TWindow* parent, int id, unsigned textLimit) : TTextControl(parent, id, textLimit) {}

void TStatic::ShowText() const { native::ShowStatic(*this); }

}  // namespace platform
