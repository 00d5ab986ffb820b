// The calls of the engine layer into run control: the number of the current run
// and whether the process was forked, which decide when the engine's per-process
// arrays are made, and the poll of recorded timeouts at every selection. This layer
// reaches them through this header only.
#pragma once

#include "RUN/Kommunikation.h"  // COM_forked
#include "RUN/KorvantheimII.h"  // KV_AnlaufNr
#include "RUN/Signale.h"        // SI_AnstehendeSignaleBehandeln
