#pragma once
// Reading windows as a screen reader does, through the window system's accessibility
// interfaces (those that AT-SPI serves on the desktop), and hearing their events.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Window.h"

namespace platform::testing {

// What a screen reader is told of a window.
struct TAccessibleReading {
  std::string Role;               // "document", "dialog", "filler", …
  std::string Name;
  bool Focusable = false;
  bool Focused = false;
  bool ReadOnly = false;
  bool MultiLine = false;
  std::vector<std::string> Lines; // its text, line by line as its line boundaries cut it
  int Caret = -1;                 // the reading position; -1 without text
};
TAccessibleReading ReadAccessible(const TWindow& window);
// The same of the shown top-level window with this caption (a dialog the layer makes
// without a window object, such as the font chooser); empty when none is shown.
TAccessibleReading ReadAccessibleTopLevel(std::string_view caption);

// The text attributes at `offset` of a window's text, and the range they hold for.
struct TAccessibleAttributes {
  std::string Attributes;  // "name:value;" pairs
  int Start = -1;
  int End = -1;
};
TAccessibleAttributes AccessibleAttributesAt(const TWindow& window, int offset);
// The piece of a window's text that holds `offset`, as a screen reader asks for it by
// character, word or line.
enum class TTextUnit { Character, Word, Line };
std::string AccessibleTextAt(const TWindow& window, int offset, TTextUnit unit);
// The character of a window's text at `point` in its client area; -1 when none is.
int AccessibleOffsetAt(const TWindow& window, TPoint point);
// Where a character of a window's text is, in its client area.
TRect AccessibleCharacterRect(const TWindow& window, int offset);

// The characters of a window's text from `start` to `end` (-1: its end), and how many
// it has.
std::string AccessibleText(const TWindow& window, int start, int end);
int AccessibleCharacterCount(const TWindow& window);
// A screen reader's requests: the reading position put at `offset`, and the text from
// `start` to `end` brought into view.
void SetAccessibleCaret(const TWindow& window, int offset);
void ScrollAccessibleTextIntoView(const TWindow& window, int start, int end);

// While it lives, the layer is told that an assistive technology listens, as Qt tells
// it on a desktop with a screen reader running (the events still reach no bus here).
class TListeningScreenReader {
public:
  TListeningScreenReader();
  ~TListeningScreenReader();
  TListeningScreenReader(const TListeningScreenReader&) = delete;
  TListeningScreenReader& operator=(const TListeningScreenReader&) = delete;
};

// Who has the keyboard focus: the window whose widget has it, or null.
TWindow* FocusedWindow();

// Whether a screen reader's bus is there to hear events: the window system sends none
// without one (on the offscreen platform, say).
bool AccessibilityIsActive();

// The events screen readers hear about a window and its own controls while the log
// lives ("text-update", "visible-data-changed", "caret-moved", "focus", the scroll
// bar's "value-changed", …), in order; they reach no screen reader meanwhile.
class TAccessibilityEventLog {
public:
  explicit TAccessibilityEventLog(const TWindow& window);
  ~TAccessibilityEventLog();
  TAccessibilityEventLog(const TAccessibilityEventLog&) = delete;
  TAccessibilityEventLog& operator=(const TAccessibilityEventLog&) = delete;

  std::vector<std::string> Events() const;
  // The last text update: the text before and after it.
  std::string OldText() const;
  std::string NewText() const;
  void Clear();
};

}  // namespace platform::testing
