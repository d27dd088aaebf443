#pragma once
// The seam between the control objects and the window system: one call a kind of
// control. The object stores its new state first, then makes its call, which shows that
// state on the control's window when it has one. The layer's window-system half
// implements these; nothing else calls them.

#include "platform/Controls.h"

namespace platform::native {

// The edit's text, cut to its limit, and the limit itself for what the user types.
void ShowEdit(const TEdit& edit);

// What changed in the list: every entry cleared, one appended at its end, the selection
// moved, or the whole list (its entries and its selection) when its window is new.
enum class TListChange { Cleared, Appended, Selected, All };
void ShowList(const TListBox& list, TListChange change);

// The check box's or radio button's check state.
void ShowCheck(const TCheckBox& box);

// The static text's text.
void ShowStatic(const TStatic& text);

}  // namespace platform::native
