// Two-process mode: the shared record, the turn semaphores and the operations on
// them. Every operation is a no-op in an unforked process.
#pragma once

#include <sys/types.h>

#include <cstdint>

extern int COM_forked;  // 1 in both processes after a successful fork
extern int COM_Vadder;  // 1 in the parent, 0 in the child
extern pid_t COM_Kind;  // the partner's process id

void COM_init();
int COM_fork();
int COM_getState();
// Own selection count plus the other's last published one (low 32 bits each).
uint64_t COM_GlobalTime();
void COM_markSuccess();
void COM_wakeOther();
void COM_sleep();
void COM_stopComputing();
void COM_kill();
void COM_wait();

// Called by every exit of the program: the child clears its active flag and wakes
// the parent, the parent ends and reaps the child, so that neither waits for ever.
void COM_PartnerFreigeben();
