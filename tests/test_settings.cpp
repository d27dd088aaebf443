// The settings file: the INI functions with the original platform's reading and writing
// rules, their safe replacement of the file, and the reader's two settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/FolderLock.h"
#include "platform/system/Profile.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TTempDirectory;

// ---------------------------------------------------------------------------------
// Reading

struct TReadRow {
  // Shown by SCOPED_TRACE, so a failing row can be told apart from the other rows in the table.
  const char* Name;
  // The whole content of q.ini for this row. It replaces whatever the previous row wrote.
  std::string File;
  const char* Key;
  // The text the buffer must hold after the call. The returned count must equal its length.
  std::string Expected;  // with the default "<default>"
};

// Each row rewrites the same file and reads one key of section "Quorvel" into an 81-byte buffer. A
// row passes only when the buffer text, the returned count and the emptied error all agree.
TEST(ReadProfileString, FollowsTheOriginalReadingRules) {
  TTempDirectory temp("quorvel-profile");
  // The source of the truncation row: 100 characters offered, of which only 80 fit the 81-byte
  // buffer beside its terminator.
  const std::string hundred(100, 'h');
  // Names match in any case and the first matching section and key win, so a second "[quorvel]" is
  // never searched ("the first section of a name" gets the default). A ';' counts as a comment
  // only at the start of a line, blanks allowed before it. Exactly one pair of matching outer
  // quotes is stripped after the blanks are trimmed.
  const TReadRow rows[] = {
      {"plain", "[Quorvel]\nDataPath=/a\n", "DataPath", "/a"},
      {"names in any case", "[quorVEL]\ndatapath=/a\n", "DataPath", "/a"},
      {"blanks around names and values", "[ \tQuorvel ]\n  DataPath\t =  /a b \t\n", "DataPath", "/a b"},
      {"double quotes", "[Quorvel]\nDataPath=\"/a b\"\n", "DataPath", "/a b"},
      {"single quotes", "[Quorvel]\nDataPath= '/a' \n", "DataPath", "/a"},
      {"one pair only", "[Quorvel]\nDataPath=\"\"x\"\"\n", "DataPath", "\"x\""},
      {"quotes that do not match", "[Quorvel]\nDataPath=\"x'\n", "DataPath", "\"x'"},
      {"a lone quote", "[Quorvel]\nDataPath=\"\n", "DataPath", "\""},
      {"an empty value", "[Quorvel]\nDataPath=\nLineSpace=3\n", "DataPath", ""},
      {"the first key of a name", "[Quorvel]\nDataPath=/1\nDATAPATH=/2\n", "DataPath", "/1"},
      {"the first section of a name", "[Quorvel]\nLineSpace=1\n[quorvel]\nDataPath=/2\n", "DataPath", "<default>"},
      {"a comment line", "[Quorvel]\n;DataPath=/c\n \t; x\nDataPath=/d\n", "DataPath", "/d"},
      {"no comment after a value", "[Quorvel]\nDataPath=/a ; b\n", "DataPath", "/a ; b"},
      {"lines before the first section", "DataPath=/none\n[Quorvel]\n", "DataPath", "<default>"},
      {"another section's key", "[Other]\nDataPath=/o\n[Quorvel]\nLineSpace=3\n", "DataPath", "<default>"},
      {"CR LF lines", "[Quorvel]\r\nDataPath=/a\r\nLineSpace=3\r\n", "DataPath", "/a"},
      {"a last line without its end", "[Quorvel]\nDataPath=/a", "DataPath", "/a"},
      {"the value after the first '='", "[Quorvel]\nDataPath==/a=b\n", "DataPath", "=/a=b"},
      {"a 100-character value", "[Quorvel]\nDataPath=" + hundred + "\n", "DataPath", std::string(80, 'h')},
      {"an empty file", "", "DataPath", "<default>"},
      {"a byte-order mark before the first section", "\xEF\xBB\xBF[Quorvel]\r\nDataPath=/a\r\n", "DataPath", "/a"},
      {"a byte-order mark alone", "\xEF\xBB\xBF", "DataPath", "<default>"},
  };
  for (const TReadRow& row : rows) {
    SCOPED_TRACE(row.Name);
    temp.WriteFile("q.ini", row.File);
    // 81 bytes hold 80 characters and the terminator, which is why the 100-character row expects
    // exactly 80 'h'.
    char buffer[81];
    // With every byte set to 'Z', the expected text can match only if the call wrote its own
    // terminator at the right place.
    std::memset(buffer, 'Z', sizeof buffer);
    // The error starts non-empty, so finding it empty afterwards proves a successful read clears
    // it rather than just leaving it alone.
    std::string error = "not touched";
    const std::size_t count = platform::ReadProfileString("Quorvel", row.Key, "<default>", buffer, sizeof buffer,
                                                          temp.PathOf("q.ini"), &error);
    EXPECT_EQ(std::string(buffer), row.Expected);
    EXPECT_EQ(count, row.Expected.size());
    EXPECT_EQ(error, "");
  }
}

