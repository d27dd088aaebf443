// vesk build and vesk lines, run as the built program on files made in a temporary
// directory: the exact bytes on stdout and stderr, and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "support/Fixtures.h"
#include "textstore/TextImage.h"
#include "util/Version.h"

#ifndef QUORVEL_VESK
#error "QUORVEL_VESK must name the vesk program"
#endif

namespace {

namespace fs = std::filesystem;

using testsupport::TRun;

// Each row is 56 bytes wide, enough for the longest usage line plus its NUL; the usage tests look
// for every row both in the help on stdout and in the error on stderr.
const char UsageLines[][56] = {
    "vesk build [TEXT [IMAGE]]",
    "vesk lines [IMAGE]",
    "vesk search [-i] [--table] PHRASE [IMAGE]",
    "vesk settings [-f FILE] [DataPath|LineSpace VALUE]",
    "vesk --version",
};

// Each test gets a fresh temporary directory with a "work" folder in it, where vesk runs and where
// the tests write their input files.
class VeskTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder must exist before any test calls Run or WriteFile, which both place their files
    // under Directory/work.
    fs::create_directory(Directory / "work");
  }

  // Runs vesk with `arguments` in the working directory Directory/work.
  TRun Run(const std::vector<std::string>& arguments) const {
    // Each call starts a new vesk process, so no state carries over between calls except the files
    // left in the directory.
    return testsupport::RunProgram(QUORVEL_VESK, arguments, Directory / "work", Directory);
  }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    // Opened in binary mode, so "\r\n" and NUL bytes reach the file exactly as given.
    std::ofstream out(Directory / "work" / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  static std::string ReadFile(const fs::path& path) { return testsupport::ReadWholeFile(path); }

  std::string WorkFile(const std::string& name) const { return ReadFile(Directory / "work" / name); }

  testsupport::TTempDirectory Temp{"quorvel-vesk"};
  // Directory is read from Temp, so it must stay declared after Temp; members are initialised in
  // declaration order.
  const fs::path Directory = Temp.Path();
};

TEST_F(VeskTest, BuildWritesTheImageAndSaysHowManyLines) {
  // Three lines; the last ends the text, so no fourth text line follows it.
  WriteFile("VESK.TXT", "$1#Psalm 1\r\n1 Blessed is the man\r\n\r\n");
  const TRun run = Run({"build"});
  EXPECT_EQ(run.ExitCode, 0);
  // The image name is printed as it was given, or as the default VESK.BIN.
  EXPECT_EQ(run.Out, "Stored 3 lines in VESK.BIN\n");
  EXPECT_EQ(run.Err, "");
  const std::string image = WorkFile("VESK.BIN");
  ASSERT_EQ(image.size(), ImageSize);
  // The first four bytes hold the count, least significant byte first: 4, one more than the three
  // stored lines, because the empty line after the last line end is kept too.
  EXPECT_EQ(image.substr(0, 4), std::string("\x04\x00\x00\x00", 4));
  // Slots are 257 bytes and start after the 4-byte count, so the second line sits at offset 4 +
  // 257; its "\r\n" has been dropped and a NUL ends it.
  EXPECT_EQ(std::string(image.c_str() + 4 + 257), "1 Blessed is the man");

  // The lines come back as the reader loads them, with the empty last one.
  const TRun lines = Run({"lines"});
  EXPECT_EQ(lines.ExitCode, 0);
  // Four lines out: the three stored and the empty last one.
  EXPECT_EQ(lines.Out, "$1#Psalm 1\n1 Blessed is the man\n\n\n");
  EXPECT_EQ(lines.Err, "");
}

