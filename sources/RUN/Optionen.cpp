// The option table and the parsing of the command line.
//
// Four kinds of option: a string (the last given text wins), a boolean (set by an
// on/off word that follows it, toggled by anything else, which is then read as a word
// of its own), an enumeration (the first value name that contains the argument) and
// a list (every given text, joined by ':', read as an info string). The table is
// rebuilt from the defaults before every strategy run, so a word of one run never
// leaks into the next.
#include "RUN/Optionen.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BASIC/Fehler.h"
#include "BASIC/Hilfsroutinen.h"
#include "BASIC/SpeicherVerwaltung.h"
#include "INF/BeweisObjekt.h"
#include "KORBASE/Ausgaben.h"
#include "RUN/Kommunikation.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Parameter.h"
#include "RUN/SpecZugriff.h"

// The live table. PA_InitApriori overwrites every row from pa_Tafel before each strategy run, and
// the parsers below read and change only these rows.
OptionT PA_Optionen[PA_ANZAHL_OPTIONEN];
int PA_Verbose = 0;

// The positional initialisers follow the field order of OptionT: name, title, help, kind, Wert,
// Vorgabe, the two labels, Anzahl, Werte, Gegeben, Aktuell, VorgabeText, Strategielaenge. A
// boolean starts with Wert equal to its default.
static constexpr OptionT pa_Bool(const char *name, const char *title, const char *help, int deflt,
                                 const char *off, const char *on) {
  return OptionT{name, title, help, OA_BOOLEAN, deflt, deflt, off, on, 0, {}, 0, nullptr, nullptr, 0};
}
static constexpr OptionT pa_String(const char *name, const char *title, const char *help,
                                   const char *deflt) {
  return OptionT{name, title, help, OA_STRING, 0, 0, nullptr, nullptr, 0, {}, 0, nullptr, deflt, 0};
}
static constexpr OptionT pa_Liste(const char *name, const char *title, const char *help,
                                  const char *deflt) {
  return OptionT{name, title, help, OA_LISTE, 0, 0, nullptr, nullptr, 0, {}, 0, nullptr, deflt, 0};
}
// The value names are "0" to "4" and the default index is 2, so the index equals the level it
// names. OptionEingestellt and PA_OptionenAnwenden turn the name back into a number with atoi.
static constexpr OptionT pa_Ausgabe() {
  return OptionT{"-a", "'A'usgabe-Level", "output level 0 .. 4", OA_AUFZAEHLUNG, 2, 2,
                 nullptr, nullptr, 5, {"0", "1", "2", "3", "4"}, 0, nullptr, nullptr, 0};
}

