/*
 * Exercises the cons-cell list library by pointer identity: building, walking and reversing lists,
 * appending and inserting, filtering and distributing elements, and reusing freed cells. The
 * fixture resets the pools before each test, so expectations about which cell comes back next hold
 * within one test. Every element is an address inside `werte`, so equal values at other addresses
 * count as different elements. The last test runs in a child process because it empties every pool
 * and checks the allocation log on the captured output.
 */
#include "BASIC/Listen.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "BASIC/SpeicherVerwaltung.h"
#include "Kindprozess.h"
#include "RUN/Parameter.h"

namespace {

// Distinct addresses serve as elements; A to D point at the values 1 to 4, which `Gerade` and
// `Klasse` read.
int werte[6] = {0, 1, 2, 3, 4, 5};
void *const A = &werte[1];
void *const B = &werte[2];
void *const C = &werte[3];
void *const D = &werte[4];

// Collects each car along the cdr chain up to the null end; an empty list gives an empty vector.
std::vector<void *> Elemente(ConszelleT *l) {
  std::vector<void *> elements;
  for (; l != nullptr; l = l->cdr) elements.push_back(l->car);
  return elements;
}

class Listen : public ::testing::Test {
 protected:
  // Re-initialises the list pools so that each test starts with the same free list.
  void SetUp() override { LL_InitApriori(); }
};

TEST_F(Listen, BuildWalkAndReverse) {
  EXPECT_EQ(list(0), nullptr);
  ConszelleT *l = list(3, A, B, C);
  EXPECT_EQ(Elemente(l), (std::vector<void *>{A, B, C}));
  EXPECT_EQ(Listenlaenge(l), 3);
  EXPECT_EQ(Listenlaenge(nullptr), 0);
  EXPECT_EQ(ListenelementNr(1, l), A);
  EXPECT_EQ(ListenelementNr(3, l), C);

  // `Cons` pushes onto the list through its address, and the returned cell is the new head.
  ConszelleT *front = Cons(D, &l);
  EXPECT_EQ(front, l);
  EXPECT_EQ(Elemente(l), (std::vector<void *>{D, A, B, C}));
  // `Cdr` drops the head through the same address and returns the new head.
  ConszelleT *rest = Cdr(&l);
  EXPECT_EQ(rest, l);
  EXPECT_EQ(Elemente(l), (std::vector<void *>{A, B, C}));

  struct Fall {
    std::vector<void *> in;
  };
  // Covers the empty, one-element and three-element cases; consing from the back makes `r` match
  // `f.in`.
  for (const Fall &f : {Fall{{}}, Fall{{A}}, Fall{{A, B, C}}}) {
    ConszelleT *r = nullptr;
    for (auto it = f.in.rbegin(); it != f.in.rend(); ++it) Cons(*it, &r);
    // Remembers the last cell before reversing; when it leads afterwards, the cells were relinked
    // rather than copied. For the empty case both are null.
    ConszelleT *last = r;
    while (last != nullptr && last->cdr != nullptr) last = last->cdr;
    ConszelleT *result = reverse(&r);
    EXPECT_EQ(result, r);
    EXPECT_EQ(r, last);  // the former last cell leads
    EXPECT_EQ(Elemente(r), std::vector<void *>(f.in.rbegin(), f.in.rend()));
  }

  // The cdr here is a plain address, not a list, and `swap` returns a new cell with car and cdr
  // exchanged.
  ConszelleT *pair = cons(A, static_cast<ConszelleT *>(B));
  ConszelleT *swapped = swap(pair);
  EXPECT_NE(swapped, pair);
  EXPECT_EQ(swapped->car, B);
  EXPECT_EQ(swapped->cdr, A);
}

TEST_F(Listen, AppendMemberInsertMapc) {
  ConszelleT *second = list(2, C, D);
  // An empty first list yields the second unchanged; otherwise the second is linked onto the end
  // of the first, which is returned.
  EXPECT_EQ(append(nullptr, second), second);
  ConszelleT *first = list(2, A, B);
  EXPECT_EQ(append(first, second), first);
  EXPECT_EQ(Elemente(first), (std::vector<void *>{A, B, C, D}));
  EXPECT_EQ(append(first, nullptr), first);

  EXPECT_EQ(member(C, first), 1);
  EXPECT_EQ(member(&werte[5], first), 0);
  // `member` compares addresses, so an int also holding 3 at another address is not found.
  int same = 3;  // equal value, other pointer
  EXPECT_EQ(member(&same, first), 0);

  // Inserting an element already present returns the list as it is and leaves the free-list head
  // where it was; a new element is consed onto the front.
  void *freeHead = LL_FreispeicherManager.Freiliste;
  EXPECT_EQ(insert(B, first), first);
  EXPECT_EQ(LL_FreispeicherManager.Freiliste, freeHead);  // no cell taken
  ConszelleT *grown = insert(&werte[5], first);
  EXPECT_EQ(grown->cdr, first);
  EXPECT_EQ(grown->car, &werte[5]);

  // Static, so that the capture-free lambda passed as a callback can still reach it.
  static std::vector<void *> seen;
  seen.clear();
  mapc([](void *e) { seen.push_back(e); }, grown);
  EXPECT_EQ(seen, (std::vector<void *>{&werte[5], A, B, C, D}));
}

// Pairs {x, y} classified by the value of x.
int Klasse(void *pair) { return *static_cast<int *>(static_cast<ConszelleT *>(pair)->car); }
// Yields 1 for even values, so B (2) and D (4) match while A (1) and C (3) do not.
int Gerade(void *e) { return *static_cast<int *>(e) % 2 == 0; }

TEST_F(Listen, DistributingOperationsReverseTheirInput) {
  ConszelleT *in = list(4, A, B, C, D);
  // Both outputs start out pointing at `in`, so the checks show that `filter` overwrites them.
  ConszelleT *yes = in, *no = in;
  // Walking A, B, C, D and consing each match onto its output gives {D, B} and {C, A}, reversed,
  // while `in` keeps its order.
  filter(Gerade, in, &yes, &no);
  EXPECT_EQ(Elemente(yes), (std::vector<void *>{D, B}));
  EXPECT_EQ(Elemente(no), (std::vector<void *>{C, A}));
  EXPECT_EQ(Elemente(in), (std::vector<void *>{A, B, C, D}));
  // A predicate that always holds puts everything into `yes`, reversed, and leaves `no` null.
  filter([](void *) { return 1; }, list(3, A, B, C), &yes, &no);
  EXPECT_EQ(Elemente(yes), (std::vector<void *>{C, B, A}));
  EXPECT_EQ(no, nullptr);

  // x values 0, 1, 2, 3: pairs {&werte[k], &werte[5]}.
  ConszelleT *pairs[4];
  // Each pair's car holds the class k, and its cdr is a plain address.
  for (int k = 0; k < 4; k++)
    pairs[k] = cons(&werte[k], static_cast<ConszelleT *>(static_cast<void *>(&werte[5])));
  ConszelleT *input = list(4, pairs[0], pairs[1], pairs[2], pairs[3]);

  ConszelleT *first = nullptr, *other = nullptr;
  // With classes 0 to 3, class 1 reaches `first` as a swapped copy and class 0 as it is, while
  // classes 2 and 3 go to `other`; each output is reversed.
  maparrange3(Klasse, input, &first, &other);
  ASSERT_EQ(Listenlaenge(first), 2);
  ConszelleT *swapped = static_cast<ConszelleT *>(ListenelementNr(1, first));
  EXPECT_NE(swapped, pairs[1]);  // a new pair with car and cdr exchanged
  EXPECT_EQ(swapped->car, &werte[5]);
  EXPECT_EQ(swapped->cdr, static_cast<void *>(&werte[1]));
  EXPECT_EQ(ListenelementNr(2, first), pairs[0]);
  EXPECT_EQ(Elemente(other), (std::vector<void *>{pairs[3], pairs[2]}));
  EXPECT_EQ(pairs[1]->car, &werte[1]);  // the input pair is untouched

  ConszelleT *second = nullptr, *third = nullptr;
  // Classes 0 and 1 fill `first`, and classes 2 and 3 go to `second` and `third` one each; the
  // input list is left intact.
  maparrange4(Klasse, input, &first, &second, &third);
  EXPECT_EQ(Listenlaenge(first), 2);
  EXPECT_EQ(ListenelementNr(2, first), pairs[0]);
  EXPECT_EQ(Elemente(second), (std::vector<void *>{pairs[2]}));
  EXPECT_EQ(Elemente(third), (std::vector<void *>{pairs[3]}));
  EXPECT_EQ(Elemente(input), (std::vector<void *>{pairs[0], pairs[1], pairs[2], pairs[3]}));
}

// Freed cells are handed out again last in, first out: `free_list` leaves its last cell on top,
// then the second, then the head.
TEST_F(Listen, FreedCellsAreReusedLastCellFirst) {
  ConszelleT *l = list(3, A, B, C);
  ConszelleT *second = l->cdr, *last = second->cdr;
  free_list(l);
  EXPECT_EQ(cons(D, nullptr), last);
  EXPECT_EQ(cons(D, nullptr), second);
  EXPECT_EQ(cons(D, nullptr), l);
  ConszelleT *one = cons(A, nullptr);
  free_cell(one);
  EXPECT_EQ(cons(B, nullptr), one);
}

// Allocated lists outlive the emptying of the pools; their allocations name this module.
TEST_F(Listen, AllocatedListsSurviveThePools) {
  // The `M` variants allocate individually, so their cells must stay valid after
  // `SV_AlleManagerLeeren` and `LL_InitApriori` rebuild the pools.
  const KindErgebnis r = ImKindprozess([] {
    ConszelleT *kept = nullptr;
    ConsM(B, &kept);
    ConsM(A, &kept);
    kept = consM(D, kept);
    ConszelleT *pooled = list(2, A, B);
    (void)pooled;
    SV_AlleManagerLeeren();
    LL_InitApriori();
    ConszelleT *fresh = list(3, C, C, C);  // would overwrite the M cells if they were pooled
    (void)fresh;
    // Prints "3 1" only if `kept` still holds D, A, B after the new pooled list has been built.
    std::printf("%d %d\n", Listenlaenge(kept), kept->cdr->car == A && kept->cdr->cdr->car == B);
    // Turns on allocation logging so that `consM`, `free_cellM` and `free_listM` print their
    // `our_alloc` and `our_dealloc` lines.
    PA_Paras.allocLog = 1;
    ConszelleT *logged = consM(A, nullptr);
    free_cellM(logged);
    free_listM(kept);
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, 4), "3 1\n") << r.out;
  // A 16-byte allocation whose location names Listen.cpp.
  EXPECT_TRUE(std::regex_search(r.out, std::regex("our_alloc: +16 \\(.*Listen\\.cpp:[0-9]+\\)")))
      << r.out;
  // one cell freed alone, then three front to back
  const std::regex dealloc("our_dealloc: 0x[0-9a-f]+\n");
  // One dealloc for `logged` plus three for the cells of `kept` makes four.
  EXPECT_EQ(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), dealloc),
                          std::sregex_iterator()),
            4)
      << r.out;
}

}  // namespace
