#pragma once
// The names of the two data files; both lie in the directory DataPath.

#include <cstddef>
#include <cstdio>

inline constexpr const char* ImageFileName = "VESK.BIN";
inline constexpr const char* TextFileName = "VESK.TXT";

// Room for an 80-character directory, one separator, the file name and the NUL.
inline constexpr std::size_t DataFilePathSize = 81 + 1 + 8 + 1;

// A data file's path: the directory, one '/' and the name. The directory's bytes are
// used as they stand, a backslash included (it is a letter of a name here); a trailing
// '/' doubles harmlessly, and an empty directory gives "/VESK.BIN".
inline void FormDataFilePath(char (&path)[DataFilePathSize], const char* directory, const char* name) {
  std::snprintf(path, sizeof path, "%s/%s", directory, name);
}
