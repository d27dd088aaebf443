#pragma once
// The phrase tests that the search and the painter share: whether a phrase occurs in a
// line, and whether a line begins or ends with a part of one, exactly or ignoring case.
// Texts are bytes; case folding touches the 26 ASCII capitals only.

#include <cstddef>
#include <string_view>

// Whether `pattern` occurs in `text`, as SubstringPosition finds it.
bool Contains(std::string_view text, std::string_view pattern);

// Whether `pattern` occurs, compared as Contains compares (or, with `fold`, with A to Z
// of the text taken as a to z, as on a folded copy of the text, without making the copy;
// a capital letter in the pattern then never matches, so pass it folded), in the text
// held at the start of the `size` bytes at `text`: the bytes before their first NUL, or
// all of them.
// `readable` (at least `size`) is how many bytes from `text` on may be read: the more
// there are past `size`, the more of the search goes sixteen places at a time. The
// pattern holds no NUL.
bool ContainsBeforeNul(const char* text, std::size_t size, std::size_t readable, std::string_view pattern,
                       bool fold);

// Whether `text` begins, or ends, with `pattern`: compared exactly, or with `fold` as
// ContainsBeforeNul compares. An empty pattern begins and ends every text.
bool BeginsWith(std::string_view text, std::string_view pattern, bool fold);
bool EndsWith(std::string_view text, std::string_view pattern, bool fold);
