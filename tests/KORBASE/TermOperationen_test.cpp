#include "KORBASE/TermOperationen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "ANA/PhilMarlow.h"
#include "BASIC/Listen.h"
#include "Kindprozess.h"
#include "KORTREE/DSBaumOperationen.h"
#include "KORBASE/Aufwaertsrufe.h"
#include "KORBASE/Termhilfen.h"
#include "RUN/Parameter.h"
#include "RUN/SpecZugriff.h"

namespace {

// Symbols of the standard signature (declaration order, no normalisation).
constexpr SymbolT F = 0, H = 1, G = 2, S = 3, K = 4, A = 5, B = 6, C = 7;

std::string Text(const TermzelleT *t) {
  return Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%t", t); });
}

// Free cells plus the cells of all blocks: a copy must change exactly the first.
struct Bilanz {
  const FreispeicherManagerT &pool;
  long frei, bloecke;
  explicit Bilanz(const FreispeicherManagerT &p)
      : pool(p), frei(static_cast<long>(FreilistenLaenge(p))), bloecke(static_cast<long>(BlockAnzahl(p))) {}
  // Cells taken since construction.
  long Genommen() const {
    return frei + 30000 * (static_cast<long>(BlockAnzahl(pool)) - bloecke) -
           static_cast<long>(FreilistenLaenge(pool));
  }
};

TEST(Termkopie, EveryVariantCopiesEveryShape) {
  StandardSignatur();
  const char *sources[] = {"a", "x1", "#1", "f(a,g(x1))", "f(f(f(f(a,b),c),x1),x2)",
                           "k(a,k(b,c,x1),g(x2))", "f(#1,g(#2))", "s(s(s(s(a))))"};
  struct Variante {
    const char *name;
    const FreispeicherManagerT *pool;
    std::function<TermzelleT *(const TermzelleT *)> copy;
    int offset;  // added to every variable
  } variants[] = {
      {"TO_TermkopieXX", &TO_FreispeicherManager, TO_TermkopieXX, 0},
      {"TO_TermkopieVariablenVerschoben -3", &TO_FreispeicherManager,
       [](const TermzelleT *t) { return TO_TermkopieVariablenVerschoben(t, -3); }, -3},
      {"TO_TermkopieVariablenVerschoben -1", &TO_FreispeicherManager,
       [](const TermzelleT *t) { return TO_TermkopieVariablenVerschoben(t, -1); }, -1},
      {"TO_FrischzellenTermkopie on", &TO_FrischzellenManager,
       [](const TermzelleT *t) {
         PA_Paras.Frischzellenkur = 1;
         return TO_FrischzellenTermkopie(t);
       },
       0},
      {"TO_FrischzellenTermkopie off", &TO_FreispeicherManager,
       [](const TermzelleT *t) {
         PA_Paras.Frischzellenkur = 0;
         return TO_FrischzellenTermkopie(t);
       },
       0},
  };
  for (const char *text : sources)
    for (const Variante &v : variants) {
      SCOPED_TRACE(std::string(text) + " / " + v.name);
      TermzelleT *source = Term(text);
      std::vector<SymbolT> expected = Symbole(source);
      for (SymbolT &s : expected)
        if (s < 0) s = static_cast<SymbolT>(s + v.offset);
      const Bilanz before(*v.pool);
      TermzelleT *copy = v.copy(source);
      EXPECT_EQ(Symbole(copy), expected);
      EXPECT_EQ(EndenPruefen(copy), "");
      EXPECT_EQ(before.Genommen(), static_cast<long>(expected.size()));
      std::set<const TermzelleT *> shared;
      for (const TermzelleT *c : Zellen(source)) shared.insert(c);
      for (const TermzelleT *c : Zellen(copy)) EXPECT_EQ(shared.count(c), 0u);
      TO_TermLoeschen(source);
      if (v.pool == &TO_FrischzellenManager)
        TO_FrischzellenTermLoeschen(copy);  // the switch is still on
      else
        TO_TermLoeschen(copy);
    }
}

TEST(Termkopie, EndPointersOfASmallCopy) {
  StandardSignatur();
  TermzelleT *source = Term("f(a,g(x1))");
  TermzelleT *copy = TO_TermkopieXX(source);
  const std::vector<const TermzelleT *> c = Zellen(copy);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(copy->Ende, c[3]);
  EXPECT_EQ(c[1]->Ende, c[1]);
  EXPECT_EQ(c[2]->Ende, c[3]);
  EXPECT_EQ(c[3]->Nachf, nullptr);
  TO_TermLoeschen(source);
  TO_TermLoeschen(copy);
}

// The cell with index i of the newest block of "Termzellen".
TermzelleT *Blockeintrag(size_t i) {
  char *block = static_cast<char *>(TO_FreispeicherManager.Blockliste);
  return reinterpret_cast<TermzelleT *>(block + sizeof(void *) + i * sizeof(TermzelleT));
}

TEST(Termkopie, ContinuesIntoANewBlock) {
  StandardSignatur();
  TermzelleT *source = Term("k(f(a,b),g(g(c)),h(x1,s(x2)))");
  const size_t n = Symbole(source).size();
  void *saved = TO_FreispeicherManager.Freiliste;
  for (size_t k = 0; k < n; k++) {
    SCOPED_TRACE("free cells before the copy: " + std::to_string(k));
    // A free list of exactly k cells.
    std::vector<TermzelleT *> taken;
    TO_FreispeicherManager.Freiliste = saved;
    for (size_t i = 0; i < k; i++) taken.push_back(TO_ZelleHolen());
    saved = TO_FreispeicherManager.Freiliste;
    TO_FreispeicherManager.Freiliste = nullptr;
    for (size_t i = k; i-- > 0;) TO_ZelleLoeschen(taken[i]);
    const size_t blocks = BlockAnzahl();

    TermzelleT *copy = TO_TermkopieXX(source);
    EXPECT_EQ(Symbole(copy), Symbole(source));
    EXPECT_EQ(EndenPruefen(copy), "");
    EXPECT_EQ(BlockAnzahl(), blocks + 1);
    const std::vector<const TermzelleT *> cells = Zellen(copy);
    for (size_t i = 0; i < k; i++) EXPECT_EQ(cells[i], taken[i]);
    for (size_t i = k; i < n; i++) EXPECT_EQ(cells[i], Blockeintrag(i - k));
    EXPECT_EQ(TO_FreispeicherManager.Freiliste, Blockeintrag(n - k));

    // A following copy takes the next cells and leaves the first intact.
    TermzelleT *second = TO_TermkopieXX(source);
    EXPECT_EQ(second, Blockeintrag(n - k));
    EXPECT_EQ(Symbole(copy), Symbole(source));
    EXPECT_EQ(EndenPruefen(copy), "");
    EXPECT_EQ(EndenPruefen(second), "");
    TO_TermLoeschen(copy);
    TO_TermLoeschen(second);
  }
  TO_TermLoeschen(source);
}

// One of the in-place copies, applied at the target, relinked as a rewrite step
// relinks it.
struct InPlatz {
  const char *name;
  bool first;  // into the first cell (a whole term) or into the last cell of a subterm
  bool x1;     // replaces x1 leaves by the target's former symbol, marking them 1
  TermzelleT *(*copy)(const TermzelleT *, TermzelleT *);
};

const InPlatz inPlatz[] = {
    {"TO_TermkopieInErsteZelle", true, false, TO_TermkopieInErsteZelle},
    {"TO_TermkopieInErsteZelleMitX1", true, true, TO_TermkopieInErsteZelleMitX1},
    {"TO_TermkopieInLetzteZelle", false, false, TO_TermkopieInLetzteZelle},
    {"TO_TermkopieInLetzteZelleAuchBlatt", false, false, TO_TermkopieInLetzteZelleAuchBlatt},
    {"TO_TermkopieInLetzteZelleMitX1", false, true, TO_TermkopieInLetzteZelleMitX1},
};

TEST(Termkopie, InPlaceCopiesKeepTheEnclosingTermSound) {
  StandardSignatur();
  const char *sources[] = {"g(f(x1,a))", "f(x1,x1)", "k(a,x2,x1)"};
  // Hosts with the target x3 at position 1: first argument, and last cell.
  const char *hosts[] = {"h(x3,b)", "f(a,x3)"};
  for (const InPlatz &v : inPlatz)
    for (const char *sourceText : sources)
      for (const char *hostText : hosts) {
        SCOPED_TRACE(std::string(v.name) + " " + sourceText + " in " + hostText);
        TermzelleT *source = Term(sourceText);
        std::vector<SymbolT> expected = Symbole(source);
        std::vector<int> marks;
        for (SymbolT &s : expected) {
          const bool replaced = v.x1 && s == -1;
          if (replaced) s = -3;
          marks.push_back(replaced ? 1 : 0);
        }
        if (v.first) {
          // The target is a whole term of one cell.
          TermzelleT *target = TO_NullstelligerTerm(-3);
          target->Marke = 7;
          EXPECT_EQ(v.copy(source, target), target);
          EXPECT_EQ(Symbole(target), expected);
          EXPECT_EQ(EndenPruefen(target), "");
          const std::vector<const TermzelleT *> cells = Zellen(target);
          for (size_t i = 0; i < cells.size(); i++) EXPECT_EQ(cells[i]->Marke, marks[i]) << i;
          TO_TermLoeschen(target);
        } else {
          TermzelleT *host = Term(hostText);
          TermzelleT *target = host->Ende->Symbol == -3 ? host->Ende : host->Nachf;
          TermzelleT *before = TO_VorgaengerZelle(target, host);
          TermzelleT *after = target->Nachf;
          target->Marke = 7;
          TermzelleT *root = v.copy(source, target);
          before->Nachf = root;
          EXPECT_EQ(Zellen(root).back(), target);
          EXPECT_EQ(target->Nachf, after);
          EXPECT_EQ(EndenPruefen(host), "");
          std::vector<SymbolT> whole = Symbole(host);
          std::vector<SymbolT> wanted = Symbolfolge(hostText);
          const auto at = wanted.begin() + (wanted[1] == -3 ? 1 : 2);
          wanted.insert(wanted.erase(at), expected.begin(), expected.end());
          EXPECT_EQ(whole, wanted);
          const std::vector<const TermzelleT *> cells = Zellen(root);
          for (size_t i = 0; i < cells.size(); i++) EXPECT_EQ(cells[i]->Marke, marks[i]) << i;
          TO_TermLoeschen(host);
        }
        TO_TermLoeschen(source);
      }
}

TEST(Termkopie, OneCellSources) {
  StandardSignatur();
  // ...AuchBlatt with one cell only overwrites the target.
  TermzelleT *host = Term("f(a,x3)");
  TermzelleT *target = host->Ende;
  target->Marke = 5;
  TermzelleT *source = Term("c");
  EXPECT_EQ(TO_TermkopieInLetzteZelleAuchBlatt(source, target), target);
  EXPECT_EQ(Symbole(host), Symbolfolge("f(a,c)"));
  EXPECT_EQ(target->Marke, 0);
  EXPECT_EQ(EndenPruefen(host), "");
  // The other four need two cells.
  for (const InPlatz &v : inPlatz) {
    if (v.copy == TO_TermkopieInLetzteZelleAuchBlatt) continue;
    const KindErgebnis r = ImKindprozess([&] { v.copy(source, target); });
    EXPECT_EQ(r.status, 6) << v.name;
    EXPECT_EQ(r.err.rfind("Assertion failed :\n", 0), 0u) << r.err;
  }
  TO_TermLoeschen(host);
  TO_TermLoeschen(source);
}

TEST(Termkopie, TOReadsOnlyWhatTheAritiesNeed) {
  StandardSignatur();
  TermzelleT *constant = TO_(A, F, G);
  EXPECT_EQ(Symbole(constant), (std::vector<SymbolT>{A}));
  EXPECT_EQ(EndenPruefen(constant), "");
  TermzelleT *t = TO_(F, A, G, -1, B, C);
  EXPECT_EQ(Symbole(t), (std::vector<SymbolT>{F, A, G, -1}));
  EXPECT_EQ(EndenPruefen(t), "");
  TO_TermLoeschen(constant);
  TO_TermLoeschen(t);
  const KindErgebnis r = ImKindprozess([] { TO_(F, A); });
  EXPECT_EQ(r.status, 6);
}

TEST(Termkopie, FreshCellsGoBackAsAPairToTheChosenStore) {
  StandardSignatur();
  for (int fresh : {1, 0}) {
    SCOPED_TRACE(fresh);
    PA_Paras.Frischzellenkur = fresh;
    FreispeicherManagerT &pool = fresh ? TO_FrischzellenManager : TO_FreispeicherManager;
    TermzelleT *sourceS = Term("f(a,b)"), *sourceT = Term("g(c)");
    TermzelleT *s = TO_FrischzellenTermkopie(sourceS);
    TermzelleT *t = TO_FrischzellenTermkopie(sourceT);
    TO_TermLoeschen(sourceS);
    TO_TermLoeschen(sourceT);
    const size_t before = FreilistenLaenge(pool);
    TO_FrischzellenTermpaarLoeschen(s, t);
    EXPECT_EQ(FreilistenLaenge(pool), before + 5);
    EXPECT_EQ(pool.Freiliste, s);
    EXPECT_EQ(s->Ende->Nachf, t);
  }
}

TEST(Variablenterme, GrowInStepsOfFourAndSurviveThePools) {
  StandardSignatur();
  const int start = TO_KleinsteVorgefertigteVariable();
  ASSERT_LE(start, -4);
  std::vector<TermzelleT *> old;
  for (int v = -1; v >= start; v--) old.push_back(TO_Variablenterm(static_cast<SymbolT>(v)));
  int lowest = start;
  for (int v : {-3, start, start - 1, start - 4, start - 5}) {
    TO_VariablenfeldAnpassen(v);
    if (v < lowest) lowest = SO_VarDelta(v, 4);
    EXPECT_EQ(TO_KleinsteVorgefertigteVariable(), lowest) << v;
    EXPECT_EQ(lowest % 4, 0);
  }
  SV_AlleManagerLeeren();
  TO_InitAposteriori();
  for (int v = -1; v >= lowest; v--) {
    const TermzelleT *t = TO_Variablenterm(static_cast<SymbolT>(v));
    EXPECT_EQ(t->Symbol, v);
    EXPECT_EQ(t->Nachf, nullptr);
    EXPECT_EQ(t->Ende, t);
    if (v >= start) {
      EXPECT_EQ(t, old[static_cast<size_t>(-v - 1)]);
    }
  }
}

TEST(Termkopie, ChurnLosesAndDoublesNoCell) {
  StandardSignatur();
  std::mt19937 random(20261214);
  const Bilanz before(TO_FreispeicherManager);
  struct Lebend {
    TermzelleT *term;
    std::vector<SymbolT> symbols;
  };
  std::vector<Lebend> live;
  long liveCells = 0;
  const char *seeds[] = {"f(a,g(x1))", "k(a,k(b,c,x1),g(x2))", "s(s(s(s(s(a)))))", "b"};
  for (int step = 0; step < 20000; step++) {
    const unsigned op = random() % 10;
    if (live.empty() || op < 2) {
      TermzelleT *t = Term(seeds[random() % 4]);
      live.push_back({t, Symbole(t)});
    } else if (op < 6) {
      const Lebend &from = live[random() % live.size()];
      if (from.symbols.size() > 3000) continue;
      TermzelleT *t;
      std::vector<SymbolT> symbols = from.symbols;
      if (op == 5) {
        // a bigger term: f(from, from)
        t = TO_NullstelligerTerm(A);
        TermzelleT *inner = TO_TermkopieXX(from.term);
        t->Symbol = F;
        t->Nachf = inner;
        inner->Ende->Nachf = TO_TermkopieXX(from.term);
        t->Ende = inner->Ende->Nachf->Ende;
        symbols.insert(symbols.begin(), F);
        symbols.insert(symbols.end(), from.symbols.begin(), from.symbols.end());
      } else {
        t = TO_TermkopieVariablenVerschoben(from.term, 0);
      }
      live.push_back({t, symbols});
    } else {
      const size_t i = random() % live.size();
      TO_TermLoeschen(live[i].term);
      live[i] = live.back();
      live.pop_back();
    }
  }
  std::unordered_set<const TermzelleT *> liveSet;
  for (const Lebend &l : live) {
    EXPECT_EQ(Symbole(l.term), l.symbols);
    EXPECT_EQ(EndenPruefen(l.term), "");
    for (const TermzelleT *c : Zellen(l.term)) EXPECT_TRUE(liveSet.insert(c).second);
    liveCells += static_cast<long>(l.symbols.size());
  }
  EXPECT_EQ(before.Genommen(), liveCells);
  std::unordered_set<const TermzelleT *> freeSet;
  for (const TermzelleT *c = static_cast<const TermzelleT *>(TO_FreispeicherManager.Freiliste);
       c != nullptr; c = c->Nachf) {
    ASSERT_TRUE(freeSet.insert(c).second) << "a cell is twice on the free list";
    ASSERT_EQ(liveSet.count(c), 0u) << "a live cell is on the free list";
  }
  for (const Lebend &l : live) TO_TermLoeschen(l.term);
  EXPECT_EQ(before.Genommen(), 0);
}

// s(s(...s(a)...)) with the given number of s.
TermzelleT *Kette(int depth) {
  std::vector<SymbolT> symbols(static_cast<size_t>(depth), S);
  symbols.push_back(A);
  return to_TermAusSymbolen(symbols.data(), static_cast<int>(symbols.size()));
}

// The same chain linked by hand, so that building it does not grow the copy stack.
TermzelleT *KetteVonHand(int depth) {
  TermzelleT *root = TO_ZelleHolen(), *c = root;
  for (int i = 0; i < depth; i++) {
    c->Symbol = S;
    c->Nachf = TO_ZelleHolen();
    c = c->Nachf;
  }
  c->Symbol = A;
  c->Nachf = nullptr;
  for (TermzelleT *d = root; d != nullptr; d = d->Nachf) d->Ende = c;
  return root;
}

// Deep terms are handled on a thread with a stack of 512 KB: no recursion over the
// depth could fit in it (at 16 bytes a level, 100000 levels need 1.6 MB and 40000
// levels 640 KB).
//
// The copy and printer stacks grow by ten entries at a time, as the allocation log
// shows them; under the sanitizers each enlargement copies the whole stack, so
// there the depth is smaller to keep the test within its time.
#if defined(__SANITIZE_ADDRESS__)
constexpr int tiefe = 40000;
#else
constexpr int tiefe = 100000;
#endif
constexpr size_t kleinerStapel = 512 * 1024;

TEST(TiefeTerme, ADeepTermIsCopiedAndComparedOnASmallStack) {
  StandardSignatur();
  struct {
    std::string ends;
    int equal, acEqual, depth, length, position, beforeLast;
  } r{};
  ASSERT_TRUE(MitKleinemStapel(
      [&] {
        TermzelleT *t = Kette(tiefe);
        TermzelleT *copy = TO_TermkopieXX(t);
        r.ends = EndenPruefen(copy);
        r.equal = TO_TermeGleich(t, copy);
        r.acEqual = TO_ACGleich(t, copy);
        r.depth = TO_Termtiefe(copy);
        r.length = TO_Termlaenge(copy);
        r.position = TO_StelleVonTeilterm(copy->Ende, copy);
        r.beforeLast = TO_VorletzteZelle(copy)->Nachf == copy->Ende;
        TO_TermLoeschen(t);
        TO_TermLoeschen(copy);
      },
      kleinerStapel));
  EXPECT_EQ(r.ends, "");
  EXPECT_EQ(r.equal, 1);
  EXPECT_EQ(r.acEqual, 1);
  EXPECT_EQ(r.depth, tiefe + 1);
  EXPECT_EQ(r.length, tiefe + 1);
  EXPECT_EQ(r.position, tiefe);
  EXPECT_EQ(r.beforeLast, 1);
}

TEST(TiefeTerme, ADeepTermIsPrintedOnASmallStack) {
  StandardSignatur();
  std::string standard, capital, position;
  ASSERT_TRUE(MitKleinemStapel(
      [&] {
        TermzelleT *t = KetteVonHand(tiefe);
        standard = Text(t);
        capital = Geschrieben([&](FILE *stream) { IO_DruckeFlexDatei(stream, "%T", t); });
        // the stack is empty again: a position is printed from the root
        position = Geschrieben(
            [&](FILE *stream) { IO_DruckeFlexDatei(stream, "%p", 0, t, t->Nachf->Nachf); });
        TO_TermLoeschen(t);
      },
      kleinerStapel));
  EXPECT_EQ(standard, "s^" + std::to_string(tiefe) + "(a)");
  std::string expected;
  for (int i = 0; i < tiefe; i++) expected += "s(";
  expected += "a" + std::string(tiefe, ')');
  EXPECT_EQ(capital, expected);
  EXPECT_EQ(position, "L.1.1");
}

size_t Vorkommen(const std::string &text, const std::string &word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) n++;
  return n;
}