// The size argument, not the array's real size, bounds every write into the buffer. An unreadable
// file yields the default along with a reason.
TEST(ReadProfileString, KeepsToItsBufferAndTellsAFileItCannotRead) {
  TTempDirectory temp("quorvel-profile");
  temp.WriteFile("q.ini", "[Quorvel]\nDataPath=/abc\n");
  char buffer[8];
  std::memset(buffer, 'Z', sizeof buffer);
  // Size 3 leaves room for two characters and the terminator: "/abc" becomes "/a", the count is 2,
  // and byte 3 still holds 'Z', so nothing was written past the given size.
  EXPECT_EQ(platform::ReadProfileString("Quorvel", "DataPath", "", buffer, 3, temp.PathOf("q.ini")), 2u);
  EXPECT_STREQ(buffer, "/a");
  EXPECT_EQ(buffer[3], 'Z');
  // Size 1 holds only the terminator, so the result is an empty string and a count of 0.
  EXPECT_EQ(platform::ReadProfileString("Quorvel", "DataPath", "", buffer, 1, temp.PathOf("q.ini")), 0u);
  EXPECT_STREQ(buffer, "");
  // Restored to 'Z' so the size-0 call below can show that it writes nothing.
  buffer[0] = 'Z';
  // With size 0 not even a terminator is written, and the count is 0.
  EXPECT_EQ(platform::ReadProfileString("Quorvel", "DataPath", "", buffer, 0, temp.PathOf("q.ini")), 0u);
  EXPECT_EQ(buffer[0], 'Z');

  // No file: the default, and no error. A FIFO: the default, at once, and the reason.
  std::string error;
  // A missing file is not an error: the 4-character default "dflt" is copied, 4 is returned, and
  // the error is left empty.
  EXPECT_EQ(platform::ReadProfileString("Quorvel", "DataPath", "dflt", buffer, sizeof buffer,
                                        temp.PathOf("missing.ini"), &error), 4u);
  EXPECT_STREQ(buffer, "dflt");
  EXPECT_EQ(error, "");
  // Opening a FIFO for reading could wait for a writer indefinitely. The integer reader instead
  // returns its default 1 and sets the reason.
  ASSERT_EQ(::mkfifo(temp.PathOf("fifo.ini").c_str(), 0600), 0);
  EXPECT_EQ(platform::ReadProfileInt("Quorvel", "LineSpace", 1, temp.PathOf("fifo.ini"), &error), 1);
  EXPECT_EQ(error, "not a regular file");
  // A folder named like a settings file takes the same path as the FIFO and produces the same
  // reason text.
  fs::create_directory(temp.Path() / "dir.ini");
  EXPECT_EQ(platform::ReadProfileInt("Quorvel", "LineSpace", 1, temp.PathOf("dir.ini"), &error), 1);
  EXPECT_EQ(error, "not a regular file");
}

// After trimming and quote removal, the whole value must be an optional sign followed by decimal
// digits within int32. Anything else yields the default 1. For example, "2147483647" and
// "-2147483648" are the two ends of the range and are kept, while "2147483648" is one past the top
// and gives 1.
TEST(ReadProfileInt, TakesOnlyAPlainDecimalIntegerWithinThirtyTwoBits) {
  TTempDirectory temp("quorvel-profile");
  struct Row {
    const char* Value;
    std::int32_t Expected;
  };
  // Leading zeros ("007"), outer blanks (" 5 ") and one pair of quotes ("\"10\"") are accepted.
  // Hexadecimal, fractions, a lone sign, a doubled sign, inner blanks and trailing letters all
  // fall back to the default.
  const Row rows[] = {
      {"-3", -3},         {"+7", 7},           {"007", 7},          {" 5 ", 5},
      {"\"10\"", 10},     {"0", 0},            {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},              {"2147483648", 1},   {"-2147483649", 1},
      {"99999999999999999999", 1},             {"12abc", 1},        {"", 1},
      {"abc", 1},         {"5 5", 1},          {"+", 1},            {"-", 1},
      {"0x10", 1},        {"1.5", 1},          {"--1", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Value);
    // The value goes through the same reading rules as a string (trimming, quotes) before the
    // number is parsed.
    temp.WriteFile("q.ini", std::string("[Quorvel]\nLineSpace=") + row.Value + "\n");
    EXPECT_EQ(platform::ReadProfileInt("Quorvel", "LineSpace", 1, temp.PathOf("q.ini")), row.Expected);
  }
  // A key absent from a file that exists still returns the caller's default, here 42.
  EXPECT_EQ(platform::ReadProfileInt("Quorvel", "Missing", 42, temp.PathOf("q.ini")), 42);
}

// ---------------------------------------------------------------------------------
// Writing

