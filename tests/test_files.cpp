// The system half of the platform layer: paths, binary files, the text-mode stream and
// the working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include "platform/system/BinaryFile.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/TextStream.h"
#include "platform/system/WorkingDirectory.h"
#include "support/Fixtures.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
  testsupport::TTempDirectory Temp{"quorvel-files"};
  const fs::path Directory = Temp.Path();

  std::string PathOf(const std::string& name) const { return Temp.PathOf(name); }
  void WriteFile(const std::string& name, const std::string& bytes) const { Temp.WriteFile(name, bytes); }
  std::string ReadFile(const std::string& name) const { return Temp.ReadFile(name); }

  // Every line that GetLine gives for `bytes` with the buffer size `size`.
  std::vector<std::string> LinesOf(const std::string& bytes, std::size_t size) {
    WriteFile("text.txt", bytes);
    platform::TTextStream stream;
    EXPECT_TRUE(stream.Open(PathOf("text.txt")));
    std::vector<std::string> lines;
    std::vector<char> buffer(size + 1, 'Z');
    while (stream.GetLine(buffer.data(), size)) {
      EXPECT_EQ(buffer[size], 'Z') << "written past the buffer";
      lines.emplace_back(buffer.data());
    }
    EXPECT_FALSE(stream.Failed());
    return lines;
  }

};

TEST_F(FilesTest, APathIsUsedAsGivenABackslashIncluded) {
  // "back\slash" is one folder's name; "back/slash" is another folder inside "back".
  fs::create_directory(Directory / "back\\slash");
  fs::create_directories(Directory / "back" / "slash");
  WriteFile("back\\slash/VESK.BIN", "image");
  WriteFile("back/slash/VESK.BIN", "other");
  for (const char* name : {"back\\slash/VESK.BIN", "back/slash/VESK.BIN"}) {
    SCOPED_TRACE(name);
    platform::TBinaryFile file;
    ASSERT_TRUE(file.Open(PathOf(name))) << file.ErrorText();
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer), ReadFile(name));
  }
  // Without the folder of that name there is no such file, whatever "back/slash" holds.
  fs::remove_all(Directory / "back\\slash");
  platform::TBinaryFile file;
  EXPECT_FALSE(file.Open(PathOf("back\\slash/VESK.BIN")));
  EXPECT_EQ(file.ErrorText(), std::strerror(ENOENT));
}

// The whole of `bytes` as the file's new contents, through one replacement.
bool ReplaceContents(const std::string& path, std::string_view bytes, std::string& error) {
  platform::TFileReplacement replacement;
  const bool done = replacement.Begin(path) && replacement.Reserve(bytes.size()) &&
                    replacement.Write(bytes.data(), bytes.size()) && replacement.Commit();
  error = done ? std::string() : replacement.ErrorText();
  return done;
}

