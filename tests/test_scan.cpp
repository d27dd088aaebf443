// The scan of OK in the search dialog, run through a host that records what the dialog
// would show: the list entries, the message boxes and the find table.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "search/Scan.h"
#include "search/SearchState.h"
#include "support/RecordingScanHost.h"
#include "support/ReferenceScan.h"
#include "textstore/TextImage.h"
#include "util/TextHelpers.h"

namespace {

using testsupport::FindEntry;
using testsupport::FindTable;
using testsupport::Indent12;
using testsupport::Indent13;
using testsupport::NoMatchList;
using testsupport::ReferenceScan;
using testsupport::TFind;

using testsupport::TMessage;
using testsupport::TRecordingHost;

// The image as the builder leaves it after storing `lines`: the count is one more.
std::unique_ptr<TTextImage> MakeImage(const std::vector<std::string>& lines) {
  // Line i goes into slot i, so stored indices match positions in `lines`. The count is set one
  // past the stored lines: three lines give a count of 4, and a scan then also visits the empty
  // slot after the last line, because scans visit every index up to and including the count.
  auto image = std::make_unique<TTextImage>();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    image->StoreLine(static_cast<std::int32_t>(i), lines[i]);
  }
  image->SetLineCount(static_cast<std::int32_t>(lines.size()) + 1);
  return image;
}

// Scans and ResetFindTable change these globals for good, so the expected start values hold only
// while nothing else has run in this process.
TEST(SearchStateTest, StartValuesAndTheResetOfTheFindTable) {
  // This test reads the state as the program starts, so it comes first in the file.
  EXPECT_EQ(std::string(SearchPhrase), std::string(17, '\xA3'));
  EXPECT_EQ(SearchPhrase[17], '\0');
  EXPECT_STREQ(FoldedPhrase, "");
  EXPECT_EQ(IgnoreCase, 0);
  EXPECT_EQ(FindCount, 0);
  EXPECT_EQ(TargetLine, 0);
  // At start every slot of both find arrays reads 0, across the whole FindTableSize range.
  for (int n = 0; n < FindTableSize; ++n) {
    ASSERT_EQ(LineOfFind[n], 0) << n;
    ASSERT_EQ(SectionStartOfFind[n], 0) << n;
  }
  // After a reset every slot reads -1 in both arrays, and CheckScan resets before each row for
  // this reason.
  ResetFindTable();
  for (int n = 0; n < FindTableSize; ++n) {
    ASSERT_EQ(LineOfFind[n], -1) << n;
    ASSERT_EQ(SectionStartOfFind[n], -1) << n;
  }
}

// The scan tests compare host.Messages against these exact texts and captions, so a wording change
// must be made in both places.
TEST(SearchStateTest, TheMessagesReadAsTheDialogShowsThem) {
  EXPECT_STREQ(IncompletePhraseText, "You have not entered a Phrase to be searched for!");
  EXPECT_STREQ(IncompletePhraseCaption, "Incomplete Answer");
  EXPECT_STREQ(TooManyFindsText, "Too many finds!  Please try a more specific search-phrase!");
  EXPECT_STREQ(TooManyFindsCaption, "Too Vague");
}

// Lines are stored one per slot by MakeImage. Phrase and IgnoreCase are what the host reports from
// the dialog. List holds the expected entries: per find a " " spacer and a FindEntry, then, except
// for a heading find, the line's text after Indent13 or Indent12. Table holds the expected pairs,
// which the rows show as line index minus 3 and section start minus 3.
struct TScanCase {
  const char* Name;
  std::vector<std::string> Lines;
  std::string Phrase;
  bool IgnoreCase;
  std::vector<std::string> List;
  std::vector<TFind> Table;
};

