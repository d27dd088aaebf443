// vesk search, run as the built program on images made in a temporary directory: the
// exact bytes on stdout and stderr, and the exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/Fixtures.h"
#include "textstore/TextImage.h"

#ifndef QUORVEL_VESK
#error "QUORVEL_VESK must name the vesk program"
#endif

namespace {

namespace fs = std::filesystem;

using testsupport::TRun;

// Ten spacers, then the no-match line.
const std::string NoMatchOutput = " \n \n \n \n \n \n \n \n \n \n                 No Matches Found for this Phrase\n";

// Each test gets its own temporary directory with a "work" subdirectory; images are written there
// and the program runs there, so the cases that name no image find the VESK.BIN written into it,
// and "other.bin" is found by its bare name.
class VeskSearchTest : public ::testing::Test {
protected:
  void SetUp() override {
    // SetUp runs after the member initialisers, so Temp has already made the directory and
    // Directory already names it.
    fs::create_directory(Directory / "work");
  }

  // Writes an image as the builder makes it from `lines`, in the working directory.
  void WriteImage(const std::string& name, const std::vector<std::string>& lines) const {
    // The image is built in memory as TTextImage lays it out: line i goes to slot i, and the slots
    // not stored are left as the image holds them.
    auto image = std::make_unique<TTextImage>();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      image->StoreLine(static_cast<std::int32_t>(i), lines[i]);
    }
    // The count is the number of lines plus one, as BuildTextImage sets it, so the program sees
    // the image the builder would have written.
    image->SetLineCount(static_cast<std::int32_t>(lines.size()) + 1);
    std::ofstream out(Directory / "work" / name, std::ios::binary);
    // The whole image, Size() bytes, is written in binary mode, so the file has the full image
    // size whatever the number of lines.
    out.write(reinterpret_cast<const char*>(image->Data()), static_cast<std::streamsize>(image->Size()));
  }

