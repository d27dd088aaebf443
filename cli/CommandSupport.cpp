/*
 * Holds what the vesk subcommands share: a command-line reader, the loading of an image file and
 * the final flush of stdout. ReadCommandLine hands the walk over the arguments to CollectOperands,
 * then turns its count into an exit code or into nothing. LoadImageFile views the file through one
 * static mapping and then arms a SIGBUS handler that names the viewed path. FinishOutput closes
 * stdout, so it must run after all other output.
 */
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/Commands.h"
#include "platform/system/FileMapping.h"
#include "textstore/ImageLoader.h"
#include "textstore/TextImage.h"

void PrintError(const char* subject, const char* reason) {
  std::fprintf(stderr, "vesk: %s: %s\n", subject, reason);
}

namespace {

const TFlagOption* FindOption(const char* argument, std::span<const TFlagOption> flags) {
  for (const TFlagOption& flag : flags) {
    if (std::strcmp(argument, flag.Name) == 0) {
      return &flag;
    }
  }
  return nullptr;
}

// The operands and flags of a command line; -1, after naming the fault, for an unknown
// option, an option without its value or more than `maxOperands` operands.
int CollectOperands(int argc, char** argv, int maxOperands, const char* operands[], bool& help,
                    std::span<const TFlagOption> flags, bool optionsFirst) {
  help = false;
  int count = 0;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const char* argument = argv[i];
    // A lone "-" is an operand, not an option; after "--", or after the first operand when
    // optionsFirst is set, every argument is an operand.
    if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
      if (std::strcmp(argument, "--") == 0) {
        optionsEnded = true;
        continue;
      }
      if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
        help = true;
        continue;
      }
      if (const TFlagOption* option = FindOption(argument, flags)) {
        if (option->Value == nullptr) {
          *option->Set = true;
          continue;
        }
        // An option that needs a value but comes last, such as "-f" alone, is a fault rather than
        // a read past argv.
        if (i + 1 == argc) {
          PrintError(argument, "needs a value");
          return -1;
        }
        *option->Value = argv[++i];
        continue;
      }
      PrintError(argument, "unknown option");
      return -1;
    }
    if (count == maxOperands) {
      PrintError(argument, "too many arguments");
      return -1;
    }
    operands[count++] = argument;
    optionsEnded = optionsEnded || optionsFirst;
  }
  return count;
}

}  // namespace

std::optional<int> ReadCommandLine(int argc, char** argv, const TCommandSyntax& syntax, const char* operands[],
                                   int& operandCount) {
  bool help = false;
  const int count = CollectOperands(argc, argv, syntax.MaxOperands, operands, help, syntax.Flags, syntax.OptionsFirst);
  // Help is heeded only when the line parsed; a fault gives -1, which is below any MinOperands
  // including 0, so it ends with ExitUsage after the fault was named.
  if (count >= 0 && help) {
    std::fputs(syntax.Usage, stdout);
    return ExitSuccess;
  }
  if (count < syntax.MinOperands) {
    std::fputs(syntax.Usage, stderr);
    return ExitUsage;
  }
  operandCount = count;
  return std::nullopt;
}

namespace {

const char* ViewedPath = "";

// A look at bytes that another program cut off the viewed file.
void FileCutShort(int) {
  const char* parts[] = {"vesk: ", ViewedPath, ": the file was cut short while it was read\n"};
  for (const char* part : parts) {
    ssize_t ignored = ::write(STDERR_FILENO, part, std::strlen(part));
    (void)ignored;
  }
  ::_exit(ExitFailure);
}

}  // namespace

const TTextImage* LoadImageFile(const char* path) {
  // Static so that the mapping, and the image pointer viewed through it, outlive this call.
  static platform::TFileMapping mapping;
  TReadReport report;
  const TTextImage* image = ViewImageFile(mapping, TextImage, path, report);
  if (image == nullptr) {
    PrintError(path, report.Reason.c_str());
    return nullptr;
  }
  ViewedPath = path;
  // Armed only once the file maps; the handler writes with write and leaves with _exit, and uses
  // no stdio.
  struct sigaction action {};
  action.sa_handler = FileCutShort;
  ::sigaction(SIGBUS, &action, nullptr);
  if (!ImageWasReadWhole(report)) {
    std::fprintf(stderr, "vesk: %s: damaged book file: %zu of %zu bytes read%s%s\n", path, report.BytesRead,
                 ImageSize, report.Reason.empty() ? "" : ": ", report.Reason.c_str());
  }
  return image;
}

bool FinishOutput() {
  // A write that failed while the output was buffered shows in ferror; the last one, in
  // the flush; one that the device only refuses when the file is closed, in the close.
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  // Kept now, because fclose may change errno.
  const int flushError = errno;
  const bool closed = std::fclose(stdout) == 0;
  if (flushed && closed) return true;
  // The flush's error is reported if the flush failed, otherwise the close's; a failure that left
  // errno at 0 is reported as EIO.
  const int reason = !flushed ? flushError : errno;
  PrintError("standard output", std::strerror(reason != 0 ? reason : EIO));
  return false;
}