// Each row gets a fresh image, a reset table and a new host. A good phrase must show no message
// box and clear the list exactly once. SearchPhrase must keep the phrase as typed even when
// ignoring case, and IgnoreCase must be 1 or 0.
void CheckScan(const TScanCase& row) {
  SCOPED_TRACE(row.Name);
  const auto image = MakeImage(row.Lines);
  // The find arrays are global and outlive a scan, so without this reset a row's table would start
  // from the previous row's slots.
  ResetFindTable();
  TRecordingHost host;
  host.Phrase = row.Phrase;
  host.IgnoreCaseBox = row.IgnoreCase;
  RunScan(host, *image);
  EXPECT_EQ(host.List, row.List);
  EXPECT_EQ(FindTable(), row.Table);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(host.ClearCalls, 1);
  EXPECT_EQ(std::string(SearchPhrase), row.Phrase);
  EXPECT_EQ(IgnoreCase, row.IgnoreCase ? 1 : 0);
}

TEST(ScanTest, ListsAndRecordsEachKindOfFind) {
  // Trace of the first row: the heading "$5#Psalm Five" at index 4 holds "Five". It lists only a
  // spacer and its entry, and records 4-3=1 for both line and section. "x Five" at index 5 is then
  // find 2 under that title, recorded as {2, 1}. In the split row, "a x" and "y x" join as "a x y
  // x". The find is recorded at index 0 (-3), and index 1 is skipped, so its join with "y b" is
  // never tried.
  const TScanCase rows[] = {
      {"a heading find lists no line entry and records the heading's index minus 3 twice",
       {"intro", "two", "three", "four", "$5#Psalm Five", "x Five"},
       "Five",
       false,
       {" ", FindEntry(1, "Psalm Five"), " ", FindEntry(2, "Psalm Five"), Indent13 + "x Five"},
       {{1, 1}, {2, 1}}},
      {"a find before the first heading has an empty title and section start 0",
       {"alpha beta", "", "", "", "", "$6#Six", "beta"},
       "beta",
       false,
       {" ", FindEntry(1, ""), Indent13 + "alpha beta", " ", FindEntry(2, "Six"), Indent13 + "beta"},
       {{-3, 0}, {3, 2}}},
      {"finds in lines 0 to 2 record -3 to -1",
       {"a x", "b x", "c x"},
       "x",
       false,
       {" ", FindEntry(1, ""), Indent13 + "a x", " ", FindEntry(2, ""), Indent13 + "b x", " ", FindEntry(3, ""),
        Indent13 + "c x"},
       {{-3, 0}, {-2, 0}, {-1, 0}}},
      {"a split find shows the joined text, and the line after it is not examined by itself",
       {"a x", "y x", "y b"},
       "x y",
       false,
       {" ", FindEntry(1, ""), Indent13 + "a x y x"},
       {{-3, 0}}},
      {"a heading in the line after a split find does not become the section",
       {"$1#First", "the end of al", "$pha#Second", "", "later word"},
       "al $pha",
       false,
       {" ", FindEntry(1, "First"), Indent13 + "the end of al $pha#Second"},
       {{-2, -3}}},
      {"a heading skipped after a split find does not give its title to later finds",
       {"$1#First", "the end", "$2#Second", "", "and $ more"},
       "d $",
       false,
       {" ", FindEntry(1, "First"), Indent13 + "the end $2#Second", " ", FindEntry(2, "First"),
        Indent13 + "and $ more"},
       {{-2, -3}, {1, -3}}},
      {"a phrase wholly inside the next line is a line find of that line",
       {"aaa", "bbb phrase ccc"},
       "phrase",
       false,
       {" ", FindEntry(1, ""), Indent13 + "bbb phrase ccc"},
       {{-2, 0}}},
      {"no split find when the next line holds the phrase, even if the join holds it too",
       {"x ab", "c ab c"},
       "ab c",
       false,
       {" ", FindEntry(1, ""), Indent13 + "c ab c"},
       {{-2, 0}}},
      {"a heading without the phrase is never joined with its next line",
       {"$1#Title ends with go", "on now"},
       "go on",
       false,
       NoMatchList(),
       {}},
      {"a heading with the phrase is a heading find, not a split find",
       {"$1#Title go", "on now"},
       "go",
       false,
       {" ", FindEntry(1, "Title go")},
       {{-3, -3}}},
      {"ignore case off compares exactly",
       {"The LORD is my shepherd", "the lord"},
       "LORD",
       false,
       {" ", FindEntry(1, ""), Indent13 + "The LORD is my shepherd"},
       {{-3, 0}}},
      {"ignore case on folds the phrase and the lines, and lists the lines unfolded",
       {"The LORD is my shepherd", "the lord", "Lord"},
       "LoRd",
       true,
       {" ", FindEntry(1, ""), Indent13 + "The LORD is my shepherd", " ", FindEntry(2, ""), Indent13 + "the lord",
        " ", FindEntry(3, ""), Indent13 + "Lord"},
       {{-3, 0}, {-2, 0}, {-1, 0}}},
      {"ignore case folds A to Z only",
       {"\xC4" "BC one", "\xE4" "BC two", "\xC4" "bc three"},
       "\xC4" "bc",
       true,
       {" ", FindEntry(1, ""), Indent13 + "\xC4" "BC one", " ", FindEntry(2, ""), Indent13 + "\xC4" "bc three"},
       {{-3, 0}, {-1, 0}}},
      {"the folded join finds a split with ignore case",
       {"In the BEGIN", "ning was"},
       "begin ning",
       true,
       {" ", FindEntry(1, ""), Indent13 + "In the BEGIN ning was"},
       {{-3, 0}}},
      {"a phrase ending in a blank is found at a line's end through the joining blank",
       {"he said unto", "them go"},
       "unto ",
       false,
       {" ", FindEntry(1, ""), Indent13 + "he said unto them go"},
       {{-3, 0}}},
      {"a phrase ending in a blank at a line's end is not a split find when the next line holds it",
       {"he said unto", "unto them"},
       "unto ",
       false,
       {" ", FindEntry(1, ""), Indent13 + "unto them"},
       {{-2, 0}}},
      {"doubled blanks compare as typed",
       {"a b", "a  b"},
       "a  b",
       false,
       {" ", FindEntry(1, ""), Indent13 + "a  b"},
       {{-2, 0}}},
      {"a leading blank matches the joining blank",
       {"ab", "b c"},
       " b",
       false,
       {" ", FindEntry(1, ""), Indent13 + "ab b c"},
       {{-3, 0}}},
      {"a trailing blank does not match the end of the text",
       {"plain"},
       "plain  ",
       false,
       NoMatchList(),
       {}},
      {"no find gives ten spacers and the no-match line",
       {"$1#One", "nothing here"},
       "absent",
       false,
       NoMatchList(),
       {}},
      {"a verse is listed from the blank after its number: 14 blanks for a line find",
       {"12 The sample verse", "goes on here"},
       "sample",
       false,
       {" ", FindEntry(1, ""), Indent13 + " The sample verse"},
       {{-3, 0}}},
      {"a verse is listed from the blank after its number: 13 blanks for a split find",
       {"12 The sample verse", "goes on here"},
       "verse goes",
       false,
       {" ", FindEntry(1, ""), Indent12 + " The sample verse goes on here"},
       {{-3, 0}}},
      {"a split find of a plain line that runs into a verse keeps the verse number",
       {"the end", "3 And then"},
       "end 3",
       false,
       {" ", FindEntry(1, ""), Indent13 + "the end 3 And then"},
       {{-3, 0}}},
      {"a numbered line without a blank is listed whole",
       {"123abc"},
       "abc",
       false,
       {" ", FindEntry(1, ""), Indent13 + "123abc"},
       {{-3, 0}}},
      {"a split find of a numbered line without a blank starts at the joining blank",
       {"123abc", "def"},
       "abc def",
       false,
       {" ", FindEntry(1, ""), Indent12 + " def"},
       {{-3, 0}}},
      {"a line that is zero or negative by text-to-long is listed whole",
       {"0 zero x", "-4 minus x", "  +7 plus x"},
       "x",
       false,
       {" ", FindEntry(1, ""), Indent13 + "0 zero x", " ", FindEntry(2, ""), Indent13 + "-4 minus x", " ",
        FindEntry(3, ""), Indent13 + "  +7 plus x"},
       {{-3, 0}, {-2, 0}, {-1, 0}}},
      {"the title loses its leading blanks, and a heading without '#' gives an empty title",
       {"$1#   Spaced", "find", "$NoMark", "find"},
       "find",
       false,
       {" ", FindEntry(1, "Spaced"), Indent13 + "find", " ", FindEntry(2, ""), Indent13 + "find"},
       {{-2, -3}, {0, -1}}},
      {"only the text after the first '#' is the title, and a '$' elsewhere is plain text",
       {"$12#Section #Twelve", "a $ find"},
       "find",
       false,
       {" ", FindEntry(1, "Section #Twelve"), Indent13 + "a $ find"},
       {{-2, -3}}},
      {"a title longer than 80 characters is cut to its first 80",
       {"$1#" + std::string(80, 'T') + "cut", "find"},
       "find",
       false,
       {" ", FindEntry(1, std::string(80, 'T')), Indent13 + "find"},
       {{-2, -3}}},
      {"one trailing line feed is dropped from the title and from the line entry",
       {"$1#Title\n", "find me\n", "find \r\n"},
       "find",
       false,
       {" ", FindEntry(1, "Title"), Indent13 + "find me", " ", FindEntry(2, "Title"), Indent13 + "find \r"},
       {{-2, -3}, {-1, -3}}},
  };
  // SCOPED_TRACE in CheckScan names the failing row, since all rows share this one test.
  for (const TScanCase& row : rows) {
    CheckScan(row);
  }
}

