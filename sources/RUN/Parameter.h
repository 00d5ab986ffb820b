// The parameter record: every module reads the run's switches through these
// accessors. PA_InitAposteriori refills it from the option table at the start of
// every strategy run; only Automodus and ForkErlaubt, set by the pre-scan, survive
// from one run to the next.
#pragma once

#include <cstdint>

enum NFStrategieT {
  NFoutermost = 0, NFinnermost = 1, NFmixmost = 2, NFmixmost2 = 3, NFmixmost3 = 4,
  NFoutermostFlags = 5, NFinnermostFlags = 6
};

struct ParameterT {
  int Ordering;    // OrdnungT: 0 kbo, 1 lpo, 2 empty, 3 col3, 4 col4, 5 cons
  int ExtModus;    // the specification's MODE: 0 completion ... 3 proof ... 6 database
  int FailingCompletion;
  int EinsSternAn;
  int NusfuAn;
  int KernAn;
  int GolemAn;
  int BackAn;
  int PermsubAC;
  int PermsubACI;
  int Automodus;    // pre-scan "-auto"; 1 by default
  int ForkErlaubt;  // pre-scan "-fork"; 1 by default
  int Slave;
  int SaveTerms;
  unsigned StatistikIntervall;
  int PermLemmata;
  unsigned FullPermLemmata;  // 0 or 4 .. 6
  int IdempotenzLemmata;
  int C_Lemma;
  int Frischzellenkur;
  int SubconR, SubconE, SubconSubst, SubconP;
  int doPCL;
  int PCLVerbose;
  const char *pclFileName;  // null unless "-pclOutput" was given
  int NFStrategie;          // NFStrategieT
  int CancellationAn;
  int doGZFB;
  int doACG;
  int doSK;
  int doACGSKCheck;
  int acgRechts, skRechts;
  int GenR, GenE, GenS, GenP;
  int SelR, SelE, SelS, SelP;
  unsigned modulo, threshold;
  unsigned moduloCP, thresholdCP;
  unsigned moduloCG, thresholdCG;
  int Waisenmord;
  uint64_t cacheSize;
  int useE, useR;
  int PQ_Art;  // 0 stack, 1 deque, 2 fifo
  unsigned MNFmaxSize;
  unsigned maxGlSchritte;
  int TryAllElements;
  unsigned maxAntiRSchritte;
  int antiKind;  // 0 noAnti, 1 antiWOVar, 2 antiBoundVar, 3 antiFreeVar
  int useAnalyse;
  unsigned SwitchIrred, SwitchNF, CountNF;
  unsigned HashSize;
  int zielBehandlung;  // 0 snf, 1 rnf, 2 mnf
  int statisticsAfterProved;
  int allGoals;
  unsigned CTreeVersion;
  unsigned maxNodeCount;
  int CTreeS, CTreeP, sortDCons, optDCons, mergeDCons, preferD1;
  int Zeitlimit;      // seconds of process time, 0: none
  int RealZeitlimit;  // seconds of real time, 0: none
  int32_t Memlimit;   // megabytes, 0: none; the byte count needs 64 bits
  int WeightAxiom;
  int allocLog;
};

extern ParameterT PA_Paras;