TEST(WithProfileString, KeepsEveryOtherByteAndPlacesKeysAsTheOriginalDoes) {
  // Before and After are whole file texts. WithProfileString is compared as a pure text
  // transformation, with no file involved.
  struct Row {
    const char* Name;
    std::string Before;
    const char* Key;
    const char* Value;
    std::string After;
  };
  // An existing key keeps its spelling but loses its blanks. A new key goes after the section's
  // last key line, ahead of blank lines and comments, or straight after the header. A missing
  // section is appended at the end. New lines copy the first line's ending, and an unterminated
  // last line is ended first. A value with blanks or matching quotes at its ends is wrapped in
  // double quotes, so reading it back restores it.
  const Row rows[] = {
      {"a new file", "", "DataPath", "/a", "[Quorvel]\nDataPath=/a\n"},
      {"an existing key, spelled as in the file", "[quorvel]\n  datapath = /old  \nLineSpace=1\n", "DataPath", "/new",
       "[quorvel]\ndatapath=/new\nLineSpace=1\n"},
      {"a new key after the section's last key line", "[Quorvel]\nDataPath=/a\n\n; c\n[Other]\nx=1\n", "LineSpace",
       "5", "[Quorvel]\nDataPath=/a\nLineSpace=5\n\n; c\n[Other]\nx=1\n"},
      {"a section without keys", "[Quorvel]\n; nothing yet\n[Other]\n", "LineSpace", "5",
       "[Quorvel]\nLineSpace=5\n; nothing yet\n[Other]\n"},
      {"a new section at the end", "; c\n[Other]\nx=1", "LineSpace", "5",
       "; c\n[Other]\nx=1\n[Quorvel]\nLineSpace=5\n"},
      {"CR LF lines", "[Other]\r\nx=1\r\n", "LineSpace", "-3", "[Other]\r\nx=1\r\n[Quorvel]\r\nLineSpace=-3\r\n"},
      {"CR LF and a last key line without its end", "[Quorvel]\r\nDataPath=/a", "LineSpace", "5",
       "[Quorvel]\r\nDataPath=/a\r\nLineSpace=5\r\n"},
      {"a replaced last line without its end", "[Quorvel]\nLineSpace=1", "LineSpace", "5", "[Quorvel]\nLineSpace=5\n"},
      {"the line end of the first line", "[Quorvel]\nx=1\r\nLineSpace=1\r\n", "LineSpace", "5",
       "[Quorvel]\nx=1\r\nLineSpace=5\n"},
      {"the first section of a name", "[Quorvel]\nx=1\n[QUORVEL]\nLineSpace=1\n", "LineSpace", "5",
       "[Quorvel]\nx=1\nLineSpace=5\n[QUORVEL]\nLineSpace=1\n"},
      {"the first key of a name", "[Quorvel]\nLineSpace=1\nLineSpace=2\n", "LineSpace", "5",
       "[Quorvel]\nLineSpace=5\nLineSpace=2\n"},
      {"a key before the first section", "LineSpace=9\n[Quorvel]\n", "LineSpace", "5",
       "LineSpace=9\n[Quorvel]\nLineSpace=5\n"},
      {"a commented key", "[Quorvel]\n;LineSpace=1\n", "LineSpace", "5", "[Quorvel]\nLineSpace=5\n;LineSpace=1\n"},
      {"an empty value", "[Quorvel]\nDataPath=/a\n", "DataPath", "", "[Quorvel]\nDataPath=\n"},
      // A last line that lost the line feed of its CR LF gains only the line feed.
      {"a last section header ending in a CR", "\r\n[Quorvel\r", "Te", "?", "\r\n[Quorvel\r\nTe=?\r\n"},
      {"a last line ending in a CR, then a new section", "[Other]\nx=1\r", "LineSpace", "5",
       "[Other]\nx=1\r\n[Quorvel]\nLineSpace=5\n"},
      {"a byte-order mark and CR LF lines stay", "\xEF\xBB\xBF[Quorvel]\r\nLineSpace=1\r\n", "LineSpace", "5",
       "\xEF\xBB\xBF[Quorvel]\r\nLineSpace=5\r\n"},
      {"a byte-order mark alone gains no blank line", "\xEF\xBB\xBF", "LineSpace", "5",
       "\xEF\xBB\xBF[Quorvel]\nLineSpace=5\n"},
      {"a value with blanks at its ends is quoted", "[Quorvel]\nDataPath=/a\n", "DataPath", " /srv/books ",
       "[Quorvel]\nDataPath=\" /srv/books \"\n"},
      {"a value in quotes keeps them", "", "DataPath", "'/a'", "[Quorvel]\nDataPath=\"'/a'\"\n"},
      {"a value with quotes inside is not", "", "DataPath", "/a \"b\" c", "[Quorvel]\nDataPath=/a \"b\" c\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row is independent: the output depends only on the before text, the section, the key
    // and the value.
    EXPECT_EQ(platform::WithProfileString(row.Before, "Quorvel", row.Key, row.Value), row.After);
  }
}

// The writer must quote exactly those values that the reader's trimming and quote stripping would
// otherwise change. This test proves the round trip for blanks, quotes, an empty value and text
// that looks like a header or comment.
TEST(WriteProfileString, EveryValueReadsBackAsItWasWritten) {
  TTempDirectory temp("quorvel-profile");
  // Every value is well under 80 characters, so the 81-byte read buffer never truncates and any
  // mismatch comes from the quoting.
  const std::string values[] = {
      "/srv/books",  "/srv/books ", " /srv/books", "\t/srv/books\t", "\"/srv/books\"", "'/srv/books'",
      "\"",           "\"\"",         "''",          "' x \"",         "  ",             "",
      "\"a\" and \"b\"", "a=b ; c",     "[Quorvel]",   "\"\"x\"\"",
  };
  // A byte-order mark, a comment and CR LF endings come before the key. They must be byte-for-byte
  // the same after both rounds.
  const std::string head = "\xEF\xBB\xBF; mine\r\n[Quorvel]\r\n";
  for (const std::string& value : values) {
    SCOPED_TRACE("[" + value + "]");
    // Written twice over a hand-made line, so that a rewrite of a quoted value is tried too.
    temp.WriteFile("q.ini", head + "DataPath = old \r\n");
    std::string error;
    // The second round rewrites a line the writer itself produced, which may be quoted, instead of
    // the hand-made unquoted one.
    for (int round = 0; round < 2; ++round) {
      // ASSERT stops this value at the first failed write and streams the reason.
      ASSERT_TRUE(platform::WriteProfileString("Quorvel", "DataPath", value, temp.PathOf("q.ini"), error)) << error;
      char buffer[81];
      // The count is ignored here. Only the buffer text is compared with what was written.
      platform::ReadProfileString("Quorvel", "DataPath", "<default>", buffer, sizeof buffer, temp.PathOf("q.ini"));
      EXPECT_EQ(std::string(buffer), value);
    }
    // Rewriting the key line must leave every byte before it untouched.
    EXPECT_EQ(temp.ReadFile("q.ini").substr(0, head.size()), head);
  }
}

// Each test gets its own temporary folder. The helpers below check how a real write treats modes,
// links, locks and permissions.
class ProfileFileTest : public ::testing::Test {
protected:
  TTempDirectory Temp{"quorvel-profile"};
  // Writes one key into section "Quorvel" of the named file, expects success (printing the reason
  // otherwise), and returns the file's whole new text.
  std::string Write(const std::string& name, const char* key, const char* value) {
    std::string error;
    EXPECT_TRUE(platform::WriteProfileString("Quorvel", key, value, Temp.PathOf(name), error)) << error;
    return Temp.ReadFile(name);
  }
  // lstat reports a symbolic link itself rather than what it names. If it fails, the
  // zero-initialised status gives mode 0.
  static mode_t ModeOf(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode;
  }
};

// A new file comes out as 0644 under the umask 022 set here, which is what a 0666 request gives
// through that umask.
TEST_F(ProfileFileTest, ANewFileIsMadeReadableAndWritableForAll) {
  // The old umask is kept so it can be restored before anything else can fail.
  const mode_t mask = ::umask(022);
  EXPECT_EQ(Write("q.ini", "LineSpace", "1"), "[Quorvel]\nLineSpace=1\n");
  ::umask(mask);
  // Only the permission bits are compared. The file-type bits are masked off with 07777.
  EXPECT_EQ(ModeOf(Temp.PathOf("q.ini")) & 07777, 0644u);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Temp.Path()), fs::directory_iterator()), 1);
}