// The scan reads at most PhraseReadSize from the host and keeps 35 characters. The kept phrase
// ends in a blank, "…over the ", which still matches the line's double blank.
TEST(ScanTest, TakesAtMost35CharactersOfThePhraseAndKeepsTheWorkPhrase) {
  const std::string longPhrase = "The quick brown fox jumps over the lazy dog";
  // The line is the 35 kept characters plus more text, so the cut phrase has exactly one find.
  const auto image = MakeImage({longPhrase.substr(0, 35) + " and more"});
  TRecordingHost host;
  host.Phrase = longPhrase;
  host.IgnoreCaseBox = true;
  RunScan(host, *image);
  EXPECT_EQ(host.ReadSize, PhraseReadSize);
  EXPECT_EQ(std::string(SearchPhrase), longPhrase.substr(0, 35));
  // FoldedPhrase holds the kept phrase with A to Z lowered. Its length stays 35, blank included.
  EXPECT_EQ(std::string(FoldedPhrase), "the quick brown fox jumps over the ");
  EXPECT_EQ(IgnoreCase, 1);
  EXPECT_EQ(FindCount, 1);

  // The same host is run again with the box off: FoldedPhrase is then the kept phrase unchanged,
  // and IgnoreCase drops to 0.
  host.IgnoreCaseBox = false;
  RunScan(host, *image);
  EXPECT_EQ(std::string(FoldedPhrase), longPhrase.substr(0, 35));
  EXPECT_EQ(IgnoreCase, 0);
}

