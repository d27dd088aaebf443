#include "search/Scan.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "util/PhraseFind.h"
#include "util/TextHelpers.h"

namespace {

// The find entry: the number, the label with five blanks, and the quoted title. 128 bytes
// hold the largest number that an int can print and an 80-character title.
constexpr char FindEntryFormat[] = "%d.) Found In:     '%s'";
constexpr std::size_t FindEntrySize = 128;

// The line entries: 13 blanks before a line find and before a split find of a plain line,
// 12 before a split find of a numbered line, whose text begins at the blank after the number.
constexpr char LineEntryFormat[] = "             %.*s";
constexpr char NumberedSplitEntryFormat[] = "            %.*s";
constexpr std::size_t LineEntrySize = 16 + JoinedTextSize;

// Every index past the image's slots reads as an empty line, and an empty line, or the
// blank that joins two of them, cannot hold a phrase with a letter or digit. The scan
// therefore stops at the largest count that the builder writes, whatever count a damaged
// image holds; an image the builder made is scanned up to its own count.
constexpr std::int32_t LastScannableIndex = MaxImageLineCount;

// The number of accepted scans running, counting scans started from inside another one.
int RunningScans = 0;

class TRunningScan {
public:
  TRunningScan() { ++RunningScans; }
  ~TRunningScan() { --RunningScans; }
  TRunningScan(const TRunningScan&) = delete;
  TRunningScan& operator=(const TRunningScan&) = delete;
};

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool HoldsLetterOrDigit(std::string_view text) {
  for (const char c : text) {
    if (IsLetterOrDigit(c)) {
      return true;
    }
  }
  return false;
}

// Whether line `index` holds the phrase by itself, A to Z of the line taken as a to z
// when folding; the slot is searched up to its first NUL. An index past the slots reads
// as an empty line, which holds none.
bool HoldsPhrase(const TTextImage& image, std::int32_t index, std::string_view phrase, bool fold) {
  if (index < 0 || index >= SlotCount) return false;
  const std::string_view slot = image.Slot(index);
  // The slots that follow this one may be read too: the image is one block.
  const std::size_t readable = static_cast<std::size_t>(SlotCount - index) * SlotSize;
  return ContainsBeforeNul(slot.data(), slot.size(), readable, phrase, fold);
}

// Whether the joined text of a line and the next (line, blank, next line) contains the
// phrase in a place that covers the joining blank, A to Z taken as a to z when folding.
// Asked only when neither line contains the phrase by itself, so that this is the same as
// the joined text containing it at all. Such a place puts one of the phrase's own blanks
// on the joining blank: the next line begins with what follows that blank, and the line
// ends with what stands before it. A phrase without a blank therefore never runs across
// a join.
class TJoinTest {
public:
  TJoinTest(std::string_view phrase, bool fold) : Phrase(phrase), Fold(fold) {
    for (std::size_t place = 0; place < phrase.size() && BlankCount < PhraseBufferSize; ++place) {
      if (phrase[place] == ' ') {
        Blanks[BlankCount++] = place;
      }
    }
  }

  bool MayMatch() const { return BlankCount > 0; }

  bool Matches(const TTextImage& image, std::int32_t index) const {
    for (std::size_t i = 0; i < BlankCount; ++i) {
      const std::size_t blank = Blanks[i];
      // What follows a blank holds no NUL, so the next line begins with it when its
      // whole slot does; the line's own end is found only then.
      if (BeginsWith(image.Slot(index + 1), Phrase.substr(blank + 1), Fold) &&
          EndsWith(image.Line(index), Phrase.substr(0, blank), Fold)) {
        return true;
      }
    }
    return false;
  }

private:
  std::string_view Phrase;
  bool Fold;
  std::size_t Blanks[PhraseBufferSize] = {};
  std::size_t BlankCount = 0;
};

// Removes the one line feed at the end of a NUL-terminated text, if it ends in one.
void DropTrailingLineFeed(char* text) {
  const std::size_t length = std::strlen(text);
  if (length > 0 && text[length - 1] == '\n') {
    text[length - 1] = '\0';
  }
}

void AppendLineEntry(TScanHost& host, const char* format, std::string_view text) {
  char entry[LineEntrySize];
  std::snprintf(entry, sizeof entry, format, static_cast<int>(text.size()), text.data());
  DropTrailingLineFeed(entry);
  host.AppendToList(entry);
}

// A line find: the whole line, or a numbered line from its first blank on. A numbered
// line without a blank is listed whole.
void AppendLineFind(TScanHost& host, std::string_view line) {
  std::string_view text = line;
  if (BeginsWithPositiveNumber(line)) {
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) {
      text = line.substr(blank);
    }
  }
  AppendLineEntry(host, LineEntryFormat, text);
}