// Under "-allocLog" every enlargement of the copy stack and of the printers' stack
// shows as one "array_realloc" line; each adds ten entries.
TEST(TiefeTerme, TheStacksGrowByTenEntriesAtATime) {
  StandardSignatur();
  const KindErgebnis r = ImKindprozess([] {
    const unsigned copy0 = TO_KopierstapelDimension(), print0 = IO_KopierstapelDimension();
    const int depth = static_cast<int>(std::max(copy0, print0)) + 25;
    std::printf("%d\n", depth);
    PA_Paras.allocLog = 1;
    TermzelleT *t = Kette(depth);
    PA_Paras.allocLog = 0;
    std::printf("|%u %u|\n", copy0, TO_KopierstapelDimension());
    PA_Paras.allocLog = 1;
    IO_DruckeFlexDatei(stderr, "%T", t);
    PA_Paras.allocLog = 0;
    std::printf("|%u %u|\n", print0, IO_KopierstapelDimension());
  });
  ASSERT_EQ(r.status, 0);
  const size_t first = r.out.find('|'), second = r.out.find('|', r.out.find('\n', first));
  ASSERT_NE(second, std::string::npos) << r.out;
  int depth = 0;
  unsigned copy0 = 0, copy1 = 0, print0 = 0, print1 = 0;
  std::sscanf(r.out.c_str(), "%d", &depth);
  std::sscanf(r.out.c_str() + first, "|%u %u|", &copy0, &copy1);
  std::sscanf(r.out.c_str() + second, "|%u %u|", &print0, &print1);
  const size_t copyGrowths = Vorkommen(r.out.substr(0, first), "(array_realloc)");
  const size_t printGrowths = Vorkommen(r.out.substr(first, second - first), "(array_realloc)");
  EXPECT_GE(copyGrowths, 3u);
  EXPECT_EQ(copy1 - copy0, 10 * copyGrowths);
  EXPECT_GE(copy1, static_cast<unsigned>(depth));
  EXPECT_LT(copy1, static_cast<unsigned>(depth) + 10);
  EXPECT_GE(printGrowths, 3u);
  EXPECT_EQ(print1 - print0, 10 * printGrowths);
  EXPECT_GE(print1, static_cast<unsigned>(depth));
  EXPECT_LT(print1, static_cast<unsigned>(depth) + 10);
}

