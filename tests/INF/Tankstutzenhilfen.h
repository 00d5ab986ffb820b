// Helpers of the passive-store tests: filler necks that record what the intake offers
// them (with the clock at that moment), and an environment with a few active facts in
// the trees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "INF/Matchhilfen.h"
#include "INF/Tankstutzen.h"
#include "RUN/Statistiken.h"

struct Angebot {
  std::string neck;  // which neck, or "frei" for its release
  std::string l, r;
  uint64_t i, j, posWord;
  int isCP;  // -1 for a generated pair
  uint64_t clock;
  bool operator==(const Angebot &) const = default;
};

inline std::vector<Angebot> &Angebote() {
  static std::vector<Angebot> log;
  return log;
}

// A neck is its record followed by a name; the intake sees only the record.
struct Hals {
  TankstutzenT neck;
  const char *name;
};

inline void HalsCP(TankstutzenT *n, UTermT l, UTermT r, uint64_t i, uint64_t j, uint64_t w) {
  Angebote().push_back({reinterpret_cast<Hals *>(n)->name, T(l), T(r), i, j, w, -1, HK_AbsTime});
}
inline void HalsOpfer(TankstutzenT *n, TId *v) {
  Angebote().push_back(
      {reinterpret_cast<Hals *>(n)->name, T(v->lhs), T(v->rhs), v->i, v->j, v->posWord, v->isCP,
       HK_AbsTime});
}
inline void HalsFrei(TankstutzenT *n) {
  Angebote().push_back({std::string("frei ") + reinterpret_cast<Hals *>(n)->name, "", "", 0, 0, 0,
                        0, HK_AbsTime});
}

inline Hals NeuerHals(const char *name) { return Hals{{HalsCP, HalsOpfer, HalsFrei, nullptr}, name}; }

// The intake's counters as one comparable record.
struct TAZaehler {
  uint64_t gesamt, trivial, ac, subsummiert, eingefuegt, opfer;
  bool operator==(const TAZaehler &) const = default;
  static TAZaehler Jetzt() {
    return {Stat.TAGesamt, Stat.TATrivial, Stat.TAACRedundant, Stat.TASubsummiert, Stat.TAEingefuegt,
            Stat.TAOpfer};
  }
  TAZaehler operator-(const TAZaehler &o) const {
    return {gesamt - o.gesamt, trivial - o.trivial, ac - o.ac, subsummiert - o.subsummiert,
            eingefuegt - o.eingefuegt, opfer - o.opfer};
  }
};

inline void PrintTo(const TAZaehler &z, std::ostream *os) {
  *os << "{gesamt " << z.gesamt << ", trivial " << z.trivial << ", ac " << z.ac << ", subsummiert "
      << z.subsummiert << ", eingefuegt " << z.eingefuegt << ", opfer " << z.opfer << "}";
}
inline void PrintTo(const Angebot &a, std::ostream *os) {
  *os << "{" << a.neck << ": " << a.l << " = " << a.r << " <" << a.i << "," << a.j << ","
      << a.posWord << "> isCP " << a.isCP << " @" << a.clock << "}";
}

// The matching environment with the switches of the run saved and restored, an empty
// neck registry and an empty record of offers. The rule g(x1) -> s(x1) and the
// equations h(x1,x2) = h(x2,x1) and f(x1,x2) = f(x2,x1) are active; f is AC.
struct Einlass : MatchUmgebung {
  ParameterT gemerkt;
  // Necks outlive the test body: the tear-down releases whatever is still registered.
  Hals a = NeuerHals("A"), b = NeuerHals("B"), c = NeuerHals("C");
  void SetUp() override {
    MatchUmgebung::SetUp();
    gemerkt = PA_Paras;
    TA_Aufrauemen();
    Angebote().clear();
    Regel("g(x1)", "s(x1)");
    Gleichung("h(x1,x2)", "h(x2,x1)");
    Gleichung("f(x1,x2)", "f(x2,x1)");
    SO_SymbolInfo[baum::F].AC = 1;
  }
  void TearDown() override {
    TA_Aufrauemen();
    SO_SymbolInfo[baum::F].AC = 0;
    PA_Paras = gemerkt;
    MatchUmgebung::TearDown();
  }
  void KG(int r, int e, int s, int p) {
    PA_Paras.GenR = r;
    PA_Paras.GenE = e;
    PA_Paras.GenS = s;
    PA_Paras.GenP = p;
  }
};
