#pragma once
// What the layer's windows tell assistive technology (AT-SPI on Linux) beyond what Qt
// tells of its own widgets.

class QAccessibleInterface;
class QAction;
class QWidget;

namespace platform {

// Marks the widget of a dialog made from a template, so that screen readers are told it
// is a dialog (Qt would call a plain widget a filler), named by its caption.
void MarkAsDialog(QWidget& widget);

// Marks a menu item whose text holds its key label after a tab ("&Font...\tCtrl+F"), so
// that screen readers hear the text before the tab as its name, without mnemonic marks,
// and the label as its key.
void MarkAsMenuItem(QAction& action);

// Marks the widget of a window whose class says ReadAsDocument: screen readers read it
// as a read-only document, the page its painter handed over. It takes the keyboard
// focus (and Tab reaches it) once it has a page.
void MarkAsDocument(QWidget& widget);
bool IsMarkedAsDocument(const QWidget& widget);
// The accessible interface of a widget marked as a document (QtPageInterface.cpp).
QAccessibleInterface* MakeDocumentInterface(QWidget& widget);

// Whether an assistive technology listens: a screen reader on the desktop's
// accessibility bus, as Qt tells it. Without one, the layer works out nothing that only
// a screen reader would read.
bool AssistiveTechnologyListening();
// The question behind AssistiveTechnologyListening, as a window system's driver answers
// it: Qt's answer unless a driver (a test's) gives its own. Null puts Qt's back.
using TListeningProbe = bool (*)();
void SetListeningProbe(TListeningProbe probe);

// Whether the widget takes the keyboard focus that its window gives it: a document only
// once it has a page to read, and then takes it by itself, so that a screen reader
// hears the page's first line with the focus.
bool TakesFocus(const QWidget& widget);

}  // namespace platform