TEST_F(VeskTest, BuildAndLinesTakeTheirFilesAsGivenABackslashIncluded) {
  // "back\slash" is a folder's name; "back/slash" another folder, which must stay untouched.
  fs::create_directory(Directory / "work" / "back\\slash");
  fs::create_directories(Directory / "work" / "back" / "slash");
  WriteFile("back\\slash/psalms.txt", "one\ntwo");
  WriteFile("back/slash/psalms.txt", "other\n");
  // The doubled slash is a valid path, and the success message must repeat it unchanged.
  const TRun run = Run({"build", "back\\slash/psalms.txt", "back\\slash//psalms.bin"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "Stored 2 lines in back\\slash//psalms.bin\n");
  EXPECT_EQ(WorkFile("back\\slash/psalms.bin").size(), ImageSize);
  // A backslash treated as a separator would have put the image here instead.
  EXPECT_FALSE(fs::exists(Directory / "work" / "back" / "slash" / "psalms.bin"));

  // An absolute path holding the backslash also reaches the same image.
  const TRun lines = Run({"lines", (Directory / "work").string() + "/back\\slash/psalms.bin"});
  EXPECT_EQ(lines.ExitCode, 0) << lines.Err;
  EXPECT_EQ(lines.Out, "one\ntwo\n\n");
}

TEST_F(VeskTest, BuildSaysWhenTheTextWasCut) {
  std::string text;
  // Lines "0" to "17002", three more than the 17000 that are kept.
  for (int i = 0; i < 17003; ++i) {
    text += std::to_string(i) + "\n";
  }
  WriteFile("VESK.TXT", text);
  const TRun run = Run({"build"});
  EXPECT_EQ(run.ExitCode, 0);
  const std::string first = "Stored 17000 lines in VESK.BIN\n";
  ASSERT_EQ(run.Out.substr(0, first.size()), first);
  const std::string rest = run.Out.substr(first.size());
  // After the count, exactly one more line must report the cut and mention the 17000 limit.
  EXPECT_NE(rest.find("17000"), std::string::npos) << rest;
  EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 1) << rest;

  const TRun lines = Run({"lines"});
  // 17000 kept lines plus the empty last one make 17001 line ends; 17001 and 17002 are gone.
  EXPECT_EQ(std::count(lines.Out.begin(), lines.Out.end(), '\n'), 17001);
  EXPECT_EQ(lines.Out.substr(lines.Out.size() - 8), "\n16999\n\n");
}

TEST_F(VeskTest, FailuresNameTheFileAndTheReason) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Err;
  };
  fs::create_directory(Directory / "work" / "dir");
  // A FIFO is not a regular file; opening one for reading could block, so it has to be refused
  // before it is read.
  ASSERT_EQ(::mkfifo((Directory / "work" / "fifo").c_str(), 0600), 0);
  WriteFile("present.txt", "one\n");
  const TCase cases[] = {
      {"a missing text", {"build"}, "vesk: VESK.TXT: No such file or directory\n"},
      {"a text that is a directory", {"build", "dir"}, "vesk: dir: not a regular file\n"},
      {"an image that is a directory", {"build", "present.txt", "dir"}, "vesk: dir: not a regular file\n"},
      {"an image in a missing directory", {"build", "present.txt", "no/VESK.BIN"},
       "vesk: no/VESK.BIN: No such file or directory\n"},
      {"a missing image", {"lines"}, "vesk: VESK.BIN: No such file or directory\n"},
      {"an image that is a directory", {"lines", "dir"}, "vesk: dir: not a regular file\n"},
      {"an image that is a FIFO", {"lines", "fifo"}, "vesk: fifo: not a regular file\n"},
      {"a search in a FIFO", {"search", "Lord", "fifo"}, "vesk: fifo: not a regular file\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRun run = Run(c.Arguments);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err);
  }
  // No failure may leave a default image behind, not even a partial one.
  EXPECT_FALSE(fs::exists(Directory / "work" / "VESK.BIN"));
}

// Three ways the image could overwrite the text: the text given under the default image's name,
// both names given alike, or a link that resolves to the default image.
TEST_F(VeskTest, ABuildNeverEatsItsOwnText) {
  const std::string book = "$1#Psalm 1\n1 Blessed\n";
  WriteFile("VESK.TXT", book);
  WriteFile("VESK.BIN", book);  // the book itself, under the image's name
  fs::create_symlink("VESK.BIN", Directory / "work" / "link.txt");
  const std::vector<std::string> cases[] = {
      {"build", "VESK.BIN"}, {"build", "VESK.TXT", "VESK.TXT"}, {"build", "link.txt"}};
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments.back());
    const TRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    // The message names the text and the image as given, or VESK.BIN when only the text was named.
    EXPECT_EQ(run.Err, "vesk: " + arguments[1] + " and " + (arguments.size() == 3 ? arguments[2] : "VESK.BIN") +
                           ": the text and the image are the same file\n");
  }
  // Both files keep their bytes, so the check must come before the image is opened for writing.
  EXPECT_EQ(WorkFile("VESK.TXT"), book);
  EXPECT_EQ(WorkFile("VESK.BIN"), book);
}

TEST_F(VeskTest, OutputLostToAFullDeviceIsAFailure) {
  const std::vector<std::string> commands[] = {
      {"--help"}, {"--version"}, {"lines", "-h"}, {"settings"}, {"search", "--help"}};
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments[0]);
    std::string command = "cd " + testsupport::Quoted((Directory / "work").string()) + " && " +
                          testsupport::Quoted(QUORVEL_VESK);
    for (const std::string& argument : arguments) command += " " + testsupport::Quoted(argument);
    command += " >/dev/full 2>" + testsupport::Quoted((Directory / "err").string());
    // The shell sends stdout to /dev/full, where every write fails with ENOSPC; vesk must notice
    // this when it flushes or closes the stream and exit with 1.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(ReadFile(Directory / "err"), "vesk: standard output: No space left on device\n");
  }
}

