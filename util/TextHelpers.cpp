/*
 * Byte-string helpers for searching, bounded copying with truncation, blank stripping, ASCII case
 * folding, C-locale number parsing and joining two lines. Every copy stops one byte short of the
 * destination's size and writes the NUL there.
 */
#include "util/TextHelpers.h"

#include <cassert>
#include <climits>
#include <cstring>

int SubstringPosition(std::string_view text, std::string_view pattern) {
  // An empty pattern gives -1, although find would report it at 0.
  if (pattern.empty() || text.empty()) {
    return -1;
  }
  const std::size_t position = text.find(pattern);
  // A place past INT_MAX cannot be returned as an int, so it counts as not found.
  if (position == std::string_view::npos || position > static_cast<std::size_t>(INT_MAX)) {
    return -1;
  }
  return static_cast<int>(position);
}

void CopyBeforeMarker(std::string_view source, char* destination, std::size_t destinationSize,
                      std::string_view marker) {
  // With the marker absent or empty, the whole source is copied.
  const int position = SubstringPosition(source, marker);
  if (position >= 0) {
    source = source.substr(0, static_cast<std::size_t>(position));
  }
  CopyText(destination, destinationSize, source);
}

void StripLeadingBlanks(char* text) {
  assert(text != nullptr);
  std::size_t blanks = 0;
  // Only spaces are stripped; tabs stay.
  while (text[blanks] == ' ') {
    ++blanks;
  }
  if (blanks > 0) {
    // The NUL moves with the text.
    std::memmove(text, text + blanks, std::strlen(text + blanks) + 1);
  }
}

void FoldCase(char* text, std::size_t length) {
  // Exactly `length` bytes are folded: a NUL among them does not stop the loop.
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] >= 'A' && text[i] <= 'Z') {
      text[i] = static_cast<char>(text[i] - 'A' + 'a');
    }
  }
}

namespace {

// The white space of the C locale; the conversion never depends on the user's locale.
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

long TextToLong(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // The value is gathered as a negative number, whose range is the larger one, so that
  // LONG_MIN itself converts without overflow.
  long value = 0;
  bool saturated = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (saturated) {
      continue;
    }
    // Multiplying by ten and subtracting the digit stays at or above LONG_MIN only when value is
    // at least (LONG_MIN + digit) / 10. Later digits are still read but ignored once the value is
    // saturated.
    if (value < (LONG_MIN + digit) / 10) {
      saturated = true;
      continue;
    }
    value = value * 10 - digit;
  }
  if (saturated) {
    return negative ? LONG_MIN : LONG_MAX;
  }
  if (negative) {
    return value;
  }
  // On a 64-bit long, "9223372036854775808" gathers exactly LONG_MIN without saturating and
  // becomes LONG_MAX.
  return value == LONG_MIN ? LONG_MAX : -value;
}

long TextToLong(const char* text) {
  assert(text != nullptr);
  return TextToLong(std::string_view(text));
}

std::size_t CopyText(char* destination, std::size_t destinationSize, std::string_view source) {
  assert(destination != nullptr && destinationSize >= 1);
  // With destinationSize 80 and a 100-byte source, 79 bytes are copied and the NUL goes at 79.
  const std::size_t count = source.size() < destinationSize ? source.size() : destinationSize - 1;
  if (count > 0) {
    std::memcpy(destination, source.data(), count);
  }
  destination[count] = '\0';
  return count;
}

std::size_t BoundedLength(const char* text, std::size_t size) {
  // With no NUL among the `size` bytes, the whole size is the length.
  const void* nul = std::memchr(text, '\0', size);
  return nul == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(nul) - text);
}


std::size_t JoinLines(char* destination, std::size_t destinationSize, std::string_view line,
                      std::string_view next) {
  std::size_t length = CopyText(destination, destinationSize, line);
  // The blank is added only if it and a NUL fit: with size 10 and an 8-byte line, the blank goes
  // at 8, no byte of `next` fits, and 9 is returned.
  if (length + 1 < destinationSize) {
    destination[length++] = ' ';
    length += CopyText(destination + length, destinationSize - length, next);
  }
  return length;
}
