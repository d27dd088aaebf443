/*
 * Turns a text file into an image file through BuildTextImage, which fills TextImage and writes
 * it. A failed build names the path that failed and its reason, then exits 1; a successful one
 * prints the number of lines stored.
 */
#include <cstdio>

#include "cli/Commands.h"
#include "textstore/ImageBuilder.h"
#include "textstore/TextImage.h"

namespace {

const char BuildUsage[] = "usage: vesk build [TEXT [IMAGE]]\n";

}  // namespace

int RunBuildCommand(int argc, char** argv) {
  // Defaults stay where no operand replaces them: "vesk build A.TXT" still writes VESK.BIN.
  const char* operands[2] = {DefaultTextPath, DefaultImagePath};
  int operandCount = 0;
  if (const auto ended = ReadCommandLine(argc, argv, {.Usage = BuildUsage, .MaxOperands = 2}, operands, operandCount)) {
    return *ended;
  }
  const char* textPath = operands[0];
  const char* imagePath = operands[1];

  const TBuildReport report = BuildTextImage(TextImage, textPath, imagePath);
  if (!report.Succeeded) {
    PrintError(report.FailedPath.c_str(), report.Reason.c_str());
    return ExitFailure;
  }
  std::printf("Stored %d lines in %s\n", static_cast<int>(report.LinesStored), imagePath);
  // Truncation means the text had more lines than the SlotCount slots hold.
  if (report.Truncated) {
    std::printf("The text was cut after %d lines: the image holds no more\n", static_cast<int>(SlotCount));
  }
  return ExitSuccess;
}