TEST_F(FilesTest, AReplacementRemovesTheLeftoversOfKilledWritersAndNoOther) {
  WriteFile("VESK.BIN", "old");
  const std::string path = PathOf("VESK.BIN");
  // A writer that is still writing: its process runs, and its file is there. (It holds
  // no lock of the folder here: a writer that did would keep this test's own writes
  // waiting, as it keeps every other writer's.)
  const pid_t writing = ::fork();
  if (writing == 0) {
    ::pause();
    ::_exit(0);
  }
  ASSERT_GT(writing, 0);
  // Ended whatever the test finds, so that a failure leaves no process waiting.
  struct TWriter {
    pid_t Child;
    void End() {
      if (Child <= 0) return;
      ::kill(Child, SIGKILL);
      ::waitpid(std::exchange(Child, 0), nullptr, 0);
    }
    ~TWriter() { End(); }
  } writer{writing};
  WriteFile(".VESK.BIN." + std::to_string(writing) + ".Ab12Cd", "new");
  // A writer that ends in the middle of its write, as a killed one does: no destructor runs.
  const pid_t killed = ::fork();
  if (killed == 0) {
    platform::TFileReplacement replacement;
    if (replacement.Begin(path) && replacement.Reserve(3)) replacement.Write("new", 3);
    ::_exit(0);
  }
  ASSERT_GT(killed, 0);
  ::waitpid(killed, nullptr, 0);
  const std::string killedsFile = ".VESK.BIN." + std::to_string(killed) + ".";
  const std::string writingsFile = ".VESK.BIN." + std::to_string(writing) + ".";
  // A writer of a gone process id that still holds its file's lock (one in another PID
  // namespace), and files that only look alike.
  const std::string lockedFile = ".VESK.BIN." + std::to_string(killed) + ".locked";
  WriteFile(lockedFile, "being written elsewhere");
  const int lock = ::open(PathOf(lockedFile).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  WriteFile(".VESK.BIN.bak", "a copy");
  WriteFile(".OTHER.BIN." + std::to_string(killed) + ".abcdef", "another file's");
  const auto names = [this] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(Directory)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  const auto startsWith = [](const std::string& name, const std::string& start) { return name.rfind(start, 0) == 0; };
  const std::vector<std::string> before = names();
  ASSERT_EQ(std::count_if(before.begin(), before.end(), [&](const auto& n) { return startsWith(n, killedsFile); }), 2);

  std::string error;
  ASSERT_TRUE(ReplaceContents(path, "mine", error)) << error;
  EXPECT_EQ(ReadFile("VESK.BIN"), "mine");
  std::vector<std::string> after = names();
  std::vector<std::string> expected = before;
  expected.erase(std::remove_if(expected.begin(), expected.end(),
                                [&](const auto& n) { return startsWith(n, killedsFile) && n != lockedFile; }),
                 expected.end());
  EXPECT_EQ(after, expected);
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](const auto& n) { return startsWith(n, writingsFile); }), 1);

  // Once its writer has ended, the next replacement removes that file too.
  writer.End();
  ::close(lock);
  ASSERT_TRUE(ReplaceContents(path, "again", error)) << error;
  after = names();
  EXPECT_EQ(std::count_if(after.begin(), after.end(), [&](const auto& n) { return startsWith(n, ".VESK.BIN."); }), 1);
  EXPECT_TRUE(std::find(after.begin(), after.end(), ".VESK.BIN.bak") != after.end());
}