  // Runs vesk search with `arguments` in Directory/work.
  TRun Search(const std::vector<std::string>& arguments) const {
    // The subcommand goes first, then the case's arguments unchanged, options and operands in the
    // order the row gives them.
    std::vector<std::string> words{"search"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return testsupport::RunProgram(QUORVEL_VESK, words, Directory / "work", Directory);
  }

  testsupport::TTempDirectory Temp{"quorvel-vesk-search"};
  // Declared after Temp on purpose: members are initialised in declaration order, so Temp must
  // exist before its path is read here.
  const fs::path Directory = Temp.Path();
};

// One run of the program: its arguments, plus the exit code and the exact stdout and stderr bytes
// it must produce.
struct TSearchCase {
  const char* Name;
  std::vector<std::string> Arguments;
  int ExitCode;
  std::string Out;
  std::string Err;
};

// Slots 0 and 3 are headings of the form "$n#title", whose titles appear in "Found In". The last
// line holds bytes outside ASCII, to check that they are printed unchanged.
const std::vector<std::string> PsalmLines = {
    "$1#Psalm 1",
    "1 Blessed is the man that walketh",
    "not in the counsel of the ungodly",
    "$2#Psalm 2",
    "1 Why do the heathen rage, and the",
    "people imagine a vain thing? -v",
    "\xA3\xFF raw bytes \x80",
};

TEST_F(VeskSearchTest, PrintsTheListOrTheTableAndExitsAsTheScanEnds) {
  WriteImage("VESK.BIN", PsalmLines);
  WriteImage("other.bin", {"only the other image"});
  // Exit codes: 0 whether or not anything is found, 1 for an image that cannot be opened, 2 for a
  // refused phrase or bad usage. The 35-byte limit shows in the counsel rows: "not in the counsel
  // of the ungodly $2" is 36 bytes and is refused, while dropping its "n" gives 35 bytes. That
  // phrase matches across the line end and the joining blank into "$2#Psalm 2". In the table, both
  // line columns are the slot minus three: the finds in slots 1, 2 and 4 show as -2, -1 and 1, and
  // the headings in slots 0 and 3 show as -3 and 0.
  const TSearchCase rows[] = {
      {"line finds of verses, listed without their numbers",
       {"the man"},
       0,
       " \n1.) Found In:     'Psalm 1'\n              Blessed is the man that walketh\n",
       ""},
      {"ignore case with -i, and the heading find",
       {"-i", "PSALM 2"},
       0,
       " \n1.) Found In:     'Psalm 2'\n",
       ""},
      {"without -i the case must match", {"PSALM 2"}, 0, NoMatchOutput, ""},
      {"a split find of a verse, 13 blanks",
       {"the people"},
       0,
       " \n1.) Found In:     'Psalm 2'\n             Why do the heathen rage, and the people imagine a vain thing? -v\n",
       ""},
      {"the table: number, line of the find, start of its section",
       {"--table", "-i", "THE"},
       0,
       "1\t-2\t-3\n2\t-1\t-3\n3\t1\t0\n",
       ""},
      {"the table is empty when nothing is found", {"--table", "absent"}, 0, "", ""},
      {"-- lets a phrase begin with '-'",
       {"--", "-v"},
       0,
       " \n1.) Found In:     'Psalm 2'\n             people imagine a vain thing? -v\n",
       ""},
      {"list entries are raw bytes",
       {"raw"},
       0,
       " \n1.) Found In:     'Psalm 2'\n             \xA3\xFF raw bytes \x80\n",
       ""},
      {"a phrase of 35 bytes is searched whole",
       {"ot in the counsel of the ungodly $2"},
       0,
       " \n1.) Found In:     'Psalm 1'\n             not in the counsel of the ungodly $2#Psalm 2\n",
       ""},
      {"a longer one is refused, not cut to another phrase",
       {"not in the counsel of the ungodly $2"},
       2,
       "",
       "vesk: not in the counsel of the ungodly $2: a phrase of at most 35 bytes, the most the search takes\n"},
      {"the image operand", {"other", "other.bin"}, 0, " \n1.) Found In:     ''\n             only the other image\n", ""},
      {"a refused phrase prints nothing on stdout",
       {"--table", "?! ..."},
       2,
       "",
       "You have not entered a Phrase to be searched for!\n"},
      {"an empty phrase is refused", {""}, 2, "", "You have not entered a Phrase to be searched for!\n"},
      {"a missing image", {"x", "missing.bin"}, 1, "", "vesk: missing.bin: No such file or directory\n"},
      {"an unknown option", {"-x", "the"}, 2, "", "vesk: -x: unknown option\nusage: vesk search [-i] [--table] PHRASE [IMAGE]\n"},
      {"no phrase", {"-i"}, 2, "", "usage: vesk search [-i] [--table] PHRASE [IMAGE]\n"},
      {"too many operands",
       {"a", "b", "c"},
       2,
       "",
       "vesk: c: too many arguments\nusage: vesk search [-i] [--table] PHRASE [IMAGE]\n"},
  };
  // Each row starts a fresh process against the same two images, and SCOPED_TRACE labels any
  // failure with the row's name.
  for (const TSearchCase& row : rows) {
    SCOPED_TRACE(row.Name);
    const TRun run = Search(row.Arguments);
    EXPECT_EQ(run.ExitCode, row.ExitCode);
    EXPECT_EQ(run.Out, row.Out);
    EXPECT_EQ(run.Err, row.Err);
  }
}

// All 520 slots match, but the list stops at 499 entries. The notice goes only to stderr and the
// exit code stays 0.
TEST_F(VeskSearchTest, TooManyFindsListsThe499AndSaysSoOnStderr) {
  WriteImage("VESK.BIN", std::vector<std::string>(520, "x marks"));
  const TRun run = Search({"marks"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "Too many finds!  Please try a more specific search-phrase!\n");
  std::string expected;
  for (int n = 1; n <= 499; ++n) {
    expected += " \n" + std::to_string(n) + ".) Found In:     ''\n             x marks\n";
  }
  EXPECT_EQ(run.Out, expected);

  const TRun table = Search({"--table", "marks"});
  EXPECT_EQ(table.ExitCode, 0);
  // With no heading in the image, the section column is 0. Find n lies in slot n-1 and is shown as
  // n-4, so find 1 shows -3.
  EXPECT_EQ(table.Out.substr(0, 10), "1\t-3\t0\n2\t-");
  EXPECT_NE(table.Out.find("\n499\t495\t0\n"), std::string::npos);
  EXPECT_EQ(table.Out.find("\n500\t"), std::string::npos);
}

}  // namespace