TEST(Gleichheit, SyntacticAndModuloAC) {
  StandardSignatur();
  SO_SymbolInfo[F].AC = 1;
  struct Fall {
    const char *s, *t;
    int equal, acEqual;
  } cases[] = {
      {"f(a,b)", "f(a,b)", 1, 1},
      {"f(a,b)", "f(b,a)", 0, 1},
      {"f(f(a,b),c)", "f(a,f(c,b))", 0, 1},  // both flatten to a, b, c
      {"f(a,b)", "f(a,f(b,b))", 0, 0},       // two arguments against three
      {"h(f(a,b),c)", "h(f(b,a),c)", 0, 1},  // AC arguments below a plain root
      {"h(f(a,b),c)", "h(f(b,a),b)", 0, 0},
      {"h(a,b)", "h(b,a)", 0, 0},            // h is not AC
      {"f(x1,a)", "f(a,x1)", 0, 1},
      {"f(x1,a)", "f(a,x2)", 0, 0},
      {"x1", "x1", 1, 1},
      {"x1", "a", 0, 0},
      {"g(f(g(f(a,b)),c))", "g(f(c,g(f(b,a))))", 0, 1},
      {"f(f(a,b),f(c,x1))", "f(x1,f(c,f(b,a)))", 0, 1},
      // Equal modulo AC, but the syntactic sort pairs g(f(a,c)) with g(f(b,b)):
      // the comparison is incomplete here and says 0.
      {"f(g(f(a,c)),g(f(b,b)))", "f(g(f(c,a)),g(f(b,b)))", 0, 0},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " vs " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(TO_TermeGleich(s, t), c.equal);
    EXPECT_EQ(TO_ACGleich(s, t), c.acEqual);
    EXPECT_EQ(TO_ACGleich(t, s), c.acEqual);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
  SO_SymbolInfo[F].AC = 0;
}

// The parent of every cell, computed from the arities alone.
std::vector<const TermzelleT *> Eltern(const TermzelleT *t) {
  std::vector<const TermzelleT *> parents;
  std::vector<std::pair<const TermzelleT *, int>> stack;
  for (const TermzelleT *c : Zellen(t)) {
    parents.push_back(stack.empty() ? nullptr : stack.back().first);
    if (!stack.empty()) stack.back().second--;
    const int arity = SO_Stelligkeit(c->Symbol);
    if (arity > 0) stack.push_back({c, arity});
    while (!stack.empty() && stack.back().second == 0) stack.pop_back();
  }
  return parents;
}

TEST(Stellen, RoundTripOverEveryCell) {
  StandardSignatur();
  for (const char *text : {"a", "f(a,g(x1))", "k(f(a,b),g(g(c)),x2)", "s(s(s(h(a,s(s(b))))))"}) {
    SCOPED_TRACE(text);
    TermzelleT *t = Term(text);
    const std::vector<const TermzelleT *> cells = Zellen(t);
    const std::vector<const TermzelleT *> parents = Eltern(t);
    for (int i = 0; i < static_cast<int>(cells.size()); i++) {
      EXPECT_EQ(TO_TermAnStelle(t, i), cells[i]);
      EXPECT_EQ(TO_StelleVonTeilterm(cells[i], t), i);
      EXPECT_EQ(TO_ZelleImTeilterm(cells[i], t), 1);
      EXPECT_EQ(TO_VorgaengerZelle(cells[i], t), i == 0 ? nullptr : cells[i - 1]);
      EXPECT_EQ(TO_Vaterzelle(cells[i], t), parents[i]);
      // the span of a subterm
      const int end = TO_StelleVonTeilterm(cells[i]->Ende, t);
      for (int j = 0; j < static_cast<int>(cells.size()); j++) {
        const bool inside = j >= i && j <= end;
        EXPECT_EQ(TO_ZelleImTeilterm(cells[j], cells[i]), inside ? 1 : 0) << i << " " << j;
      }
    }
    if (cells.size() >= 2) {
      EXPECT_EQ(TO_VorletzteZelle(t), cells[cells.size() - 2]);
    }
    TO_TermLoeschen(t);
  }
  TermzelleT *t = Term("f(a,g(x1))");
  EXPECT_EQ(TO_StelleVonTeilterm(t->Ende, t), 3);
  EXPECT_EQ(TO_TermAnStelle(t, 3), t->Ende);
  TO_TermLoeschen(t);
}

TEST(Stellen, ACellOutsideTheTermFailsAnAssertion) {
  StandardSignatur();
  TermzelleT *t = Term("f(a,g(x1))");
  TermzelleT *other = Term("b");
  const KindErgebnis r = ImKindprozess([&] { TO_StelleVonTeilterm(other, t); });
  EXPECT_EQ(r.status, 6);
  EXPECT_EQ(r.out, "\nFEHLER: Stelle nicht im Term!\nStelle b, Term f(a,g(x1))\n");
  EXPECT_EQ(r.err, "Assertion failed :\nTO_StelleVonTeilterm: cell not in term");
  // a cell after the subterm's end is outside it too
  const KindErgebnis sub = ImKindprozess([&] { TO_StelleVonTeilterm(t->Ende, t->Nachf); });
  EXPECT_EQ(sub.status, 6);
  TO_TermLoeschen(t);
  TO_TermLoeschen(other);
}

TEST(TeiltermeTauschen, EveryCaseKeepsTheTermSound) {
  StandardSignatur();
  struct Fall {
    const char *term;
    int a, b;  // positions of the cells before the two subterms
    const char *result;
  } cases[] = {
      {"k(a,b,c)", 0, 2, "k(c,b,a)"},                      // two leaves apart
      {"f(a,b)", 0, 1, "f(b,a)"},                          // two adjacent leaves
      {"k(g(a),b,s(c))", 1, 4, "k(g(c),b,s(a))"},          // two leaves below
      {"h(f(g(a),b),f(s(c),a))", 1, 5, "h(f(s(c),b),f(g(a),a))"},  // only relinked
      {"k(g(a),b,s(c))", 0, 3, "k(s(c),b,g(a))"},          // b a leaf, B ends the term
      {"f(g(a),b)", 0, 2, "f(b,g(a))"},                    // B right after A
      {"f(g(a),s(s(b)))", 0, 3, "f(s(b),s(g(a)))"},        // B ends the enclosing term
      {"h(k(a,g(b),c),s(f(c,a)))", 2, 6, "h(k(a,f(c,a),c),s(g(b)))"},  // a a leaf
      {"k(g(s(a)),b,s(c))", 1, 5, "k(g(c),b,s(s(a)))"},    // A ends its parent
      {"f(g(s(a)),h(b,c))", 0, 3, "f(h(b,c),g(s(a)))"},    // adjacent compounds
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.term) + " -> " + c.result);
    TermzelleT *t = Term(c.term);
    TO_TeiltermeTauschen(TO_TermAnStelle(t, c.a), TO_TermAnStelle(t, c.b));
    EXPECT_EQ(Symbole(t), Symbolfolge(c.result));
    EXPECT_EQ(EndenPruefen(t), "");
    EXPECT_EQ(TO_TermKonsistent(t), 1);
    TO_TermLoeschen(t);
  }
  // The example of the exchange: the last cell keeps its place and now holds a.
  TermzelleT *t = Term("f(g(a),b)");
  TermzelleT *last = t->Ende;
  TermzelleT *g = t->Nachf;
  TO_TeiltermeTauschen(t, TO_TermAnStelle(t, 2));
  EXPECT_EQ(t->Ende, last);
  EXPECT_EQ(g->Ende, last);
  EXPECT_EQ(last->Symbol, A);
  TO_TermLoeschen(t);
}

