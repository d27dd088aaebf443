#include "settings/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/system/Profile.h"
#include "platform/system/WorkingDirectory.h"

char DataPath[DataPathSize] = {};
std::int32_t LineSpace = 0;
char SettingsPath[SettingsPathSize] = {};
bool DataPathUnknown = false;

namespace {

// The work buffer of the working directory: 500 bytes.
constexpr std::size_t WorkingDirectoryLimit = 500;
// The largest working directory that DataPath takes: 79 characters and the NUL.
constexpr std::size_t WorkingDataPathLimit = 80;
// Any 32-bit value in decimal, its sign and the NUL.
constexpr std::size_t LineSpaceTextSize = 12;

// The error of the last read or write, for the callers that show it themselves.
std::string LastError;
// Why SettingsPath is empty, when it is.
std::string NoSettingsReason;

// Why the working directory could not be taken: too long, or the system's reason.
std::string WorkingDirectoryProblem(int reason) {
  if (reason == ERANGE) return "the working directory is too long for the settings file";
  return std::string("cannot read the working directory: ") + std::strerror(reason);
}

void Report(const char* what, const char* path, const std::string& reason) {
  std::fprintf(stderr, "%s: %s %s: %s\n", program_invocation_short_name, what, path, reason.c_str());
}

// Says why no settings file is read or kept this run, and keeps the reason for writes.
void NoSettings(int reason) {
  NoSettingsReason = WorkingDirectoryProblem(reason);
  std::fprintf(stderr, "%s: %s; no settings are read or kept\n", program_invocation_short_name,
               NoSettingsReason.c_str());
}

}  // namespace

void FormSettingsPath() {
  SettingsPath[0] = '\0';
  NoSettingsReason.clear();
  char directory[WorkingDirectoryLimit] = {};
  int reason = 0;
  if (!platform::GetWorkingDirectory(directory, sizeof directory, &reason)) {
    NoSettings(reason);
    return;
  }
  // The whole name or none: a cut name would be another file (quorvel.in), and an empty
  // directory would put the file at the root.
  const std::string path = std::string(directory) + "/" + SettingsFileName;
  if (path.size() >= SettingsPathSize) {
    NoSettings(ERANGE);
    return;
  }
  std::memcpy(SettingsPath, path.c_str(), path.size() + 1);
}

bool ReadSettings() {
  bool readable = true;
  DataPath[0] = '\0';
  LineSpace = DefaultLineSpace;
  if (SettingsPath[0] != '\0') {
    std::string error;
    platform::ReadProfileString(SettingsSection, DataPathKey, "", DataPath, DataPathSize, SettingsPath, &error);
    if (error.empty()) {
      LineSpace = platform::ReadProfileInt(SettingsSection, LineSpaceKey, DefaultLineSpace, SettingsPath, &error);
    }
    if (!error.empty()) {
      Report("cannot read the settings file", SettingsPath, error);
      DataPath[0] = '\0';
      LineSpace = DefaultLineSpace;
      readable = false;
    }
  }
  DataPathUnknown = false;
  if (DataPath[0] == '\0') {
    // A directory of 80 characters or more does not fit and leaves DataPath empty, as
    // the reader has always had it; one that cannot be read at all leaves it unknown.
    int reason = 0;
    DataPathUnknown = !platform::GetWorkingDirectory(DataPath, WorkingDataPathLimit, &reason) && reason != ERANGE;
  }
  return readable;
}

bool WriteSetting(const char* key, const char* value, const char** reason) {
  LastError.clear();
  if (SettingsPath[0] == '\0') {
    LastError = NoSettingsReason.empty() ? WorkingDirectoryProblem(ERANGE) : NoSettingsReason;
  } else if (!platform::WriteProfileString(SettingsSection, key, value, SettingsPath, LastError) &&
             LastError.empty()) {
    LastError = std::strerror(EIO);
  }
  if (reason != nullptr) *reason = LastError.c_str();
  return LastError.empty();
}

bool WriteSettings() {
  if (SettingsPath[0] == '\0') return true;  // said once when the path was formed
  char lineSpaceText[LineSpaceTextSize];
  std::snprintf(lineSpaceText, sizeof lineSpaceText, "%d", static_cast<int>(LineSpace));
  const char* reason = nullptr;
  if (!WriteSetting(DataPathKey, DataPath, &reason) || !WriteSetting(LineSpaceKey, lineSpaceText, &reason)) {
    Report("cannot write the settings file", SettingsPath, reason);
    return false;
  }
  return true;
}