TEST_F(VeskTest, NothingIsWrittenThroughALinkAnotherUserPlanted) {
  // Changing a link's owner takes root, so the test is skipped for any other user.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  const fs::path work = Directory / "work";
  WriteFile("precious", "root's own\n");
  WriteFile("VESK.TXT", "one\n");
  for (const char* name : {"quorvel.ini", "VESK.BIN"}) {
    fs::create_symlink(work / "precious", work / name);
    // lchown changes the link itself, not "precious" behind it.
    ASSERT_EQ(::lchown((work / name).c_str(), 65534, 65534), 0);
  }
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Err;
  };
  // The message gives the path, this phrase, then the link and its target.
  const std::string planted = ": a link owned by another user: ";
  const TCase cases[] = {
      {{"settings", "LineSpace", "3"},
       "vesk: " + (work / "quorvel.ini").string() + planted + (work / "quorvel.ini").string() + " -> " +
           (work / "precious").string() + "\n"},
      {{"build"}, "vesk: VESK.BIN" + planted + "VESK.BIN -> " + (work / "precious").string() + "\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Arguments[0]);
    const TRun run = Run(c.Arguments);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err);
    // Whichever command was refused, the file the links point to must be untouched.
    EXPECT_EQ(WorkFile("precious"), "root's own\n");
  }
}

