// Variable sets. The variable x_i (symbol -i) is bit i mod 64 of word i div 64 of a
// chain of words; bit 0 of the first word stays unused. Words once appended stay in
// the chain, zero or not, which is why the subset and comparison tests treat the
// extra words of a longer chain as members.
//
// The difference multisets count, per variable, additions minus removals, and keep
// the numbers of positive and of negative counts up to date, so that their comparison
// is a look at two counters; clearing walks only the entries touched since.
#include "KORBASE/VariablenMengen.h"


FreispeicherManagerT VM_FreispeicherManager;

void VM_InitApriori() {
  SV_BeliebigenManagerInitialisieren(&VM_FreispeicherManager, sizeof(VariablenMengeT), 120, 0,
                                     "VariablenMengen");
}

static inline uint64_t vm_Bit(SymbolT v) { return uint64_t{1} << ((-v) % 64); }

void VM_ElementEinfuegen(VariablenMengeT *set, SymbolT v) {
  for (int word = (-v) / 64; word > 0; word--) {
    if (set->next == nullptr) {
      VariablenMengeT *neu = SV_ElementNehmen<VariablenMengeT>(&VM_FreispeicherManager);
      neu->bits = 0;
      neu->next = nullptr;
      set->next = neu;
    }
    set = set->next;
  }
  set->bits |= vm_Bit(v);
}

int VM_NichtEnthaltenIn(const VariablenMengeT *set, SymbolT v) {
  for (int word = (-v) / 64; word > 0; word--) {
    set = set->next;
    if (set == nullptr) return 1;
  }
  return (set->bits & vm_Bit(v)) == 0;
}

int VM_EnthaltenIn(const VariablenMengeT *set, SymbolT v) { return !VM_NichtEnthaltenIn(set, v); }

int VM_Teilmenge(const VariablenMengeT *a, const VariablenMengeT *b) {
  for (;;) {
    if (a->bits & ~b->bits) return 0;
    a = a->next;
    b = b->next;
    if (b == nullptr) return a == nullptr;
    if (a == nullptr) return 1;
  }
}

// After the first unequal pair of words, where x's word lies within y's: x can only be a
// proper subset of y. The answer is then `teil` if it stays so, else 3.
static int vm_BleibtTeilmenge(const VariablenMengeT *x, const VariablenMengeT *y, int teil) {
  for (;;) {
    x = x->next;
    y = y->next;
    if (x == nullptr) return teil;
    if (y == nullptr) return 3;
    if (x->bits & ~y->bits) return 3;
  }
}

int VM_MengenVergleich(const VariablenMengeT *a, const VariablenMengeT *b) {
  while (a->bits == b->bits) {
    a = a->next;
    b = b->next;
    if (a == nullptr) return b == nullptr ? 2 : 1;
    if (b == nullptr) return 0;
  }
  const bool aNurInB = (a->bits & ~b->bits) == 0;
  const bool bNurInA = (b->bits & ~a->bits) == 0;
  if (!aNurInB && !bNurInA) return 3;
  return aNurInB ? vm_BleibtTeilmenge(a, b, 1) : vm_BleibtTeilmenge(b, a, 0);
}

void VM_MengeLeeren(VariablenMengeT *set) {
  for (; set != nullptr; set = set->next) set->bits = 0;
}

void VM_MengeLoeschen(VariablenMengeT *set) {
  VariablenMengeT *word = set->next;
  while (word != nullptr) {
    VariablenMengeT *next = word->next;
    SV_ElementZurueckgeben(&VM_FreispeicherManager, word);
    word = next;
  }
}

// ---------------------------------------------------------------------------------
// Difference multisets.

VariablenDiffMMengeT VMS_alloc(int n) {
  const uint64_t size = static_cast<uint64_t>(n + 2) * sizeof(VariablenDiffMEintragT);
  VariablenDiffMMengeT set = static_cast<VariablenDiffMMengeT>(our_alloc(size));
  for (int k = 0; k < n + 2; k++) set[k] = {0, 0};
  set[0].count = n;
  return set;
}

VariablenDiffMMengeT VMS_enlarge(VariablenDiffMMengeT set, int n) {
  const int alt = set[0].count;
  const uint64_t size = static_cast<uint64_t>(n + 2) * sizeof(VariablenDiffMEintragT);
  set = static_cast<VariablenDiffMMengeT>(our_realloc(set, size, "VMS_enlarge"));
  for (int k = alt + 2; k < n + 2; k++) set[k] = {0, 0};
  set[0].count = n;
  return set;
}

void VMS_dealloc(VariablenDiffMMengeT set) { our_dealloc(set); }

static inline void vms_Beruehren(VariablenDiffMMengeT set, int k) {
  if (set[k].link != 0) return;
  set[k].link = set[0].link == 0 ? k : set[0].link;
  set[0].link = k;
}

void VMS_inc(VariablenDiffMMengeT set, int i) {
  VariablenDiffMEintragT &e = set[i + 1];
  e.count++;
  if (e.count == 1) {
    set[1].count++;
    vms_Beruehren(set, i + 1);
  } else if (e.count == 0) {
    set[1].link--;
  }
}

void VMS_dec(VariablenDiffMMengeT set, int i) {
  VariablenDiffMEintragT &e = set[i + 1];
  e.count--;
  if (e.count == -1) {
    set[1].link++;
    vms_Beruehren(set, i + 1);
  } else if (e.count == 0) {
    set[1].count--;
  }
}

void VMS_clear(VariablenDiffMMengeT set) {
  int k = set[0].link;
  while (k != 0) {
    const int next = set[k].link;
    set[k] = {0, 0};
    k = next == k ? 0 : next;
  }
  set[0].link = 0;
  set[1] = {0, 0};
}

int VMS_compare(VariablenDiffMMengeT set) {
  const bool pos = set[1].count > 0, neg = set[1].link > 0;
  if (pos) return neg ? 3 : 0;
  return neg ? 1 : 2;
}

int VMW_noNeg(VariablenDiffMMengeT set) { return set[1].link == 0; }
int VMW_noPos(VariablenDiffMMengeT set) { return set[1].count == 0; }
