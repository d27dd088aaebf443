#pragma once
// A window's own vertical scroll bar. It delivers the user's actions as scroll events
// and moves only when the window sets it (TWindow::SetScrollInfo). Its own context
// menu's items arrive as the codes they stand for ("Scroll here", like a value set on
// the bar from outside, as the thumb's position).

namespace platform {

struct TNativeWindow;

// Gives the window its bar, hidden until a range needs it. Wheel turns over the bar are
// eaten: the view scrolls by its bar only.
void AttachScrollBar(TNativeWindow& native);

// Puts the bar where the window last set it (SetScrollInfo does, and so does a scroll
// the bar delivered, once the window has answered it).
void SyncScrollBar(TNativeWindow& native);

// Scrolls the window as the user's dragging the thumb to `position` would: the thumb
// position and the end of the scroll, then the bar where the window puts it.
void ScrollToThumbPosition(TNativeWindow& native, int position);

}  // namespace platform