TEST_F(VeskTest, LinesPrintsTheLoadedBytesAndNothingElse) {
  // A hand-made image: line ends in the slots, bytes beyond ASCII, a short file.
  std::string image(4 + 257 * 4, '\0');
  // The count says five while only four slots are written and the file ends after them, so the
  // fifth line comes back empty.
  image[0] = 5;
  const char* slots[] = {"plain", "crlf\r\n", "two lfs\n\n", "\xA3\xE9\t bytes"};
  for (int k = 0; k < 4; ++k) {
    std::memcpy(&image[4 + 257 * static_cast<std::size_t>(k)], slots[k], std::strlen(slots[k]));
  }
  WriteFile("VESK.BIN", image);
  TRun run = Run({"lines"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "plain\ncrlf\ntwo lfs\n\n\xA3\xE9\t bytes\n\n");
  // The short file is loaded as far as it goes, and named as damaged in one line.
  EXPECT_EQ(run.Err, "vesk: VESK.BIN: damaged book file: 1032 of 4369004 bytes read\n");
  run = Run({"search", "plain"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "vesk: VESK.BIN: damaged book file: 1032 of 4369004 bytes read\n");
  // A damaged image still loads what it has, and search still finds a phrase in it.
  EXPECT_NE(run.Out.find("Found In"), std::string::npos);

  // A whole image gives no warning.
  image.resize(ImageSize, '\0');
  WriteFile("VESK.BIN", image);
  run = Run({"lines"});
  EXPECT_EQ(run.Out, "plain\ncrlf\ntwo lfs\n\n\xA3\xE9\t bytes\n\n");
  EXPECT_EQ(run.Err, "");

  // A count of 0 or below loads nothing.
  for (const char count : {'\0', '\xFF'}) {
    // Four zero bytes give a count of 0; four 0xFF bytes, read least significant byte first, give
    // -1.
    image.replace(0, 4, 4, count);
    WriteFile("VESK.BIN", image);
    run = Run({"lines"});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, "");
  }
}

TEST_F(VeskTest, UsageNamesEveryCommand) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"}}) {
    SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments[0]);
    const TRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    for (const char* line : UsageLines) {
      EXPECT_NE(run.Out.find(line), std::string::npos) << line;
    }
  }
  const TRun version = Run({"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out, std::string("vesk ") + QuorvelVersion + "\n");

  const TRun unknown = Run({"frobnicate"});
  // An unknown command is a usage error: exit code 2, with the name and the whole usage on stderr
  // only.
  EXPECT_EQ(unknown.ExitCode, 2);
  EXPECT_EQ(unknown.Out, "");
  EXPECT_NE(unknown.Err.find("frobnicate"), std::string::npos);
  for (const char* line : UsageLines) {
    EXPECT_NE(unknown.Err.find(line), std::string::npos) << line;
  }
}

TEST_F(VeskTest, WrongArgumentsAreUsageErrors) {
  WriteFile("VESK.TXT", "one\n");
  const std::vector<std::string> cases[] = {
      {"build", "a", "b", "c"},
      {"build", "--bogus"},
      {"lines", "a", "b"},
      {"lines", "-x"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    const TRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err.find("usage"), std::string::npos) << run.Err;
  }
  // Arguments are checked before any file is opened, so the valid VESK.TXT is never turned into an
  // image.
  EXPECT_FALSE(fs::exists(Directory / "work" / "VESK.BIN"));  // nothing was built
}

TEST_F(VeskTest, SettingsShowWhatTheReaderStartedHereWouldUse) {
  const std::string work = (Directory / "work").string();
  TRun run = Run({"settings"});
  EXPECT_EQ(run.ExitCode, 0);
  // With no settings file, DataPath falls back to the working directory and LineSpace to 1.
  EXPECT_EQ(run.Out, "DataPath=" + work + "\nLineSpace=1\n");
  EXPECT_FALSE(fs::exists(Directory / "work" / "quorvel.ini"));  // showing writes nothing

  // A file with a comment, CRLF line ends, a lower-case section and key, and a quoted value.
  WriteFile("quorvel.ini", "; mine\r\n[quorvel]\r\ndatapath = \"/srv/books\"\r\n");
  run = Run({"settings", "LineSpace", "-3"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  run = Run({"settings", "datapath", "/home/me/Psalms"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // The comment, the CRLF ends and the section spelling are kept; the existing key keeps its
  // spelling, its value is written unquoted, and the new key is appended with the file's own line
  // end.
  EXPECT_EQ(WorkFile("quorvel.ini"), "; mine\r\n[quorvel]\r\ndatapath=/home/me/Psalms\r\nLineSpace=-3\r\n");
  run = Run({"settings"});
  EXPECT_EQ(run.Out, "DataPath=/home/me/Psalms\nLineSpace=-3\n");

  // -f names another file; +007 is stored as the reader stores numbers.
  run = Run({"settings", "-f", "../other.ini", "LineSpace", "+007"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadFile(Directory / "other.ini"), "[Quorvel]\nLineSpace=7\n");
  run = Run({"settings", "-f", "../other.ini"});
  // other.ini sets no DataPath, so the working directory is shown again.
  EXPECT_EQ(run.Out, "DataPath=" + work + "\nLineSpace=7\n");

  // A folder with blanks at its ends, or in quotes, comes back as it was given.
  for (const std::string folder : {"/srv/books ", " /srv/books", "\"/srv/books\""}) {
    SCOPED_TRACE("[" + folder + "]");
    EXPECT_EQ(Run({"settings", "DataPath", folder}).ExitCode, 0);
    EXPECT_EQ(Run({"settings"}).Out, "DataPath=" + folder + "\nLineSpace=-3\n");
  }
}

TEST_F(VeskTest, SettingsRefuseWhatTheReaderCouldNotTakeAndNameFilesTheyCannotUse) {
  WriteFile("quorvel.ini", "[Quorvel]\nLineSpace=5\n");
  // Trailing text, 2^31 (one past the largest int), an empty number, 81 characters where 80 is the
  // limit, a newline that would start a new section, an unknown key, a missing or extra value, and
  // a missing, unknown or empty -f argument.
  const std::vector<std::string> refused[] = {
      {"settings", "LineSpace", "12abc"},
      {"settings", "LineSpace", "2147483648"},
      {"settings", "LineSpace", ""},
      {"settings", "DataPath", std::string(81, 'd')},
      {"settings", "DataPath", "/a\n[Evil]"},
      {"settings", "Colour", "red"},
      {"settings", "LineSpace"},
      {"settings", "LineSpace", "1", "2"},
      {"settings", "-f"},
      {"settings", "--bogus"},
      {"settings", "-f", ""},
      {"settings", "-f", "", "LineSpace", "1"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    SCOPED_TRACE(arguments.back());
    const TRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("usage: vesk settings"), std::string::npos) << run.Err;
    // Only the cases with an empty name after -f get here; "settings -f" alone has no name at all.
    if (arguments.size() > 2 && arguments[1] == "-f") {
      EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "vesk: -f: an empty file name names no settings file");
    }
  }
  // No refused call may have changed the file.
  EXPECT_EQ(WorkFile("quorvel.ini"), "[Quorvel]\nLineSpace=5\n");
  // The longest folder the reader takes is accepted.
  EXPECT_EQ(Run({"settings", "DataPath", std::string(80, 'd')}).ExitCode, 0);

  // Both showing and setting refuse the FIFO with exit code 1, since that is a file error, not a
  // usage error.
  ASSERT_EQ(::mkfifo((Directory / "fifo.ini").c_str(), 0600), 0);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"settings", "-f", "../fifo.ini"},
        std::vector<std::string>{"settings", "-f", "../fifo.ini", "LineSpace", "1"}}) {
    SCOPED_TRACE(arguments.size());
    const TRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("fifo.ini: not a regular file"), std::string::npos) << run.Err;
  }
}

}  // namespace
