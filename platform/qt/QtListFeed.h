#pragma once
// How a list box's entries reach its widget.
//
// Every entry is one row of text in the list's font: the row is measured once, on the
// first entry with text after the list was emptied, and given to every later entry, so
// that no entry's text is shaped only to lay the list out.
//
// Entries that come quickly (the search adds three for each find and pumps messages
// after every line) are handed to the widget a batch at a time, at most every
// RepaintInterval: each addition lays the whole list out again, and none of them can be
// seen before the next repaint anyway. The first entry after a pause shows at once, and
// the program's own list state (TListBox) always has every entry.

class QListWidget;
class QString;

namespace platform {

void AppendListEntry(QListWidget& view, const QString& text);

// Empties the widget, the entries still waiting included.
void ClearListEntries(QListWidget& view);

// Hands the entries still waiting to the widget now, as before the program selects one.
void ShowWaitingListEntries(QListWidget& view);

}  // namespace platform