// A rewrite keeps the file's own mode, and a link is written through to the file it names instead
// of being replaced.
TEST_F(ProfileFileTest, AnExistingFileKeepsItsPermissionsAndALinkStaysALink) {
  Temp.WriteFile("private.ini", "; mine\n");
  ::chmod(Temp.PathOf("private.ini").c_str(), 0600);
  // The file is 0600 before the write, and the 0600 check after it shows the replacement did not
  // take the mode a new file would get.
  EXPECT_EQ(Write("private.ini", "LineSpace", "5"), "; mine\n[Quorvel]\nLineSpace=5\n");
  EXPECT_EQ(ModeOf(Temp.PathOf("private.ini")) & 07777, 0600u);

  fs::create_directory(Temp.Path() / "real");
  Temp.WriteFile("real/q.ini", "[Quorvel]\nLineSpace=1\n");
  // The link target is relative, so it resolves against the link's own folder, Temp.
  fs::create_symlink("real/q.ini", Temp.Path() / "link.ini");
  EXPECT_EQ(Write("link.ini", "LineSpace", "10"), "[Quorvel]\nLineSpace=10\n");
  // ModeOf uses lstat, so S_ISLNK proves the name is still a link and was not turned into a
  // regular file.
  EXPECT_TRUE(S_ISLNK(ModeOf(Temp.PathOf("link.ini"))));
  EXPECT_EQ(Temp.ReadFile("real/q.ini"), "[Quorvel]\nLineSpace=10\n");
  // A dangling link makes the file it names.
  fs::create_symlink("real/new.ini", Temp.Path() / "dangling.ini");
  EXPECT_EQ(Write("dangling.ini", "LineSpace", "0"), "[Quorvel]\nLineSpace=0\n");
  EXPECT_TRUE(S_ISLNK(ModeOf(Temp.PathOf("dangling.ini"))));
  // The dangling link's target, real/new.ini, is created as a regular file in the folder the link
  // points into.
  EXPECT_TRUE(fs::is_regular_file(Temp.Path() / "real/new.ini"));
}

// A FIFO and a folder are refused with the same reason and left as they were. A value containing a
// line break is refused before any file is created.
TEST_F(ProfileFileTest, WhatIsNotARegularFileIsNeitherReadNorWritten) {
  ASSERT_EQ(::mkfifo(Temp.PathOf("fifo.ini").c_str(), 0600), 0);
  fs::create_directory(Temp.Path() / "dir.ini");
  for (const char* name : {"fifo.ini", "dir.ini"}) {
    SCOPED_TRACE(name);
    std::string error;
    // The same error string is reused for both names, and each check reads it straight after its
    // own call.
    EXPECT_FALSE(platform::WriteProfileString("Quorvel", "LineSpace", "1", Temp.PathOf(name), error));
    EXPECT_EQ(error, "not a regular file");
  }
  EXPECT_TRUE(S_ISFIFO(ModeOf(Temp.PathOf("fifo.ini"))));
  EXPECT_TRUE(fs::is_empty(Temp.Path() / "dir.ini"));
  std::string error;
  // "1\n[Evil]" would add a line and a section to the file. The write fails, and q.ini is not even
  // created.
  EXPECT_FALSE(platform::WriteProfileString("Quorvel", "LineSpace", "1\n[Evil]", Temp.PathOf("q.ini"), error));
  EXPECT_FALSE(fs::exists(Temp.Path() / "q.ini"));
}

// In a 0555 folder no new file can be made beside the old one. A file the unprivileged user owns
// is therefore written in place, tail included, while a 0444 file owned by another user stays
// unchanged.
TEST_F(ProfileFileTest, AFolderWithoutWritePermissionWritesAWritableFileInPlaceAndLeavesAnotherAsItWas) {
  fs::create_directory(Temp.Path() / "locked");
  Temp.WriteFile("locked/mine.ini", "; mine\n[Quorvel]\nLineSpace=1\n; a long tail that the new file is shorter than\n");
  Temp.WriteFile("locked/theirs.ini", "[Quorvel]\nLineSpace=1\n");
  ::chown(Temp.PathOf("locked/mine.ini").c_str(), testsupport::UnprivilegedUser(), static_cast<gid_t>(-1));
  ::chmod(Temp.PathOf("locked/theirs.ini").c_str(), 0444);
  ::chmod(Temp.PathOf("locked").c_str(), 0555);
  ::chmod(Temp.Path().c_str(), 0755);
  const std::string mine = Temp.PathOf("locked/mine.ini");
  const std::string theirs = Temp.PathOf("locked/theirs.ini");
  const int result = testsupport::RunWithoutPrivileges([&] {
    std::string error;
    const bool wroteMine = platform::WriteProfileString("Quorvel", "LineSpace", "5", mine, error);
    const bool wroteTheirs = platform::WriteProfileString("Quorvel", "LineSpace", "5", theirs, error);
    // The lambda's outcome comes back as bits: 1 means mine was written, 2 means theirs was
    // written, 4 means the last error equals EACCES's text. Because error is shared, bit 4
    // reflects the failed write of theirs.
    return (wroteMine ? 1 : 0) | (wroteTheirs ? 2 : 0) | (error == std::strerror(EACCES) ? 4 : 0);
  });
  ::chmod(Temp.PathOf("locked").c_str(), 0755);
  // 1 | 4: mine written, theirs refused for lack of permission.
  EXPECT_EQ(result, 1 | 4);
  EXPECT_EQ(Temp.ReadFile("locked/mine.ini"),
            "; mine\n[Quorvel]\nLineSpace=5\n; a long tail that the new file is shorter than\n");
  EXPECT_EQ(Temp.ReadFile("locked/theirs.ini"), "[Quorvel]\nLineSpace=1\n");
  // Exactly the two original files remain, so nothing temporary was left in the locked folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Temp.Path() / "locked"), fs::directory_iterator()), 2);
}

