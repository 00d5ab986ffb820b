// Two-process mode: the shared record, the turn semaphores and the operations on
// them. Every operation is a no-op in an unforked process.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// The record both processes share, at fixed offsets (at the start of an anonymous
// shared mapping, beside the semaphores). The winner is written under the lock; each
// count and each active flag is written by its own process only and read by the other
// without a lock.
struct WechselZustandT {
  int16_t Gewinner;         // 0 none yet, 1 the parent, 2 the child
  char Fuellung[6];
  uint64_t ZaehlerVater;    // the parent's published selection count
  uint64_t ZaehlerKind;     // the child's
  int32_t VaterAktiv;       // 1 at start, 0 once the parent stopped computing
  int32_t KindAktiv;
};
static_assert(sizeof(WechselZustandT) == 32);
static_assert(offsetof(WechselZustandT, ZaehlerVater) == 8);
static_assert(offsetof(WechselZustandT, ZaehlerKind) == 16);
static_assert(offsetof(WechselZustandT, VaterAktiv) == 24);
static_assert(offsetof(WechselZustandT, KindAktiv) == 28);

extern int COM_forked;  // 1 in both processes after a successful fork
extern int COM_Vadder;  // 1 in the parent, 0 in the child
extern pid_t COM_Kind;  // in the parent the child's id, in the child the parent's

// Only with forking allowed: the shared page with the record and the three semaphores,
// shared between processes (lock 1, parent's turn 0, child's turn 0). A failure warns
// and leaves the program unforked.
void COM_init();
// 1 in both processes after a successful fork, else 0. The parent returns only once
// the child has handed over for the first time (or has ended).
int COM_fork();
int COM_getState();  // the winner field; 0 unforked
// Own selection count plus the other's last published one (low 32 bits each).
uint64_t COM_GlobalTime();
void COM_markSuccess();
void COM_wakeOther();
void COM_sleep();
void COM_stopComputing();
// Parent only: SIGTERM to the child, and SIGCONT, so that a stopped child ends too.
// From then on COM_wait waits for the child only a few seconds and then kills it.
void COM_kill();
// Parent only: reaps the child. The wait is bounded: a few seconds after COM_kill, or
// after the parent's own result (the child is continued, then killed if it has not
// ended), and otherwise by the child's real-time limit.
void COM_wait();

// The normal end of a process: it stops computing and wakes the other, so that a
// waiting partner runs on, sees the winner and stops; the parent then reaps the child.
// Returns the status the process ends with: 0, or in the parent whose child won, the
// status of the child's end (a signal mapped as the program's own ends: 2 for one from
// outside or from a limit, 5 for a crash).
int COM_NormalesEnde();
// Sends signal to the other process while it is there: the parent to its unreaped
// child, the child to its parent. Async-signal-safe.
void COM_PartnerSignalisieren(int signal);

// Called by every exit of the program, in normal context or from a signal handler
// (it is async-signal-safe): this process stops computing and wakes the other; the
// parent then ends and reaps the child. So neither process is left waiting.
void COM_PartnerFreigeben();
// The same for the handlers that leave with _exit: with beenden the parent also sends
// the child SIGTERM (else it only waits for it). Async-signal-safe.
void COM_Notausgang(int beenden);

// For tests: the value of semaphore 0 (the lock), 1 (the parent's turn) or 2 (the
// child's turn); -1 without the shared page.
int COM_Semaphorenwert(int nummer);

// The distributed mode has no peer in this system: its operations do nothing.
void DCM_Start();
int DCM_GetNoOfSlaves();
void DCM_SendInt(int value);
int DCM_RecvInt();
void DCM_SendBytes(const void *bytes, size_t length);
void *DCM_RecvBytes(size_t *length);
void DCM_SendLong(long value);
long DCM_RecvLong();
void DCM_SendULong(unsigned long value);
unsigned long DCM_RecvULong();
void DCM_StartActive();
void DCM_SendActive();
void DCM_SendEnd();
int DCM_NextMsg();  // 0: no message
void DCM_SendExpand();
void DCM_SendWhoIsWho();
void DCM_StartReturn();
void DCM_SendReturn();
void DCM_SlaveStart();
