#pragma once
// Texts and colours as the window system takes them. Our texts are bytes; the screen
// speaks UTF-8: bytes that form UTF-8 are shown as their characters and any other byte
// as the Latin-1 character of its value, and what the user types comes back as UTF-8.

#include <QColor>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Colour.h"
#include "platform/ShownText.h"

namespace platform {

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
// How many bytes of `text` the first `units` UTF-16 units of ToQString(text) show.
std::size_t BytesShownBy(std::string_view text, qsizetype units);
// How many UTF-16 units ToQString(text) has, without making it.
qsizetype UnitsShownFor(std::string_view text);

inline QColor ToQColor(TColor color) { return QColor(color.Red, color.Green, color.Blue); }

}  // namespace platform
