// The calls of the goal modules into the layers above them: the analysed goals of
// the specification, whether the process was forked, and the statistics points of
// run control. This layer reaches them through this header only.
#pragma once

#include "ANA/PhilMarlow.h"      // PM_Ziele, PM_Zielnummer
#include "RUN/Kommunikation.h"   // COM_forked, COM_Vadder
#include "RUN/Parameter.h"
#include "RUN/Statistiken.h"     // Stat, ST_ZwischenStatistik, ST_DruckeAbschnittsKopf