// In a folder anyone may write in, a file whose 0444 mode denies its owner writing must not be
// replaced, even though the folder would permit a rename. Root, whom the kernel lets write the
// file directly, is not refused.
TEST_F(ProfileFileTest, AFileItsModeKeepsFromTheUserIsNotReplacedButRootMayWriteIt) {
  // A folder anyone may write in, holding files whose modes say who may write them.
  ::chmod(Temp.Path().c_str(), 0777);
  const std::string before = "[Quorvel]\nLineSpace=1\n";
  Temp.WriteFile("readonly.ini", before);
  ::chown(Temp.PathOf("readonly.ini").c_str(), testsupport::UnprivilegedUser(), static_cast<gid_t>(-1));
  ::chmod(Temp.PathOf("readonly.ini").c_str(), 0444);
  const std::string path = Temp.PathOf("readonly.ini");
  const int result = testsupport::RunWithoutPrivileges([&] {
    std::string error;
    if (platform::WriteProfileString("Quorvel", "LineSpace", "9", path, error)) return 1;
    // 0 means refused with EACCES, 2 means refused for any other reason, and 1 means it was
    // wrongly written.
    return error == std::strerror(EACCES) ? 0 : 2;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Temp.ReadFile("readonly.ini"), before);
  // The refusal leaves both the content and the 0444 mode in place.
  EXPECT_EQ(ModeOf(path) & 07777, 0444u);
  EXPECT_EQ(std::distance(fs::directory_iterator(Temp.Path()), fs::directory_iterator()), 1);

  // Root may write any file, as the kernel lets it write this one directly.
  if (::geteuid() == 0) {
    // The write as root must also keep the file's 0444 mode.
    EXPECT_EQ(Write("readonly.ini", "LineSpace", "9"), "[Quorvel]\nLineSpace=9\n");
    EXPECT_EQ(ModeOf(path) & 07777, 0444u);
  }
}

// Two processes write different keys at once into the same file, ten times over. Both keys must
// survive every round, so neither writer's read-modify-write may lose the other's key.
TEST_F(ProfileFileTest, TwoWritersAtOnceBothLandAndAWriterThatHoldsOnIsWaitedForABoundedTime) {
  const std::string path = Temp.PathOf("quorvel.ini");
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    Temp.WriteFile("quorvel.ini", "; mine\n");
    // A start barrier: each child blocks in read until every write end of the pipe is closed, then
    // read returns 0 and both start together.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> writers;
    for (const char* key : {"DataPath", "LineSpace"}) {
      const pid_t child = ::fork();
      if (child == 0) {
        // The child closes its own copy of the write end first. Otherwise its read would never see
        // end of file.
        char byte;
        ::close(go[1]);
        const bool started = ::read(go[0], &byte, 1) == 0;  // both start when the pipe closes
        std::string error;
        ::_exit(started && platform::WriteProfileString("Quorvel", key, "5", path, error) ? 0 : 1);
      }
      writers.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t writer : writers) {
      int status = 0;
      ::waitpid(writer, &status, 0);
      // A writer that failed, or was killed, fails this round even before the file is checked.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string file = Temp.ReadFile("quorvel.ini");
    EXPECT_NE(file.find("DataPath=5\n"), std::string::npos) << file;
    EXPECT_NE(file.find("LineSpace=5\n"), std::string::npos) << file;
  }

  // A writer that holds the folder's lock and does not let go: the next one waits, then
  // gives up with a message, and the file stays as it was.
  platform::TFolderLock holder;
  std::string error;
  ASSERT_TRUE(holder.Acquire(Temp.Path().string(), error));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(platform::WriteProfileString("Quorvel", "LineSpace", "7", path, error));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The message names the folder, not the file, since the lock belongs to the folder.
  EXPECT_EQ(error, "another program is writing in " + Temp.Path().string());
  // The wait lasts at least the lock's Patience and stays under twice that, so the write is
  // bounded and does not hang.
  EXPECT_GE(waited, platform::TFolderLock::Patience);
  EXPECT_LT(waited, platform::TFolderLock::Patience * 2);
  EXPECT_EQ(Temp.ReadFile("quorvel.ini").find("LineSpace=7"), std::string::npos);
}

// A link is written through if the link's owner is the caller or owns the file it names. Otherwise
// the write is refused with a reason naming the link and its target. Only root can set up these
// ownerships, so the test skips for anyone else.
TEST_F(ProfileFileTest, ALinkIsWrittenThroughOnlyForItsOwnerOrTheOwnerOfTheFileItNames) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give links and files to another user";
  const uid_t me = ::geteuid();
  const uid_t other = testsupport::UnprivilegedUser();
  struct TCase {
    const char* Name;
    uid_t LinkOwner;
    uid_t FileOwner;  // the file the link names
    bool Dangling;    // the link names no file
    bool Written;
  };
  // The last case has no file at all, so its FileOwner is never applied.
  const TCase cases[] = {
      {"my link to my file", me, me, false, true},
      {"my link to another user's file", me, other, false, true},
      {"another user's link to their own file", other, other, false, true},
      {"another user's link to my file", other, me, false, false},
      {"another user's link to no file", other, me, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string link = Temp.PathOf("link.ini");
    const std::string file = Temp.PathOf("named.ini");
    // Both names are removed first so no case inherits the link or file of the case before it.
    fs::remove(link);
    fs::remove(file);
    if (!c.Dangling) {
      Temp.WriteFile("named.ini", "; kept\n");
      ASSERT_EQ(::chown(file.c_str(), c.FileOwner, c.FileOwner), 0);
    }
    fs::create_symlink(file, link);
    // lchown changes the link's own owner, leaving the file it names alone.
    ASSERT_EQ(::lchown(link.c_str(), c.LinkOwner, c.LinkOwner), 0);

    std::string error;
    EXPECT_EQ(platform::WriteProfileString("Quorvel", "LineSpace", "3", link, error), c.Written) << error;
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    if (c.Written) {
      EXPECT_EQ(Temp.ReadFile("named.ini"), "; kept\n[Quorvel]\nLineSpace=3\n");
    } else {
      EXPECT_EQ(error, std::string("a link owned by another user: ").append(link).append(" -> ").append(file));
      // A refused dangling link must not create the file it names. A refused live one must keep
      // it.
      EXPECT_EQ(fs::exists(file), !c.Dangling);
      if (!c.Dangling) {
        EXPECT_EQ(Temp.ReadFile("named.ini"), "; kept\n");
      }
    }
  }
  // A chain is followed only when every link in it may be: here the second is not.
  Temp.WriteFile("named.ini", "; kept\n");
  // first.ini, owned by the root test runner, names link.ini, which the last case left owned by
  // the other user and pointing at named.ini. named.ini has just been rewritten by root. The
  // second link therefore fails the ownership rule, and the error names it rather than first.ini.
  fs::create_symlink(Temp.PathOf("link.ini"), Temp.Path() / "first.ini");
  std::string error;
  EXPECT_FALSE(platform::WriteProfileString("Quorvel", "LineSpace", "3", Temp.PathOf("first.ini"), error));
  EXPECT_EQ(error, "a link owned by another user: " + Temp.PathOf("link.ini") + " -> " + Temp.PathOf("named.ini"));
  EXPECT_EQ(Temp.ReadFile("named.ini"), "; kept\n");
}

// On a full 64 KiB disk, a file in a 0555 folder can only be written in place. The write must then
// fail with ENOSPC and leave the old content.
TEST_F(ProfileFileTest, AnInPlaceWriteOnAFullDiskLeavesTheFileAsItWas) {
  // The new file needs a page more than the old one holds, and the disk has none left.
  const std::string old = "; " + std::string(4080, 'c') + "\n[Quorvel]\n";
  const fs::path disk = Temp.Path() / "disk";
  fs::create_directory(disk);
  ::chmod(Temp.Path().c_str(), 0755);
  const int result = testsupport::RunOnSmallDisk(disk, std::size_t{64} * 1024, [&] {
    fs::create_directory(disk / "locked");
    const fs::path ini = disk / "locked" / "quorvel.ini";
    testsupport::WriteWholeFile(ini, old);
    ::chown(ini.c_str(), testsupport::UnprivilegedUser(), static_cast<gid_t>(-1));
    ::chmod((disk / "locked").c_str(), 0555);
    testsupport::FillDisk(disk);
    const int write = testsupport::RunWithoutPrivileges([&] {
      std::string error;
      const bool written = platform::WriteProfileString("Quorvel", "DataPath", "/srv/books", ini.string(), error);
      if (written) return 1;
      if (error == std::strerror(ENOSPC)) return 0;
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    });
    // 1 means written, 2 means refused for another reason (printed to stderr), 3 means refused but
    // the file changed. Only 0 passes.
    if (write != 0) return write;
    return testsupport::ReadWholeFile(ini) == old ? 0 : 3;
  });
  // RunOnSmallDisk reports NoSmallDisk when it cannot provide a disk of its own here, and the test
  // is skipped.
  if (result == testsupport::NoSmallDisk) GTEST_SKIP() << "no disk of its own can be mounted here";
  EXPECT_EQ(result, 0);
}

// The size limit applies to reading, rewriting and the size a write would produce.
TEST_F(ProfileFileTest, TheLimitsOfASettingsFileAreKeptAndWhatLiesBeyondThemIsLeftAlone) {
  // Lines of any number cost one pass: a mebibyte of empty lines reads and writes.
  const std::string many = std::string(platform::ProfileSizeLimit - 32, '\n') + "[Quorvel]\nLineSpace=7\n";
  Temp.WriteFile("many.ini", many);
  EXPECT_EQ(platform::ReadProfileInt("Quorvel", "LineSpace", 1, Temp.PathOf("many.ini")), 7);
  EXPECT_EQ(Write("many.ini", "LineSpace", "8"), many.substr(0, many.size() - 2) + "8\n");

  // One byte more than a settings file may hold: neither read nor rewritten.
  const std::string large = std::string(platform::ProfileSizeLimit - 21, '\n') + "[Quorvel]\nLineSpace=7\n";
  ASSERT_EQ(large.size(), platform::ProfileSizeLimit + 1);
  Temp.WriteFile("large.ini", large);
  const std::string reason = "larger than " + std::to_string(platform::ProfileSizeLimit) + " bytes";
  std::string error;
  EXPECT_EQ(platform::ReadProfileInt("Quorvel", "LineSpace", 1, Temp.PathOf("large.ini"), &error), 1);
  EXPECT_EQ(error, reason);
  EXPECT_FALSE(platform::WriteProfileString("Quorvel", "LineSpace", "8", Temp.PathOf("large.ini"), error));
  EXPECT_EQ(error, reason);
  // Neither the refused read nor the refused write altered the oversized file.
  EXPECT_EQ(Temp.ReadFile("large.ini"), large);
  // A write that would take a file past the limit is refused: the program would not read
  // what it wrote. Up to the limit itself, it writes.
  const std::string edge = std::string(platform::ProfileSizeLimit - 22, '\n') + "[Quorvel]\nLineSpace=7\n";
  ASSERT_EQ(edge.size(), platform::ProfileSizeLimit);
  Temp.WriteFile("edge.ini", edge);
  EXPECT_EQ(Write("edge.ini", "LineSpace", "8"), edge.substr(0, edge.size() - 2) + "8\n");
  EXPECT_FALSE(platform::WriteProfileString("Quorvel", "LineSpace", "10", Temp.PathOf("edge.ini"), error));
  EXPECT_EQ(error, reason);
  // Adding a whole DataPath line would also exceed the limit. The file keeps the 8 written before.
  EXPECT_FALSE(platform::WriteProfileString("Quorvel", "DataPath", "/a", Temp.PathOf("edge.ini"), error));
  EXPECT_EQ(Temp.ReadFile("edge.ini"), edge.substr(0, edge.size() - 2) + "8\n");
}

// ---------------------------------------------------------------------------------
// The reader's settings

// Each test runs in a working folder of its own, as a run started there would.
class SettingsTest : public ::testing::Test {
protected:
  // The working folder moves into Temp, and the three settings are cleared so each test starts
  // from nothing and no earlier test's values carry over.
  void SetUp() override {
    Previous = fs::current_path();
    fs::current_path(Temp.Path());
    DataPath[0] = '\0';
    LineSpace = 0;
    SettingsPath[0] = '\0';
  }
  // The fixture's members are destroyed after TearDown, so the old working folder is restored
  // before Temp is removed.
  void TearDown() override { fs::current_path(Previous); }

  // One run's settings: formed, read, changed by `during`, written.
  void Run(void (*during)() = nullptr) {
    // The path must be formed first, because reading and writing both use SettingsPath.
    FormSettingsPath();
    ReadSettings();
    if (during) during();
    WriteSettings();
  }

  TTempDirectory Temp{"quorvel-settings"};
  fs::path Previous;
};

// With no file present, the path is the working folder plus "quorvel.ini" and the defaults are
// DataPath = working folder and LineSpace = 1. Reading succeeds, and the write adds DataPath
// first, then LineSpace.
TEST_F(SettingsTest, AFirstRunUsesTheWorkingFolderAndLeavesBothKeys) {
  FormSettingsPath();
  EXPECT_EQ(std::string(SettingsPath), (Temp.Path() / "quorvel.ini").string());
  EXPECT_TRUE(ReadSettings());
  EXPECT_EQ(std::string(DataPath), Temp.Path().string());
  EXPECT_EQ(LineSpace, 1);
  EXPECT_TRUE(WriteSettings());
  EXPECT_EQ(Temp.ReadFile("quorvel.ini"), "[Quorvel]\nDataPath=" + Temp.Path().string() + "\nLineSpace=1\n");
}

TEST_F(SettingsTest, WhatOneRunWritesTheNextReads) {
  // A lambda that captures nothing converts to the plain function pointer Run takes.
  Run([] {
    LineSpace = -3;
    std::strcpy(DataPath, "/home/me/books");
  });
  // The second run reads before `during` would change anything, so what it gets is what the first
  // run wrote.
  Run();
  EXPECT_EQ(LineSpace, -3);
  EXPECT_STREQ(DataPath, "/home/me/books");
}

TEST_F(SettingsTest, StoredValuesAreReadAsTheReaderTakesThem) {
  struct Row {
    const char* Name;
    std::string File;
    std::string DataPathRead;  // "<cwd>": the working folder
    std::int32_t LineSpaceRead;
  };
  // DataPath keeps 80 characters: the '/' and 79 'd'. An empty DataPath falls back to the working
  // folder. "12abc" is not a plain integer, so LineSpace stays 1.
  const Row rows[] = {
      {"a 100-character folder", "[Quorvel]\nDataPath=/" + std::string(99, 'd') + "\n", "/" + std::string(79, 'd'), 1},
      {"an empty DataPath", "[Quorvel]\nDataPath=\nLineSpace=10\n", "<cwd>", 10},
      {"no section", "; nothing\n", "<cwd>", 1},
      {"trailing text", "[Quorvel]\nLineSpace=12abc\n", "<cwd>", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Temp.WriteFile("quorvel.ini", row.File);
    FormSettingsPath();
    ReadSettings();
    EXPECT_EQ(std::string(DataPath), row.DataPathRead == "<cwd>" ? Temp.Path().string() : row.DataPathRead);
    EXPECT_EQ(LineSpace, row.LineSpaceRead);
  }
}

// The file is hand-written with CR LF endings. "5 ; old" is not a plain integer, so LineSpace
// reads as 1 and "linespace=1" replaces the whole line, dropping the ";" text. DataPath is added
// after it with the file's CR LF ending, and the comment, the other section and the blank line
// stay.
TEST_F(SettingsTest, AHandWrittenFileKeepsItsCommentsAndOtherSections) {
  const std::string before = "; my reader\r\n[Window]\r\nx=1\r\n\r\n[quorvel]\r\n  linespace = 5 ; old\r\n";
  Temp.WriteFile("quorvel.ini", before);
  Run();
  EXPECT_EQ(Temp.ReadFile("quorvel.ini"),
            "; my reader\r\n[Window]\r\nx=1\r\n\r\n[quorvel]\r\nlinespace=1\r\nDataPath=" + Temp.Path().string() + "\r\n");
}

// Each run uses the quorvel.ini of its working folder, so b's -3 never reaches a's file, and a
// reads back its 10.
TEST_F(SettingsTest, TwoWorkingFoldersKeepTheirOwnSettings) {
  fs::create_directory(Temp.Path() / "a");
  fs::create_directory(Temp.Path() / "b");
  fs::current_path(Temp.Path() / "a");
  Run([] { LineSpace = 10; });
  fs::current_path(Temp.Path() / "b");
  Run([] { LineSpace = -3; });
  fs::current_path(Temp.Path() / "a");
  Run();
  EXPECT_EQ(LineSpace, 10);
  EXPECT_EQ(Temp.ReadFile("b/quorvel.ini"), "[Quorvel]\nDataPath=" + (Temp.Path() / "b").string() + "\nLineSpace=-3\n");
}

// A working folder of 90 or more characters does not fit DataPath's 80, so DataPath is left empty
// and is still written. Beyond 495 characters, the folder plus "/quorvel.ini" no longer fits the
// 500-character SettingsPath, so no file is kept at all.
TEST_F(SettingsTest, ALongWorkingFolderLeavesDataPathEmptyAndATooLongOneKeepsNoSettings) {
  // 80 characters or more: no room in DataPath, whose path then starts at the root.
  fs::path deep = Temp.Path();
  while (deep.string().size() < 90) deep /= "folder";
  fs::create_directories(deep);
  fs::current_path(deep);
  Run();
  EXPECT_STREQ(DataPath, "");
  EXPECT_EQ(testsupport::ReadWholeFile(deep / "quorvel.ini"), "[Quorvel]\nDataPath=\nLineSpace=1\n");

  // Too long for the settings file's 500 characters: nothing read or written, anywhere.
  while (deep.string().size() < 495) deep /= "folder";
  fs::create_directories(deep);
  fs::current_path(deep);
  // An empty SettingsPath must not make a run read or write "/quorvel.ini". That file's state
  // before the run is recorded for the comparison below.
  const bool rootHadOne = fs::exists("/quorvel.ini");
  Run([] { LineSpace = 5; });
  EXPECT_STREQ(SettingsPath, "");
  // LineSpace keeps the 5 set during the run, since no file was read over it or written from it.
  EXPECT_EQ(LineSpace, 5);
  EXPECT_TRUE(fs::is_empty(deep));
  EXPECT_EQ(fs::exists("/quorvel.ini"), rootHadOne);
}

// A working folder removed under the run makes FormSettingsPath report the reason on stderr and
// leave SettingsPath empty. The read then marks DataPath as unknown, and a later write gives the
// same reason.
TEST_F(SettingsTest, AWorkingFolderRemovedUnderTheRunIsNamedWithTheReasonAndLeavesTheBookUnknown) {
  fs::create_directory(Temp.Path() / "gone");
  fs::current_path(Temp.Path() / "gone");
  fs::remove(Temp.Path() / "gone");
  ::testing::internal::CaptureStderr();
  FormSettingsPath();
  const std::string said = ::testing::internal::GetCapturedStderr();
  // program_invocation_short_name is the glibc name of the running program, which the message
  // starts with.
  EXPECT_EQ(said, std::string(program_invocation_short_name) +
                      ": cannot read the working directory: No such file or directory; no settings are read or kept\n");
  EXPECT_STREQ(SettingsPath, "");
  ReadSettings();
  EXPECT_STREQ(DataPath, "");
  EXPECT_TRUE(DataPathUnknown);
  const char* reason = nullptr;
  // Without a settings path the write is refused, and reason points at the text that explains why.
  EXPECT_FALSE(WriteSetting(LineSpaceKey, "5", &reason));
  EXPECT_STREQ(reason, "cannot read the working directory: No such file or directory");

  // A folder merely too long for DataPath is known to be there: the book is looked for.
  fs::path deep = Temp.Path();
  while (deep.string().size() < 90) deep /= "folder";
  fs::create_directories(deep);
  fs::current_path(deep);
  // A deep folder still exists, so forming the path succeeds and the read leaves DataPath empty
  // but known.
  FormSettingsPath();
  ReadSettings();
  EXPECT_STREQ(DataPath, "");
  EXPECT_FALSE(DataPathUnknown);
}

// A 50-megabyte file is refused by its size before any parsing. Both the read and the write fail
// within a second, each reporting the reason, and the file stays at its full size.
TEST_F(SettingsTest, AFiftyMegabyteFileOfLineFeedsHoldsUpNeitherTheStartNorTheEnd) {
  const std::string absurd(50'000'000, '\n');  // NOLINT(bugprone-string-constructor): the size is the point
  Temp.WriteFile("quorvel.ini", absurd);
  const auto start = std::chrono::steady_clock::now();
  FormSettingsPath();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ReadSettings());
  // A changed value gives the write something to store, yet the size rule still refuses it.
  LineSpace = 5;
  EXPECT_FALSE(WriteSettings());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // A refused read leaves the defaults in place, here the working folder.
  EXPECT_EQ(std::string(DataPath), Temp.Path().string());  // the defaults
  const std::string file = (Temp.Path() / "quorvel.ini").string();
  const std::string program = program_invocation_short_name;
  EXPECT_EQ(said, program + ": cannot read the settings file " + file + ": larger than 1048576 bytes\n" + program +
                      ": cannot write the settings file " + file + ": larger than 1048576 bytes\n");
  EXPECT_EQ(fs::file_size(file), absurd.size());
}

// A FIFO is neither read nor written and stays a FIFO. A 0644 file owned by the test runner, in a
// 0555 folder, cannot be written by an unprivileged run and keeps its content.
TEST_F(SettingsTest, AFileThatCannotBeWrittenStaysAsItWas) {
  ASSERT_EQ(::mkfifo("quorvel.ini", 0600), 0);
  FormSettingsPath();
  EXPECT_FALSE(ReadSettings());  // at once, not waiting for a writer
  EXPECT_EQ(LineSpace, 1);
  EXPECT_FALSE(WriteSettings());
  struct stat status {};
  ::lstat("quorvel.ini", &status);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  // A folder the run may not write in, holding a file it may not write.
  fs::create_directory(Temp.Path() / "locked");
  Temp.WriteFile("locked/quorvel.ini", "[Quorvel]\nLineSpace=10\n");
  ::chmod((Temp.Path() / "locked/quorvel.ini").c_str(), 0644);
  ::chmod((Temp.Path() / "locked").c_str(), 0555);
  ::chmod(Temp.Path().c_str(), 0755);
  fs::current_path(Temp.Path() / "locked");
  const int result = testsupport::RunWithoutPrivileges([] {
    FormSettingsPath();
    ReadSettings();
    // LineSpace is changed so that an actual write would show in the file as "LineSpace=0".
    LineSpace = 0;
    return WriteSettings() ? 1 : 0;
  });
  // The working folder is moved out before the locked folder's permissions are restored.
  fs::current_path(Temp.Path());
  ::chmod((Temp.Path() / "locked").c_str(), 0755);
  EXPECT_EQ(result, 0);
  // "LineSpace=10" is still there, so the refused write changed nothing.
  EXPECT_EQ(Temp.ReadFile("locked/quorvel.ini"), "[Quorvel]\nLineSpace=10\n");
}

}  // namespace
