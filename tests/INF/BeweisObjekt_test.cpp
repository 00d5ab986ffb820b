#include "INF/BeweisObjekt.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "BASIC/Aufwaertsrufe.h"
#include "BASIC/Fehler.h"
#include "INF/ACErkennung.h"
#include "INF/Axiome.h"
#include "INF/Kernkonsultation.h"
#include "INF/Lemmata.h"
#include "INF/Matchhilfen.h"
#include "INF/Unifikation1.h"
#include "Kindprozess.h"
#include "KORBASE/Ausgaben.h"
#include "NF/NFBildung.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"
#include "RUN/Signale.h"
#include "Temporaer.h"

// The program's main, renamed for the tests.
int KV_ProgrammStart(int argc, char **argv);

namespace {

std::string DateiLesen(const std::string &path) {
  std::string text;
  if (FILE *f = std::fopen(path.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

std::string TempName(const char *tag) {
  return ::testing::TempDir() + "bob_" + tag + "_" + std::to_string(getpid());
}

void ProtokollEinstellen(int pcl, const char *file, int verbose = 0) {
  PA_Paras.doPCL = pcl;
  PA_Paras.pclFileName = file;
  PA_Paras.PCLVerbose = verbose;
}

// ---- where the protocol goes ----

TEST(BeweisObjektAusgabe, RoutingOfTheProtocol) {
  const std::string file = TempName("route");
  const std::string missing = "/nonexistent-dir-of-the-tests/proof.out";
  struct Fall {
    const char *name;
    int pcl;
    const char *output;
    std::string out, err, fileText;
  } cases[] = {
      {"pcl off", 0, nullptr, "", "", ""},
      {"standard output", 1, nullptr, "#START OF PROOF\n#END OF PROOF\n", "", ""},
      {"dash", 1, "-", "#START OF PROOF\n#END OF PROOF\n", "", ""},
      {"file", 1, file.c_str(), "", "", "#START OF PROOF\n#END OF PROOF\n"},
      {"unwritable", 1, missing.c_str(), "#START OF PROOF\n#END OF PROOF\n",
       "\n >>> unable to open file " + missing + ", PCL redirected to <stdout> <<<\n", ""},
  };
  for (const Fall &c : cases) {
    std::remove(file.c_str());
    const KindErgebnis r = ImKindprozess([&] {
      ProtokollEinstellen(c.pcl, c.output);
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      BOB_Beenden();
      BOB_Beenden();  // the second end finds the stream gone
    });
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(DateiLesen(file), c.fileText) << c.name;
  }
  std::remove(file.c_str());
}

// Every proved goal opens its own proof; the end line comes once.
TEST(BeweisObjektAusgabe, OneStartLinePerProofOneEndLine) {
  const KindErgebnis r = ImKindprozess([] {
    ProtokollEinstellen(1, nullptr);
    BOB_InitAposteriori();
    BOB_SetScanMode();
    BOB_SetPrintMode();
    BOB_SetScanMode();
    BOB_SetPrintMode();
    BOB_Beenden();
  });
  EXPECT_EQ(r.out, "#START OF PROOF\n#START OF PROOF\n#END OF PROOF\n");
}

// A second strategy run opens the file again: the stream of the first run is closed
// before, so none of its buffered records can land in the new file later.
TEST(BeweisObjektAusgabe, ASecondRunReopensTheFileCleanly) {
  const std::string file = TempName("reopen");
  const KindErgebnis r = ImKindprozess([&] {
    BaumUmgebung();
    IO_SpezifikationsnamenSetzen("erster/lauf.spec");
    ProtokollEinstellen(1, file.c_str());
    BOB_InitAposteriori();
    BOB_SetPrintMode();
    TermzelleT *a = Term("a"), *b = Term("b");
    BOB_UrspruenglichesZiel(a, b, 1);
    BOB_InitAposteriori();
    BOB_SetPrintMode();
    BOB_Beenden();
    std::fflush(nullptr);  // a stream left open would write now
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(DateiLesen(file), "#START OF PROOF\n#END OF PROOF\n");
  std::remove(file.c_str());
}

// The files in dir whose names begin with base: what a process left beside its protocol.
std::string DateienDaneben(const std::string &dir, const std::string &base) {
  std::string left;
  if (FILE *p = popen(("ls " + dir).c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, p))
      if (std::string(line).rfind(base, 0) == 0) left += line;
    pclose(p);
  }
  return left;
}

// In a forked pair each process writes a file of its own: the one that closes its
// protocol puts it in place whole, the other leaves nothing behind, neither in the
// named file nor beside it.
TEST(BeweisObjektAusgabe, ForkedProcessesWriteTheNamedFileOnlyWhenTheyClose) {
  const std::string file = TempName("forked");
  const std::string dir = ::testing::TempDir();
  auto Rest = [&] { return DateienDaneben(dir, "bob_forked_" + std::to_string(getpid()) + "."); };
  struct Fall {
    const char *name;
    bool beenden;  // the process closes its protocol (winner or lone survivor)
    int status;
    std::string fileText;
  } cases[] = {
      {"closes", true, 0, "#START OF PROOF\n#END OF PROOF\n"},
      {"loses", false, 0, "earlier\n"},
      {"error exit", false, 4, "earlier\n"},
  };
  for (const Fall &c : cases) {
    if (FILE *f = std::fopen(file.c_str(), "w")) {
      std::fputs("earlier\n", f);
      std::fclose(f);
    }
    const KindErgebnis r = ImKindprozess([&] {
      COM_forked = 1;
      ProtokollEinstellen(1, file.c_str());
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      // Until the end the named file is untouched.
      if (DateiLesen(file) != "earlier\n") std::_Exit(9);
      if (c.beenden) BOB_Beenden();
      std::fflush(stdout);
      std::exit(c.status);
    });
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(DateiLesen(file), c.fileText) << c.name;
    EXPECT_EQ(Rest(), "") << c.name;
  }
  std::remove(file.c_str());
}

// A single process as well: the named file is the whole protocol or what it was before,
// however the process ends, and nothing is left beside it, not even after an exit that
// runs no exit handlers (the emergency exit and the fatal signals).
TEST(BeweisObjektAusgabe, ASingleProcessReplacesTheNamedFileOnlyByAWholeProtocol) {
  const std::string file = TempName("single");
  const std::string dir = ::testing::TempDir();
  const std::string earlier = "earlier\n", whole = "#START OF PROOF\n#END OF PROOF\n";
  struct Fall {
    const char *name;
    int ende;  // 0 close, 1 exit, 2 error, 3 timeout, 4 emergency exit, 5 SIGSEGV, 6 SIGXCPU
    int status;
    bool ganz;  // the named file holds the whole protocol
  } cases[] = {
      {"closes", 0, 0, true},       {"never closes", 1, 0, false}, {"error exit", 2, 4, false},
      {"timeout", 3, 2, false},     {"emergency exit", 4, 2, false}, {"SIGSEGV", 5, 5, false},
      {"SIGXCPU", 6, 2, false},
  };
  for (const Fall &c : cases) {
    if (FILE *f = std::fopen(file.c_str(), "w")) {
      std::fputs(earlier.c_str(), f);
      std::fclose(f);
    }
    const KindErgebnis r = ImKindprozess([&] {
      COM_forked = 0;
      PA_Paras.Zeitlimit = PA_Paras.RealZeitlimit = PA_Paras.Memlimit = 0;
      if (c.ende >= 3) PA_Paras.Zeitlimit = 100;
      KV_LaufBeendet = 0;
      SI_SignalsSetzen();
      ProtokollEinstellen(1, file.c_str());
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      if (DateiLesen(file) != earlier) std::_Exit(9);
      std::fflush(stdout);
      switch (c.ende) {
        case 0:
          BOB_Beenden();
          std::exit(0);
        case 1:
          std::exit(0);
        case 2:
          our_error("test");
        case 3:
          raise(SIGVTALRM);
          SI_Pruefpunkt();
          break;
        case 4:
          raise(SIGVTALRM);  // noticed by nobody: the grace period ends the process
          for (;;) pause();
        case 5:
          raise(SIGSEGV);
          break;
        case 6:
          raise(SIGXCPU);
          break;
      }
      std::_Exit(8);
    });
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out << r.err;
    EXPECT_EQ(DateiLesen(file), c.ganz ? whole : earlier) << c.name;
    EXPECT_EQ(DateienDaneben(dir, "bob_single_" + std::to_string(getpid()) + "."), "") << c.name;
  }
  std::remove(file.c_str());
}

// "-pclVerbose" with "-pcl off": no protocol is open, so nothing may be written.
TEST(BeweisObjektAusgabe, VerboseWithoutProtocolWritesNothing) {
  const KindErgebnis r = ImKindprozess([] {
    ProtokollEinstellen(0, nullptr, 1);
    BOB_InitAposteriori();
    TermpaarT fact{};
    fact.IstPrimaer = 1;
    fact.geburtsTag = 1;
    fact.Herkunft[0] = 0;
    fact.Herkunft[1] = 0;
    fact.Herkunft[2] = 0;
    fact.Herkunft[3] = 1;
    BOB_BeweisFuerAktivum(&fact);
    BOB_Beenden();
    std::printf("printed=%d needed=%d", fact.BeweisGedruckt, fact.BeweisNoetig);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "printed=0 needed=0");
  EXPECT_EQ(r.err, "");
}

// The names in a directory, sorted, with the links shown as "name -> target".
std::string Eintraege(const std::string &dir) {
  std::vector<std::string> namen;
  if (DIR *d = opendir(dir.c_str())) {
    while (const dirent *e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      char ziel[4096];
      const ssize_t n = readlink((dir + "/" + name).c_str(), ziel, sizeof ziel - 1);
      namen.push_back(n >= 0 ? name + " -> " + std::string(ziel, n) : name);
    }
    closedir(d);
  }
  std::sort(namen.begin(), namen.end());
  std::string text;
  for (const std::string &n : namen) text += n + "\n";
  return text;
}

std::string DateiSchreiben(const std::string &pfad, const std::string &text, mode_t modus) {
  if (FILE *f = std::fopen(pfad.c_str(), "w")) {
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  chmod(pfad.c_str(), modus);
  return pfad;
}

mode_t Modus(const std::string &pfad) {
  struct stat info;
  return stat(pfad.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The protocol replaces the file a name stands for, and only that: through symbolic
// links the file they point to (the links stay), an existing file keeps its mode, a
// new one gets the mode of a file created under the umask, and a name too long to take
// the usual suffix is replaced whole all the same. Until the protocol is closed the
// file is as it was; afterwards nothing but it is new in the directory.
TEST(BeweisObjektAusgabe, TheProtocolReplacesTheFileTheNameStandsForAndKeepsItsMode) {
  const std::string whole = "#START OF PROOF\n#END OF PROOF\n", earlier = "earlier\n";
  const std::string lang(248, 'p');
  struct Fall {
    const char *name;
    std::function<std::string(const TempOrdner &)> anlegen;  // returns the name given
    std::string datei;  // the file that gets the protocol
    mode_t modus;       // its mode afterwards
    std::string eintraege;
  } cases[] = {
      {"mode 600", [](const TempOrdner &d) { return DateiSchreiben(d / "p.pcl", "earlier\n", 0600); },
       "p.pcl", 0600, "p.pcl\n"},
      {"mode 604", [](const TempOrdner &d) { return DateiSchreiben(d / "p.pcl", "earlier\n", 0604); },
       "p.pcl", 0604, "p.pcl\n"},
      {"new file", [](const TempOrdner &d) { return d / "p.pcl"; }, "p.pcl", 0640, "p.pcl\n"},
      {"link to a file",
       [](const TempOrdner &d) {
         DateiSchreiben(d / "t.pcl", "earlier\n", 0604);
         symlink("t.pcl", (d / "l.pcl").c_str());
         return d / "l.pcl";
       },
       "t.pcl", 0604, "l.pcl -> t.pcl\nt.pcl\n"},
      {"relative links through another directory",
       [](const TempOrdner &d) {
         mkdir((d / "unter").c_str(), 0700);
         DateiSchreiben(d / "unter/t.pcl", "earlier\n", 0600);
         symlink("t.pcl", (d / "unter/l1").c_str());
         symlink("unter/l1", (d / "l2").c_str());
         return d / "l2";
       },
       "unter/t.pcl", 0600, "l2 -> unter/l1\nunter\n"},
      {"link to no file yet",
       [](const TempOrdner &d) {
         symlink("neu.pcl", (d / "l.pcl").c_str());
         return d / "l.pcl";
       },
       "neu.pcl", 0640, "l.pcl -> neu.pcl\nneu.pcl\n"},
      {"248 characters", [&](const TempOrdner &d) { return DateiSchreiben(d / lang, "earlier\n", 0600); },
       lang, 0600, lang + "\n"},
      {"248 characters, new", [&](const TempOrdner &d) { return d / lang; }, lang, 0640,
       lang + "\n"},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.name);
    TempOrdner dir("bob_ordner");
    ASSERT_FALSE(dir.pfad.empty());
    const std::string name = c.anlegen(dir);
    const std::string datei = dir / c.datei;
    const std::string vorher = DateiLesen(datei);
    const KindErgebnis r = ImKindprozess([&] {
      umask(027);
      COM_forked = 0;
      ProtokollEinstellen(1, name.c_str());
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      if (DateiLesen(datei) != vorher) std::_Exit(9);
      BOB_Beenden();
    });
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out + r.err, "");
    EXPECT_EQ(DateiLesen(datei), whole);
    EXPECT_EQ(Modus(datei), c.modus) << std::oct << Modus(datei);
    EXPECT_EQ(Eintraege(dir.pfad), c.eintraege);
    if (c.datei.find('/') != std::string::npos) {
      EXPECT_EQ(Eintraege(dir / "unter"), "l1 -> t.pcl\nt.pcl\n");
    }
  }
}

// A name of the file that standard output or standard error is redirected into
// (/dev/stdout, /dev/stderr) is that stream: the protocol goes between what the run
// writes there, and the file is neither replaced (losing the run's output) nor opened
// anew (writing over it).
TEST(BeweisObjektAusgabe, TheFileOfAStandardStreamIsWrittenThroughThatStream) {
  const std::string whole = "#START OF PROOF\nbetween\n#END OF PROOF\n";
  struct Fall {
    const char *name;
    bool err;  // through standard error
  } cases[] = {{"/dev/stdout", false}, {"/dev/stderr", true}, {"/proc/self/fd/1", false}};
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.name);
    const KindErgebnis r = ImKindprozess([&] {
      if (BOB_ProtokolldateiUnersetzbar(c.name) != nullptr) std::_Exit(8);
      COM_forked = 0;
      ProtokollEinstellen(1, c.name);
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      std::fputs("between\n", c.err ? stderr : stdout);
      BOB_Beenden();
      std::fputs("after\n", c.err ? stderr : stdout);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(c.err ? r.err : r.out, whole + "after\n");
    EXPECT_EQ(c.err ? r.out : r.err, "");
  }
}

// A process of root writes wherever it likes: the cases of a directory that is not
// writable run as nobody.
bool OhneVorrechte() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0;
}

// Where no file can be made beside the named one, the named file is not written at all:
// written in place it would be emptied at the start and cut short by any end before
// the protocol's. The run control refuses a file it could write only so before the
// first run; a run that finds no room all the same sends the protocol to standard
// output, as for a file it cannot open.
TEST(BeweisObjektAusgabe, AFileWithoutRoomBesideItIsNeverWrittenInPlace) {
  TempOrdner dir("bob_ordner");
  ASSERT_FALSE(dir.pfad.empty());
  const std::string ro = dir / "ro", rw = dir / "rw", lang = rw + "/" + std::string(248, 'p');
  ASSERT_EQ(mkdir(ro.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(rw.c_str(), 0700), 0);
  const std::string datei = DateiSchreiben(ro + "/p.pcl", "earlier\n", 0666);
  DateiSchreiben(lang, "earlier\n", 0666);
  ASSERT_EQ(chmod(ro.c_str(), 0555), 0);
  ASSERT_EQ(chmod(rw.c_str(), 0777), 0);
  ASSERT_EQ(chmod(dir.pfad.c_str(), 0755), 0);
  const std::string stdoutProtokoll = "#START OF PROOF\n#END OF PROOF\n";
  auto umgeleitet = [](const std::string &name) {
    return "\n >>> unable to open file " + name + ", PCL redirected to <stdout> <<<\n";
  };
  struct Fall {
    std::string name;
    std::string grund;  // what the check before the run says, "" for nothing
    std::string out, err;
  } cases[] = {
      {datei, "no file can be made beside it (Permission denied)", stdoutProtokoll,
       umgeleitet(datei)},
      {ro + "/neu.pcl", "", stdoutProtokoll, umgeleitet(ro + "/neu.pcl")},
      {lang, "", "", ""},
      {"/dev/null", "", "", ""},
      {"-", "", stdoutProtokoll, ""},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.name);
    const KindErgebnis r = ImKindprozess([&] {
      if (!OhneVorrechte() || access(ro.c_str(), W_OK) == 0) std::_Exit(7);
      const char *grund = BOB_ProtokolldateiUnersetzbar(c.name.c_str());
      const bool richtig = (grund != nullptr ? grund : "") == c.grund;
      COM_forked = 0;
      ProtokollEinstellen(1, c.name.c_str());
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      BOB_Beenden();
      std::exit(richtig ? 0 : 8);
    });
    ASSERT_NE(r.status, 7) << "no directory that this process cannot write";
    EXPECT_EQ(r.status, 0) << (r.status == 8 ? "the check before the run says otherwise" : "");
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(DateiLesen(datei), "earlier\n");
    EXPECT_EQ(Eintraege(ro), "p.pcl\n");
  }
  EXPECT_EQ(DateiLesen(lang), stdoutProtokoll);
  EXPECT_EQ(Modus(lang), 0666u);
  EXPECT_EQ(Eintraege(rw), std::string(248, 'p') + "\n");

  // Under the sticky bit a file may be replaced only by its owner: the protocol would
  // be lost at the end, when it is moved over another's file. Only root can make a
  // file of another user to try this with.
  if (geteuid() != 0) return;
  const std::string st = dir / "st";
  ASSERT_EQ(mkdir(st.c_str(), 0700), 0);
  const std::string fremd = DateiSchreiben(st + "/fremd.pcl", "earlier\n", 0666);
  ASSERT_EQ(chmod(st.c_str(), 01777), 0);
  const KindErgebnis r = ImKindprozess([&] {
    if (!OhneVorrechte()) std::_Exit(7);
    const std::string eigen = DateiSchreiben(st + "/eigen.pcl", "earlier\n", 0666);
    const char *grund = BOB_ProtokolldateiUnersetzbar(fremd.c_str());
    const char *keiner = BOB_ProtokolldateiUnersetzbar(eigen.c_str());
    std::printf("%s|%s", grund != nullptr ? grund : "(null)", keiner != nullptr ? keiner : "(null)");
  });
  ASSERT_NE(r.status, 7);
  EXPECT_EQ(r.out, "it belongs to another user in a directory with the sticky bit|(null)");
}

// ---- records ----

struct BeweisObjekt : MatchUmgebung {
  void SetUp() override {
    MatchUmgebung::SetUp();
    IO_SpezifikationsnamenSetzen("probleme/test.spec");
    NF_Normalform = NF_Mixmost;
    PA_Paras.GenR = PA_Paras.GenE = PA_Paras.SelR = PA_Paras.SelE = 1;
    BOB_ReduktionenProtokollieren = 0;
  }
  // Runs the body in a child with the protocol on standard output.
  template <class F>
  KindErgebnis Protokoll(F body) {
    return ImKindprozess([&] {
      ProtokollEinstellen(1, nullptr);
      BOB_InitAposteriori();
      BOB_SetPrintMode();
      body();
      BOB_Beenden();
    });
  }
  // Activa over the given facts, birthdays 1, 2, ... as indexes.
  std::vector<TermpaarT *> aktiva;
  void AktivaSetzen(std::vector<TermpaarT *> facts) {
    aktiva = std::move(facts);
    Activa.xs = aktiva.data();
    Activa.count = aktiva.size();
    Activa.capacity = aktiva.size();
    Activa.firstIndex = 0;
  }
  void TearDown() override {
    Activa = AktivaT{};
    MatchUmgebung::TearDown();
  }
};

const char *kStart = "#START OF PROOF\n";
const char *kEnde = "#END OF PROOF\n";

TEST_F(BeweisObjekt, GoalRecordsAroundRecordedSteps) {
  TermpaarT *r1 = Regel("g(x1)", "s(x1)", 2);
  TermpaarT *r2 = Regel("f(x1,a)", "x1", 3);
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("h(g(b),f(c,a))"), *rt = Term("h(s(b),c)");
    BOB_UrspruenglichesZiel(l, rt, 7);
    BOB_PrepareNF(l, rt, 5);
    NF_Normalform(1, 1, l);
    BOB_ClearNF();
    std::printf("clock=%d logging=%d\n", static_cast<int>(HK_AbsTime), BOB_ReduktionenProtokollieren);
    BOB_ZielBewiesen(l, rt);
  });
  const std::string expected = std::string(kStart) +
      "cnf('7.0.0.0',conjecture,\n    ( h(g(b),f(c,a)) = h(s(b),c) ),\n"
      "    file('probleme/test.spec',conjecture_7)).\n"
      "cnf('7.0.0.1',plain,\n    ( h(s(b),f(c,a)) = h(s(b),c) ),\n"
      "    inference(reduction,[status(thm)],['7.0.0.0','0.2.2.0',theory(equality)]),\n"
      "    [pos('L.1','L')]).\n"
      "cnf('7.0.0.2',plain,\n    ( h(s(b),c) = h(s(b),c) ),\n"
      "    inference(reduction,[status(thm)],['7.0.0.1','0.3.2.0',theory(equality)]),\n"
      "    [pos('L.2','L')]).\n"
      "clock=10 logging=0\n"
      "cnf('7.0.0.3',plain,\n    ( $true ),\n"
      "    inference(trivial,[status(thm)],['7.0.0.2',theory(equality)]),\n"
      "    [conjecture_7]).\n" +
      kEnde;
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.status, 0) << r.err;
  (void)r1;
  (void)r2;
}

// The reference names the instance record when the applied direction has one, and the
// side letter tells a mirror; the proof mark goes to the primary record.
TEST_F(BeweisObjekt, ReductionRecordOfEachKindOfAppliedRecord) {
  TermpaarT *rule = Regel("g(x1)", "s(x1)", 4);
  TermpaarT *eq = Gleichung("f(x1,x2)", "h(x1,x1)", 6);
  TermpaarT *mirror = eq->Gegenrichtung;
  struct Fall {
    const char *name;
    TermpaarT *applied;
    TermzelleT *instance;
    int onRight;
    const char *reference, *pos;
  } cases[] = {
      {"rule", rule, nullptr, 0, "0.4.2.0", "[pos('L.1','L')]"},
      {"primary", eq, Term("a"), 0, "0.6.2.1", "[pos('L.1','L')]"},
      {"mirror", mirror, Term("b"), 1, "0.6.2.2", "[pos('R.1','R')]"},
      {"mirror without instance", mirror, nullptr, 1, "0.6.2.0", "[pos('R.1','R')]"},
  };
  for (const Fall &c : cases) {
    const KindErgebnis r = Protokoll([&] {
      c.applied->Instanzterm = c.instance;
      TermzelleT *l = Term("k(a,b,c)"), *rt = Term("g(c)");
      BOB_UrspruenglichesZiel(l, rt, 1);
      BOB_PrepareNF(l, rt, 9);
      TermzelleT *t = c.onRight ? rt : l;
      BOB_NFRedStep(t, t->Nachf, c.applied);
      BOB_ClearNF();
      std::printf("marks %d %d %d\n", rule->BeweisNoetig, eq->BeweisNoetig, mirror->BeweisNoetig);
    });
    EXPECT_NE(r.out.find(std::string("['1.0.0.0','") + c.reference + "',theory(equality)]),\n    " +
                         c.pos + ").\n"),
              std::string::npos)
        << c.name << "\n" << r.out;
    const bool onRule = c.applied == rule;
    EXPECT_NE(r.out.find(onRule ? "marks 1 0 0" : "marks 0 1 0"), std::string::npos)
        << c.name << "\n" << r.out;
    c.applied->Instanzterm = nullptr;
  }
}

TEST_F(BeweisObjekt, RedStepShowsTheGivenSideAndPosition) {
  TermpaarT *rule = Regel("g(x1)", "s(x1)", 3);
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("a"), *rt = Term("h(s(b),a)");
    BOB_UrspruenglichesZiel(l, rt, 2);
    BOB_RedStep(rt, l, rule, 1, rt->Nachf, 0);
    BOB_RedStep(l, rt, rule, 0, l, 1);
  });
  EXPECT_NE(r.out.find("cnf('2.0.0.1',plain,\n    ( a = h(s(b),a) ),\n"
                       "    inference(reduction,[status(thm)],['2.0.0.0','0.3.2.0',theory(equality)]),\n"
                       "    [pos('R.1','L')]).\n"
                       "cnf('2.0.0.2',plain,\n    ( a = h(s(b),a) ),\n"
                       "    inference(reduction,[status(thm)],['2.0.0.1','0.3.2.0',theory(equality)]),\n"
                       "    [pos('L','R')]).\n"),
            std::string::npos)
      << r.out;
}

// In scan mode the same replay writes nothing but still counts steps and marks facts.
TEST_F(BeweisObjekt, ScanModeWritesNothingButMarks) {
  TermpaarT *rule = Regel("g(x1)", "s(x1)", 3);
  const KindErgebnis r = ImKindprozess([&] {
    ProtokollEinstellen(1, nullptr);
    BOB_InitAposteriori();
    BOB_SetScanMode();
    TermzelleT *l = Term("g(a)"), *rt = Term("s(a)");
    const uint64_t times[] = {5};
    BOB_BeweisFuerNormalesZiel(l, rt, 1, 1, times);
    std::printf("needed=%d\n", rule->BeweisNoetig);
  });
  EXPECT_EQ(r.out, "needed=1\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

// A goal is rewritten at clock t before the interreduction at t: a fact killed at t
// still joined it. The replay must see that fact, and must leave it dead afterwards.
TEST_F(BeweisObjekt, GoalReplaySeesFactsKilledAtItsTime) {
  TermpaarT *old = Regel("g(x1)", "s(x1)", 1);
  TermpaarT *killer = Regel("g(a)", "s(a)", 5);
  TermpaarT *eq = Gleichung("h(x1,x2)", "h(x2,x1)", 2);
  old->todesTag = 5;  // a victim of the interreduction at 5
  AktivaSetzen({old, eq, nullptr, nullptr, killer});
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(b)"), *rt = Term("s(b)");
    const uint64_t times[] = {5};
    BOB_BeweisFuerNormalesZiel(l, rt, 3, 1, times);
    std::printf("death=%ld needed=%d mirror death=%ld\n", static_cast<long>(old->todesTag),
                old->BeweisNoetig, static_cast<long>(eq->Gegenrichtung->todesTag));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  const std::string expected = std::string(kStart) +
      "cnf('3.0.0.0',conjecture,\n    ( g(b) = s(b) ),\n"
      "    file('probleme/test.spec',conjecture_3)).\n"
      "cnf('3.0.0.1',plain,\n    ( s(b) = s(b) ),\n"
      "    inference(reduction,[status(thm)],['3.0.0.0','0.1.2.0',theory(equality)]),\n"
      "    [pos('L','L')]).\n"
      "cnf('3.0.0.2',plain,\n    ( $true ),\n"
      "    inference(trivial,[status(thm)],['3.0.0.1',theory(equality)]),\n"
      "    [conjecture_3]).\n"
      "death=5 needed=1 mirror death=-1\n" +
      kEnde;
  EXPECT_EQ(r.out, expected);
}

// Facts killed before the goal's time stay invisible; several times are replayed in
// turn, each with the facts killed at that very time revived.
TEST_F(BeweisObjekt, GoalReplayOverSeveralTimes) {
  TermpaarT *early = Regel("g(x1)", "c", 1);
  early->todesTag = 3;  // dead before time 4: must not rewrite there
  TermpaarT *p1 = Regel("g(a)", "s(a)", 4);
  TermpaarT *p2 = Regel("s(x1)", "b", 5);
  p2->todesTag = 6;
  AktivaSetzen({early, nullptr, nullptr, p1, p2});
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(a)"), *rt = Term("b");
    const uint64_t times[] = {4, 6};
    BOB_BeweisFuerNormalesZiel(l, rt, 1, 2, times);
    std::printf("deaths %ld %ld\n", static_cast<long>(early->todesTag),
                static_cast<long>(p2->todesTag));
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("( s(a) = b ),\n    inference(reduction,[status(thm)],['1.0.0.0','0.4.2.0'"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("( b = b ),\n    inference(reduction,[status(thm)],['1.0.0.1','0.5.2.0'"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("inference(trivial,[status(thm)],['1.0.0.2',"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("0.1.2.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("deaths 3 6\n"), std::string::npos) << r.out;
}

// The steps of a goal by multiple normal forms are replayed at the goal's time too.
TEST_F(BeweisObjekt, PreparedNormalisationSeesFactsKilledAtItsTime) {
  TermpaarT *old = Regel("g(x1)", "s(x1)", 1);
  old->todesTag = 5;
  AktivaSetzen({old});
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(a)"), *rt = Term("s(a)");
    BOB_UrspruenglichesZiel(l, rt, 1);
    BOB_PrepareNF(l, rt, 5);
    std::printf("during=%ld\n", static_cast<long>(old->todesTag));
    NF_Normalform(1, 1, l);
    BOB_ClearNF();
    std::printf("after=%ld clock=%d\n", static_cast<long>(old->todesTag), static_cast<int>(HK_AbsTime));
  });
  EXPECT_NE(r.out.find("during=-1\ncnf('1.0.0.1',plain,\n    ( s(a) = s(a) ),\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("after=5 clock=10\n"), std::string::npos) << r.out;
}

// A replay that does not join the sides has no proof: an error, never "$true".
TEST_F(BeweisObjekt, GoalReplayThatDoesNotJoinIsAnError) {
  Regel("g(x1)", "s(x1)", 2);
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("g(a)"), *rt = Term("b");
    const uint64_t times[] = {5};
    BOB_BeweisFuerNormalesZiel(l, rt, 4, 1, times);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.out.find("$true"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("BOB: cannot reconstruct goal proof"), std::string::npos) << r.out;
}

// Under "-kern" with the multi-stage pattern goals 1 and 3 are the kernel's own: each
// is a lemma it introduced, named by its goal number, and nothing names the file. Goal
// 4 is the user's hypothesis again, the file's one conclusion: conjecture_1 from the
// file, under the identifiers of goal 4. Without the pattern goal 1 is the user's.
TEST_F(BeweisObjekt, GoalsTheProverSetItselfAreIntroducedLemmata) {
  const struct {
    int multi;
    unsigned goal;
    const char *opening, *closing;
  } rows[] = {
      {1, 3, "lemma,\n    ( f(a,b) = f(a,b) ),\n    introduced(lemma)).\n", "[lemma_3]"},
      {1, 1, "lemma,\n    ( f(a,b) = f(a,b) ),\n    introduced(lemma)).\n", "[lemma_1]"},
      {1, 4,
       "conjecture,\n    ( f(a,b) = f(a,b) ),\n    file('probleme/test.spec',conjecture_1)).\n",
       "[conjecture_1]"},
      {0, 1,
       "conjecture,\n    ( f(a,b) = f(a,b) ),\n    file('probleme/test.spec',conjecture_1)).\n",
       "[conjecture_1]"},
  };
  for (const auto &row : rows) {
    const KindErgebnis r = Protokoll([&] {
      PA_Paras.KernAn = 1;
      KO_Mehrstufig = row.multi;
      TermzelleT *l = Term("f(a,b)"), *rt = Term("f(a,b)");
      BOB_BeweisFuerNormalesZiel(l, rt, row.goal, 0, nullptr);
    });
    const std::string g = std::to_string(row.goal);
    EXPECT_EQ(r.out, std::string(kStart) + "cnf('" + g + ".0.0.0'," + row.opening + "cnf('" + g +
                         ".0.0.1',plain,\n    ( $true ),\n    inference(trivial,[status(thm)],['" +
                         g + ".0.0.0',theory(equality)]),\n    " + row.closing + ").\n" + kEnde)
        << row.multi << " " << row.goal;
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

// A goal joined at its intake has no steps: the closing record follows the goal.
TEST_F(BeweisObjekt, GoalJoinedWithoutSteps) {
  const KindErgebnis r = Protokoll([&] {
    TermzelleT *l = Term("f(a,b)"), *rt = Term("f(a,b)");
    BOB_BeweisFuerNormalesZiel(l, rt, 2, 0, nullptr);
  });
  EXPECT_NE(r.out.find("    file('probleme/test.spec',conjecture_2)).\n"
                       "cnf('2.0.0.1',plain,\n    ( $true ),\n"
                       "    inference(trivial,[status(thm)],['2.0.0.0',theory(equality)]),\n"
                       "    [conjecture_2]).\n"),
            std::string::npos)
      << r.out;
}

// A lemma has a record of its own citing the associativity and commutativity facts of
// its symbol, so that whatever cites the lemma cites something printed; scan mode
// writes nothing but marks those facts as needed.
TEST_F(BeweisObjekt, LemmaRecordCitesTheLawsOfItsSymbol) {
  for (int print : {0, 1}) {
    const KindErgebnis r = ImKindprozess([&] {
      ProtokollEinstellen(1, nullptr);
      BOB_InitAposteriori();
      PA_Paras.C_Lemma = 1;
      PA_Paras.PermLemmata = PA_Paras.IdempotenzLemmata = 0;
      PA_Paras.FullPermLemmata = 0;
      PA_Paras.PermsubAC = PA_Paras.PermsubACI = 0;
      TermpaarT *a = Regel("f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 2);
      TermpaarT *c = Gleichung("f(x1,x2)", "f(x2,x1)", 3);
      MM_untersuchen(a);
      MM_untersuchen(c);
      HK_AbsTime = 7;
      SelektierterKPT k{};
      if (!LE_getLemma(&k)) std::printf("no lemma\n");
      TermpaarT *lemma = Gleichung("f(x1,f(x2,x3))", "f(x2,f(x1,x3))", 8);
      lemma->Herkunft[0] = 0;
      lemma->Herkunft[1] = 0;
      lemma->Herkunft[2] = 1;
      lemma->Herkunft[3] = 0;
      if (print) BOB_SetPrintMode();
      const int mode = BOB_BeweisFuerFaktum(lemma);
      std::printf("mode=%d printed=%d needed=%d%d\n", mode, lemma->BeweisGedruckt, a->BeweisNoetig,
                  c->BeweisNoetig);
    });
    const std::string record =
        "cnf('0.8.2.0',plain,\n    ( f(X1,f(X2,X3)) = f(X2,f(X1,X3)) ),\n"
        "    inference(lemma,[status(thm)],['0.2.2.0','0.3.2.0',theory(equality)]),\n"
        "    [equation_2]).\n";
    EXPECT_EQ(r.out, print ? "#START OF PROOF\n" + record + "mode=1 printed=1 needed=11\n"
                           : std::string("mode=0 printed=0 needed=11\n"))
        << r.err;
  }
}

// A lemma fact that the generator never handed out has no derivation to print.
TEST_F(BeweisObjekt, LemmaWithoutDerivationIsAnError) {
  const KindErgebnis r = ImKindprozess([&] {
    ProtokollEinstellen(1, nullptr);
    BOB_InitAposteriori();
    TermpaarT *lemma = Regel("g(x1)", "s(x1)", 8);
    lemma->Herkunft[0] = 0;
    lemma->Herkunft[1] = 0;
    lemma->Herkunft[2] = 1;
    lemma->Herkunft[3] = 0;
    BOB_BeweisFuerFaktum(lemma);
  });
  EXPECT_EQ(r.status, 4);
  EXPECT_NE(r.out.find("ERROR: BOB: lemma without a derivation"), std::string::npos) << r.out;
}

// ---- with the neighbours: facts replayed from their origin ----

struct BeweisObjektZusammen : BeweisObjekt {
  TermpaarT *Fakt(TermpaarT *p, uint64_t w0, uint64_t i, uint64_t j, uint64_t w3) {
    p->Herkunft[0] = w0;
    p->Herkunft[1] = i;
    p->Herkunft[2] = j;
    p->Herkunft[3] = w3;
    return p;
  }
};

// An input axiom: axiom record, weighing, and the orientation of the rule.
TEST_F(BeweisObjektZusammen, AxiomFact) {
  const KindErgebnis r = Protokoll([&] {
    AX_AddAxiom(Term("f(x1,c)"), Term("x1"));
    TermpaarT *fact = Fakt(Regel("f(x1,c)", "x1", 1), 7, 0, 0, 1);
    AktivaSetzen({fact});
    BOB_BeweisFuerFaktum(fact);
    std::printf("printed=%d\n", fact->BeweisGedruckt);
  });
  EXPECT_EQ(r.out, std::string(kStart) +
                       "cnf('0.1.0.0',axiom,\n    ( f(X1,c) = X1 ),\n    file('probleme/test.spec')).\n"
                       "cnf('0.1.1.0',plain,\n    ( f(X1,c) = X1 ),\n"
                       "    inference(weigh,[status(thm)],['0.1.0.0']),\n"
                       "    [weight('<7,0,0,[0,0,0,1]>')]).\n"
                       "cnf('0.1.2.0',plain,\n    ( f(X1,c) = X1 ),\n"
                       "    inference(orient,[status(thm)],['0.1.1.0',theory(equality)]),\n"
                       "    [u,rule_1]).\n"
                       "printed=1\n" + kEnde)
      << r.err;
}

// A victim comes back with its sides rewritten by the facts of its death time.
TEST_F(BeweisObjektZusammen, InterreductionVictim) {
  const KindErgebnis r = Protokoll([&] {
    TermpaarT *victim = Fakt(Regel("f(a,x1)", "g(x1)", 1), 1, 0, 0, 1);
    TermpaarT *killer = Fakt(Regel("a", "c", 2), 1, 0, 0, 2);
    victim->todesTag = 2;
    TermpaarT *back = Fakt(Regel("f(c,x1)", "g(x1)", 3), 9, 1, 2, 0);
    AktivaSetzen({victim, killer, back});
    BOB_BeweisFuerFaktum(back);
    std::printf("needed %d %d\n", victim->BeweisNoetig, killer->BeweisNoetig);
  });
  EXPECT_EQ(r.out, std::string(kStart) +
                       "cnf('0.3.0.0',plain,\n    ( f(a,X1) = g(X1) ),\n"
                       "    inference(interreduction_right,[status(thm)],['0.1.2.0'])).\n"
                       "cnf('0.3.0.1',plain,\n    ( f(c,X1) = g(X1) ),\n"
                       "    inference(reduction,[status(thm)],['0.3.0.0','0.2.2.0',theory(equality)]),\n"
                       "    [pos('L.1','L')]).\n"
                       "cnf('0.3.1.0',plain,\n    ( f(c,X1) = g(X1) ),\n"
                       "    inference(weigh,[status(thm)],['0.3.0.1']),\n"
                       "    [weight('<9,1,2,[0,0,0,0]>')]).\n"
                       "cnf('0.3.2.0',plain,\n    ( f(c,X1) = g(X1) ),\n"
                       "    inference(orient,[status(thm)],['0.3.1.0',theory(equality)]),\n"
                       "    [u,rule_3]).\n"
                       "needed 1 1\n" + kEnde)
      << r.err;
}

// A critical pair of two rules, oriented against the pair's order ("x").
TEST_F(BeweisObjektZusammen, CriticalPair) {
  const KindErgebnis r = Protokoll([&] {
    U1_InitApriori();
    TermpaarT *outer = Fakt(Regel("g(g(x1))", "x1", 1), 1, 0, 0, 1);
    TermpaarT *inner = Fakt(Regel("g(a)", "b", 2), 1, 0, 0, 2);
    TermpaarT *cp = Fakt(Regel("g(b)", "a", 3), 5, 2, 1, 1);
    AktivaSetzen({outer, inner, cp});
    BOB_BeweisFuerFaktum(cp);
    std::printf("needed %d %d\n", outer->BeweisNoetig, inner->BeweisNoetig);
  });
  EXPECT_EQ(r.out, std::string(kStart) +
                       "cnf('0.3.0.0',plain,\n    ( a = g(b) ),\n"
                       "    inference(cp,[status(thm)],['0.1.2.0','0.2.2.0',theory(equality)]),\n"
                       "    [pos('L.1','L')]).\n"
                       "cnf('0.3.1.0',plain,\n    ( a = g(b) ),\n"
                       "    inference(weigh,[status(thm)],['0.3.0.0']),\n"
                       "    [weight('<5,2,1,[0,0,0,1]>')]).\n"
                       "cnf('0.3.2.0',plain,\n    ( g(b) = a ),\n"
                       "    inference(orient,[status(thm)],['0.3.1.0',theory(equality)]),\n"
                       "    [x,rule_3]).\n"
                       "needed 1 1\n" + kEnde)
      << r.err;
}

// An equation with instance terms in both directions (the mirror's sides are renamed
// in their own order: k(x1,x2,x3) = h(x1,x3)).
TEST_F(BeweisObjektZusammen, EquationWithInstanceTerms) {
  const KindErgebnis r = Protokoll([&] {
    AX_AddAxiom(Term("h(x1,x2)"), Term("k(x1,x3,x2)"));
    TermpaarT *eq = Fakt(Gleichung("h(x1,x2)", "k(x1,x3,x2)", 1), 3, 0, 0, 1);
    eq->Instanzterm = Term("k(x1,c,x2)");
    eq->Gegenrichtung->Instanzterm = Term("h(x1,x2)");
    AktivaSetzen({eq});
    BOB_BeweisFuerFaktum(eq->Gegenrichtung);  // the mirror stands for the fact
  });
  EXPECT_NE(r.out.find("cnf('0.1.2.0',plain,\n    ( h(X1,X2) = k(X1,X3,X2) ),\n"
                       "    inference(activate,[status(thm)],['0.1.1.0']),\n"
                       "    [equation_1]).\n"
                       "cnf('0.1.2.1',plain,\n    ( h(X1,X2) = k(X1,c,X2) ),\n"
                       "    inference(instr,[status(thm)],['0.1.2.0',theory(equality)])).\n"
                       "cnf('0.1.2.2',plain,\n    ( h(X1,X2) = k(X1,X2,X3) ),\n"
                       "    inference(instl,[status(thm)],['0.1.2.0',theory(equality)])).\n"),
            std::string::npos)
      << r.out << r.err;
}

// Scan from the newest down marks the parents; print from the oldest up writes each
// needed fact once, parents before children.
TEST_F(BeweisObjektZusammen, ScanThenPrintWritesEachNeededFactOnce) {
  const KindErgebnis r = ImKindprozess([&] {
    ProtokollEinstellen(1, nullptr);
    BOB_InitAposteriori();
    AX_AddAxiom(Term("f(a,x1)"), Term("g(x1)"));
    AX_AddAxiom(Term("a"), Term("c"));
    AX_AddAxiom(Term("s(x1)"), Term("x1"));
    TermpaarT *victim = Fakt(Regel("f(a,x1)", "g(x1)", 1), 1, 0, 0, 1);
    TermpaarT *killer = Fakt(Regel("a", "c", 2), 1, 0, 0, 2);
    TermpaarT *unused = Fakt(Regel("s(x1)", "x1", 3), 1, 0, 0, 3);
    victim->todesTag = 2;
    TermpaarT *back = Fakt(Regel("f(c,x1)", "g(x1)", 4), 9, 1, 2, 0);
    AktivaSetzen({victim, killer, unused, back});
    back->BeweisNoetig = 1;
    BOB_SetScanMode();
    BOB_BeweiseFuerAktiva();
    BOB_SetPrintMode();
    BOB_BeweiseFuerAktiva();
    BOB_BeweiseFuerAktiva();  // nothing left to print
    BOB_Beenden();
  });
  std::vector<std::string> ids;
  const std::regex stage2("cnf\\('(0\\.[0-9]+)\\.2\\.0'");
  for (std::sregex_iterator it(r.out.begin(), r.out.end(), stage2), end; it != end; ++it)
    ids.push_back((*it)[1]);
  EXPECT_EQ(ids, (std::vector<std::string>{"0.1", "0.2", "0.4"})) << r.out << r.err;
}

// ---- the whole prover: every printed proof must check ----

// One cnf record: its identifier, its equation text (or "$true"), the identifiers it
// cites and its position letter.
struct SatzT {
  std::string id, links, rechts, art;
  std::vector<std::string> zitate;
  char seite = 0;
};

std::vector<SatzT> SaetzeLesen(const std::string &text) {
  std::vector<SatzT> records;
  const std::regex record(
      "cnf\\('([0-9.]+)',(\\w+),\\n    \\( (.*?) \\),\\n    ([\\s\\S]*?)\\)\\.\\n");
  const std::regex quoted("'([0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+)'");
  for (std::sregex_iterator it(text.begin(), text.end(), record), end; it != end; ++it) {
    SatzT s;
    s.id = (*it)[1];
    s.art = (*it)[2];
    const std::string eq = (*it)[3];
    const size_t split = eq.find(" = ");
    s.links = split == std::string::npos ? eq : eq.substr(0, split);
    s.rechts = split == std::string::npos ? eq : eq.substr(split + 3);
    const std::string rest = (*it)[4];
    if (rest.find("inference(reduction") != std::string::npos) {
      const size_t pos = rest.find("[pos('");
      if (pos != std::string::npos) s.seite = rest[pos + 6];
    }
    if (rest.find("inference(") == 0)
      for (std::sregex_iterator q(rest.begin(), rest.end(), quoted); q != end; ++q)
        s.zitate.push_back((*q)[1]);
    if (rest.find("inference(trivial") == 0) s.art = "trivial";
    if (rest.find("inference(reduction") == 0) s.art = "reduction";
    records.push_back(s);
  }
  return records;
}

// Citations only of earlier records; a reduction leaves the other side alone; "$true"
// only after identical sides.
std::string ProtokollPruefen(const std::string &text) {
  std::map<std::string, SatzT> seen;
  for (const SatzT &s : SaetzeLesen(text)) {
    for (const std::string &z : s.zitate)
      if (!seen.count(z)) return s.id + " cites " + z + " before it was written";
    if (s.art == "reduction") {
      const SatzT &prev = seen[s.zitate.at(0)];
      if (s.seite == 'L' && s.rechts != prev.rechts) return s.id + ": right side changed";
      if (s.seite == 'R' && s.links != prev.links) return s.id + ": left side changed";
    }
    if (s.art == "trivial") {
      const SatzT &prev = seen[s.zitate.at(0)];
      if (prev.links != prev.rechts) return s.id + ": $true after " + prev.links + " = " + prev.rechts;
    }
    if (seen.count(s.id)) return s.id + " written twice";
    seen[s.id] = s;
  }
  return "";
}

// The checker itself, on protocols written by hand.
TEST(BeweisObjektPruefer, CatchesBrokenProtocols) {
  const std::string goal =
      "cnf('1.0.0.0',conjecture,\n    ( g(a) = s(a) ),\n    file('x.spec',conjecture_1)).\n";
  const std::string fact =
      "cnf('0.1.2.0',plain,\n    ( g(X1) = s(X1) ),\n"
      "    inference(orient,[status(thm)],['0.1.1.0',theory(equality)]),\n    [u,rule_1]).\n";
  const std::string weigh =
      "cnf('0.1.1.0',plain,\n    ( g(X1) = s(X1) ),\n    inference(weigh,[status(thm)],['0.1.0.0']),\n"
      "    [weight('<1,0,0,[0,0,0,1]>')]).\n";
  const std::string axiom = "cnf('0.1.0.0',axiom,\n    ( g(X1) = s(X1) ),\n    file('x.spec')).\n";
  auto step = [](const char *lhs, const char *rhs, const char *pos) {
    return std::string("cnf('1.0.0.1',plain,\n    ( ") + lhs + " = " + rhs +
           " ),\n    inference(reduction,[status(thm)],['1.0.0.0','0.1.2.0',theory(equality)]),\n"
           "    [pos('" + pos + "','L')]).\n";
  };
  const std::string closed =
      "cnf('1.0.0.2',plain,\n    ( $true ),\n"
      "    inference(trivial,[status(thm)],['1.0.0.1',theory(equality)]),\n    [conjecture_1]).\n";
  EXPECT_EQ(ProtokollPruefen(axiom + weigh + fact + goal + step("s(a)", "s(a)", "L") + closed), "");
  EXPECT_EQ(ProtokollPruefen(axiom + fact + weigh), "0.1.2.0 cites 0.1.1.0 before it was written");
  EXPECT_EQ(ProtokollPruefen(axiom + weigh + fact + goal + step("s(a)", "s(b)", "L") + closed),
            "1.0.0.1: right side changed");
  EXPECT_EQ(ProtokollPruefen(axiom + weigh + fact + goal + step("s(a)", "s(a)", "R") + closed),
            "1.0.0.1: left side changed");
  EXPECT_EQ(ProtokollPruefen(axiom + weigh + fact + goal + step("g(b)", "s(a)", "L") + closed),
            "1.0.0.2: $true after g(b) = s(a)");
  EXPECT_EQ(ProtokollPruefen(axiom + axiom), "0.1.0.0 written twice");
}

size_t Anzahl(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
  return n;
}

KindErgebnis Beweiser(std::vector<std::string> args) {
  return ImKindprozess([&] {
    std::vector<char *> v;
    v.push_back(const_cast<char *>("KorvantheimII"));
    for (std::string &a : args) v.push_back(a.data());
    KV_ProgrammStart(static_cast<int>(v.size()), v.data());
  });
}

std::string SpezSchreiben(const char *tag, const std::string &text) {
  const std::string path = TempName(tag) + ".spec";
  FILE *f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return path;
}

const char *kGruppe =
    "NAME      gruppe\nMODE      PROOF\nSORTS     ANY\nSIGNATURE\n"
    "  f : ANY ANY -> ANY\n  i : ANY -> ANY\n  e : -> ANY\n  a : -> ANY\n  b : -> ANY\n"
    "ORDERING\n  KBO\n  f = 1, i = 0, e = 1, a = 1, b = 1\n  i > f > a > b > e\nVARIABLES\n  x, y, z : ANY\nEQUATIONS\n"
    "  f(e,x) = x\n  f(i(x),x) = e\n  f(f(x,y),z) = f(x,f(y,z))\n"
    "CONCLUSION\n  f(a,i(a)) = e\n  f(i(i(b)),e) = b\n";

TEST(BeweisObjektLaufZusammen, ProofModeTwoGoals) {
  const std::string spec = SpezSchreiben("gruppe", kGruppe);
  const KindErgebnis r = Beweiser({"-auto", "off", spec});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Anzahl(r.out, "#START OF PROOF\n"), 2u) << r.out;
  EXPECT_EQ(Anzahl(r.out, "#END OF PROOF\n"), 1u);
  EXPECT_LT(r.out.rfind("cnf("), r.out.find("#END OF PROOF\n"));
  EXPECT_EQ(Anzahl(r.out, "inference(trivial"), 2u);
  EXPECT_EQ(ProtokollPruefen(r.out), "");
  std::remove(spec.c_str());
}

TEST(BeweisObjektLaufZusammen, CompletionModePrintsTheSystem) {
  std::string text = kGruppe;
  text.replace(text.find("PROOF"), 5, "COMPLETION");
  text = text.substr(0, text.find("CONCLUSION")) + "CONCLUSION\n";
  const std::string spec = SpezSchreiben("vervollst", text);
  const KindErgebnis r = Beweiser({"-auto", "off", spec});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Anzahl(r.out, "#START OF PROOF\n"), 1u) << r.out;
  EXPECT_EQ(Anzahl(r.out, "#END OF PROOF\n"), 1u);
  EXPECT_GE(Anzahl(r.out, "inference(orient"), 10u);
  EXPECT_EQ(ProtokollPruefen(r.out), "");
  std::remove(spec.c_str());
}

TEST(BeweisObjektLaufZusammen, OptionsOfTheProtocol) {
  const std::string spec = SpezSchreiben("optionen", kGruppe);
  const std::string out = TempName("pcl") + ".out";
  KindErgebnis r = Beweiser({"-auto", "off", "-pcl", "off", spec});
  EXPECT_EQ(r.out.find("OF PROOF"), std::string::npos);
  EXPECT_EQ(r.out.find("cnf("), std::string::npos);
  r = Beweiser({"-auto", "off", "-pcl", "off", "-pclVerbose", "on", spec});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("cnf("), std::string::npos);
  r = Beweiser({"-auto", "off", "-pclOutput", out, spec});
  EXPECT_EQ(r.out.find("cnf("), std::string::npos);
  const std::string file = DateiLesen(out);
  EXPECT_EQ(Anzahl(file, "#END OF PROOF\n"), 1u);
  EXPECT_EQ(ProtokollPruefen(file), "");
  r = Beweiser({"-auto", "off", "-pclVerbose", "on", spec});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ProtokollPruefen(r.out), "");
  std::remove(out.c_str());
  std::remove(spec.c_str());
}

}  // namespace
