// Term pairs as byte strings.
//
// code(s) = s as one signed byte        for -127 <= s <= 127
//         = 0x80, hi(-s), lo(-s)        for a variable s < -127
// packed(l, r) = code(c_1) ... code(c_n) code(d_1) ... code(d_m), the cells of l and of
// r in preorder. So |packed(l, r)| = n + m + 2 * #{cells holding a variable below -127}.
//
// The byte 0x80 is the escape and is never a symbol; a function symbol above 127 would
// be truncated into a variable or into the escape, so it is refused instead of packed.
#include "TPR/TermPacken.h"

#include <cstdio>

#include "BASIC/Fehler.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"

static constexpr unsigned char stt_Escape = 0x80;

// ---- the stack of open arguments, used from index 1 ----

struct stt_EintragT {
  TermzelleT *Zelle;
  int32_t Offen;  // arguments not yet complete
};

static stt_EintragT *stt_Stapel = nullptr;
static uint32_t stt_Fuellung = 0;
static uint32_t stt_Kapazitaet = 0;

unsigned STT_AusdehnungKopierstapel() { return stt_Kapazitaet; }

static inline void stt_Push(TermzelleT *cell, int open) {
  if (stt_Fuellung == stt_Kapazitaet) {
    stt_Kapazitaet += 10;
    stt_Stapel = static_cast<stt_EintragT *>(our_realloc(
        stt_Stapel, (stt_Kapazitaet + 1) * sizeof(stt_EintragT), "array_realloc"));
  }
  stt_Stapel[++stt_Fuellung] = {cell, open};
}

// ---- packing ----

static void stt_NichtPackbar() {
  our_error("STT_TermpaarEinpacken: function symbol above 127 has no packed code");
}

static uint64_t stt_SeitenBedarf(const TermzelleT *t) {
  uint64_t n = 0;
  for (const TermzelleT *c = t;; c = c->Nachf) {
    const SymbolT s = c->Symbol;
    if (s > 127) stt_NichtPackbar();
    n += s < -127 ? 3 : 1;
    if (c == t->Ende) return n;
  }
}

uint64_t STT_TermpaarPlatzbedarf(const TermzelleT *l, const TermzelleT *r) {
  return stt_SeitenBedarf(l) + stt_SeitenBedarf(r);
}

// The sides are walked one after the other up to their end cells, so that neither is
// touched (linking the left side's end to the right root would need the left side to
// be a whole term, or its old link restored).
static signed char *stt_SeiteEinpacken(const TermzelleT *t, signed char *out) {
  for (const TermzelleT *c = t;; c = c->Nachf) {
    const SymbolT s = c->Symbol;
    if (s > 127) stt_NichtPackbar();
    if (s >= -127) {
      *out++ = static_cast<signed char>(s);
    } else {
      const unsigned i = static_cast<unsigned>(-static_cast<int>(s));
      *out++ = static_cast<signed char>(stt_Escape);
      *out++ = static_cast<signed char>(static_cast<unsigned char>(i >> 8));
      *out++ = static_cast<signed char>(static_cast<unsigned char>(i & 0xFF));
    }
    if (c == t->Ende) return out;
  }
}

void STT_TermpaarEinpackenFragil(const TermzelleT *l, const TermzelleT *r, signed char *buffer) {
  stt_SeiteEinpacken(r, stt_SeiteEinpacken(l, buffer));
}

signed char *STT_TermpaarEinpacken(const TermzelleT *l, const TermzelleT *r, uint64_t *length) {
  const uint64_t n = STT_TermpaarPlatzbedarf(l, r);
  signed char *bytes = static_cast<signed char *>(our_alloc(n));
  STT_TermpaarEinpackenFragil(l, r, bytes);
  *length = n;
  return bytes;
}

// ---- unpacking ----

static inline SymbolT stt_Lesen(const signed char **position) {
  const signed char *p = *position;
  if (static_cast<unsigned char>(*p) != stt_Escape) {
    *position = p + 1;
    return static_cast<SymbolT>(*p);
  }
  const int i = (static_cast<unsigned char>(p[1]) << 8) | static_cast<unsigned char>(p[2]);
  *position = p + 3;
  return static_cast<SymbolT>(-i);
}

// One side from *position, which is advanced past it. A compound side is written
// straight into the free list of "Termzellen": each cell's free-list link becomes its
// successor, a null link fetches a new block, and at the end the free list resumes at
// the last cell's old link.
static TermzelleT *TermAuspacken(const signed char **position) {
  FreispeicherManagerT *pool = &TO_FreispeicherManager;
  SymbolT s = stt_Lesen(position);
  int arity = SO_Stelligkeit(s);
  if (arity == 0) {
    TermzelleT *cell = TO_ZelleHolen();
    cell->Nachf = nullptr;
    cell->Symbol = s;
    cell->Ende = cell;
    return cell;
  }
  TermzelleT *root = static_cast<TermzelleT *>(pool->Freiliste);
  if (root == nullptr) root = static_cast<TermzelleT *>(SV_AllocMitNeuemBlock(pool));
  const uint32_t bottom = stt_Fuellung;
  TermzelleT *c = root;
  for (;;) {
    c->Symbol = s;
    if (arity > 0) {
      stt_Push(c, arity);
    } else {
      c->Ende = c;
      while (stt_Fuellung > bottom && --stt_Stapel[stt_Fuellung].Offen == 0)
        stt_Stapel[stt_Fuellung--].Zelle->Ende = c;
      if (stt_Fuellung == bottom) break;
    }
    TermzelleT *next = c->Nachf;
    if (next == nullptr) {
      next = static_cast<TermzelleT *>(SV_AllocMitNeuemBlock(pool));
      c->Nachf = next;
    }
    c = next;
    s = stt_Lesen(position);
    arity = SO_Stelligkeit(s);
  }
  pool->Freiliste = c->Nachf;
  c->Nachf = nullptr;
  return root;
}

TermzelleT *STT_TermpaarAuspacken(const signed char *bytes, TermzelleT **l, TermzelleT **r) {
  const signed char *position = bytes;
  *l = TermAuspacken(&position);
  *r = TermAuspacken(&position);
  return *r;
}

// ---- printing without unpacking ----

// The standard notation: constants bare, f(a,b) without blanks, a run of three or more
// equal unary symbols as f^k(...).
static const signed char *DruckeTermAusPTermpaar(const signed char *position) {
  const uint32_t bottom = stt_Fuellung;
  for (;;) {
    const SymbolT s = stt_Lesen(&position);
    const int arity = SO_Stelligkeit(s);
    IO_DruckeSymbol(s);
    if (arity == 0) {
      for (;;) {
        if (stt_Fuellung == bottom) return position;
        if (--stt_Stapel[stt_Fuellung].Offen > 0) break;
        std::putchar(')');
        stt_Fuellung--;
      }
      std::putchar(',');
      continue;
    }
    if (arity == 1) {
      // Unary symbols are function symbols, one byte each: the run is a run of bytes.
      int run = 1;
      while (position[run - 1] == static_cast<signed char>(s)) run++;
      if (run >= 3) {
        std::printf("^%d(", run);
        stt_Push(nullptr, 1);
        position += run - 1;
        continue;
      }
    }
    std::putchar('(');
    stt_Push(nullptr, arity);
  }
}

const signed char *STT_DruckePTermpaar(const signed char *bytes, const char *text) {
  const signed char *position = DruckeTermAusPTermpaar(bytes);
  std::printf(" %s ", text);
  return DruckeTermAusPTermpaar(position);
}