inline int PA_Ordering() { return PA_Paras.Ordering; }
inline int PA_ExtModus() { return PA_Paras.ExtModus; }
inline int PA_FailingCompletion() { return PA_Paras.FailingCompletion; }
inline int PA_EinsSternAn() { return PA_Paras.EinsSternAn; }
inline int PA_NusfuAn() { return PA_Paras.NusfuAn; }
inline int PA_KernAn() { return PA_Paras.KernAn; }
inline int PA_GolemAn() { return PA_Paras.GolemAn; }
inline int PA_BackAn() { return PA_Paras.BackAn; }
inline int PA_PermsubAC() { return PA_Paras.PermsubAC; }
inline int PA_PermsubACI() { return PA_Paras.PermsubACI; }
inline int PA_Automodus() { return PA_Paras.Automodus; }
inline int PA_ForkErlaubt() { return PA_Paras.ForkErlaubt; }
inline int PA_Slave() { return PA_Paras.Slave; }
inline int PA_SaveTerms() { return PA_Paras.SaveTerms; }
inline unsigned PA_StatistikIntervall() { return PA_Paras.StatistikIntervall; }
inline int PA_PermLemmata() { return PA_Paras.PermLemmata; }
inline unsigned PA_FullPermLemmata() { return PA_Paras.FullPermLemmata; }
inline int PA_IdempotenzLemmata() { return PA_Paras.IdempotenzLemmata; }
inline int PA_C_Lemma() { return PA_Paras.C_Lemma; }
inline int PA_Frischzellenkur() { return PA_Paras.Frischzellenkur; }
inline int PA_SubconR() { return PA_Paras.SubconR; }
inline int PA_SubconE() { return PA_Paras.SubconE; }
inline int PA_SubconSubst() { return PA_Paras.SubconSubst; }
inline int PA_SubconP() { return PA_Paras.SubconP; }
inline int PA_doPCL() { return PA_Paras.doPCL; }
inline int PA_PCLVerbose() { return PA_Paras.PCLVerbose; }
inline const char *PA_pclFileName() { return PA_Paras.pclFileName; }
inline int PA_NFStrategie() { return PA_Paras.NFStrategie; }
inline int PA_CancellationAn() { return PA_Paras.CancellationAn; }
inline int PA_doGZFB() { return PA_Paras.doGZFB; }
inline int PA_doACG() { return PA_Paras.doACG; }
inline int PA_doSK() { return PA_Paras.doSK; }
inline int PA_doACGSKCheck() { return PA_Paras.doACGSKCheck; }
inline int PA_acgRechts() { return PA_Paras.acgRechts; }
inline int PA_skRechts() { return PA_Paras.skRechts; }
inline int PA_GenR() { return PA_Paras.GenR; }
inline int PA_GenE() { return PA_Paras.GenE; }
inline int PA_GenS() { return PA_Paras.GenS; }
inline int PA_GenP() { return PA_Paras.GenP; }
inline int PA_SelR() { return PA_Paras.SelR; }
inline int PA_SelE() { return PA_Paras.SelE; }
inline int PA_SelS() { return PA_Paras.SelS; }
inline int PA_SelP() { return PA_Paras.SelP; }
inline unsigned PA_modulo() { return PA_Paras.modulo; }
inline unsigned PA_threshold() { return PA_Paras.threshold; }
inline unsigned PA_moduloCP() { return PA_Paras.moduloCP; }
inline unsigned PA_thresholdCP() { return PA_Paras.thresholdCP; }
inline unsigned PA_moduloCG() { return PA_Paras.moduloCG; }
inline unsigned PA_thresholdCG() { return PA_Paras.thresholdCG; }
inline int PA_Waisenmord() { return PA_Paras.Waisenmord; }
inline uint64_t PA_cacheSize() { return PA_Paras.cacheSize; }
inline int PA_useE() { return PA_Paras.useE; }
inline int PA_useR() { return PA_Paras.useR; }
inline int PA_PQ_Art() { return PA_Paras.PQ_Art; }
inline unsigned PA_MNFmaxSize() { return PA_Paras.MNFmaxSize; }
inline unsigned PA_maxGlSchritte() { return PA_Paras.maxGlSchritte; }
inline int PA_TryAllElements() { return PA_Paras.TryAllElements; }
inline unsigned PA_maxAntiRSchritte() { return PA_Paras.maxAntiRSchritte; }
inline int PA_antiKind() { return PA_Paras.antiKind; }
inline int PA_useAnalyse() { return PA_Paras.useAnalyse; }
inline unsigned PA_SwitchIrred() { return PA_Paras.SwitchIrred; }
inline unsigned PA_SwitchNF() { return PA_Paras.SwitchNF; }
inline unsigned PA_CountNF() { return PA_Paras.CountNF; }
inline unsigned PA_HashSize() { return PA_Paras.HashSize; }
inline int PA_zielBehandlung() { return PA_Paras.zielBehandlung; }
inline int PA_statisticsAfterProved() { return PA_Paras.statisticsAfterProved; }
inline int PA_allGoals() { return PA_Paras.allGoals; }
inline unsigned PA_CTreeVersion() { return PA_Paras.CTreeVersion; }
inline unsigned PA_maxNodeCount() { return PA_Paras.maxNodeCount; }
inline int PA_CTreeS() { return PA_Paras.CTreeS; }
inline int PA_CTreeP() { return PA_Paras.CTreeP; }
inline int PA_sortDCons() { return PA_Paras.sortDCons; }
inline int PA_optDCons() { return PA_Paras.optDCons; }
inline int PA_mergeDCons() { return PA_Paras.mergeDCons; }
inline int PA_preferD1() { return PA_Paras.preferD1; }
inline int PA_Zeitlimit() { return PA_Paras.Zeitlimit; }
inline int PA_RealZeitlimit() { return PA_Paras.RealZeitlimit; }
inline int PA_WeightAxiom() { return PA_Paras.WeightAxiom; }
// PA_Memlimit and PA_allocLog are read by the base layer and so are out of line.
int32_t PA_Memlimit();
int PA_allocLog();

inline int PA_ZeitlimitGesetzt() { return PA_Paras.Zeitlimit > 0; }
inline int PA_RealZeitlimitGesetzt() { return PA_Paras.RealZeitlimit > 0; }
inline int PA_MemlimitGesetzt() { return PA_Paras.Memlimit > 0; }

// Fills the record from the option table (PA_ParameterUmrechnen), runs the
// option-dependent set-ups of the other modules in their fixed order, and reads the
// dispatcher keys. Conversion errors end the program through our_error.
void PA_InitAposteriori();

// The checks of PA_InitAposteriori on the current option table (values, the apply
// operator that col3, col4, "-back" and "-kern" need, the one hypothesis of "-kern"),
// ending through our_error as it would; only the parameter record is filled. Two
// strategy runs are checked before the first, so that a bad set-up ends the program
// once, before any fork.
void PA_WertePruefen();
// Whether the precedence of the run with the current option table will be total.
int PA_PraezedenzTotal();

// The conversion alone: every field but Automodus, ForkErlaubt, Slave, Ordering and
// ExtModus is recomputed from the current option table.
void PA_ParameterUmrechnen();

// The limits of "-tl", "-rtl" and "-ml" from the user's words alone, before the
// specification is read, so that its reading and normalisation keep them too; every
// run computes them again from its options.
void PA_GrenzenVorabLesen(int argc, char **vector);

// Once, after the specification is parsed: its normalisation, symbol table,
// precedence, weights, terms and output names.
void PA_InitAposterioriEarly();

// The whole record between two lines of '-', under "-v" only.
void PA_PrintParas();

// A short settings report; nothing calls it.
void PA_EinstellungenDrucken();

// The record and the strategy's list items as at the program start. For a process that starts the
// prover more than once (the unit tests).
void PA_Zuruecksetzen();
