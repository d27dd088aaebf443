#pragma once
// The frame's menu bar, built from a menu resource.

class QMainWindow;

namespace platform {

struct TMenuResource;

// Fills the window's menu bar with the pop-ups and items of `menu`; each item sends its
// command to the frame. As on the original platform, a mnemonic that two pop-ups share
// ("&File" and "&Find") opens the first of them every time it is pressed from the
// window; the others are reached from there with the arrow keys, or by the mouse.
void BuildMenuBar(QMainWindow& window, const TMenuResource& menu);

}  // namespace platform
