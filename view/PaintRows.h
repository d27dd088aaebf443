#pragma once
// The rows the painter makes of the book's lines: a heading is its blue title below a
// blank row, the first occurrence of the phrase in a line is red, and a line into which
// the phrase runs from the end of the one before shares that line's row. One decision,
// made here, serves the screen and the screen reader alike.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Colour.h"
#include "search/SearchState.h"
#include "textstore/TextImage.h"

// One piece of a row: its text and the colour it is drawn in.
struct TRowPiece {
  std::string_view Text;
  platform::TColor Color;
};

// What a line (with the line after it) makes: at most three pieces left to right, a
// blank row above them (a heading's), and how many lines the row shows (2 when the
// phrase runs from the line into the next, which then has no row of its own).
struct TRowDecision {
  bool GapAbove = false;
  int LinesTaken = 1;
  std::array<TRowPiece, 3> Pieces{};
  std::size_t PieceCount = 0;
};

// Works out rows for one phrase and case rule. The pieces of a decision are views of the
// maker's own buffers, good until its next decision; a maker allocates nothing after its
// first rows, so a page of matches costs no allocation.
class TRowMaker {
public:
  // `phrase` as SearchPhrase holds it (at most 80 bytes are taken); `ignoreCase` as
  // IgnoreCase.
  TRowMaker(std::string_view phrase, bool ignoreCase);
  TRowMaker(const TRowMaker&) = delete;
  TRowMaker& operator=(const TRowMaker&) = delete;

  // The row that `line` starts, `next` being the line after it (empty for the last).
  const TRowDecision& Decide(std::string_view line, std::string_view next);

private:
  void SplitInto(std::string_view searched, std::string_view text);

  bool IgnoreCase;
  char Phrase[PhraseBufferSize] = {};
  std::string_view PhraseText;
  // The line and the next, each cut to a line buffer, and the two joined by one blank.
  char Line[LineBufferSize] = {};
  char Next[LineBufferSize] = {};
  char Joined[2 * LineBufferSize] = {};
  // Folded copies, looked in while Ignore Case is set; drawn is always the row's own text.
  std::string FoldedLine, FoldedNext, FoldedJoined;
  // The pieces a match cuts a text into.
  std::string Before, Match, After;
  TRowDecision Decision;
};