TEST(Masse, LengthDepthGroundVariables) {
  StandardSignatur();
  struct Fall {
    const char *term;
    int length, depth, ground;
    SymbolT lowest;
    int countA, containsG;
  } cases[] = {
      {"a", 1, 1, 1, 0, 1, 0},
      {"x3", 1, 1, 0, -3, 0, 0},
      {"f(a,g(x1))", 4, 3, 0, -1, 1, 1},
      {"k(a,f(a,x2),g(g(x5)))", 8, 4, 0, -5, 2, 1},
      {"s(s(s(#1)))", 4, 4, 1, 0, 0, 0},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.term);
    TermzelleT *t = Term(c.term);
    EXPECT_EQ(TO_Termlaenge(t), c.length);
    EXPECT_EQ(TO_Termtiefe(t), c.depth);
    EXPECT_EQ(TO_TermIstGrund(t), c.ground);
    EXPECT_EQ(TO_KleinsteVariable(t), c.lowest);
    EXPECT_EQ(TO_Symbollaenge(A, t), c.countA);
    EXPECT_EQ(TO_SymbolEnthalten(A, t), c.countA > 0 ? 1 : 0);
    EXPECT_EQ(TO_SymbolEnthalten(G, t), c.containsG);
    EXPECT_EQ(TO_FunktionsvariableEnthalten(t), 0);
    TO_TermLoeschen(t);
  }
  TermzelleT *t = Term("f(g(x1),a)");
  EXPECT_EQ(TO_TermEntspricht(t, 3, F, G, -1), 1);
  EXPECT_EQ(TO_TermEntspricht(t, 4, F, G, -1, A), 1);
  EXPECT_EQ(TO_TermEntspricht(t, 2, F, H), 0);
  EXPECT_EQ(TO_TermEntspricht(t->Nachf, 3, G, -1, A), 0);  // only two cells in g(x1)
  TO_VariablenVerschieben(t, 2);
  EXPECT_EQ(Symbole(t), Symbolfolge("f(g(x3),a)"));
  TO_TermLoeschen(t);
}