TEST(ScanTest, ARefusedPhraseLeavesTheListTheTableAndTheLastAcceptedState) {
  const auto image = MakeImage({"$1#One", "", "", "", "Lord one", "lord two"});
  // None of these holds an ASCII letter or digit: empty, blanks, punctuation, bytes above 127, and
  // control characters.
  const std::string refused[] = {"", "   ", "!?.,;'-", "\xC4\xE4\xFC", "\t\n"};
  for (const std::string& phrase : refused) {
    SCOPED_TRACE("refused: '" + phrase + "'");
    ResetFindTable();
    TRecordingHost host;
    host.Phrase = "LORD";
    host.IgnoreCaseBox = true;
    RunScan(host, *image);
    const std::vector<std::string> list = host.List;
    const std::vector<TFind> table = FindTable();
    // This guards the setup, so that the checks below compare against a known table.
    ASSERT_EQ(table, (std::vector<TFind>{{1, -3}, {2, -3}}));

    host.Phrase = phrase;
    host.IgnoreCaseBox = false;
    RunScan(host, *image);
    EXPECT_EQ(host.Messages,
              (std::vector<TMessage>{{"You have not entered a Phrase to be searched for!", "Incomplete Answer", true}}));
    EXPECT_EQ(host.List, list);
    EXPECT_EQ(host.ClearCalls, 1);
    // All 8 calls come from the accepted scan: six lines give a count of 7, so indices 0 to 7 are
    // processed. The refused scan processes none and clears nothing.
    EXPECT_EQ(host.ProcessCalls, 8);
    EXPECT_EQ(LineOfFind[1], 1);
    EXPECT_EQ(LineOfFind[2], 2);
    EXPECT_EQ(SectionStartOfFind[2], -3);
    // FindCount reads 0 while the table slots still hold the earlier finds, so the slots, not the
    // count, carry the old result here.
    EXPECT_EQ(FindCount, 0);
    EXPECT_EQ(std::string(SearchPhrase), phrase);
    EXPECT_STREQ(FoldedPhrase, "lord");
    // SearchPhrase takes the refused text, but FoldedPhrase and IgnoreCase keep the values of the
    // last accepted scan.
    EXPECT_EQ(IgnoreCase, 1);
  }
}