// A split find: the joined text, or from its first blank on when the line is numbered.
void AppendSplitFind(TScanHost& host, std::string_view line, std::string_view next) {
  char joined[JoinedTextSize];
  const std::string_view text(joined, JoinLines(joined, sizeof joined, line, next));
  if (BeginsWithPositiveNumber(line)) {
    // The joining blank is always there, so the joined text holds a blank.
    AppendLineEntry(host, NumberedSplitEntryFormat, text.substr(text.find(' ')));
  } else {
    AppendLineEntry(host, LineEntryFormat, text);
  }
}

enum class TFindKind { None, HeadingFind, Heading, LineFind, SplitFind };

}  // namespace

bool CountFind(int& findCount, TScanHost& host) {
  if (findCount < MaxFindCount) {
    ++findCount;
    return true;
  }
  host.ShowMessage(TooManyFindsText, TooManyFindsCaption, false);
  findCount = MaxFindCount;
  return false;
}

void RunScan(TScanHost& host, const TTextImage& image) {
  // An OK pressed while a scan runs must not disturb that scan when its phrase is
  // refused: the shared index and count are put back then, so that the running scan
  // goes on where it was instead of starting over without clearing the list.
  const int runningFindCount = FindCount;
  const std::int32_t runningLineIndex = ScanLineIndex;
  FindCount = 0;
  ScanLineIndex = 0;

  char typed[PhraseReadSize] = {};
  host.ReadPhrase(typed, sizeof typed);
  typed[sizeof typed - 1] = '\0';
  CopyText(SearchPhrase, sizeof SearchPhrase, std::string_view(typed, BoundedLength(typed, sizeof typed)));

  if (!HoldsLetterOrDigit(SearchPhrase)) {
    host.ShowMessage(IncompletePhraseText, IncompletePhraseCaption, true);
    if (RunningScans > 0) {
      FindCount = runningFindCount;
      ScanLineIndex = runningLineIndex;
    }
    return;
  }
  const TRunningScan running;

  IgnoreCase = host.IgnoreCaseChecked() ? 1 : 0;
  const bool fold = IgnoreCase != 0;
  char workPhrase[PhraseBufferSize];
  const std::size_t phraseLength = CopyText(workPhrase, sizeof workPhrase, SearchPhrase);
  if (fold) {
    FoldCase(workPhrase, phraseLength);
  }
  CopyText(FoldedPhrase, sizeof FoldedPhrase, workPhrase);
  const std::string_view phrase(workPhrase, phraseLength);
  const TJoinTest join(phrase, fold);

  host.ClearList();
  char title[TitleBufferSize] = {};
  std::int32_t sectionStart = 0;
  FindCount = 0;
  ScanLineIndex = 0;

  const std::int32_t lineCount = image.LineCount();
  const std::int32_t lastIndex = lineCount < LastScannableIndex ? lineCount : LastScannableIndex;

  while (ScanLineIndex <= lastIndex) {
    const std::int32_t index = ScanLineIndex;

    TFindKind kind = TFindKind::None;
    const bool holds = HoldsPhrase(image, index, phrase, fold);
    if (image.StartsHeading(index)) {
      kind = holds ? TFindKind::HeadingFind : TFindKind::Heading;
    } else if (holds) {
      kind = TFindKind::LineFind;
    } else if (join.MayMatch() && !HoldsPhrase(image, index + 1, phrase, fold) && join.Matches(image, index)) {
      kind = TFindKind::SplitFind;
    }
    // The line's text is needed only for a heading or a find.
    const std::string_view line = kind == TFindKind::None ? std::string_view() : image.Line(index);

    if (kind == TFindKind::HeadingFind || kind == TFindKind::Heading) {
      CopyText(title, sizeof title, TitleOf(line));
      sectionStart = index - 3;
    }
    if (kind == TFindKind::HeadingFind || kind == TFindKind::LineFind || kind == TFindKind::SplitFind) {
      DropTrailingLineFeed(title);
      StripLeadingBlanks(title);
      if (!CountFind(FindCount, host)) {
        // The scan ends at the 500th find. Its index goes past the end, so that a scan
        // it interrupted leaves its loop too.
        ScanLineIndex = lastIndex + 1;
        return;
      }
      LineOfFind[FindCount] = index - 3;
      SectionStartOfFind[FindCount] = sectionStart;
      char entry[FindEntrySize];
      std::snprintf(entry, sizeof entry, FindEntryFormat, FindCount, title);
      host.AppendToList(SpacerEntry);
      host.AppendToList(entry);
      if (kind == TFindKind::LineFind) {
        AppendLineFind(host, line);
      } else if (kind == TFindKind::SplitFind) {
        AppendSplitFind(host, line, image.Line(index + 1));
        // The next line went into this find and is not examined by itself.
        ++ScanLineIndex;
      }
    }

    host.ProcessMessages();
    ++ScanLineIndex;
  }

  if (FindCount == 0) {
    for (int spacer = 0; spacer < NoMatchSpacerCount; ++spacer) {
      host.AppendToList(SpacerEntry);
    }
    host.AppendToList(NoMatchesEntry);
  }
}
