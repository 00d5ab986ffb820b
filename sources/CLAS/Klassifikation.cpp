#include "CLAS/Klassifikation.h"

#include "BASIC/Fehler.h"

int C_InitAposteriori(const char *, const char *, const char *, const char *, const char *,
                      const char *) {
  not_yet_implemented("C_InitAposteriori");
}

KlassifikationsFktT ClassifyProc = nullptr;
KlassifikationsFktT ReClassifyProc = nullptr;
KlassifikationsFktT CGClassifyProc = nullptr;