// One letter or digit is enough, even with blanks around it. Each phrase matches one line of
// three, and FindCount restarts per scan, so it reads 1 each time.
TEST(ScanTest, ThePhraseNeedsOneAsciiLetterOrDigit) {
  const auto image = MakeImage({"- 7 -", "- z -", "- Q -"});
  for (const char* phrase : {" 7 ", "z", "Q"}) {
    SCOPED_TRACE(phrase);
    TRecordingHost host;
    host.Phrase = phrase;
    RunScan(host, *image);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(FindCount, 1);
  }
}

// CountFind raises the count and returns true while the result is at most 499. Called at 499, it
// leaves the count there, returns false and shows the Too Vague box, whose flag is false where the
// refusal's is true.
TEST(ScanTest, CountFindStopsAt499WithTheTooVagueMessage) {
  TRecordingHost host;
  int count = 0;
  EXPECT_TRUE(CountFind(count, host));
  EXPECT_EQ(count, 1);
  count = 498;
  EXPECT_TRUE(CountFind(count, host));
  EXPECT_EQ(count, 499);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_FALSE(CountFind(count, host));
  EXPECT_EQ(count, 499);
  EXPECT_EQ(host.Messages, (std::vector<TMessage>{{TooManyFindsText, "Too Vague", false}}));
}

// Index 0 is the heading, and indices 1 to 599 hold "x". Find n is index n, recorded as n-3 under
// section -3. The 500th find, at index 500, fails CountFind and ends the scan before it is listed.
TEST(ScanTest, TheFiveHundredthFindEndsTheScanUnlisted) {
  std::vector<std::string> lines(600, "x");
  lines[0] = "$1#All";
  const auto image = MakeImage(lines);
  ResetFindTable();
  TRecordingHost host;
  host.Phrase = "x";
  RunScan(host, *image);
  EXPECT_EQ(host.Messages,
            (std::vector<TMessage>{{"Too many finds!  Please try a more specific search-phrase!", "Too Vague", false}}));
  EXPECT_EQ(FindCount, 499);
  // No find here is a heading find, so each adds exactly three entries.
  ASSERT_EQ(host.List.size(), 3u * 499u);
  for (int n = 1; n <= 499; ++n) {
    ASSERT_EQ(host.List[3 * (n - 1) + 1], FindEntry(n, "All")) << n;
    ASSERT_EQ(LineOfFind[n], n - 3) << n;
    ASSERT_EQ(SectionStartOfFind[n], -3) << n;
  }
  EXPECT_EQ(host.List.back(), Indent13 + "x");
  // The 500th find, in line 500, ends the scan before that line's message processing.
  EXPECT_EQ(host.ProcessCalls, 500);
}

