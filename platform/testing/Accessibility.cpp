// Reading windows through Qt's accessibility interfaces, as the AT-SPI bridge does.

#include "platform/testing/Accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtAccessibility.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"

namespace platform::testing {

namespace {

// Null for a window not created yet, which is why every function below tests both the interface
// and its text interface before using them.
QAccessibleInterface* InterfaceOf(const TWindow& window) {
  if (!window.IsCreated()) return nullptr;
  return QAccessible::queryAccessibleInterface(window.Native()->Widget.data());
}

// Roles without a name here come back as "role" and their enum number, so an unexpected role still
// shows in a test's output.
std::string RoleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Document: return "document";
    case QAccessible::Dialog: return "dialog";
    case QAccessible::Client: return "client";
    case QAccessible::Window: return "window";
    case QAccessible::PushButton: return "push button";
    case QAccessible::EditableText: return "text";
    case QAccessible::StaticText: return "label";
    case QAccessible::ScrollBar: return "scroll bar";
    case QAccessible::NoRole: return "filler";
    default: return "role " + std::to_string(static_cast<int>(role));
  }
}

// Watched is the widget whose events are kept, Events holds their names in arrival order, OldText
// and NewText hold only the latest text update, and Previous is the handler to put back.
struct TEventRecord {
  const QObject* Watched = nullptr;
  std::vector<std::string> Events;
  QString OldText, NewText;
  QAccessible::UpdateHandler Previous = nullptr;
};
// The one log that is listening, if any.
std::unique_ptr<TEventRecord> Record;

// An empty name means the event is not recorded.
std::string EventName(QAccessible::Event type) {
  switch (type) {
    case QAccessible::TextUpdated: return "text-update";
    case QAccessible::VisibleDataChanged: return "visible-data-changed";
    case QAccessible::TextCaretMoved: return "caret-moved";
    case QAccessible::TextAttributeChanged: return "text-attributes-changed";
    case QAccessible::Focus: return "focus";
    case QAccessible::NameChanged: return "name-changed";
    case QAccessible::ValueChanged: return "value-changed";
    default: return {};
  }
}

void RecordEvent(QAccessibleEvent* event) {
  // The window and its own controls (its scroll bar).
  if (Record == nullptr || event->object() == nullptr) return;
  // Only direct children pass, so a control nested one level deeper is ignored.
  if (event->object() != Record->Watched && event->object()->parent() != Record->Watched) return;
  const std::string name = EventName(event->type());
  if (name.empty()) return;
  Record->Events.push_back(name);
  // Each text update overwrites the previous one's texts.
  if (const auto* update = dynamic_cast<QAccessibleTextUpdateEvent*>(event)) {
    Record->OldText = update->textRemoved();
    Record->NewText = update->textInserted();
  }
}

}  // namespace

// The lines are read with textAtOffset on line boundaries: each call gives the line around offset
// and where it ends, and the walk goes on from that end. If the interface gives "ab\n" as 0 to 3
// and "cd\n" as 3 to 6, Lines is "ab", "cd", and then "" from the check below.
TAccessibleReading Read(QAccessibleInterface* object) {
  TAccessibleReading reading;
  if (object == nullptr) return reading;
  reading.Role = RoleName(object->role());
  reading.Name = FromQString(object->text(QAccessible::Name));
  const QAccessible::State state = object->state();
  reading.Focusable = state.focusable;
  reading.Focused = state.focused;
  reading.ReadOnly = state.readOnly;
  reading.MultiLine = state.multiLine;
  QAccessibleTextInterface* text = object->textInterface();
  if (text == nullptr) return reading;
  reading.Caret = text->cursorPosition();
  for (int offset = 0; offset < text->characterCount();) {
    int start = 0;
    int end = 0;
    QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    // An end that does not move past offset would repeat the same line forever.
    if (end <= offset) break;
    // The line feed is chopped so that Lines holds only the text of each line.
    if (line.endsWith(QLatin1Char('\n'))) line.chop(1);
    reading.Lines.push_back(FromQString(line));
    offset = end;
  }
  // A page that ends in a blank row ends in an empty line.
  if (text->characterCount() > 0 && text->text(text->characterCount() - 1, text->characterCount()) == "\n") {
    reading.Lines.emplace_back();
  }
  return reading;
}

TAccessibleReading ReadAccessible(const TWindow& window) { return Read(InterfaceOf(window)); }

// The first visible top-level widget whose title equals the caption is read; none gives an empty
// reading.
TAccessibleReading ReadAccessibleTopLevel(std::string_view caption) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible() && top->windowTitle() == ToQString(caption)) {
      return Read(QAccessible::queryAccessibleInterface(top));
    }
  }
  return {};
}

