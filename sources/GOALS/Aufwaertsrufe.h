// The calls of the goal modules into the layers above them: the analysed goals of
// the specification, whether the process was forked, and the statistics points of
// run control. This layer reaches them through this header only.
#pragma once

#include "ANA/PhilMarlow.h"      // PM_Ziele
#include "RUN/Kommunikation.h"   // COM_forked, COM_Vadder
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"     // Stat

// The statistics point after a proved goal and the section heading of the detailed
// goal listing belong to the run summary. They are referenced weakly, so that a
// program without them still links; calling an absent one ends the run through
// not_yet_implemented (see z_ZwischenStatistik in Zielverwaltung.cpp).
[[gnu::weak]] void ST_ZwischenStatistik(const char *label);
[[gnu::weak]] void ST_DruckeAbschnittsKopf(const char *title, char fill);