// Only the join of an even line with the next one holds "end start". Each split find skips its odd
// partner, so find n sits at index 2(n-1): the 499th is index 996, recorded as 993. The one at
// index 998 meets the cap and shows the single message.
TEST(ScanTest, SplitFindsCountTowardsTheCapAndSkipTheirNextLine) {
  std::vector<std::string> lines;
  lines.reserve(1200);
  for (int i = 0; i < 1200; ++i) {
    lines.push_back(i % 2 == 0 ? "a end" : "start b");
  }
  const auto image = MakeImage(lines);
  TRecordingHost host;
  host.Phrase = "end start";
  RunScan(host, *image);
  EXPECT_EQ(FindCount, 499);
  EXPECT_EQ(LineOfFind[499], 2 * 498 - 3);
  EXPECT_EQ(host.Messages.size(), 1u);
}

// OnProcess runs inside the scan's per-line message processing. Starting RunScan there begins a
// second scan on the same globals and the same host.
TEST(ScanTest, AnOkDuringAScanStartsANestedScanThatTheOuterOneDoesNotContinue) {
  const auto image = MakeImage({"apple one", "pear two", "apple three", "pear four", "apple five"});
  struct TNestCase {
    const char* Name;
    std::string InnerPhrase;
    std::vector<std::string> List;
    std::vector<TFind> Table;
  };
  // The expected list for the second row is the no-match entries twice: once from the inner scan,
  // once from the outer.
  std::vector<std::string> twiceNoMatch = NoMatchList();
  for (const std::string& entry : NoMatchList()) {
    twiceNoMatch.push_back(entry);
  }
  const TNestCase rows[] = {
      {"the inner scan finds, so the outer adds nothing",
       "pear",
       {" ", FindEntry(1, ""), Indent13 + "pear two", " ", FindEntry(2, ""), Indent13 + "pear four"},
       {{-2, 0}, {0, 0}}},
      {"the inner scan finds nothing, so the outer repeats the no-match lines", "plum", twiceNoMatch, {}},
  };
  for (const TNestCase& row : rows) {
    SCOPED_TRACE(row.Name);
    TRecordingHost host;
    host.Phrase = "apple";
    int depth = 0;
    int outerCallsAfterInner = 0;
    bool innerDone = false;
    // Any call after the inner scan is done is counted. The expectation of 0 shows the outer scan
    // visits no more lines.
    host.OnProcess = [&] {
      if (innerDone) {
        ++outerCallsAfterInner;
      }
      // Depth and innerDone keep the inner scan's own processing calls from nesting again, so
      // exactly one inner scan runs, at outer index 2.
      if (depth == 0 && ScanLineIndex == 2 && !innerDone) {
        ++depth;
        host.Phrase = row.InnerPhrase;
        RunScan(host, *image);
        --depth;
        innerDone = true;
      }
    };
    RunScan(host, *image);
    EXPECT_TRUE(innerDone);
    EXPECT_EQ(host.List, row.List);
    EXPECT_EQ(FindTable(), row.Table);
    EXPECT_EQ(outerCallsAfterInner, 0);
    // Two clears, one per scan. The inner clear drops the outer's "apple one" entry, so only the
    // inner finds remain in case 1.
    EXPECT_EQ(host.ClearCalls, 2);
    EXPECT_EQ(std::string(SearchPhrase), row.InnerPhrase);
    // ScanLineIndex is shared by both scans, and the inner one leaves it past the count, here 6.
    EXPECT_GT(ScanLineIndex, image->LineCount());
  }
}