TEST(Masse, DefiningEquations) {
  StandardSignatur();
  struct Fall {
    const char *l, *r;
    int defining;
  } cases[] = {
      {"f(x1,x2)", "h(x2,x1)", 1},
      {"f(x1,x1)", "x1", 0},  // the arguments are not distinct
      {"g(x1)", "s(x2)", 0},  // x2 is not in the left side
      {"g(x1)", "g(x1)", 0},  // g occurs on the right
      {"f(x5,x3)", "h(x3,s(x5))", 1},
      {"a", "b", 1},
      {"x1", "a", 0},
      {"f(a,x1)", "x1", 0},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    TermzelleT *l = Term(c.l), *r = Term(c.r);
    const size_t before = FreilistenLaenge();
    EXPECT_EQ(TO_DefinierendeGleichung(l, r), c.defining);
    EXPECT_EQ(FreilistenLaenge(), before);
    EXPECT_EQ(Symbole(l), Symbolfolge(c.l));  // the originals stay untouched
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
}

TEST(Masse, LexicographicComparisonAndEmbedding) {
  StandardSignatur();
  struct Fall {
    const char *s, *t;
    int lex, embedded, variablesOfTInS;
  } cases[] = {
      {"f(a,b)", "f(a,b)", 2, 1, 1},
      {"f(a,c)", "f(a,b)", 0, 0, 1},  // c is the larger symbol number
      {"f(a,b)", "f(a,c)", 1, 0, 1},
      {"g(a)", "g(g(a))", 0, 1, 1},  // a against g: a has the larger number
      {"f(a,b)", "f(g(a),s(b))", 0, 1, 1},
      {"x1", "f(a,x1)", 1, 1, 1},
      {"f(x1,a)", "f(a,x2)", 1, 0, 0},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.s) + " vs " + c.t);
    TermzelleT *s = Term(c.s), *t = Term(c.t);
    EXPECT_EQ(TO_LexVergleich(s, t), c.lex);
    EXPECT_EQ(TO_LexGroesser(s, t), c.lex == 0 ? 1 : 0);
    EXPECT_EQ(TO_LexPaarVergleich(s, s, t, t), c.lex);
    EXPECT_EQ(TO_LexPaarVergleich(s, t, s, s), TO_LexVergleich(t, s));
    EXPECT_EQ(TO_LexPaarGroesser(s, s, t, t), c.lex == 0 ? 1 : 0);
    EXPECT_EQ(TO_TermEingebettet(s, t), c.embedded);
    EXPECT_EQ(TO_VariablenEnthalten(s, t), c.variablesOfTInS);
    TO_TermLoeschen(s);
    TO_TermLoeschen(t);
  }
}