// String options without a default carry null ("-subcon", "-wct", "-pclOutput", ...):
// they are given or absent. Lists without a default carry the empty text.
static constexpr OptionT pa_Tafel[PA_ANZAHL_OPTIONEN] = {
    pa_Bool("-f", "'f'ailing completion", "stop when a critical pair cannot be oriented", 0,
            "Unfailing Completion", "Failing Completion"),
    pa_Liste("-sue", "'SUE'", "cgcp=x.y: x critical pairs, then y critical goals", ""),
    pa_Liste("-clas", "'Clas'sification", "classification of critical pairs",
             "DEF=1:VAR=1:heuristic=mixweight:initial=ultimate:database=ultimate:statistics=off:"
             "statint=1"),
    pa_Liste("-reclas", "'Re-Clas'sification", "reclassification of critical pairs", ""),
    pa_Liste("-cgclas", "'CG-Clas'sification", "classification of critical goals",
             "g1=prod.plus.length.plus.unif:g2=fifo:def=2"),
    pa_Liste("-ord", "Orderings", "kbo, lpo, empty, col3, col4 or cons; prec=..., weights", ""),
    pa_Liste("-pq", "'P'riority-'Q'ueue", "interleave=x.y, capacity=n",
             "heap:e1:domain=30:statistics=on"),
    pa_Liste("-tpr", "'T'erm'p'air-'r'epresentation", "representation of term pairs", "packed"),
    pa_String("-subcon", "'Subcon'nectedness-criterion", "letters r, e, s, p", nullptr),
    pa_Bool("-einsstern", "'Eins-Stern'-Kriterium", "criterion for critical pairs", 0, "Aus", "An"),
    pa_Bool("-nusfu", "Nusfu-Kriterium", "criterion for critical pairs", 1, "Aus", "An"),
    pa_Bool("-kern", "'Kern'-Strategie", "staged kernel consultation", 0, "Aus", "An"),
    pa_Bool("-golem", "'Golem", "drop Skolem variants of goal inequations", 1, "Aus", "An"),
    pa_Bool("-back", "'back'ward reasoning", "backward criterion for critical pairs", 0, "Aus",
            "An"),
    pa_Liste("-cc", "cancellation", "names of cancellative symbols", ""),
    pa_Bool("-gj", "ground joinability", "test new facts for ground joinability", 0, "Off", "On"),
    pa_Bool("-acg", "AC ground redundancy", "AC ground reducibility of new facts", 1, "Off", "On"),
    pa_Bool("-sk", "strong AC ground redundancy (implies -acg on)", "strong consistency", 1, "Off",
            "On"),
    pa_Bool("-acgskcheck", "check various aspects when AC ground redundancy enabled",
            "checks of the AC redundancy tests", 0, "Off", "On"),
    pa_Bool("-acgRechts", "use additionally right hand sides for acg", "right sides for -acg", 1,
            "Off", "On"),
    pa_Bool("-skRechts", "use additionally right hand sides for sk", "right sides for -sk", 1,
            "Off", "On"),
    pa_String("-wct", "intervall for statistics", "unsigned number", nullptr),
    pa_Bool("-fork", "fork processes", "two processes in turns", 1, "Off", "On"),
    pa_Bool("-ocrit", "orphan criterion", "drop critical pairs of dead parents", 1, "keep cp",
            "delete cp"),
    pa_Liste("-kg", "'K'P-Behandlung 'g'eneration", "items r, e, s, p", "r"),
    pa_Liste("-ks", "'K'P-Behandlung 's'election", "items r, e, s, p", "r:e:s:p"),
    pa_Liste("-ki", "'K'P-Mengen-'I'nterreduktions", "interreduction of critical pairs",
             "statistics=on"),
    pa_Liste("-cg", "'CG'-set normalization", "interleave=x.y", ""),
    pa_Liste("-nf", "'N'ormal'f'ormbildung",
             "outermost, innermost, mixmost, mixmost2, mixmost3, foutermost, finnermost",
             "mixmost"),
    pa_Liste("-zb", "'Z'iel-'B'ehandlung", "snf, rnf, mnf=..., stop, continue, ...",
             "continue:rnf"),
    pa_Ausgabe(),
    pa_Bool("-pcl", "'PCL' protocol", "proof protocol", 1, "Off", "On"),
    pa_Bool("-pclVerbose", "'PCL' protocol for each activated fact", "proof of every fact", 0,
            "Off", "On"),
    pa_String("-pclOutput", "output file for PCL protocol", "file name, - for standard output",
              nullptr),
    pa_String("-tl", "set 't'ime-'l'imit", "seconds of process time", "0"),
    pa_String("-rtl", "set 'r'eal-'t'ime-'l'imit", "seconds of real time", "0"),
    pa_String("-ml", "set 'm'emory-'l'imit", "megabytes", "0"),
    pa_Bool("-auto", "Automodus", "built-in strategies by the detected structure", 1, "Aus", "An"),
    pa_Liste("-dis", "Dispatcher", "start, slaves, jobs", "start=50:slaves=0:jobs=1"),
    pa_Bool("-symbnorm", "Symbol setting", "normalise the specification", 1, "Off", "On"),
    pa_Bool("-permsubAC", "Permsub", "AC redundancy by permutative subsumption", 0, "Aus", "An"),
    pa_Bool("-permsubACI", "Permsub", "ACI redundancy by permutative subsumption", 0, "Aus", "An"),
    pa_String("-CTreeVersion", "Version of confluence trees", "version number", nullptr),
    pa_String("-maxNodeCount", "max. number of nodes in confluence trees", "number", nullptr),
    pa_Bool("-CTreeS", "use subsumption steps in confluence trees", "", 1, "Off", "On"),
    pa_Bool("-CTreeP", "use permutative subsumption steps in confluence trees", "", 1, "Off", "On"),
    pa_Bool("-sortDCons", "in confluence trees: sort elements of disjunctions", "", 1, "Off", "On"),
    pa_Bool("-optDCons", "in confluence trees: optimize splits in disjunctions", "", 0, "Off",
            "On"),
    pa_Bool("-mergeDCons", "in confluence trees: use merging to optimize splits in disjunctions",
            "", 0, "Off", "On"),
    pa_Bool("-preferD1", "tackle rewritten equation first", "", 0, "Off", "On"),
    pa_String("-fullPermLemmata", "all permutative lemmata", "4, 5 or 6", nullptr),
    pa_Bool("-permLemmata", "Permutative Lemmata", "", 0, "Aus", "An"),
    pa_Bool("-idempotenzLemmata", "idempotenz Lemmata", "", 0, "Aus", "An"),
    pa_Bool("-C_Lemma", "C' Lemma", "", 0, "Aus", "An"),
    pa_Bool("-saveterms", "Save Terms", "", 0, "Aus", "An"),
    pa_Bool("-Frischzellen", "Frischzellenkur", "", 1, "Aus", "An"),
    pa_Bool("-weightaxiom", "WeightAxiom", "", 0, "Aus", "An"),
    pa_Bool("-allocLog", "logging of memory allocations", "log every allocation", 0, "Aus", "An"),
    pa_String("-dummy", "dummy", "", "0"),
};

