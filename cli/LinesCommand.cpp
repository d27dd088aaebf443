/*
 * Prints every line the reader would load from an image file, each followed by a line feed; write
 * errors are left to FinishOutput, which main calls.
 */
#include <cstdio>

#include "cli/Commands.h"
#include "textstore/ImageLoader.h"
#include "textstore/TextImage.h"

namespace {

const char LinesUsage[] = "usage: vesk lines [IMAGE]\n";

}  // namespace

int RunLinesCommand(int argc, char** argv) {
  const char* operands[1] = {DefaultImagePath};
  int operandCount = 0;
  // At most one operand is taken: "vesk lines A B" ends with ExitUsage.
  if (const auto ended = ReadCommandLine(argc, argv, {.Usage = LinesUsage, .MaxOperands = 1}, operands, operandCount)) {
    return *ended;
  }
  const char* imagePath = operands[0];

  const TTextImage* image = LoadImageFile(imagePath);
  if (image == nullptr) {
    return ExitFailure;
  }
  // Lines are bytes: written as they are, never decoded.
  ForEachLoadedLine(*image, [](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  });
  return ExitSuccess;
}