// Qt fills Start and End with the bounds of the run of text around offset that has these
// attributes.
TAccessibleAttributes AccessibleAttributesAt(const TWindow& window, int offset) {
  TAccessibleAttributes attributes;
  QAccessibleInterface* object = InterfaceOf(window);
  if (object == nullptr || object->textInterface() == nullptr) return attributes;
  attributes.Attributes =
      FromQString(object->textInterface()->attributes(offset, &attributes.Start, &attributes.End));
  return attributes;
}

std::string AccessibleTextAt(const TWindow& window, int offset, TTextUnit unit) {
  QAccessibleInterface* object = InterfaceOf(window);
  if (object == nullptr || object->textInterface() == nullptr) return {};
  // Any unit other than Character or Word reads a line.
  const QAccessible::TextBoundaryType boundary = unit == TTextUnit::Character ? QAccessible::CharBoundary
                                                 : unit == TTextUnit::Word    ? QAccessible::WordBoundary
                                                                              : QAccessible::LineBoundary;
  int start = 0;
  int end = 0;
  return FromQString(object->textInterface()->textAtOffset(offset, boundary, &start, &end));
}

int AccessibleOffsetAt(const TWindow& window, TPoint point) {
  QAccessibleInterface* object = InterfaceOf(window);
  if (object == nullptr || object->textInterface() == nullptr) return -1;
  // The point is in the window's own coordinates and is mapped to the screen, since offsetAtPoint
  // takes screen points; -1 stands for no text interface.
  return object->textInterface()->offsetAtPoint(window.Native()->Widget->mapToGlobal(QPoint(point.X, point.Y)));
}

TRect AccessibleCharacterRect(const TWindow& window, int offset) {
  QAccessibleInterface* object = InterfaceOf(window);
  if (object == nullptr || object->textInterface() == nullptr) return {};
  // characterRect is on the screen; it is mapped back into the window and returned as left, top,
  // right and bottom. A rectangle at 110,220 of 8 by 16 in a window whose origin is at 100,200 on
  // screen gives 10,20,18,36.
  const QRect onScreen = object->textInterface()->characterRect(offset);
  const QPoint topLeft = window.Native()->Widget->mapFromGlobal(onScreen.topLeft());
  return {topLeft.x(), topLeft.y(), topLeft.x() + onScreen.width(), topLeft.y() + onScreen.height()};
}

std::string AccessibleText(const TWindow& window, int start, int end) {
  QAccessibleInterface* object = InterfaceOf(window);
  if (object == nullptr || object->textInterface() == nullptr) return {};
  return FromQString(object->textInterface()->text(start, end));
}

// A window without text gives 0.
int AccessibleCharacterCount(const TWindow& window) {
  QAccessibleInterface* object = InterfaceOf(window);
  return object != nullptr && object->textInterface() != nullptr ? object->textInterface()->characterCount() : 0;
}

void SetAccessibleCaret(const TWindow& window, int offset) {
  QAccessibleInterface* object = InterfaceOf(window);
  if (object != nullptr && object->textInterface() != nullptr) object->textInterface()->setCursorPosition(offset);
}

void ScrollAccessibleTextIntoView(const TWindow& window, int start, int end) {
  QAccessibleInterface* object = InterfaceOf(window);
  if (object != nullptr && object->textInterface() != nullptr) object->textInterface()->scrollToSubstring(start, end);
}

// The probe reports true for as long as this object lives; the destructor takes it away again.
TListeningScreenReader::TListeningScreenReader() {
  SetListeningProbe([] { return true; });
}

TListeningScreenReader::~TListeningScreenReader() { SetListeningProbe(nullptr); }

// Only the window whose own widget has the focus is returned; when one of its child controls has
// the focus, the result is null.
TWindow* FocusedWindow() {
  QWidget* focused = QApplication::focusWidget();
  TWindow* window = WindowOfWidget(focused);
  return window && window->Native() && window->Native()->Widget == focused ? window : nullptr;
}

bool AccessibilityIsActive() { return QAccessible::isActive(); }

// Record is the one global log: creating a log replaces it and installs RecordEvent as Qt's update
// handler, keeping the handler it displaced in Previous.
TAccessibilityEventLog::TAccessibilityEventLog(const TWindow& window) {
  Record = std::make_unique<TEventRecord>();
  Record->Watched = window.IsCreated() ? window.Native()->Widget.data() : nullptr;
  Record->Previous = QAccessible::installUpdateHandler(RecordEvent);
}

// The displaced handler is put back before the log is dropped.
TAccessibilityEventLog::~TAccessibilityEventLog() {
  QAccessible::installUpdateHandler(Record->Previous);
  Record.reset();
}

// The names are returned as a copy, so later events do not change a list already taken.
std::vector<std::string> TAccessibilityEventLog::Events() const { return Record->Events; }
std::string TAccessibilityEventLog::OldText() const { return FromQString(Record->OldText); }
std::string TAccessibilityEventLog::NewText() const { return FromQString(Record->NewText); }
// Only the event names are cleared; the texts of the latest update stay.
void TAccessibilityEventLog::Clear() { Record->Events.clear(); }

}  // namespace platform::testing