// A refused phrase in a nested call shows its message and returns without touching the running
// scan. The outer scan goes on with FoldedPhrase "apple" and finds indices 0, 2 and 4, recorded
// -3, -1 and 1.
TEST(ScanTest, ARefusedOkDuringAScanLetsTheRunningScanGoOn) {
  const auto image = MakeImage({"apple one", "pear two", "apple three", "pear four", "apple five"});
  TRecordingHost host;
  host.Phrase = "apple";
  bool refusedOnce = false;
  host.OnProcess = [&] {
    // Without this guard every later processing call would show another refusal.
    if (ScanLineIndex == 2 && !refusedOnce) {
      refusedOnce = true;
      host.Phrase = "...";
      RunScan(host, *image);
    }
  };
  RunScan(host, *image);
  EXPECT_TRUE(refusedOnce);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.List, (std::vector<std::string>{" ", FindEntry(1, ""), Indent13 + "apple one", " ", FindEntry(2, ""),
                                                 Indent13 + "apple three", " ", FindEntry(3, ""),
                                                 Indent13 + "apple five"}));
  EXPECT_EQ(FindTable(), (std::vector<TFind>{{-3, 0}, {-1, 0}, {1, 0}}));
  // Five lines give a count of 6, so indices 0 to 6 make 7 calls. The refused scan adds none.
  EXPECT_EQ(host.ProcessCalls, 7);
  EXPECT_EQ(std::string(SearchPhrase), "...");
  EXPECT_STREQ(FoldedPhrase, "apple");
}

// The inner scan starts from index 0 with a fresh count and meets the cap: its 499th find is index
// 498, recorded as 495. Its clear leaves only its own 3×499 entries, and the outer scan stops with
// it, showing no second message.
TEST(ScanTest, ANestedScanThatMeetsTheCapEndsTheOuterOneToo) {
  const auto image = MakeImage(std::vector<std::string>(700, "x"));
  TRecordingHost host;
  host.Phrase = "x";
  bool nested = false;
  host.OnProcess = [&] {
    if (!nested && ScanLineIndex == 3) {
      nested = true;
      RunScan(host, *image);
    }
  };
  RunScan(host, *image);
  EXPECT_EQ(FindCount, 499);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.List.size(), 3u * 499u);
  EXPECT_EQ(LineOfFind[499], 495);
}

TEST(ScanTest, VisitsEveryIndexUpToAndIncludingTheCount) {
  struct TCountCase {
    std::int32_t Count;
    int ProcessCalls;
    int Finds;
  };
  // Lines 0 to 2 hold the phrase; the count decides which of them are visited.
  const TCountCase rows[] = {
      {-5, 0, 0}, {0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 3}, {17001, 17002, 3},
      // A damaged count past the image is scanned as the largest one the builder writes.
      {17002, 17002, 3}, {INT32_MAX, 17002, 3}, {INT32_MIN, 0, 0},
  };
  auto image = MakeImage({"x", "x", "x"});
  for (const TCountCase& row : rows) {
    SCOPED_TRACE(row.Count);
    // The same image is reused, and only its count changes between rows.
    image->SetLineCount(row.Count);
    TRecordingHost host;
    host.Phrase = "x";
    RunScan(host, *image);
    EXPECT_EQ(host.ProcessCalls, row.ProcessCalls);
    EXPECT_EQ(FindCount, row.Finds);
    if (row.Finds == 0) {
      EXPECT_EQ(host.List, NoMatchList());
    }
  }
}

// The last slot is visited even with the count at INT32_MAX. Its join with the empty text after it
// supplies the trailing blank of "x ", recorded at SlotCount-1-3.
TEST(ScanTest, TheLastSlotJoinsWithAnEmptyLine) {
  auto image = std::make_unique<TTextImage>();
  image->StoreLine(SlotCount - 1, "ends with x");
  image->SetLineCount(INT32_MAX);
  TRecordingHost host;
  host.Phrase = "x ";
  RunScan(host, *image);
  EXPECT_EQ(host.List, (std::vector<std::string>{" ", FindEntry(1, ""), Indent13 + "ends with x "}));
  EXPECT_EQ(FindTable(), (std::vector<TFind>{{SlotCount - 4, 0}}));
}

