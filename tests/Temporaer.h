// Where the tests, the benchmarks and the fuzz driver make their temporary files: the
// directory that TMPDIR names, /tmp when it is unset or empty. CI gives every run a
// fresh one and fails if anything is left in it.
#pragma once

#include <cstdlib>
#include <string>

// With a trailing slash, so that a name can follow at once.
inline std::string TempVerzeichnis() {
  const char *tmpdir = std::getenv("TMPDIR");
  std::string dir = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}