TEST_F(FilesTest, ReadLoopsToTheEndOfTheFile) {
  const std::string bytes(300000, '\x7f');
  WriteFile("big", bytes);
  platform::TBinaryFile file;
  ASSERT_TRUE(file.Open(PathOf("big")));
  std::string buffer(400000, '\0');
  EXPECT_EQ(file.Read(buffer.data(), buffer.size()), bytes.size());
  EXPECT_EQ(buffer.substr(0, bytes.size()), bytes);
  EXPECT_EQ(file.Read(buffer.data(), buffer.size()), 0u);  // at the end
  EXPECT_TRUE(file.ErrorText().empty());
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(FilesTest, FailuresGiveTheSystemsReason) {
  platform::TBinaryFile file;
  EXPECT_FALSE(file.Open(PathOf("missing")));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.ErrorText(), std::strerror(ENOENT));

  EXPECT_FALSE(file.Open(PathOf("no/such/dir/x")));
  EXPECT_EQ(file.ErrorText(), std::strerror(ENOENT));

  // Only regular files open: a directory, a FIFO (at once, not waiting for a writer)
  // and a device are refused.
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  for (const std::string& path : {Directory.string(), PathOf("fifo"), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(file.Open(path));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.ErrorText(), "not a regular file");
  }

  // A name with a NUL inside is refused rather than cut short.
  WriteFile("a", "x");
  EXPECT_FALSE(file.Open(PathOf("a") + std::string("\0b", 2)));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(FilesTest, MovingHandsTheFileOver) {
  WriteFile("a", "abc");
  platform::TBinaryFile first;
  ASSERT_TRUE(first.Open(PathOf("a")));
  platform::TBinaryFile second(std::move(first));
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from file is what is tested
  ASSERT_TRUE(second.IsOpen());
  char buffer[4] = {};
  EXPECT_EQ(second.Read(buffer, 3), 3u);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(FilesTest, TextStreamReadsInTextMode) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::size_t Size;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"LF lines", "one\ntwo\n", 100, {"one\n", "two\n"}},
      {"CR LF lines read as LF lines", "one\r\ntwo\r\n", 100, {"one\n", "two\n"}},
      {"a CR anywhere is dropped", "o\rn\re\r\r\n\rtwo", 100, {"one\n", "two"}},
      {"a last line without line feed", "one\ntwo", 100, {"one\n", "two"}},
      {"an empty line", "\n\n", 100, {"\n", "\n"}},
      {"an empty text", "", 100, {}},
      {"only carriage returns", "\r\r\r", 100, {}},
      {"Ctrl-Z ends the text", "one\ntw\x1Ao\nthree\n", 100, {"one\n", "tw"}},
      {"Ctrl-Z first", "\x1A" "one\n", 100, {}},
      {"at most size - 1 characters", "abcdefg\n", 4, {"abc", "def", "g\n"}},
      {"the line feed fits as the last character", "abc\nd", 5, {"abc\n", "d"}},
      {"a line of size - 1 leaves its line feed for the next read", "abc\n", 4, {"abc", "\n"}},
      {"dropped CRs do not count", "ab\r\r\rc\n", 4, {"abc", "\n"}},
      {"size 2 reads one character", "ab\n", 2, {"a", "b", "\n"}},
      {"other bytes pass unchanged", "\xA3\t\x01\n", 100, {"\xA3\t\x01\n"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(LinesOf(c.Bytes, c.Size), c.Expected);
  }
}

TEST_F(FilesTest, TextStreamReadsAcrossItsBuffer) {
  // Lines that straddle the 64 KiB buffer, with CR LF ends split between two fills.
  std::string bytes;
  std::vector<std::string> expected;
  for (int i = 0; bytes.size() < 300000; ++i) {
    const std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
    bytes += line + "\r\n";
    expected.push_back(line + "\n");
  }
  EXPECT_EQ(LinesOf(bytes, 200), expected);
}

TEST_F(FilesTest, TextStreamReportsOpenAndReadFailures) {
  platform::TTextStream stream;
  EXPECT_FALSE(stream.Open(PathOf("missing.txt")));
  EXPECT_EQ(stream.ErrorText(), std::strerror(ENOENT));

  EXPECT_FALSE(stream.Open(Directory.string()));
  EXPECT_EQ(stream.ErrorText(), "not a regular file");
  char buffer[100] = "unchanged";

  // Reopening starts afresh.
  WriteFile("t", "x\n");
  ASSERT_TRUE(stream.Open(PathOf("t")));
  EXPECT_FALSE(stream.Failed());
  ASSERT_TRUE(stream.GetLine(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "x\n");
  EXPECT_FALSE(stream.GetLine(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "x\n");  // the end of the text leaves the buffer as it was
  EXPECT_FALSE(stream.Failed());
}

TEST_F(FilesTest, WorkingDirectoryFitsOrIsNotWritten) {
  char expected[4096];
  ASSERT_NE(::getcwd(expected, sizeof expected), nullptr);
  const std::size_t length = std::strlen(expected);

  char buffer[4096];
  ASSERT_TRUE(platform::GetWorkingDirectory(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, expected);

  std::memset(buffer, 'Z', sizeof buffer);
  ASSERT_TRUE(platform::GetWorkingDirectory(buffer, length + 1));  // exactly fits
  EXPECT_STREQ(buffer, expected);

  std::memset(buffer, 'Z', sizeof buffer);
  EXPECT_FALSE(platform::GetWorkingDirectory(buffer, length));  // the NUL does not fit
  for (char c : buffer) {
    ASSERT_EQ(c, 'Z');
  }
}

}  // namespace