// Pins the row count to 59. A row added to OptionsZeileT then fails to compile until the table and
// this number are updated together.
static_assert(PA_ANZAHL_OPTIONEN == 59);

// The empty text of a list option; never written through, never freed.
static char pa_Leer[1] = "";

// Rows are copied by index, so pa_Tafel must list the options in the order of OptionsZeileT.
void PA_InitApriori() {
  for (int i = 0; i < PA_ANZAHL_OPTIONEN; i++) {
    OptionT &o = PA_Optionen[i];
    o = pa_Tafel[i];
    switch (o.Art) {
      case OA_BOOLEAN:
      case OA_AUFZAEHLUNG:
        // Each run starts from the default value, whatever the previous run chose.
        o.Wert = o.Vorgabe;
        break;
      case OA_STRING:
        o.Gegeben = 0;
        o.Aktuell = const_cast<char *>(o.VorgabeText);  // read only while not given
        break;
      case OA_LISTE:
        // An empty list text, so OptionEingestellt knows the first given item must be copied
        // rather than appended.
        o.Aktuell = pa_Leer;
        break;
    }
  }
  // In a later, unforked run, Automodus keeps whatever the pre-scan or an earlier run left in it.
  if (KV_AnlaufNr == 1 || COM_forked) PA_Paras.Automodus = 1;
}

// The match ignores case, so "ON", "On" and "An" all count.
static bool pa_An(const char *word) {
  return strcasecmp(word, "an") == 0 || strcasecmp(word, "on") == 0;
}
static bool pa_Aus(const char *word) {
  return strcasecmp(word, "aus") == 0 || strcasecmp(word, "off") == 0;
}

// Returns 0 after printing a message fragment; the caller completes the message and aborts.
int OptionEingestellt(int row, const char *argument, int *consumed) {
  OptionT &o = PA_Optionen[row];
  *consumed = 0;
  switch (o.Art) {
    case OA_STRING:
      if (argument == nullptr) {
        std::printf("*** Missing argument ");
        return 0;
      }
      // Only a copy made by an earlier use of the option is freed. The default text from the table
      // is never freed.
      if (o.Gegeben) our_dealloc(o.Aktuell);
      o.Aktuell = StringKopie(argument);
      o.Gegeben = 1;
      *consumed = 1;
      return 1;
    case OA_BOOLEAN:
      if (argument != nullptr && pa_An(argument)) {
        o.Wert = 1;
        *consumed = 1;
      } else if (argument != nullptr && pa_Aus(argument)) {
        o.Wert = 0;
        *consumed = 1;
      } else {
        // No on/off word follows, so the flag flips and *consumed stays 0. The caller then reads
        // that word as an option of its own.
        o.Wert = !o.Wert;
      }
      return 1;
    case OA_AUFZAEHLUNG: {
      if (argument == nullptr) {
        std::printf("*** missing argument ");
        return 0;
      }
      int found = -1;
      // The first value name that contains the argument wins. For "-a 3" only "3" contains it, so
      // Wert becomes 3. An empty argument matches the first name, index 0, because strstr finds an
      // empty needle at once.
      for (int i = 0; i < o.Anzahl && found < 0; i++)
        if (std::strstr(o.Werte[i], argument) != nullptr) found = i;
      if (found < 0) {
        std::printf("%s *** unknown value ", argument);
        return 0;
      }
      o.Wert = found;
      *consumed = 1;
      // The output level changes at once, so output during the rest of the parse already follows
      // it.
      if (row == OZ_a) IO_AusgabeLevelSetzen(std::atoi(o.Werte[o.Wert]));
      return 1;
    }
    case OA_LISTE:
      if (argument == nullptr) {
        std::printf("*** missing argument ");
        return 0;
      }
      // While the text is still the shared empty pa_Leer, it is replaced by a heap copy. Only heap
      // copies are ever reallocated.
      if (o.Aktuell[0] == '\0') {
        o.Aktuell = StringKopie(argument);
      } else {
        // Example: text "heap" plus item "e1" needs 4 + 2 + 2 = 8 bytes, one for the ':' and one
        // for the terminator, giving "heap:e1".
        const size_t old = std::strlen(o.Aktuell), added = std::strlen(argument);
        o.Aktuell = static_cast<char *>(
            our_realloc(o.Aktuell, old + added + 2, "OptionEingestellt: Str erweitern"));
        o.Aktuell[old] = ':';
        std::memcpy(o.Aktuell + old + 1, argument, added + 1);
      }
      *consumed = 1;
      return 1;
    default:
      our_error("\nError in SetOption.\n\n");
  }
}

