#pragma once
// The phrase tests that the search and the painter share: whether a phrase occurs in a
// line, and whether a line begins or ends with a part of one, exactly or ignoring case.
// Texts are bytes; case folding touches the 26 ASCII capitals only.
//
// This is the program's one speed device, in PhraseFind.cpp: the finders look at sixteen
// places at once and fold case as they compare, without a copy. What it buys is vesk's
// search against grep (scripts/bench.sh): over a full image of 17,001 lines, the plain
// steps (a copy of each line, folded when ignoring case, searched with find) took 0.55 ms
// with case and 1.6 ms without, where these take 0.36 and 0.41 ms; in a vesk search -i of
// about 1.2 ms, as long as grep's, that is the difference between meeting the goal of 1.5
// times grep and missing it.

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
