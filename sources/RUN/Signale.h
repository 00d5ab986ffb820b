// Signal handlers, timers and resource limits of a run.
#pragma once

void SI_SignalsSetzen();
void SI_SignalsDeaktivieren();
