// Only the first-run defaults exist yet; any option word ends the run as not implemented.
#include "RUN/Optionen.h"

#include <cstring>

#include "BASIC/Fehler.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Kommunikation.h"
#include "RUN/Parameter.h"

void PA_InitApriori() {
  if (KV_AnlaufNr == 1 || COM_forked) PA_Paras.Automodus = 1;
}

void PA_Vorbehandeln(int argc, char **vector) {
  PA_Paras.ForkErlaubt = 1;
  static const char *const words[] = {"-def", "-slave", "-v", "-auto", "-fork", "-symbnorm"};
  for (int i = 1; i < argc; i++) {
    if (vector[i] == nullptr) continue;
    for (const char *w : words)
      if (std::strcmp(vector[i], w) == 0) not_yet_implemented("PA_Vorbehandeln");
  }
}

void PA_AufrufParameterEinstellen(int, char **, int) {
  not_yet_implemented("PA_AufrufParameterEinstellen");
}
