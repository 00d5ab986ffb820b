// Where the tests, the benchmarks and the fuzz driver make their temporary files: the
// directory that TMPDIR names, /tmp when it is unset or empty. CI gives every run a
// fresh one and fails if anything is left in it.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// With a trailing slash, so that a name can follow at once.
inline std::string TempVerzeichnis() {
  const char *tmpdir = std::getenv("TMPDIR");
  std::string dir = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Gives the owner every right on dir and on the directories below it (not through a
// link), so that a case that took them away still lets its files be removed.
inline void te_Oeffnen(const std::filesystem::path &dir) {
  namespace fs = std::filesystem;
  std::error_code fehler;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, fehler);
  for (fs::directory_iterator it(dir, fehler), ende; !fehler && it != ende; it.increment(fehler))
    if (it->is_directory(fehler) && !it->is_symlink(fehler)) te_Oeffnen(it->path());
}

// A directory of its own in TempVerzeichnis(), removed with everything in it when the
// object goes (without a shell: the name is the environment's). pfad is empty when it
// could not be made.
struct TempOrdner {
  std::string pfad;
  explicit TempOrdner(const std::string &praefix = "korv_") {
    std::string muster = TempVerzeichnis() + praefix + "XXXXXX";
    if (mkdtemp(muster.data()) != nullptr) pfad = muster;
  }
  ~TempOrdner() {
    if (pfad.empty()) return;
    te_Oeffnen(pfad);
    std::error_code fehler;
    std::filesystem::remove_all(pfad, fehler);
  }
  TempOrdner(const TempOrdner &) = delete;
  TempOrdner &operator=(const TempOrdner &) = delete;
  std::string operator/(const std::string &name) const { return pfad + "/" + name; }
};