// "-auto" and "-fork" at entry i: an on/off word after it sets the switch and is
// consumed, anything else toggles it and stays for the parser.
static void pa_SchalterVorbehandeln(int argc, char **vector, int i, int *schalter) {
  // Nulling the word hides it from PA_OptionenAnwenden, which skips null entries. The switch is
  // set here and not by the normal parse.
  vector[i] = nullptr;
  const char *next = i + 1 < argc ? vector[i + 1] : nullptr;
  if (next != nullptr && pa_An(next)) {
    *schalter = 1;
    vector[i + 1] = nullptr;
  } else if (next != nullptr && pa_Aus(next)) {
    *schalter = 0;
    vector[i + 1] = nullptr;
  } else {
    *schalter = !*schalter;
  }
}

void PA_Vorbehandeln(int argc, char **vector) {
  // Because the switch is set to 1 before the loop, a lone "-fork" toggles it to 0. A repeated
  // lone "-fork" toggles it back on.
  PA_Paras.ForkErlaubt = 1;
  for (int i = 1; i < argc; i++) {
    const char *word = vector[i];
    if (word == nullptr) continue;
    // Prints the table as it stands at this point, then ends the program before any specification
    // is read.
    if (std::strcmp(word, "-def") == 0) {
      PA_OptionenDrucken();
      IO_StromPruefen(stdout, "standard output");  // a lost table is no success
      std::exit(0);
    } else if (std::strcmp(word, "-slave") == 0) {
      vector[i] = nullptr;
      PA_Paras.Slave = 1;
      our_error("Not a distributed Korvantheim! Do not give -slave!");
    } else if (std::strcmp(word, "-v") == 0) {
      vector[i] = nullptr;
      PA_Verbose = 1;
    } else if (std::strcmp(word, "-auto") == 0) {
      pa_SchalterVorbehandeln(argc, vector, i, &PA_Paras.Automodus);
    } else if (std::strcmp(word, "-fork") == 0) {
      pa_SchalterVorbehandeln(argc, vector, i, &PA_Paras.ForkErlaubt);
    } else if (std::strcmp(word, "-symbnorm") == 0) {
      vector[i] = nullptr;
      int consumed;
      (void)OptionEingestellt(OZ_symbnorm, i + 1 < argc ? vector[i + 1] : nullptr, &consumed);
      if (consumed) vector[i + 1] = nullptr;
    }
  }
}

// An option error in a forked process must not leave the partner waiting for its turn.
[[noreturn]] static void pa_Abbruch() {
  COM_PartnerFreigeben();
  std::exit(1);
}

void PA_ProtokolldateiPruefen(int argc, char **vector) {
  // Every "-pclOutput" is checked, not only the last one. A trailing "-pclOutput" with no name is
  // left for the parse, which reports the missing argument.
  for (int i = 1; i + 1 < argc; i++) {
    if (vector[i] == nullptr || std::strcmp(vector[i], "-pclOutput") != 0) continue;
    if (IO_IstSpezifikationsdatei(vector[i + 1])) {
      std::printf("\n\nTerminated: the protocol file %s is the specification itself!\n\n",
                  vector[i + 1]);
      pa_Abbruch();
    }
    // Written in place, the file would be emptied at the start and cut short by a
    // timeout or a signal.
    if (const char *grund = BOB_ProtokolldateiUnersetzbar(vector[i + 1])) {
      std::printf("\n\nTerminated: the protocol file %s cannot be replaced whole: %s!\n\n",
                  vector[i + 1], grund);
      pa_Abbruch();
    }
  }
}

// An exact, case-sensitive match against the option words, with the dash; -1 for anything else.
static int pa_Zeile(const char *word) {
  for (int row = 0; row < PA_ANZAHL_OPTIONEN; row++)
    if (std::strcmp(word, PA_Optionen[row].Name) == 0) return row;
  return -1;
}

