// vesk settings: the reader's settings, shown and set from a terminal with the very
// functions the reader uses.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>

#include "cli/Commands.h"
#include "settings/Settings.h"
#include "util/TextHelpers.h"

namespace {

const char SettingsUsage[] =
    "usage: vesk settings [-f FILE]                   print DataPath and LineSpace\n"
    "       vesk settings [-f FILE] DataPath FOLDER   set the folder of VESK.BIN (80 bytes at most)\n"
    "       vesk settings [-f FILE] LineSpace PIXELS  set the spacing (a decimal integer)\n";

int UsageError(const char* subject, const char* reason) {
  PrintError(subject, reason);
  std::fputs(SettingsUsage, stderr);
  return ExitUsage;
}

// A decimal integer within the 32-bit range, as the reader reads LineSpace.
bool IsLineSpace(const char* text) {
  const char* digits = text + (text[0] == '+' || text[0] == '-' ? 1 : 0);
  if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits)) {
    return false;
  }
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 10);
  return errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// The setting a command line names, checked before anything is read or written: its
// key, and its value as the reader stores it.
struct TSetting {
  const char* Key = nullptr;
  std::string Value;
};

// Checks the name and value given; a wrong one ends the command with its usage error.
std::optional<int> CheckSetting(const char* name, const char* value, TSetting& setting) {
  if (strcasecmp(name, DataPathKey) == 0) {
    if (std::strlen(value) >= DataPathSize) {
      return UsageError(value, "a folder of at most 80 bytes, the most the reader takes");
    }
    if (std::strpbrk(value, "\r\n") != nullptr) {
      return UsageError(DataPathKey, "a folder name cannot hold a line break");
    }
    setting = {DataPathKey, value};
    return std::nullopt;
  }
  if (strcasecmp(name, LineSpaceKey) == 0) {
    if (!IsLineSpace(value)) {
      return UsageError(value, "LineSpace takes a decimal integer within the 32-bit range");
    }
    // Stored as the reader stores it: "%d".
    setting = {LineSpaceKey, std::to_string(static_cast<int>(std::strtol(value, nullptr, 10)))};
    return std::nullopt;
  }
  return UsageError(name, "not a setting: DataPath or LineSpace");
}

// Points SettingsPath at -f's file, or at quorvel.ini in the working directory.
std::optional<int> ChooseSettingsFile(const char* file) {
  if (file == nullptr) {
    FormSettingsPath();
    return std::nullopt;
  }
  if (file[0] == '\0') {
    return UsageError("-f", "an empty file name names no settings file");
  }
  if (std::strlen(file) >= SettingsPathSize) {
    return UsageError(file, "a settings file name of at most 500 bytes");
  }
  CopyText(SettingsPath, SettingsPathSize, file);
  return std::nullopt;
}

int WriteOneSetting(const TSetting& setting) {
  const char* reason = nullptr;
  if (!WriteSetting(setting.Key, setting.Value.c_str(), &reason)) {
    PrintError(SettingsPath[0] != '\0' ? SettingsPath : SettingsFileName, reason);
    return ExitFailure;
  }
  return ExitSuccess;
}

// What the reader started here would use: the stored values, or the working folder and
// the spacing 1.
int PrintSettings() {
  const bool readable = ReadSettings();
  std::fputs("DataPath=", stdout);
  std::fwrite(DataPath, 1, std::strlen(DataPath), stdout);
  std::printf("\nLineSpace=%d\n", static_cast<int>(LineSpace));
  return readable && SettingsPath[0] != '\0' ? ExitSuccess : ExitFailure;
}

}  // namespace

int RunSettingsCommand(int argc, char** argv) {
  const char* file = nullptr;
  const TFlagOption options[] = {{"-f", nullptr, &file}};
  const char* operands[2] = {nullptr, nullptr};
  int operandCount = 0;
  const TCommandSyntax syntax{.Usage = SettingsUsage, .MaxOperands = 2, .Flags = options, .OptionsFirst = true};
  if (const auto ended = ReadCommandLine(argc, argv, syntax, operands, operandCount)) {
    return *ended;
  }
  if (operandCount == 1) {
    return UsageError(operands[0], "needs a value");
  }
  TSetting setting;
  if (operandCount == 2) {
    if (const auto ended = CheckSetting(operands[0], operands[1], setting)) return *ended;
  }
  if (const auto ended = ChooseSettingsFile(file)) return *ended;
  return setting.Key != nullptr ? WriteOneSetting(setting) : PrintSettings();
}