TEST(Termkonsistenz, ReportsTheFirstFault) {
  StandardSignatur();
  BO_Variablenbankgrenze = -10;
  struct Fall {
    const char *name;
    std::function<void(TermzelleT *)> damage;
    const char *report;
  } cases[] = {
      {"sound", [](TermzelleT *) {}, ""},
      {"end pointer", [](TermzelleT *t) { t->Nachf->Nachf->Ende = t->Nachf->Nachf; },
       "\nFehler: Ende-Zeiger weist nicht auf tatsaechliches (Teilterm-)Ende.\n"},
      {"successor", [](TermzelleT *t) { t->Ende->Nachf = t->Nachf; },
       "\nFehler: Beschnittener Term hat am Ende Nachfolger.\n"},
      {"premature end", [](TermzelleT *t) { t->Nachf->Nachf->Nachf = nullptr; },
       "\nFehler: Term endet vorzeitig.\n"},
      {"top symbol", [](TermzelleT *t) { t->Symbol = -21; },
       "\nFehler: Unzulaessiges Symbol: -21.\n\nFehler: Term hat unzulaessiges Topsymbol.\n"},
      {"inner symbol", [](TermzelleT *t) { t->Nachf->Symbol = static_cast<SymbolT>(SO_GroesstesFktSymb + 1); },
       "\nFehler: Unzulaessiges Symbol: 11.\n\nFehler: Term hat im Inneren unzulaessiges Symbol.\n"},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(c.name);
    const KindErgebnis r = ImKindprozess([&] {
      TermzelleT *t = Term("f(a,g(x1))");
      c.damage(t);
      std::printf("%d", TO_TermKonsistent(t));
    });
    EXPECT_EQ(r.out, std::string(c.report) + (c.report[0] == '\0' ? "1" : "0"));
  }
  BO_Variablenbankgrenze = 0;
}

// ---- conversion of parser terms ----

TEST(Konversion, VariablesByFirstOccurrenceAndCanonicalSymbols) {
  Aufsetzen(SpecText("  g : ANY -> ANY\n  f : ANY ANY -> ANY\n  a : -> ANY\n", "  LPO\n",
                     "  f(y, x) = g(x)\n  f(x, f(y, f(z, f(u, v)))) = a\n", "  a = a\n"));
  SpecListT *e = get_equations();
  TermzelleT *l, *r;
  TO_PlattklopfenLRMitMalloc(eq_first_lhs(e), eq_first_rhs(e), &l, &r);
  EXPECT_EQ(Symbole(l), (std::vector<SymbolT>{1, -1, -2}));  // f(Y,X): Y is x1
  EXPECT_EQ(Symbole(r), (std::vector<SymbolT>{0, -2}));
  EXPECT_EQ(EndenPruefen(l), "");
  EXPECT_EQ(EndenPruefen(r), "");
  TO_TermLoeschenM(l);
  TO_TermLoeschenM(r);

  const int before = SO_AnzahlVariablen;
  TO_PlattklopfenLRMitMalloc(eq_first_lhs(eq_rest(e)), eq_first_rhs(eq_rest(e)), &l, &r);
  EXPECT_EQ(TO_KleinsteVariable(l), -5);
  EXPECT_EQ(SO_AnzahlVariablen, before > 8 ? before : 8);
  EXPECT_LE(TO_KleinsteVorgefertigteVariable(), -8);
  EXPECT_EQ(SO_SymbolInfo[-8].Namenslaenge, 0);
  TO_TermLoeschenM(l);
  TO_TermLoeschenM(r);
}

TEST(Konversion, SymbolsFollowTheCanonicalOrder) {
  // Declared a, g, f; the normalisation puts the much used f first.
  Aufsetzen(SpecText("  a : -> ANY\n  g : ANY -> ANY\n  f : ANY ANY -> ANY\n", "  LPO\n",
                     "  f(f(x, y), z) = f(x, f(y, z))\n  f(x, a) = x\n  g(g(x)) = x\n",
                     "  f(a, a) = a\n"),
            1);
  ASSERT_NE(SN_PosVon[0], 0) << "the test needs a non-identity order";
  for (SpecListT *e = get_equations(); e != nullptr; e = eq_rest(e)) {
    TermzelleT *l, *r;
    TO_PlattklopfenLRMitMalloc(eq_first_lhs(e), eq_first_rhs(e), &l, &r);
    // The parser term's symbols in preorder, mapped, against the cells.
    std::function<void(const SpecTermT *, std::vector<SymbolT> &)> walk =
        [&](const SpecTermT *t, std::vector<SymbolT> &out) {
          out.push_back(t->symbol < 0 ? 0 : static_cast<SymbolT>(SN_PosVon[t->symbol - 1]));
          for (int i = 0; i < t->arity; i++) walk(t->arg[i], out);
        };
    std::vector<SymbolT> expected, got = Symbole(l);
    walk(eq_first_lhs(e), expected);
    for (SymbolT &s : got)
      if (s < 0) s = 0;
    EXPECT_EQ(got, expected);
    TO_TermLoeschenM(l);
    TO_TermLoeschenM(r);
  }
}