const char *PA_VorabText(int argc, char **vector, int row) {
  const char *text = nullptr;
  // Steps through the words the same way as PA_OptionenAnwenden does. Example: "-tl 30 -f -rtl 5"
  // gives -tl with 30 (1 to 3), then -f alone because "-rtl" is no on/off word (3 to 4), then -rtl
  // with 5. For row OZ_tl the result is "30".
  for (int i = 1; i < argc;) {
    const char *word = vector[i];
    if (word == nullptr) {
      i++;
      continue;
    }
    const int r = pa_Zeile(word);
    if (r < 0) break;
    const char *argument = i + 1 < argc ? vector[i + 1] : nullptr;
    // A boolean takes the next word only if it is an on/off word. Every other kind takes it
    // whenever there is one.
    bool consumed = argument != nullptr;
    if (PA_Optionen[r].Art == OA_BOOLEAN)
      consumed = consumed && (pa_An(argument) || pa_Aus(argument));
    else if (!consumed)
      break;
    // A later occurrence overwrites an earlier one, so the last given text is returned.
    if (r == row && consumed) text = argument;
    i += consumed ? 2 : 1;
  }
  return text;
}

// The strategy's part of every list text ends here: the words still to come are the
// user's.
static void pa_StrategieteilMerken() {
  // Records the length of the list text at this moment. Parameter.cpp later splits each text at
  // this point into the strategy's items and the user's.
  for (OptionT &o : PA_Optionen)
    if (o.Art == OA_LISTE) o.Strategielaenge = std::strlen(o.Aktuell);
}

void PA_OptionenAnwenden(int argc, char **vector, int strategyWords) {
  bool strategyDone = false;
  for (int i = 1; i < argc;) {
    // Before the first user word is applied, the lengths are recorded. With strategyWords 2, the
    // check fires at i = 3. With strategyWords 0, it fires at i = 1, while every list text is
    // still empty, so all lengths are 0.
    if (!strategyDone && i > strategyWords) {
      pa_StrategieteilMerken();
      strategyDone = true;
    }
    const char *word = vector[i];
    if (word == nullptr) {
      i++;
      continue;
    }
    const int row = pa_Zeile(word);
    if (row < 0) {
      std::printf("Unknown option or invalid filename: %s\n", word);
      pa_Abbruch();
    }
    const char *argument = i + 1 < argc ? vector[i + 1] : nullptr;
    int consumed;
    if (!OptionEingestellt(row, argument, &consumed)) {
      // The argument may be missing; print the marker explicitly rather than pass null to %s.
      std::printf("Cannot parse option argument >>%s<< for option %s\n",
                  argument != nullptr ? argument : "(null)", word);
      pa_Abbruch();
    }
    // Steps over the argument only when the option took it. A boolean that was toggled leaves the
    // next word to be read as an option.
    i += consumed ? 2 : 1;
  }
  // Covers a command line that ends within the strategy's words, or has no words at all. The whole
  // list text then counts as the strategy's.
  if (!strategyDone) pa_StrategieteilMerken();
  const OptionT &level = PA_Optionen[OZ_a];
  // The final level, from the last "-a" applied or the default index 2.
  IO_AusgabeLevelFestlegen(std::atoi(level.Werte[level.Wert]));
}

void PA_AufrufParameterEinstellen(int argc, char **vector, int mode, int strategyWords) {
  // The record is filled before the words are applied, so the mode and ordering are in place when
  // the options are parsed.
  PA_Paras.ExtModus = mode;
  PA_Paras.Ordering = ord_name(get_ordering());
  PA_OptionenAnwenden(argc, vector, strategyWords);
}

void PA_OptionenDrucken() {
  for (const OptionT &o : PA_Optionen) {
    switch (o.Art) {
      case OA_STRING:
        // A string option that was not given and has no default is left out.
        if (o.Aktuell != nullptr) std::printf("%s %s ", o.Name, o.Aktuell);
        break;
      case OA_BOOLEAN:
        // " ON" is padded to the width of "OFF", so the columns line up.
        std::printf("%s %s ", o.Name, o.Wert ? " ON" : "OFF");
        break;
      case OA_AUFZAEHLUNG:
        std::printf("%s %30s ", o.Name, o.Werte[o.Wert]);
        break;
      case OA_LISTE:
        // The given items, then ':' and the row's default. Aktuell is never null for a list, so
        // the ':' always appears. For example, "-tpr" with nothing given prints "-tpr :packed".
        std::printf("%s %s%s%s ", o.Name, o.Aktuell, o.Aktuell != nullptr ? ":" : "",
                    o.VorgabeText);
        break;
    }
  }
  std::printf("\n");
}