TEST(ScanTest, SlotsWithoutANulAreReadAsWholeSlots) {
  auto image = std::make_unique<TTextImage>();
  // Slots 0 and 1 hold 257 bytes each and no NUL; the phrase spans their join.
  std::memset(image->Data() + CountSize, 'a', 2 * SlotSize);
  // The last byte of slot 0 and the first of slot 1 meet at the join, where "aY Za" can only match
  // across the joining blank.
  image->Data()[CountSize + SlotSize - 1] = 'Y';
  image->Data()[CountSize + SlotSize] = 'Z';
  // A '$' at the start makes slot 2 a heading. It holds no "aY Za", so the list has just the one
  // split find of slots 0 and 1.
  image->Data()[CountSize + 2 * SlotSize] = '$';  // slot 2: a heading without a NUL either
  // After the '$', every byte is '#'. The title, everything after the first '#', is therefore
  // SlotSize-2 '#' characters before the 80-character cut.
  std::memset(image->Data() + CountSize + 2 * SlotSize + 1, '#', SlotSize - 1);
  image->SetLineCount(3);
  TRecordingHost host;
  host.Phrase = "aY Za";
  RunScan(host, *image);
  const std::string joined = std::string(SlotSize - 1, 'a') + "Y Z" + std::string(SlotSize - 1, 'a');
  ASSERT_EQ(host.List.size(), 3u);
  EXPECT_EQ(host.List[2], Indent13 + joined);

  // A title is cut to 80 characters even when the heading fills its slot.
  host.Phrase = "aaaa";
  image->StoreLine(3, "aaaa");
  image->SetLineCount(4);
  RunScan(host, *image);
  ASSERT_EQ(host.List.size(), 9u);
  EXPECT_EQ(host.List[7], FindEntry(3, std::string(80, '#')));
}

// The fixed seed gives the same 3000 rounds on every run, so a failure can be reproduced. Each
// round is compared with ReferenceScan, entry by entry and slot by slot.
TEST(ScanTest, AgreesWithTheStepsOnRandomTexts) {
  std::mt19937 random(20240611);
  const char alphabet[] = "abAB  $#1\n";
  const auto randomText = [&](std::size_t maxLength) {
    // Lengths run from 0 to maxLength inclusive. The index below leaves out the alphabet's
    // terminating NUL.
    std::string text(random() % (maxLength + 1), ' ');
    for (char& c : text) {
      c = alphabet[random() % (sizeof alphabet - 1)];
    }
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> lines(random() % 8);
    for (std::string& line : lines) {
      line = randomText(12);
    }
    std::string phrase = randomText(5);
    // Appending "a" gives every phrase an ASCII letter, so no round is refused.
    if (phrase.find_first_of("abAB1") == std::string::npos) {
      phrase += "a";
    }
    const bool ignoreCase = random() % 2 == 0;
    const auto image = MakeImage(lines);
    // Any count up to the lines and one more: the line after the last one visited may
    // be a line of the book, whose own find rules out a split find before it.
    image->SetLineCount(static_cast<std::int32_t>(random() % (lines.size() + 2)));

    std::vector<std::string> expectedList;
    std::vector<TFind> expectedTable;
    ReferenceScan(*image, phrase, ignoreCase, expectedList, expectedTable);
    TRecordingHost host;
    host.Phrase = phrase;
    host.IgnoreCaseBox = ignoreCase;
    RunScan(host, *image);

    // The trace shows the phrase, the case setting, the count and the lines of a failing round.
    std::string shown = "phrase '" + phrase + "'" + (ignoreCase ? " ignoring case" : "") + ", count " +
                        std::to_string(image->LineCount()) + ", lines:";
    for (const std::string& line : lines) {
      shown += " '" + line + "'";
    }
    SCOPED_TRACE(shown);
    // ASSERT stops at the first round that disagrees, not after thousands of failures.
    ASSERT_EQ(host.List, expectedList);
    ASSERT_EQ(FindTable(), expectedTable);
  }
}

}  // namespace