// The shapes are read from normalised pairs; the operator needs arity 2 in the table.
TEST(Axiomformen, AssociativityCommutativityAndACPermutations) {
  StandardSignatur();
  struct Fall {
    const char *l, *r;
    int assoc, comm, perm;
  } cases[] = {
      {"f(f(x1,x2),x3)", "f(x1,f(x2,x3))", 1, 0, 0},
      {"f(x1,f(x2,x3))", "f(f(x1,x2),x3)", 1, 0, 0},
      {"f(x1,x2)", "f(x2,x1)", 0, 1, 0},
      {"f(x2,x1)", "f(x1,x2)", 0, 0, 0},  // not numbered in order of occurrence
      {"h(x1,x2)", "h(x2,x1)", 0, 1, 0},  // the AC mark is not asked for
      {"k(x1,x2,x3)", "k(x2,x1,x3)", 0, 0, 0},  // first cells fit, arity 3 does not
      {"f(x1,f(x2,x3))", "f(x3,f(x1,x2))", 0, 0, 1},
      {"f(x1,f(x2,x3))", "f(x2,f(x1,x3))", 0, 0, 1},
      {"f(x1,f(x2,x3))", "f(x3,f(x2,x1))", 0, 0, 1},
      {"f(x1,f(x2,x3))", "f(x2,f(x3,x1))", 0, 0, 1},
      {"f(x1,f(x2,x3))", "f(x1,f(x3,x2))", 0, 0, 0},
      {"f(x1,f(x2,x3))", "f(x1,f(x2,x3))", 0, 0, 0},
      {"f(x1,h(x2,x3))", "f(x2,h(x1,x3))", 0, 0, 0},  // a second symbol
      {"f(f(x1,x2),x3)", "f(x1,h(x2,x3))", 0, 0, 0},
      {"f(a,x1)", "f(x1,a)", 0, 0, 0},
      {"x1", "x1", 0, 0, 0},
      {"f(x1,x1)", "x1", 0, 0, 0},
  };
  for (const Fall &c : cases) {
    SCOPED_TRACE(std::string(c.l) + " = " + c.r);
    TermzelleT *l = Term(c.l), *r = Term(c.r);
    EXPECT_EQ(TO_IstAssoziativitaet(l, r), c.assoc);
    EXPECT_EQ(TO_IstKommutativitaet(l, r), c.comm);
    EXPECT_EQ(TO_IstACPermutation(l, r), c.perm);
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
}

}  // namespace

// ---- recognisers of algebraic laws ----

