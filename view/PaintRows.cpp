#include "view/PaintRows.h"

#include <algorithm>

#include "util/PhraseFind.h"
#include "util/TextHelpers.h"
#include "view/TTamrinWindow.h"

namespace {

std::string_view Folded(std::string& copy, std::string_view text) {
  copy.assign(text);
  FoldCase(copy.data(), copy.size());
  return copy;
}

// A line with a '$' is drawn as a heading; one without a '#' has no title and is drawn
// as plain text.
bool IsDrawnAsHeading(std::string_view line) {
  return HoldsHeadingMark(line) && line.find('#') != std::string_view::npos;
}

}  // namespace

TRowMaker::TRowMaker(std::string_view phrase, bool ignoreCase) : IgnoreCase(ignoreCase) {
  const std::size_t length = CopyText(Phrase, sizeof Phrase, phrase.substr(0, BoundedLength(phrase.data(), phrase.size())));
  if (IgnoreCase) FoldCase(Phrase, length);
  PhraseText = {Phrase, length};
}

void TRowMaker::SplitInto(std::string_view searched, std::string_view text) {
  TTamrinWindow::SplitAtMatch(searched, text, PhraseText, Before, Match, After);
}

const TRowDecision& TRowMaker::Decide(std::string_view lineGiven, std::string_view nextGiven) {
  const std::string_view line{Line, CopyText(Line, sizeof Line, lineGiven)};
  const std::string_view next{Next, CopyText(Next, sizeof Next, nextGiven)};
  // Both lines fit: each holds at most 99 characters.
  const std::string_view joined{Joined, JoinLines(Joined, sizeof Joined, line, next)};
  const std::string_view searchedLine = IgnoreCase ? Folded(FoldedLine, line) : line;
  const std::string_view searchedNext = IgnoreCase ? Folded(FoldedNext, next) : next;
  const std::string_view searchedJoined = IgnoreCase ? Folded(FoldedJoined, joined) : joined;
  const std::string_view phrase = PhraseText;

  TRowDecision& d = Decision;
  d = TRowDecision{};
  const auto pieces = [&d](std::initializer_list<TRowPiece> given) {
    std::copy(given.begin(), given.end(), d.Pieces.begin());
    d.PieceCount = given.size();
  };
  const bool heading = IsDrawnAsHeading(line);
  if (heading && Contains(searchedLine, phrase)) {
    // The title up to the match, the match, the rest of the title; in its own row.
    SplitInto(searchedLine, line);
    const std::size_t mark = Before.find('#');
    if (mark != std::string::npos) {
      pieces({{std::string_view(Before).substr(mark + 1), platform::ColorBlack},
              {Match, platform::ColorRed},
              {After, platform::ColorBlack}});
    } else {
      // The match begins at or before the title's '#': the row shows the line from the
      // match on.
      pieces({{Match, platform::ColorRed}, {After, platform::ColorBlack}});
    }
  } else if (heading) {
    d.GapAbove = true;
    pieces({{TitleOf(line), platform::ColorBlue}});
  } else if (Contains(searchedLine, phrase)) {
    SplitInto(searchedLine, line);
    pieces({{Before, platform::ColorBlack}, {Match, platform::ColorRed}, {After, platform::ColorBlack}});
  } else if (Contains(searchedJoined, phrase) && !Contains(searchedNext, phrase)) {
    // The phrase runs into the next line: both lines in this row, the next line is not
    // drawn by itself.
    SplitInto(searchedJoined, joined);
    pieces({{Before, platform::ColorBlack}, {Match, platform::ColorRed}, {After, platform::ColorBlack}});
    d.LinesTaken = 2;
  } else {
    pieces({{line, platform::ColorBlack}});
  }
  return d;
}
