// The calls of the base layer into run control. They go against the order of the
// layers and are therefore declared here, in one place, and nowhere else.
#pragma once

#include <cstdint>

// Parameter record
int PA_allocLog();
int32_t PA_Memlimit();

// Time measurement and summaries
void ZM_StoppGesamtZeit();
void ST_ErrorStatistik(const char *message);
void ST_NoMemory(const char *message);

// Two-process mode
void COM_kill();
void COM_wait();
void COM_PartnerFreigeben();
