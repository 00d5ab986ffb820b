// Helpers of the parser's tests: specification texts in temporary files, parsed in
// this process (an error comes back as its exit status) or in a forked child (whose
// output and real exit are observed).
#pragma once

#include <sys/time.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <string>

#include "Kindprozess.h"
#include "Temporaer.h"
#include "RUN/SpecParser.h"

// A temporary file holding text; removed with the object.
class SpecDatei {
 public:
  explicit SpecDatei(const std::string &text) {
    std::string name = TempVerzeichnis() + "korv_specXXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) {
      for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      close(fd);
      pfad_ = name;
    }
  }
  ~SpecDatei() {
    if (!pfad_.empty()) unlink(pfad_.c_str());
  }
  SpecDatei(const SpecDatei &) = delete;
  SpecDatei &operator=(const SpecDatei &) = delete;
  const char *pfad() const { return pfad_.c_str(); }

 private:
  std::string pfad_;
};

namespace spec_hilfen {
inline std::jmp_buf &Sprung() {
  static std::jmp_buf sprung;
  return sprung;
}
inline int &Status() {
  static int status;
  return status;
}
// The parser's frames hold nothing with a destructor, so leaving them by longjmp is sound.
[[noreturn]] inline void Ausgang(int status) {
  Status() = status;
  std::longjmp(Sprung(), 1);
}
}  // namespace spec_hilfen

// Parses the file in this process; 0 on success, else the status the parser exits with
// (its messages still go to standard output).
inline int SpecDateiParsen(const char *pfad) {
  SetParserExitHook(spec_hilfen::Ausgang);
  if (setjmp(spec_hilfen::Sprung()) != 0) {
    SetParserExitHook(nullptr);
    return spec_hilfen::Status();
  }
  parse_spec(pfad);
  SetParserExitHook(nullptr);
  return 0;
}

// Parses text in this process; the parser's tables stay filled for the accessors.
inline int SpecParsen(const std::string &text) {
  SpecDatei datei(text);
  return SpecDateiParsen(datei.pfad());
}

// Parses text in a child that must end within 20 seconds of processor time (SIGPROF):
// a parse that needs more has gone wrong, and a busy machine does not stretch that clock.
// Ten minutes of real time bound a child that waits. A clean parse prints "parsed".
inline KindErgebnis SpecParsenImKind(const std::string &text) {
  SpecDatei datei(text);
  return ImKindprozess([&] {
    const itimerval prozesszeit = {{0, 0}, {20, 0}};
    setitimer(ITIMER_PROF, &prozesszeit, nullptr);
    alarm(600);
    parse_spec(datei.pfad());
    std::printf("parsed\n");
  });
}
