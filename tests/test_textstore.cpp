// The text image, the builder and the loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/Fixtures.h"
#include "textstore/ImageBuilder.h"
#include "textstore/ImageLoader.h"
#include "textstore/TextImage.h"
#include "util/StringArray.h"

namespace {

namespace fs = std::filesystem;

using TLines = std::vector<std::string>;

// Byte offset of slot k: the count header comes first, then the slots end to end, so with the
// layout HasTheFixedLayout checks (4 + 257 k), slot 2 starts at byte 518. There is no range check,
// so callers keep k within the slots.
std::size_t SlotOffset(std::int32_t k) {
  return CountSize + SlotSize * static_cast<std::size_t>(k);
}

// Writes raw bytes into slot k, up to the end of the slot.
void PutSlotBytes(TTextImage& image, std::int32_t k, const std::string& bytes) {
  // A failed assertion returns from this helper only, and the calling test goes on. The check
  // keeps the memcpy inside slot k, so it cannot spill into slot k + 1.
  ASSERT_LE(bytes.size(), SlotSize);
  // Copies the bytes as they are and adds no NUL, so the slot's bytes past bytes.size() keep what
  // they held. Tests use this to build slots with no terminator or with a NUL in the middle.
  std::memcpy(image.Data() + SlotOffset(k), bytes.data(), bytes.size());
}

// The lines the loader gives; the view's copies of them in its string array must be the
// same lines.
TLines LoadedLines(const TTextImage& image) {
  TLines lines;
  // The callback is called once per line, and the returned count must equal the number of calls.
  const std::int32_t given = ForEachLoadedLine(image, [&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(given, static_cast<std::int32_t>(lines.size()));
  TStringArray copies;
  // The second path appends the same lines to a string array, and both paths must agree on the
  // count and on every line.
  EXPECT_EQ(AddLoadedLines(image, copies), given);
  EXPECT_EQ(copies.GetItemsInContainer(), given);
  // Compares only the indices both sides have, so a count mismatch already reported above cannot
  // index past either container.
  for (std::int32_t i = 0; i < std::min(given, copies.GetItemsInContainer()); ++i) {
    EXPECT_EQ(copies[i], lines[static_cast<std::size_t>(i)]) << "line " << i;
  }
  return lines;
}

// Each test gets a fresh temporary folder and a fresh image allocated in SetUp.
class TextStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The image is held through a pointer, so its 4,369,004 bytes are not part of the fixture
    // object itself.
    Image = std::make_unique<TTextImage>();
  }

  testsupport::TTempDirectory Temp{"quorvel-textstore"};
  // Declared after Temp, so Temp is already constructed when its path is read here; swapping the
  // two members would read an unconstructed object.
  const fs::path Directory = Temp.Path();

  std::string PathOf(const std::string& name) const { return Temp.PathOf(name); }
  void WriteFile(const std::string& name, const std::string& bytes) const { Temp.WriteFile(name, bytes); }
  std::string ReadFile(const std::string& name) const { return Temp.ReadFile(name); }

  // Builds an image from `text` and checks what every image the builder makes holds:
  // the stored lines in slots 0 to n - 1, a count of n + 1, zero in every later slot,
  // and the file equal to the image in memory.
  void ExpectBuild(const std::string& text, const TLines& expected) {
    WriteFile("VESK.TXT", text);
    // The text and the image both live in the temporary folder, under fixed names that later tests
    // also reuse.
    const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
    ASSERT_TRUE(report.Succeeded) << report.FailedPath << ": " << report.Reason;
    EXPECT_FALSE(report.Truncated);
    const std::int32_t n = static_cast<std::int32_t>(expected.size());
    EXPECT_EQ(report.LinesStored, n);
    // The stored count is one more than the lines stored, so the loader later gives an extra empty
    // last line (see BuiltImagesLoadBackWithAnEmptyLastLine).
    EXPECT_EQ(Image->LineCount(), n + 1);
    for (std::int32_t k = 0; k < n; ++k) {
      EXPECT_EQ(Image->Line(k), expected[static_cast<std::size_t>(k)]) << "slot " << k;
    }
    // Everything from slot n to the end of the image must be zero, which proves the build cleared
    // whatever the image held before, including the 'q' bytes BuildClearsWhatTheImageHeldBefore
    // puts there.
    const unsigned char* rest = Image->Data() + SlotOffset(n);
    const std::size_t restSize = ImageSize - SlotOffset(n);
    EXPECT_EQ(std::count(rest, rest + restSize, 0), static_cast<std::ptrdiff_t>(restSize))
        << "bytes after the last line are not all zero";
    const std::string file = ReadFile("VESK.BIN");
    ASSERT_EQ(file.size(), ImageSize);
    // The written file and the memory image must match over all ImageSize bytes, NULs included.
    EXPECT_EQ(std::memcmp(file.data(), Image->Data(), ImageSize), 0);
  }

  std::unique_ptr<TTextImage> Image;
};

TEST(TextImage, HasTheFixedLayout) {
  // The size is 4 + 257 × 17,000 = 4,369,004: a 4-byte count and 17,000 slots of 257 bytes. sizeof
  // being equal shows the type holds nothing else and has no padding.
  EXPECT_EQ(TTextImage::Size(), 4369004u);
  EXPECT_EQ(sizeof(TTextImage), 4369004u);

  auto image = std::make_unique<TTextImage>();
  image->SetLineCount(2);
  // The count is stored low byte first: 2 gives 2,0,0,0 and 0x01020304 gives 4,3,2,1. Each byte is
  // read as unsigned char, so the values range from 0 to 255.
  EXPECT_EQ(std::vector<int>(image->Data(), image->Data() + 4), (std::vector<int>{2, 0, 0, 0}));
  image->SetLineCount(0x01020304);
  EXPECT_EQ(std::vector<int>(image->Data(), image->Data() + 4), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(image->LineCount(), 0x01020304);
  image->SetLineCount(-2);
  // -2 is stored in two's complement as FE FF FF FF and reads back as -2.
  EXPECT_EQ(std::vector<int>(image->Data(), image->Data() + 4), (std::vector<int>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(image->LineCount(), -2);

  // The text of line k begins at byte 4 + 257 k.
  for (const std::int32_t k : {0, 1, 2, 8500, 16999}) {
    SCOPED_TRACE("slot " + std::to_string(k));
    // The loop covers the first slots, one in the middle and the last one, 16,999, whose text ends
    // 4 bytes short of the image's end.
    image->StoreLine(k, "line " + std::to_string(k));
    // The comparison length includes one extra byte, so the NUL that StoreLine writes after the
    // text is checked too.
    EXPECT_EQ(std::memcmp(image->Data() + 4 + 257 * static_cast<std::size_t>(k), ("line " + std::to_string(k)).c_str(),
                          ("line " + std::to_string(k)).size() + 1),
              0);
    EXPECT_EQ(image->Line(k), "line " + std::to_string(k));
  }
}

TEST(TextImage, ReadsSlotsByTheAccessRule) {
  auto image = std::make_unique<TTextImage>();
  // A slot full of text, with no NUL, ends at the end of its 257 bytes.
  PutSlotBytes(*image, 16999, std::string(SlotSize, 'x'));
  // Line reads up to the first NUL or to the slot's end, whichever comes first, so a full slot
  // gives all 257 bytes.
  EXPECT_EQ(image->Line(16999), std::string(SlotSize, 'x'));
  PutSlotBytes(*image, 5, std::string("ab\0cd", 5));
  // Bytes after the first NUL are ignored, so "cd" is not part of the line.
  EXPECT_EQ(image->Line(5), "ab");
  // Slot 6 was never written and is still zero, which reads as an empty line.
  EXPECT_EQ(image->Line(6), "");
  // Outside 0 to 16,999 every index gives an empty line.
  for (const std::int32_t k : {-1, -17000, 17000, 17001, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(image->Line(k), "") << "index " << k;
  }
}

TEST(TextImage, StoreLineZeroFillsTheRestOfTheSlot) {
  auto image = std::make_unique<TTextImage>();
  // Slot 3 is filled entirely with 'x' and slot 4 gets "next", so StoreLine leaving stale bytes or
  // running past its slot would both show.
  PutSlotBytes(*image, 3, std::string(SlotSize, 'x'));
  PutSlotBytes(*image, 4, "next");
  image->StoreLine(3, "short");
  const unsigned char* slot = image->Data() + SlotOffset(3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot), 5), "short");
  // After the 5 bytes of "short", every remaining byte of the slot must be zero; with 257-byte
  // slots that is 252 bytes.
  EXPECT_EQ(std::count(slot + 5, slot + SlotSize, 0), static_cast<std::ptrdiff_t>(SlotSize - 5));
  EXPECT_EQ(image->Line(4), "next");  // the neighbour is untouched

  image->Clear();
  // Clear zeroes all ImageSize bytes, the count included.
  EXPECT_EQ(std::count(image->Data(), image->Data() + ImageSize, 0), static_cast<std::ptrdiff_t>(ImageSize));
}

TEST(TextImage, TellsTheMarksOfTheText) {
  struct TCase {
    std::string Line;
    bool Heading;
    bool HeadingMark;
    std::string Title;
    bool Numbered;
  };
  // These cases show that a heading starts with '$', while the heading mark may sit anywhere. The
  // title is what follows the first '#' of a heading, with later '#' kept, and is empty without a
  // '#'. A numbered line may have leading spaces but must begin with a number above zero.
  const TCase cases[] = {
      {"$12#Section Twelve", true, true, "Section Twelve", false},
      {"$#Title", true, true, "Title", false},
      {"$no hash", true, true, "", false},
      {"$1#One#Two", true, true, "One#Two", false},
      {"a $ inside", false, true, "", false},
      {"7 The sample verse begins here,", false, false, "", true},
      {"  12 indented verse", false, false, "", true},
      {"0 not a verse", false, false, "", false},
      {"-3 not a verse", false, false, "", false},
      {"and the sample goes on.", false, false, "", false},
      {"", false, false, "", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("line \"" + c.Line + "\"");
    // Each case uses a fresh image, so StartsHeading sees only the line just stored in slot 0.
    auto image = std::make_unique<TTextImage>();
    image->StoreLine(0, c.Line);
    EXPECT_EQ(image->StartsHeading(0), c.Heading);
    EXPECT_EQ(HoldsHeadingMark(c.Line), c.HeadingMark);
    EXPECT_EQ(TitleOf(c.Line), c.Title);
    EXPECT_EQ(BeginsWithPositiveNumber(c.Line), c.Numbered);
  }
}

TEST_F(TextStoreTest, BuildsOneLinePerSlot) {
  const std::string l99(99, 'a');
  const std::string l100 = std::string(99, 'b') + "c";
  const std::string l198 = std::string(99, 'd') + std::string(99, 'e');
  struct TCase {
    const char* Name;
    std::string Text;
    TLines Expected;
  };
  // The builder puts at most 99 characters in a slot. A line of 100 becomes 99 and 1, and a line
  // of 198 becomes 99, 99 and the empty rest before its line feed. A line of exactly 99 followed
  // by a line feed closes its slot at 99, and the line feed then ends an empty slot. Ctrl-Z ends
  // the whole text at once, keeping "tw", and any CR is dropped wherever it appears.
  const TCase cases[] = {
      {"LF lines", "$1#Psalm 1\n1 Blessed is the man\n", {"$1#Psalm 1", "1 Blessed is the man"}},
      {"CR LF lines", "$1#Psalm 1\r\n1 Blessed is the man\r\n", {"$1#Psalm 1", "1 Blessed is the man"}},
      {"a last line without line feed", "one\ntwo", {"one", "two"}},
      {"empty lines are slots", "\none\n\n\ntwo\n", {"", "one", "", "", "two"}},
      {"an empty text", "", {}},
      {"a line feed alone", "\n", {""}},
      {"99 characters then a line feed give two slots", l99 + "\nnext\n", {l99, "", "next"}},
      {"99 characters at the end of the text", l99, {l99}},
      {"100 characters give 99 and 1", l100 + "\n", {std::string(99, 'b'), "c"}},
      {"198 characters then a line feed", l198 + "\n", {std::string(99, 'd'), std::string(99, 'e'), ""}},
      {"Ctrl-Z ends the text", "one\ntw\x1Ao\nthree\n", {"one", "tw"}},
      {"a CR inside a line is dropped", "a\rb\n", {"ab"}},
      {"bytes pass unchanged", "\xA3\xA3 caf\xE9\t$ #\n", {"\xA3\xA3 caf\xE9\t$ #"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectBuild(c.Text, c.Expected);
  }
}

TEST_F(TextStoreTest, CrLfAndLfBuildIdenticalImages) {
  const std::string lines[] = {"$1#Psalm 1", "1 Blessed is the man", "", "2 But his delight", std::string(150, 'w')};
  std::string lf, crlf;
  for (const std::string& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  WriteFile("lf.txt", lf);
  WriteFile("crlf.txt", crlf);
  // The same image is built twice; the second build clears it first, so the first build cannot
  // leak into the second file.
  ASSERT_TRUE(BuildTextImage(*Image, PathOf("lf.txt"), PathOf("lf.bin")).Succeeded);
  // The 150-character line splits into 99 and 51 in both texts, and the CRs vanish, so the two
  // files must be byte for byte the same.
  ASSERT_TRUE(BuildTextImage(*Image, PathOf("crlf.txt"), PathOf("crlf.bin")).Succeeded);
  const std::string a = ReadFile("lf.bin");
  EXPECT_EQ(a.size(), ImageSize);
  EXPECT_TRUE(a == ReadFile("crlf.bin"));
}

TEST_F(TextStoreTest, BuildClearsWhatTheImageHeldBefore) {
  // Filling with 'q' makes any byte the build forgets to clear fail ExpectBuild's all-zero check.
  std::memset(Image->Data(), 'q', ImageSize);
  ExpectBuild("one\ntwo\n", {"one", "two"});
}

TEST_F(TextStoreTest, BuildOverALongerFileKeepsItsTail) {
  const std::string tail = "tail bytes beyond the image";
  // An old file longer than the image; the build must rewrite only its first ImageSize bytes.
  WriteFile("VESK.BIN", std::string(ImageSize, '\x55') + tail);
  WriteFile("VESK.TXT", "one\n");
  const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
  ASSERT_TRUE(report.Succeeded) << report.Reason;
  const std::string file = ReadFile("VESK.BIN");
  ASSERT_EQ(file.size(), ImageSize + tail.size());
  EXPECT_EQ(std::memcmp(file.data(), Image->Data(), ImageSize), 0);
  EXPECT_EQ(file.substr(ImageSize), tail);

  // Loading it reads only the image and gives the lines back.
  auto loaded = std::make_unique<TTextImage>();
  // Only ImageSize bytes are read, even though the file is longer.
  const TReadReport read = ReadImageFile(*loaded, PathOf("VESK.BIN"));
  EXPECT_TRUE(read.Opened);
  EXPECT_EQ(read.BytesRead, ImageSize);
  // The built count is 2 for one stored line, so the loader gives "one" and then an empty line.
  EXPECT_EQ(LoadedLines(*loaded), (TLines{"one", ""}));
}

TEST_F(TextStoreTest, BuildStopsAtTheLastSlot) {
  struct TCase {
    int TextLines;
    bool Truncated;
  };
  // 16,999 and 17,000 lines fit; 17,001 and more stop at the last slot and are reported as
  // truncated.
  for (const TCase c : {TCase{16999, false}, TCase{17000, false}, TCase{17001, true}, TCase{17050, true}}) {
    SCOPED_TRACE(std::to_string(c.TextLines) + " text lines");
    std::string text;
    for (int i = 0; i < c.TextLines; ++i) {
      text += std::to_string(i) + " line\n";
    }
    WriteFile("VESK.TXT", text);
    const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
    ASSERT_TRUE(report.Succeeded) << report.Reason;
    // stored is min(TextLines, SlotCount); for example, 17,050 gives 17,000.
    const std::int32_t stored = c.TextLines < SlotCount ? c.TextLines : SlotCount;
    EXPECT_EQ(report.LinesStored, stored);
    EXPECT_EQ(report.Truncated, c.Truncated);
    EXPECT_EQ(Image->LineCount(), stored + 1);
    EXPECT_EQ(Image->Line(16998), "16998 line");
    // With 16,999 text lines, slot 16,999 is never written and reads as empty.
    EXPECT_EQ(Image->Line(16999), c.TextLines >= 17000 ? "16999 line" : "");
    // Even when truncated, the file is exactly the image, with nothing after it.
    EXPECT_EQ(ReadFile("VESK.BIN").size(), ImageSize);  // nothing written past the image

    // The loader gives stored + 1 lines. With 17,000 that is 17,001 lines, and the last comes from
    // slot 17,000, which lies past the slots and reads as empty.
    const TLines lines = LoadedLines(*Image);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(stored + 1));
    EXPECT_EQ(lines.back(), "");
  }
}

TEST_F(TextStoreTest, AMissingTextReadsNothingAndWritesNothing) {
  // The 'q' fill shows the image was not cleared when the text could not be opened.
  std::memset(Image->Data(), 'q', ImageSize);
  const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
  EXPECT_FALSE(report.Succeeded);
  EXPECT_EQ(report.FailedPath, PathOf("VESK.TXT"));
  // The reason is the system's message for the error, not a fixed text of the builder.
  EXPECT_EQ(report.Reason, std::strerror(ENOENT));
  EXPECT_EQ(report.LinesStored, 0);
  EXPECT_EQ(std::count(Image->Data(), Image->Data() + ImageSize, 'q'), static_cast<std::ptrdiff_t>(ImageSize));
  // No image file is created when the text fails.
  EXPECT_FALSE(fs::exists(Directory / "VESK.BIN"));
}

TEST_F(TextStoreTest, AnUnreadableTextLeavesTheImageFileAlone) {
  // A directory or a FIFO is no text; the FIFO is refused at once, not waited on.
  fs::create_directory(Directory / "dir.txt");
  ASSERT_EQ(::mkfifo(PathOf("fifo.txt").c_str(), 0600), 0);
  // The image file's old content must survive both refused texts.
  WriteFile("VESK.BIN", "the old image");
  for (const char* name : {"dir.txt", "fifo.txt"}) {
    SCOPED_TRACE(name);
    const TBuildReport report = BuildTextImage(*Image, PathOf(name), PathOf("VESK.BIN"));
    EXPECT_FALSE(report.Succeeded);
    EXPECT_EQ(report.FailedPath, PathOf(name));
    EXPECT_EQ(report.Reason, "not a regular file");
  }
  EXPECT_EQ(ReadFile("VESK.BIN"), "the old image");
}

TEST_F(TextStoreTest, AnUnwritableImageIsReportedWithItsPath) {
  WriteFile("VESK.TXT", "one\n");
  struct TCase {
    std::string ImagePath;
    std::string Reason;
  };
  fs::create_directory(Directory / "dir.bin");
  ASSERT_EQ(::mkfifo(PathOf("fifo.bin").c_str(), 0600), 0);
  // Each case fails on the image side. The reason is the system message for a missing folder, or
  // "not a regular file" for a directory, a FIFO or the character device /dev/full, which is
  // refused before anything is written.
  const TCase cases[] = {
      {PathOf("missing") + "/VESK.BIN", std::strerror(ENOENT)},
      {PathOf("dir.bin"), "not a regular file"},
      {PathOf("fifo.bin"), "not a regular file"},
      {"/dev/full", "not a regular file"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ImagePath);
    const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), c.ImagePath);
    EXPECT_FALSE(report.Succeeded);
    EXPECT_EQ(report.FailedPath, c.ImagePath);
    EXPECT_EQ(report.Reason, c.Reason);
    // One line stored shows the text was read before the image path failed.
    EXPECT_EQ(report.LinesStored, 1);  // the text itself was read
  }
}

TEST_F(TextStoreTest, ABuildWhoseTextAndImageAreOneFileWritesNothing) {
  const std::string book = "$1#Psalm 1\n1 Blessed is the man\n";
  WriteFile("VESK.TXT", book);
  fs::create_symlink("VESK.TXT", Directory / "link.bin");
  fs::create_hard_link(Directory / "VESK.TXT", Directory / "hard.bin");
  fs::create_directory(Directory / "elsewhere");
  fs::create_symlink("../VESK.TXT", Directory / "elsewhere" / "VESK.BIN");
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Image;
  };
  // The check must see through symbolic links, relative ones and ones in another folder included,
  // and through a hard link, in either argument order.
  const TCase cases[] = {
      {"one name for both", PathOf("VESK.TXT"), PathOf("VESK.TXT")},
      {"an image that links to the text", PathOf("VESK.TXT"), PathOf("link.bin")},
      {"a text that links to the image", PathOf("link.bin"), PathOf("VESK.TXT")},
      {"a link in another folder", PathOf("VESK.TXT"), PathOf("elsewhere/VESK.BIN")},
      {"a hard link", PathOf("hard.bin"), PathOf("VESK.TXT")},
  };
  // Filled once, before the loop, so every case must leave the image untouched; the same-file
  // check comes before the image is cleared.
  std::memset(Image->Data(), 'q', ImageSize);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TBuildReport report = BuildTextImage(*Image, c.Text, c.Image);
    EXPECT_FALSE(report.Succeeded);
    // The failed path names both files, joined by " and ".
    EXPECT_EQ(report.FailedPath, c.Text + " and " + c.Image);
    EXPECT_EQ(report.Reason, "the text and the image are the same file");
    EXPECT_EQ(ReadFile("VESK.TXT"), book);
    EXPECT_EQ(std::count(Image->Data(), Image->Data() + ImageSize, 'q'), static_cast<std::ptrdiff_t>(ImageSize));
  }
  EXPECT_TRUE(fs::is_symlink(Directory / "link.bin"));
  // The four entries are VESK.TXT, link.bin, hard.bin and elsewhere, so no file was created or
  // replaced.
  EXPECT_EQ(std::distance(fs::directory_iterator(Directory), fs::directory_iterator()), 4);
}

TEST_F(TextStoreTest, ABuildCopiesASparseTailWithItsHoles) {
  // An old image followed by a gigabyte of holes and a few bytes at the very end: the new
  // file must hold the same, without a gigabyte of zeros on the disk.
  constexpr off_t HoleSize = off_t{1} << 30;
  const std::string end = "the end of the tail";
  WriteFile("VESK.BIN", std::string(ImageSize, 'x'));
  {
    const int file = ::open(PathOf("VESK.BIN").c_str(), O_WRONLY);
    ASSERT_GE(file, 0);
    // Writing past the end of the file leaves everything between ImageSize and ImageSize +
    // HoleSize unwritten, which is a hole where the file system supports them.
    ASSERT_EQ(::pwrite(file, end.data(), end.size(), static_cast<off_t>(ImageSize) + HoleSize),
              static_cast<ssize_t>(end.size()));
    ::close(file);
  }
  WriteFile("VESK.TXT", "one\n");
  const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
  ASSERT_TRUE(report.Succeeded) << report.Reason;

  struct stat status {};
  ASSERT_EQ(::stat(PathOf("VESK.BIN").c_str(), &status), 0);
  EXPECT_EQ(status.st_size, static_cast<off_t>(ImageSize) + HoleSize + static_cast<off_t>(end.size()));
  // st_blocks counts 512-byte units, so the allocated space must stay under the image plus 1 MiB:
  // the hole must not be filled in.
  EXPECT_LT(status.st_blocks * 512, static_cast<off_t>(ImageSize) + (off_t{1} << 20));  // the image, a little more
  std::ifstream file(PathOf("VESK.BIN"), std::ios::binary);
  std::string image(ImageSize, '\0');
  file.read(image.data(), static_cast<std::streamsize>(image.size()));
  EXPECT_EQ(std::memcmp(image.data(), Image->Data(), ImageSize), 0);
  std::string probe(4096, '?');
  // A probe in the middle of the hole must read as zeros.
  file.seekg(static_cast<std::streamoff>(ImageSize) + HoleSize / 2);
  file.read(probe.data(), static_cast<std::streamsize>(probe.size()));
  EXPECT_EQ(probe, std::string(4096, '\0'));
  std::string last(end.size(), '?');
  // The tail's last bytes sit right after the hole, at ImageSize + HoleSize.
  file.seekg(static_cast<std::streamoff>(ImageSize) + HoleSize);
  file.read(last.data(), static_cast<std::streamsize>(last.size()));
  EXPECT_EQ(last, end);

  // On a disk of 32 MB, an image with 200 MB of holes after it builds: the holes take no
  // room, where copying them densely ran out of it.
  const fs::path disk = Directory / "disk";
  fs::create_directory(disk);
  // The lambda's result comes back as the return value: 0 for success, 1 if the build failed, 2 if
  // the file could not be lengthened, and 3 if it has the wrong size. NoSmallDisk means the test
  // cannot run here.
  const int result = testsupport::RunOnSmallDisk(disk, std::size_t{32} << 20, [&] {
    testsupport::WriteWholeFile(disk / "VESK.TXT", "one\n");
    testsupport::WriteWholeFile(disk / "VESK.BIN", "old");
    // Lengthening "old" to 200 MB adds holes only, so the file is far larger than the 32 MB disk.
    if (::truncate((disk / "VESK.BIN").c_str(), off_t{200} << 20) != 0) return 2;
    auto memory = std::make_unique<TTextImage>();
    const TBuildReport report = BuildTextImage(*memory, (disk / "VESK.TXT").string(), (disk / "VESK.BIN").string());
    if (!report.Succeeded) {
      std::fprintf(stderr, "%s: %s\n", report.FailedPath.c_str(), report.Reason.c_str());
      return 1;
    }
    // The result must keep its full 200 MB length, which means the holes were copied as holes.
    return fs::file_size(disk / "VESK.BIN") == (std::uintmax_t{200} << 20) ? 0 : 3;
  });
  if (result == testsupport::NoSmallDisk) GTEST_SKIP() << "no disk of its own can be mounted here";
  EXPECT_EQ(result, 0);
}

TEST(ImageLoader, TurnsSlotsIntoLines) {
  struct TCase {
    const char* Name;
    std::int32_t Count;
    std::vector<std::string> Slots;  // raw bytes of slots 0 on
    TLines Expected;
  };
  const std::string full(SlotSize, 'n');  // no NUL in the whole slot
  // The loader takes at most 99 bytes of a slot, then drops one trailing LF and after that one
  // trailing CR. "text\r\n" loses both, "text\n\n" keeps one LF, and "text\r\r" keeps one CR. A
  // count of zero or below gives no lines. The 99-byte cut comes first, so a line feed beyond byte
  // 99 is never seen, and one at byte 99 is dropped.
  const TCase cases[] = {
      {"plain lines and the empty last one", 3, {"one", "two"}, {"one", "two", ""}},
      {"LF", 1, {"text\n"}, {"text"}},
      {"CR", 1, {"text\r"}, {"text"}},
      {"CR LF", 1, {"text\r\n"}, {"text"}},
      {"two LFs keep one", 1, {"text\n\n"}, {"text\n"}},
      {"LF CR loses the CR only", 1, {"text\n\r"}, {"text\n"}},
      {"CR CR keeps one", 1, {"text\r\r"}, {"text\r"}},
      {"only a line feed", 1, {"\n"}, {""}},
      {"only CR LF", 1, {"\r\n"}, {""}},
      {"an empty slot", 1, {""}, {""}},
      {"count 0", 0, {"one"}, {}},
      {"a negative count", -1, {"one"}, {}},
      {"the most negative count", INT32_MIN, {"one"}, {}},
      {"a slot without NUL gives its first 99 bytes", 1, {full}, {std::string(99, 'n')}},
      {"a slot longer than 99 is cut before its line feed is seen", 1,
       {std::string(120, 'l') + "\n"}, {std::string(99, 'l')}},
      {"98 characters and CR LF", 1, {std::string(98, 'm') + "\r\n"}, {std::string(98, 'm')}},
      {"99 characters and a line feed", 1, {std::string(99, 'm') + "\n"}, {std::string(99, 'm')}},
      {"the cut line loses a line feed at its 99th byte", 1,
       {std::string(98, 'k') + "\n" + std::string(20, 'k')}, {std::string(98, 'k')}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto image = std::make_unique<TTextImage>();
    // The count decides how many lines come out; slots past the ones written stay zero and give
    // empty lines.
    image->SetLineCount(c.Count);
    for (std::size_t k = 0; k < c.Slots.size(); ++k) {
      PutSlotBytes(*image, static_cast<std::int32_t>(k), c.Slots[k]);
    }
    EXPECT_EQ(LoadedLines(*image), c.Expected);
  }
}

TEST(ImageLoader, GivesAtMost17001Lines) {
  auto image = std::make_unique<TTextImage>();
  PutSlotBytes(*image, 0, "first");
  PutSlotBytes(*image, 16999, "last slot\r\n");
  // Any count above 17,001 gives 17,001 lines, INT32_MAX included.
  for (const std::int32_t count : {17001, 17002, INT32_MAX}) {
    SCOPED_TRACE("count " + std::to_string(count));
    image->SetLineCount(count);
    const TLines lines = LoadedLines(*image);
    ASSERT_EQ(lines.size(), 17001u);
    EXPECT_EQ(lines[0], "first");
    // The trailing CR LF is stripped from the last slot just as from any other.
    EXPECT_EQ(lines[16999], "last slot");
    EXPECT_EQ(lines[17000], "");  // slot 17,000 does not exist and reads as empty
  }
}

TEST_F(TextStoreTest, ReadsTheImageFileIntoTheStartOfTheImage) {
  // A short file fills the start; the rest keeps what it held.
  std::memset(Image->Data(), 'q', ImageSize);
  // A 7-byte file: the count 2, stored low byte first, followed by "one" with no NUL.
  std::string bytes = std::string("\x02\x00\x00\x00", 4) + "one";
  WriteFile("short.bin", bytes);
  TReadReport report = ReadImageFile(*Image, PathOf("short.bin"));
  EXPECT_TRUE(report.Opened);
  EXPECT_EQ(report.BytesRead, bytes.size());
  EXPECT_TRUE(report.Reason.empty());
  EXPECT_EQ(Image->LineCount(), 2);
  EXPECT_EQ(std::memcmp(Image->Data() + 4, "one", 3), 0);
  // Byte 7 is the first byte after "one" (4 + 3); it and the last byte keep the 'q' fill because
  // the read copies only the file's bytes.
  EXPECT_EQ(Image->Data()[7], 'q');
  EXPECT_EQ(Image->Data()[ImageSize - 1], 'q');

  // A missing file: nothing read, the image as it was.
  report = ReadImageFile(*Image, PathOf("missing.bin"));
  EXPECT_FALSE(report.Opened);
  EXPECT_EQ(report.BytesRead, 0u);
  EXPECT_EQ(report.Reason, std::strerror(ENOENT));
  // The failed read leaves the count from the short file.
  EXPECT_EQ(Image->LineCount(), 2);

  // A backslash is a letter of a name, not a separator.
  fs::create_directory(Directory / "data");
  WriteFile("data/VESK.BIN", std::string("\x01\x00\x00\x00", 4) + "x");
  // The name with backslashes names no file on this system, so nothing is opened and the image
  // keeps its count.
  report = ReadImageFile(*Image, Directory.string() + "\\data\\VESK.BIN");
  EXPECT_FALSE(report.Opened);
  EXPECT_EQ(Image->LineCount(), 2);
  report = ReadImageFile(*Image, Directory.string() + "/data/VESK.BIN");
  EXPECT_TRUE(report.Opened) << report.Reason;
  // The forward-slash path opens the same file, whose count of 1 now replaces the old count of 2.
  EXPECT_EQ(Image->LineCount(), 1);
}

TEST_F(TextStoreTest, BuiltImagesLoadBackWithAnEmptyLastLine) {
  // Four CR LF lines become four slots with count 5, so the load ends with one extra empty line.
  WriteFile("VESK.TXT", "$1#Psalm 1\r\n1 Blessed is the man\r\n\r\n2 But\r\n");
  ASSERT_TRUE(BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN")).Succeeded);
  auto loaded = std::make_unique<TTextImage>();
  const TReadReport report = ReadImageFile(*loaded, PathOf("VESK.BIN"));
  ASSERT_TRUE(report.Opened);
  EXPECT_EQ(report.BytesRead, ImageSize);
  EXPECT_EQ(LoadedLines(*loaded), (TLines{"$1#Psalm 1", "1 Blessed is the man", "", "2 But", ""}));

  // An empty text gives one empty line.
  WriteFile("VESK.TXT", "");
  ASSERT_TRUE(BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN")).Succeeded);
  ASSERT_TRUE(ReadImageFile(*loaded, PathOf("VESK.BIN")).Opened);
  // An empty text stores no lines but still writes a count of 1.
  EXPECT_EQ(loaded->LineCount(), 1);
  EXPECT_EQ(LoadedLines(*loaded), (TLines{""}));
}

// The image as the builder writes it for `text`, made in memory for comparison.
std::string ImageBytesOf(const TTextImage& image) {
  // The string is built from a pointer and a length, so it keeps all ImageSize bytes instead of
  // stopping at the first NUL.
  return std::string(reinterpret_cast<const char*>(image.Data()), ImageSize);
}

TEST_F(TextStoreTest, ABuildThatFailsPartWayLeavesTheOldImageByteForByte) {
  WriteFile("VESK.TXT", "$1#Psalm 1\n1 Blessed\n");
  const std::string old = "an old image that must survive" + std::string(5000, 'o');
  WriteFile("VESK.BIN", old);
  // A file-size limit of 1 MiB: the new image of 4,369,004 bytes cannot be written whole.
  const std::string text = PathOf("VESK.TXT");
  const std::string image = PathOf("VESK.BIN");
  // The child process takes the limit and the ignored signal, so the test process keeps its own
  // limits.
  const int result = testsupport::RunInChild([&] {
    // 1 MiB is far less than the 4,369,004-byte image, so the write must fail part way.
    const struct rlimit limit{1 << 20, 1 << 20};
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto memory = std::make_unique<TTextImage>();
    const TBuildReport report = BuildTextImage(*memory, text, image);
    // With SIGXFSZ ignored, the oversized write fails with EFBIG instead of killing the child. The
    // child returns 0 only if that error is reported against the image path.
    return !report.Succeeded && report.FailedPath == image && report.Reason == std::strerror(EFBIG) ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  // The old file must still be exactly the old bytes, so the failed build left it neither
  // truncated nor half overwritten.
  EXPECT_EQ(ReadFile("VESK.BIN"), old);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Directory), fs::directory_iterator()), 2);
}

TEST_F(TextStoreTest, ABuildKeepsALongerFilesTailItsPermissionsAndALink) {
  WriteFile("VESK.TXT", "one\ntwo\n");
  fs::create_directory(Directory / "books");
  // The target is longer than the image, so "the tail" must be kept after the new image.
  WriteFile("books/VESK.BIN", std::string(ImageSize, 'x') + "the tail");
  ::chmod(PathOf("books/VESK.BIN").c_str(), 0640);
  // A relative link in the temporary folder pointing into books; the build is given the link's
  // path.
  fs::create_symlink("books/VESK.BIN", Directory / "VESK.BIN");

  const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
  ASSERT_TRUE(report.Succeeded) << report.Reason;
  // The link itself must stay a link, not be replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(Directory / "VESK.BIN"));
  EXPECT_EQ(ReadFile("books/VESK.BIN"), ImageBytesOf(*Image) + "the tail");
  struct stat status {};
  ASSERT_EQ(::stat(PathOf("books/VESK.BIN").c_str(), &status), 0);
  // The target keeps mode 0640 after the build.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(TextStoreTest, AFolderWithoutWritePermissionGetsTheImageWrittenInPlace) {
  WriteFile("VESK.TXT", "one\n");
  fs::create_directory(Directory / "locked");
  WriteFile("locked/VESK.BIN", "short old image");
  ::chown(PathOf("locked/VESK.BIN").c_str(), testsupport::UnprivilegedUser(), static_cast<gid_t>(-1));
  ::chmod(PathOf("locked").c_str(), 0555);
  ::chmod(Directory.c_str(), 0755);
  ::chmod(PathOf("VESK.TXT").c_str(), 0644);
  const std::string text = PathOf("VESK.TXT");
  const std::string image = PathOf("locked/VESK.BIN");
  // The unprivileged build cannot create files in locked, but it may write the image file, which
  // the lines above give to that user, so the only way to succeed is writing in place.
  const int result = testsupport::RunWithoutPrivileges([&] {
    auto memory = std::make_unique<TTextImage>();
    return BuildTextImage(*memory, text, image).Succeeded ? 0 : 1;
  });
  ::chmod(PathOf("locked").c_str(), 0755);
  EXPECT_EQ(result, 0);
  const std::string written = ReadFile("locked/VESK.BIN");
  // The short old file grows to exactly ImageSize.
  ASSERT_EQ(written.size(), ImageSize);
  // Right after the count, slot 0 holds "one" and its NUL.
  EXPECT_EQ(written.substr(CountSize, 4), std::string("one\0", 4));
}

TEST_F(TextStoreTest, AnInPlaceBuildThatCannotFinishLeavesTheOldImageByteForByte) {
  // The old image is 2 MB: a write in place that began would change it at once.
  const std::string old = "the old image" + std::string(2'000'000, 'o');
  struct TCase {
    const char* Name;
    std::size_t Disk;           // the size of the disk the folder lies on
    bool Fill;                  // the disk is full once the files are there
    rlim_t SizeLimit;           // the build's file-size limit
    const char* Reason;
  };
  // Both cases must fail before any byte of the old image changes: the full disk with ENOSPC, and
  // a limit of 1,000 KiB, smaller than both the old and the new image, with EFBIG.
  const TCase cases[] = {
      {"a full disk", 8u << 20, true, RLIM_INFINITY, std::strerror(ENOSPC)},
      {"a file-size limit", 8u << 20, false, rlim_t{1000} * 1024, std::strerror(EFBIG)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path disk = Directory / "disk";
    fs::create_directory(disk);
    ::chmod(Directory.c_str(), 0755);
    // As elsewhere, NoSmallDisk means no disk could be set up. Otherwise the result is the code
    // the lambda returns.
    const int result = testsupport::RunOnSmallDisk(disk, c.Disk, [&] {
      // A folder the build may not write in, holding an image it may write: in place.
      testsupport::WriteWholeFile(disk / "VESK.TXT", "one\n");
      fs::create_directory(disk / "locked");
      testsupport::WriteWholeFile(disk / "locked" / "VESK.BIN", old);
      ::chown((disk / "locked" / "VESK.BIN").c_str(), testsupport::UnprivilegedUser(), static_cast<gid_t>(-1));
      ::chmod((disk / "locked").c_str(), 0555);
      // Filling the disk after the files exist leaves no room for the larger new image.
      if (c.Fill) testsupport::FillDisk(disk);
      const std::string image = (disk / "locked" / "VESK.BIN").string();
      const std::string text = (disk / "VESK.TXT").string();
      // The build runs without privileges, so the locked folder forces the in-place path.
      const int build = testsupport::RunWithoutPrivileges([&] {
        const struct rlimit limit{c.SizeLimit, c.SizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        auto memory = std::make_unique<TTextImage>();
        const TBuildReport report = BuildTextImage(*memory, text, image);
        if (report.Succeeded) return 1;
        // Success is a failure reported against the image path with the case's reason; any other
        // failure is printed and gives 2.
        if (report.FailedPath == image && report.Reason == c.Reason) return 0;
        std::fprintf(stderr, "%s: %s\n", report.FailedPath.c_str(), report.Reason.c_str());
        return 2;
      });
      // 3: killed, or another failure; 4: the old image changed.
      if (build != 0) return build < 0 ? 3 : build;
      // Even after a correctly reported failure, the old image must be unchanged byte for byte.
      return testsupport::ReadWholeFile(image) == old ? 0 : 4;
    });
    if (result == testsupport::NoSmallDisk) GTEST_SKIP() << "no disk of its own can be mounted here";
    EXPECT_EQ(result, 0);
  }
}

TEST_F(TextStoreTest, ABuildNeverWritesThroughALinkOwnedByAnotherUser) {
  // Only root can give a link another owner, so the test is skipped for any other user.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
  WriteFile("VESK.TXT", "one\n");
  WriteFile("precious", "not a book\n");
  fs::create_symlink(PathOf("precious"), Directory / "VESK.BIN");
  // lchown changes the owner of the link itself, not of the file it points to.
  ASSERT_EQ(::lchown(PathOf("VESK.BIN").c_str(), testsupport::UnprivilegedUser(), testsupport::UnprivilegedUser()), 0);

  const TBuildReport report = BuildTextImage(*Image, PathOf("VESK.TXT"), PathOf("VESK.BIN"));
  EXPECT_FALSE(report.Succeeded);
  EXPECT_EQ(report.FailedPath, PathOf("VESK.BIN"));
  // The reason names both the link and the file it points to.
  EXPECT_EQ(report.Reason, "a link owned by another user: " + PathOf("VESK.BIN") + " -> " + PathOf("precious"));
  EXPECT_EQ(ReadFile("precious"), "not a book\n");
  EXPECT_TRUE(fs::is_symlink(Directory / "VESK.BIN"));
  // The three entries are VESK.TXT, precious and the link, so nothing new was created.
  EXPECT_EQ(std::distance(fs::directory_iterator(Directory), fs::directory_iterator()), 3);
}

}  // namespace

// The view of vesk against the whole read of the reader: for every kind of file, the same
// report and the same bytes in every slot that the loader and the scan can reach (0 up
// to the count + 1), so the same lines. Each file holds distinct bytes in every slot, so
// a slot viewed from the wrong place shows.
TEST_F(TextStoreTest, AViewShowsWhatTheWholeReadShowsInEveryReachableSlot) {
  // Each slot gets its own text, with 0 to 89 'x' bytes after "slot N". The longest possible is 10
  // + 89 = 99 characters, which fits a slot.
  auto slotText = [](int slot) { return "slot " + std::to_string(slot) + std::string(static_cast<std::size_t>(slot % 90), 'x'); };
  auto imageBytes = [&](std::int32_t count) {
    TTextImage made;
    // Every slot is filled, not only the reachable ones, so a view that reads the wrong slot shows
    // a different text.
    for (int slot = 0; slot < SlotCount; ++slot) made.StoreLine(slot, slotText(slot));
    made.SetLineCount(count);
    return std::string(reinterpret_cast<const char*>(made.Data()), ImageSize);
  };
  struct Row {
    const char* Name;
    std::int32_t Count;
    std::size_t Length;  // the file's bytes: the image cut or lengthened
  };
  // A view brings in whole pages, so a slot that is not brought in shows only when it
  // reaches into the next page: a count whose last reachable slot starts just before a
  // page's end.
  std::int32_t pageCount = 100;
  while ((CountSize + static_cast<std::size_t>(pageCount + 1) * SlotSize) % 4096 < 4096 - 16) ++pageCount;
  // pageCount is the first count from 100 up for which slot count + 1, the last reachable one,
  // starts in the last 16 bytes of a 4,096-byte page, so its text runs over into the next page.
  const Row rows[] = {
      {"a count whose last reachable slot crosses a page", pageCount, ImageSize},
      {"a full image of 3,650 lines", 3650, ImageSize},
      {"a count of 0", 0, ImageSize},
      {"a negative count", -5, ImageSize},
      {"the largest count", MaxImageLineCount, ImageSize},
      {"a count past the slots", 1000000, ImageSize},
      {"cut inside the reachable slots", 3650, CountSize + 1000 * SlotSize + 17},
      {"cut just past the reachable slots", 3650, CountSize + 3652 * SlotSize + 1},
      {"cut inside the count", 3650, 3},
      {"the count alone", 3650, CountSize},
      {"longer than the image", 3650, ImageSize + 5000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    std::string bytes = imageBytes(row.Count);
    // The image is cut to Length, or padded with 'T' bytes when Length is longer.
    bytes.resize(row.Length, 'T');
    WriteFile("VESK.BIN", bytes);

    auto read = std::make_unique<TTextImage>();
    const TReadReport readReport = ReadImageFile(*read, PathOf("VESK.BIN"));
    platform::TFileMapping mapping;
    auto fallback = std::make_unique<TTextImage>();
    TReadReport viewReport;
    // The view takes a mapping and a fallback image and returns the image to read; it returns null
    // only when the file cannot be opened, as the end of this test checks.
    const TTextImage* viewed = ViewImageFile(mapping, *fallback, PathOf("VESK.BIN"), viewReport);
    ASSERT_NE(viewed, nullptr);
    EXPECT_EQ(viewReport.Opened, readReport.Opened);
    EXPECT_EQ(viewReport.BytesRead, readReport.BytesRead);
    // Both reports must agree on whether the whole image was read, since a cut file reads fewer
    // bytes.
    EXPECT_EQ(ImageWasReadWhole(viewReport), ImageWasReadWhole(readReport));

    ASSERT_EQ(viewed->LineCount(), read->LineCount());
    // Reachable slots run from 0 to count + 1, clamped to the slot range. For example, 3,650
    // checks slots 0 to 3,651, -5 checks none, and 1,000,000 checks all 17,000.
    const std::int64_t reachable = std::clamp<std::int64_t>(std::int64_t{read->LineCount()} + 2, 0, SlotCount);
    for (std::int32_t slot = 0; slot < reachable; ++slot) {
      ASSERT_EQ(viewed->Line(slot), read->Line(slot)) << "slot " << slot;
    }
  }

  // A file that cannot be opened gives no view, and says why.
  platform::TFileMapping mapping;
  auto fallback = std::make_unique<TTextImage>();
  TReadReport report;
  // A missing file gives no image, and the report holds a reason.
  EXPECT_EQ(ViewImageFile(mapping, *fallback, PathOf("missing.bin"), report), nullptr);
  EXPECT_FALSE(report.Opened);
  EXPECT_FALSE(report.Reason.empty());
  ::mkfifo(PathOf("fifo.bin").c_str(), 0600);
  // A FIFO is refused too, again with a reason.
  EXPECT_EQ(ViewImageFile(mapping, *fallback, PathOf("fifo.bin"), report), nullptr);
  EXPECT_FALSE(report.Reason.empty());
}
