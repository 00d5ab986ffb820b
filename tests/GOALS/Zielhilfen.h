// Helpers of the goal tests: the standard signature with the conclusions of a test
// (a conclusion with variables brings the symbols eq, true and false), facts put
// straight into the trees, the analysed goals built by hand, and the goals' state as
// text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ANA/PhilMarlow.h"
#include "BASIC/Listen.h"
#include "GOALS/NormaleZiele.h"
#include "GOALS/Zielverwaltung.h"
#include "INF/Matchhilfen.h"
#include "Kindprozess.h"
#include "RUN/Kommunikation.h"
#include "RUN/Statistiken.h"

struct ZielUmgebung : MatchUmgebung {
  void SetUp() override { Aufbauen("  a = b\n"); }
  void TearDown() override {
    Z_ZieleFreigeben();
    PM_Ziele = nullptr;
    MatchUmgebung::TearDown();
  }

  // Symbols f/2 h/2 g/1 s/1 k/3 a b c (0 to 7) under LPO f > g > h > s > k > a > b > c;
  // the one equation f(x, y) = y keeps a, b and c out of the equations.
  void Aufbauen(const std::string &conclusions, int goalTreatment = 0) {
    Aufsetzen(SpecText("  f, h : ANY ANY -> ANY\n  g, s : ANY -> ANY\n  k : ANY ANY ANY -> ANY\n"
                       "  a, b, c : -> ANY\n",
                       "  LPO\n  f > g > h > s > k > a > b > c\n", "  f(x, y) = y\n",
                       conclusions));
    KV_AnlaufNr = 1;
    TP_InitApriori();
    BK_InitApriori();
    BK_InitAposteriori();
    BO_InitApriori();
    U2_InitApriori();
    SG_KBOGewichteVonSpecLesen();
    PA_Paras.Ordering = ord_name(get_ordering());
    ORD_InitAposteriori("", "");
    MO_InitApriori();
    BO_BaumInitialisieren(&RE_Regelbaum);
    BO_BaumInitialisieren(&RE_Gleichungsbaum);
    HK_AbsTime = 10;
    MO_WurzelFreigeben();
    LL_InitApriori();
    PA_Paras.ExtModus = 3;
    PA_Paras.doPCL = 0;
    PA_Paras.PCLVerbose = 0;
    PA_Paras.allGoals = 1;
    PA_Paras.statisticsAfterProved = 0;
    PA_Paras.zielBehandlung = goalTreatment;
    IO_AusgabeLevelSetzen(1);
    COM_forked = 0;
    COM_Vadder = 0;
    PM_Ziele = nullptr;
    Z_Zielergebnis = 0;
    Z_InitAposteriori();
  }

  // The analysed goals, in order, as (lhs . rhs) pairs.
  void ZieleSetzen(const std::vector<std::pair<std::string, std::string>> &goals) {
    ConszelleT *list = nullptr;
    for (auto it = goals.rbegin(); it != goals.rend(); ++it)
      list = cons(cons(Term(it->first), reinterpret_cast<ConszelleT *>(Term(it->second))), list);
    PM_Ziele = list;
  }

  // A fact alive from its birthday until the death time (-1: alive).
  TermpaarT *Fakt(const std::string &l, const std::string &r, int64_t birth, int64_t death = -1) {
    TermpaarT *p = Regel(l, r, birth);
    p->todesTag = death;
    return p;
  }
};

inline std::vector<int> Nummern(const ZielT *goal) {
  std::vector<int> numbers;
  for (; goal != nullptr; goal = goal->next) numbers.push_back(goal->number);
  return numbers;
}

inline std::string Aktuell(const ZielT *goal) {
  return T(NZ_Privat(goal)->aktLinks) + " ?= " + T(NZ_Privat(goal)->aktRechts);
}

inline std::vector<int64_t> Zeiten(const ZielT *goal) {
  const NZ_PrivatT *p = NZ_Privat(goal);
  return std::vector<int64_t>(p->zeiten, p->zeiten + p->anzahl);
}

// The text written after the marker line.
inline std::string NachMarke(const std::string &out) {
  const std::string marke = "@@\n";
  const size_t at = out.find(marke);
  return at == std::string::npos ? "<no marker>" : out.substr(at + marke.size());
}

inline void Marke() {
  std::fputs("@@\n", stdout);
  std::fflush(stdout);
}