namespace {

using ErkennerT = int (*)(const TermzelleT *, const TermzelleT *);
struct Erkenner {
  const char *name;
  ErkennerT fn;
};
const Erkenner kErkenner[] = {
    {"A", TO_IstAssoziativitaet},     {"C", TO_IstKommutativitaet},
    {"C'", TO_IstKommutativitaet_},   {"ACPerm", TO_IstACPermutation},
    {"I", TO_IstIdempotenz},          {"I'", TO_IstIdempotenz_},
    {"D", TO_IstDistributivitaet},    {"Du", TO_IstDistributivitaetUmgekehrt},
};

// Every recogniser on every row: exactly the named ones accept.
TEST(Gesetze, EachRecogniserAcceptsExactlyItsShapes) {
  StandardSignatur();  // f/2 h/2 g/1 s/1 k/3 a b c
  struct Fall {
    const char *l, *r;
    std::set<std::string> accept;
  } cases[] = {
      {"f(f(x1,x2),x3)", "f(x1,f(x2,x3))", {"A"}},
      {"f(x1,f(x2,x3))", "f(f(x1,x2),x3)", {"A"}},
      {"h(h(x1,x2),x3)", "h(x1,h(x2,x3))", {"A"}},
      // the same law with its variables not in normal order is not recognised
      {"f(f(x2,x1),x3)", "f(x2,f(x1,x3))", {}},
      {"f(f(x1,x2),x3)", "f(x1,f(x3,x2))", {}},
      {"f(f(x1,x2),x3)", "f(f(x1,x2),x3)", {}},
      {"f(x1,x2)", "f(x2,x1)", {"C"}},
      {"f(x2,x1)", "f(x1,x2)", {}},
      {"f(x1,x2)", "h(x2,x1)", {}},
      {"f(x1,x1)", "f(x1,x1)", {}},
      {"f(x1,f(x2,x3))", "f(x2,f(x1,x3))", {"C'", "ACPerm"}},
      {"f(x1,f(x2,x3))", "f(x3,f(x1,x2))", {"ACPerm"}},
      {"f(x1,f(x2,x3))", "f(x3,f(x2,x1))", {"ACPerm"}},
      {"f(x1,f(x2,x3))", "f(x2,f(x3,x1))", {"ACPerm"}},
      {"f(x1,f(x2,x3))", "f(x1,f(x3,x2))", {}},
      {"f(x1,f(x2,x3))", "f(x2,h(x1,x3))", {}},
      {"f(x1,x1)", "x1", {"I"}},
      {"f(x1,x1)", "x2", {}},
      {"f(x1,x2)", "x1", {}},
      {"f(x1,f(x1,x2))", "f(x1,x2)", {"I'"}},
      {"f(x1,f(x1,x2))", "f(x2,x1)", {}},
      {"f(x1,h(x2,x3))", "h(f(x1,x2),f(x1,x3))", {"D"}},
      {"f(h(x1,x2),x3)", "h(f(x1,x3),f(x2,x3))", {"D"}},
      {"f(x1,h(x2,x3))", "h(f(x1,x2),f(x3,x1))", {}},
      {"f(x1,h(x2,x3))", "h(h(x1,x2),f(x1,x3))", {}},
      {"h(f(x1,x2),f(x1,x3))", "f(x1,h(x2,x3))", {"Du"}},
      {"h(f(x1,x2),f(x3,x2))", "f(h(x1,x3),x2)", {"Du"}},
      {"h(f(x1,x2),f(x3,x2))", "f(x2,h(x1,x3))", {}},
      // a law of a symbol over itself keeps the shape
      {"f(x1,f(x2,x3))", "f(f(x1,x2),f(x1,x3))", {"D"}},
      // wrong arities: g/1, k/3, a constant, a variable at the root
      {"g(x1)", "g(x1)", {}},
      {"k(x1,x2,x3)", "k(x2,x1,x3)", {}},
      {"a", "b", {}},
      {"x1", "f(x1,x1)", {}},
  };
  for (const Fall &c : cases) {
    TermzelleT *l = Term(c.l), *r = Term(c.r);
    for (const Erkenner &e : kErkenner)
      EXPECT_EQ(e.fn(l, r), c.accept.count(e.name) ? 1 : 0)
          << e.name << " on " << c.l << " = " << c.r;
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
}

// The operator must have arity exactly 2 in the symbol table: a symbol declared with
// three arguments never matches, whatever its cells read like.
TEST(Gesetze, OperatorOfAnotherArityIsRejected) {
  Aufsetzen(SpecText("  k : ANY ANY ANY -> ANY\n  p : ANY ANY -> ANY\n  a : -> ANY\n",
                     "  LPO\n  k > p > a\n", "  p(x, y) = p(y, x)\n", "  a = a\n"));
  // Cells of k(x1,x2) = k(x2,x1) written by hand; the term is ill-formed for k/3,
  // but only the first cells are compared and the arity test comes first.
  TermzelleT *l = TO_(1, -1, -2), *r = TO_(1, -2, -1);
  EXPECT_EQ(TO_IstKommutativitaet(l, r), 1);
  l->Symbol = r->Symbol = 0;
  EXPECT_EQ(TO_IstKommutativitaet(l, r), 0);
  l->Symbol = r->Symbol = 1;
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

}  // namespace

// ---- combinator definitions and the apply operator ----

namespace {

// Signature of the combinator tests: ap/2 S K I B (constants) and g/1 (symbols 0 .. 5).
void KombinatorSignatur(const std::string &equations) {
  Aufsetzen(SpecText("  ap : ANY ANY -> ANY\n  S, K, I, B : -> ANY\n  g : ANY -> ANY\n"
                     "  h : ANY ANY -> ANY\n",
                     "  KBO\n", equations, "  S = K\n"));
  BO_InitApriori();
  LL_InitApriori();
  PA_Paras.Automodus = 0;
  PM_SpezifikationAnalysieren();
}

TEST(Kombinatoren, DefinitionShapes) {
  KombinatorSignatur("");
  struct Fall {
    const char *l, *r;
    int expected;
  } cases[] = {
      {"ap(ap(ap(S,x1),x2),x3)", "ap(ap(x1,x3),ap(x2,x3))", 1},
      {"ap(ap(K,x1),x2)", "x1", 1},
      {"ap(I,x1)", "x1", 1},
      {"ap(ap(ap(B,x1),x2),x3)", "ap(x1,ap(x2,x3))", 1},
      {"ap(ap(K,x1),x1)", "x1", 0},            // repeated variable
      {"ap(ap(K,x1),x2)", "ap(x1,K)", 0},      // a constant in the right side
      {"ap(ap(K,x1),x2)", "x3", 0},            // a variable not in the left side
      {"ap(ap(x2,x1),x3)", "x1", 0},           // a variable as head
      {"ap(ap(g(S),x1),x2)", "x1", 0},         // a head that is no constant
      {"ap(K,ap(x1,x2))", "x1", 0},            // not a left comb
      {"ap(ap(K,S),x1)", "x1", 0},             // a constant among the arguments
      {"ap(K,S)", "S", 0},                     // no argument variable at all
      {"ap(ap(K,x1),x2)", "g(x1)", 0},         // another symbol in the right side
  };
  for (const Fall &c : cases) {
    TermzelleT *l = Term(c.l), *r = Term(c.r);
    EXPECT_EQ(to_IstKombinatordefinition(l, r, 0), c.expected) << c.l << " = " << c.r;
    TO_TermLoeschen(l);
    TO_TermLoeschen(r);
  }
  // a subterm is judged by its own cells, not by those that follow it in the chain
  TermzelleT *t = Term("h(ap(K,x1),S)"), *x1 = Term("x1");
  EXPECT_EQ(to_IstKombinatordefinition(t->Nachf, x1, 0), 1);
  EXPECT_EQ(to_IstKombinatordefinition(x1, t->Nachf, 0), 0);
  TO_TermLoeschen(t);
  TO_TermLoeschen(x1);
  // a fresh constant may be the head
  TermzelleT *l = TO_ZelleHolen(), *x = TO_ZelleHolen(), *k = TO_ZelleHolen();
  *l = {k, 0, 0, x};
  *k = {x, static_cast<SymbolT>(SO_LetzteFVar + 1), 0, k};
  *x = {nullptr, -1, 0, x};
  TermzelleT *r = Term("x1");
  EXPECT_EQ(to_IstKombinatordefinition(l, r, 0), 1);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
}

TEST(Kombinatoren, ApplyOperatorFoundOnce) {
  TO_KombinatorapparatAktiviert = 0;
  // the definition may stand on either side
  KombinatorSignatur("  ap(g(x), y) = y\n  x = ap(ap(K, x), y)\n  ap(I, x) = x\n");
  TermzelleT *l = Term("ap(ap(K,x1),x2)"), *r = Term("x1");
  EXPECT_EQ(TO_IstKombinatorTupel(l, r), 0);  // not before activation
  TO_KombinatorapparatAktivieren();
  EXPECT_EQ(TO_KombinatorapparatAktiviert, 1);
  EXPECT_EQ(TO_ApplyOperator, 0);
  EXPECT_EQ(TO_IstKombinatorTupel(l, r), 1);
  EXPECT_EQ(TO_IstKombinatorTupel(r, l), 0);
  TO_TermLoeschen(l);
  TO_TermLoeschen(r);
  // a second activation changes nothing, whatever the equations are now
  TO_ApplyOperator = 3;
  TO_KombinatorapparatAktivieren();
  EXPECT_EQ(TO_ApplyOperator, 3);
  TO_ApplyOperator = -1;
  TO_KombinatorapparatAktiviert = 0;
  PM_Aufraeumen();
}

TEST(Kombinatoren, NoneOrTwoApplyOperatorsEndTheRun) {
  struct Fall {
    const char *equations;
    const char *message;
  } cases[] = {
      {"  ap(ap(K, x), y) = x\n  h(h(K, x), y) = x\n",
       "ambiguous apply operator for option(s) -kern / -back"},
      {"  ap(ap(K, x), y) = ap(y, S)\n", "no apply operator for combinatory logic option"},
      {"  ap(K, x) = g(x)\n", "no apply operator for combinatory logic option"},
  };
  for (const Fall &c : cases) {
    KindErgebnis result = ImKindprozess([&] {
      TO_KombinatorapparatAktiviert = 0;
      KombinatorSignatur(c.equations);
      TO_KombinatorapparatAktivieren();
      std::printf("returned\n");
    });
    EXPECT_EQ(result.status, 4) << c.equations;
    EXPECT_NE(result.out.find(c.message), std::string::npos) << c.equations << result.out;
    EXPECT_EQ(result.out.find("returned"), std::string::npos) << c.equations;
  }
}

}  // namespace
