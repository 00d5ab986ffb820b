/*
 * Tests how the option table becomes the ParameterT record PA_Paras. After PA_InitApriori and
 * PA_OptionenAnwenden, PA_ParameterUmrechnen reads each row, and list texts are read in layers:
 * the user's words over the strategy's words over the row's default. Einstellen runs that sequence
 * for one set of words, with an optional count of leading strategy words. Other tests run the full
 * set-up with a parsed specification to check the classification and ordering tables, error exits
 * through the shared error routine, and the "-v" dump and settings report. Calls that print or
 * exit run in a child through ImKindprozess.
 */
#include "RUN/Parameter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CLAS/Heuristiken.h"
#include "CLAS/Klassifikation.h"
#include "CLAS/SymbolGewichte.h"
#include "Kindprozess.h"
#include "KORBASE/Ausgaben.h"
#include "KORBASE/SymbolOperationen.h"
#include "RUN/KorvantheimII.h"
#include "RUN/Optionen.h"
#include "RUN/SpecHilfen.h"
#include "RUN/SpecZugriff.h"

namespace {

// One strategy run's options: the table from the defaults, the words applied, the
// record converted.
void Einstellen(std::vector<std::string> words, int strategyWords = 0) {
  // Every vector here begins with a program name, which the parse does not read as an option.
  words.insert(words.begin(), "prog");
  std::vector<char *> v;
  // Pointers point into the local words, which live until the function returns, past the last call
  // that reads them.
  for (std::string &w : words) v.push_back(w.data());
  PA_InitApriori();
  // strategyWords counts the words after the program name that form the strategy layer; 0 makes
  // every word a user word.
  PA_OptionenAnwenden(static_cast<int>(v.size()), v.data(), strategyWords);
  PA_ParameterUmrechnen();
}

// A run of a built-in strategy: its words first, then the user's.
void Einstellen(std::vector<std::string> strategy, const std::vector<std::string> &user) {
  // The count is taken before the user's words are appended.
  const int strategyWords = static_cast<int>(strategy.size());
  strategy.insert(strategy.end(), user.begin(), user.end());
  Einstellen(std::move(strategy), strategyWords);
}

class Parameter : public ::testing::Test {
 protected:
  // PA_Paras starts value-initialized, so fields the conversion leaves alone start at zero.
  // Automodus and ForkErlaubt are set to 1 as the pre-scan would set them, which the defaults dump
  // expects as True.
  void SetUp() override {
    KV_AnlaufNr = 1;
    PA_Verbose = 0;
    PA_Paras = ParameterT{};
    PA_Paras.Automodus = 1;
    PA_Paras.ForkErlaubt = 1;
  }
};

// With no words every field comes from the row defaults. No limit is set, so each Gesetzt accessor
// is 0.
TEST_F(Parameter, Defaults) {
  Einstellen({});
  const ParameterT &p = PA_Paras;
  EXPECT_EQ(p.FailingCompletion, 0);
  EXPECT_EQ(p.NusfuAn, 1);
  EXPECT_EQ(p.GolemAn, 1);
  EXPECT_EQ(p.Frischzellenkur, 1);
  EXPECT_EQ(p.StatistikIntervall, 0u);
  EXPECT_EQ(p.FullPermLemmata, 0u);
  EXPECT_EQ(p.SubconR + p.SubconE + p.SubconSubst + p.SubconP, 0);
  EXPECT_EQ(p.pclFileName, nullptr);
  EXPECT_EQ(p.NFStrategie, NFmixmost);
  EXPECT_EQ(p.CancellationAn, 0);
  EXPECT_EQ(p.doGZFB, 0);
  EXPECT_EQ(p.doACG, 1);
  EXPECT_EQ(p.doSK, 1);
  EXPECT_EQ(p.doACGSKCheck, 0);
  EXPECT_EQ(std::vector<int>({p.GenR, p.GenE, p.GenS, p.GenP}), std::vector<int>({1, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>({p.SelR, p.SelE, p.SelS, p.SelP}), std::vector<int>({1, 1, 1, 1}));
  EXPECT_EQ(std::make_pair(p.modulo, p.threshold), std::make_pair(2u, 1u));
  EXPECT_EQ(std::make_pair(p.moduloCP, p.thresholdCP), std::make_pair(1u, 0u));
  EXPECT_EQ(std::make_pair(p.moduloCG, p.thresholdCG), std::make_pair(1u, 0u));
  EXPECT_EQ(p.cacheSize, 100000u);
  EXPECT_EQ(p.zielBehandlung, 1);
  EXPECT_EQ(p.allGoals, 1);
  EXPECT_EQ(p.statisticsAfterProved, 0);
  EXPECT_EQ(p.useE + p.useR, 2);
  EXPECT_EQ(p.PQ_Art, 0);
  EXPECT_EQ(p.TryAllElements, 1);
  EXPECT_EQ(p.antiKind, 0);
  EXPECT_EQ(p.HashSize, 1023u);
  EXPECT_EQ(p.CTreeVersion, 4u);
  EXPECT_EQ(p.maxNodeCount, 0u);
  EXPECT_EQ(p.Zeitlimit + p.RealZeitlimit + p.Memlimit, 0);
  EXPECT_EQ(PA_ZeitlimitGesetzt() + PA_RealZeitlimitGesetzt() + PA_MemlimitGesetzt(), 0);
}

// Each boolean row must reach exactly its own field through the member pointer, both with "on" and
// with "off". Every Einstellen starts from fresh defaults, so the "off" result does not depend on
// the "on" before it.
TEST_F(Parameter, EveryBooleanOptionReachesItsField) {
  const struct {
    int row;
    int ParameterT::*field;
  } cases[] = {
      {OZ_f, &ParameterT::FailingCompletion},  {OZ_einsstern, &ParameterT::EinsSternAn},
      {OZ_nusfu, &ParameterT::NusfuAn},        {OZ_kern, &ParameterT::KernAn},
      {OZ_golem, &ParameterT::GolemAn},        {OZ_back, &ParameterT::BackAn},
      {OZ_permsubAC, &ParameterT::PermsubAC},  {OZ_permsubACI, &ParameterT::PermsubACI},
      {OZ_saveterms, &ParameterT::SaveTerms},  {OZ_permLemmata, &ParameterT::PermLemmata},
      {OZ_idempotenzLemmata, &ParameterT::IdempotenzLemmata},
      {OZ_C_Lemma, &ParameterT::C_Lemma},      {OZ_Frischzellen, &ParameterT::Frischzellenkur},
      {OZ_weightaxiom, &ParameterT::WeightAxiom}, {OZ_gj, &ParameterT::doGZFB},
      {OZ_sk, &ParameterT::doSK},              {OZ_acgRechts, &ParameterT::acgRechts},
      {OZ_skRechts, &ParameterT::skRechts},    {OZ_ocrit, &ParameterT::Waisenmord},
      {OZ_allocLog, &ParameterT::allocLog},    {OZ_pcl, &ParameterT::doPCL},
      {OZ_pclVerbose, &ParameterT::PCLVerbose}, {OZ_CTreeS, &ParameterT::CTreeS},
      {OZ_CTreeP, &ParameterT::CTreeP},        {OZ_sortDCons, &ParameterT::sortDCons},
      {OZ_optDCons, &ParameterT::optDCons},    {OZ_mergeDCons, &ParameterT::mergeDCons},
      {OZ_preferD1, &ParameterT::preferD1},
  };
  for (const auto &c : cases) {
    PA_InitApriori();
    const std::string name = PA_Optionen[c.row].Name;
    SCOPED_TRACE(name);
    Einstellen({name, "on"});
    EXPECT_EQ(PA_Paras.*c.field, 1);
    Einstellen({name, "off"});
    EXPECT_EQ(PA_Paras.*c.field, 0);
  }
  // A bare "-allocLog" toggles the default off to on.
  Einstellen({"-allocLog"});  // the toggle reaches the base layer's accessor
  EXPECT_EQ(PA_allocLog(), 1);
  Einstellen({});
  EXPECT_EQ(PA_allocLog(), 0);
}

TEST_F(Parameter, OptionWordsConvertIntoFields) {
  using Check = std::function<void(const ParameterT &)>;
  const struct {
    std::vector<std::string> words;
    Check check;
  } cases[] = {
      {{"-sue", "cgcp=3.2"}, [](auto &p) { EXPECT_EQ(p.modulo, 5u); EXPECT_EQ(p.threshold, 3u); }},
      {{"-sue", "xcgcp=4.1x"}, [](auto &p) { EXPECT_EQ(p.modulo, 5u); EXPECT_EQ(p.threshold, 4u); }},
      {{"-sue", "cgcp=3"}, [](auto &p) { EXPECT_EQ(p.modulo, 2u); EXPECT_EQ(p.threshold, 1u); }},
      {{"-pq", "interleave=1.200:capacity=5000"},
       [](auto &p) {
         // interleave=a.b gives modulo a+b and threshold a: 1.200 gives 201 and 1. The -sue cgcp
         // and -cg interleave cases follow the same rule: 3.2 gives 5 and 3, and a value without
         // ".b" leaves the default 2 and 1.
         EXPECT_EQ(p.moduloCP, 201u);
         EXPECT_EQ(p.thresholdCP, 1u);
         EXPECT_EQ(p.cacheSize, 5000u);
       }},
      {{"-pq", "capacity=99999999999"}, [](auto &p) { EXPECT_EQ(p.cacheSize, 99999999999u); }},
      {{"-pq", "capacity=lots"}, [](auto &p) { EXPECT_EQ(p.cacheSize, 100000u); }},
      {{"-cg", "interleave=4.1"},
       [](auto &p) { EXPECT_EQ(p.moduloCG, 5u); EXPECT_EQ(p.thresholdCG, 4u); }},
      {{"-zb", "mnf=re.fifo.500"},
       [](auto &p) {
         // The queue kinds number stack 0, deque 1, fifo 2, as these cases show, and the number
         // after them is MNFmaxSize.
         EXPECT_EQ(p.useR, 1);
         EXPECT_EQ(p.useE, 1);
         EXPECT_EQ(p.PQ_Art, 2);
         EXPECT_EQ(p.MNFmaxSize, 500u);
         EXPECT_EQ(p.zielBehandlung, 2);  // the user's mnf before the default's rnf
       }},
      {{"-zb", "mnf=e.deque"},
       [](auto &p) { EXPECT_EQ(p.useE, 1); EXPECT_EQ(p.useR, 0); EXPECT_EQ(p.PQ_Art, 1); }},
      {{"-zb", "mnf=rnf.stack.7"},
       [](auto &p) {
         // In "rnf" as an mnf value only the r takes effect here: useR is on, useE off.
         EXPECT_EQ(p.useE, 0);
         EXPECT_EQ(p.useR, 1);
         EXPECT_EQ(p.PQ_Art, 0);
         EXPECT_EQ(p.MNFmaxSize, 7u);
       }},
      {{"-zb", "mnf=er..12x"},
       [](auto &p) { EXPECT_EQ(p.useE + p.useR, 2); EXPECT_EQ(p.MNFmaxSize, 12u); }},
      {{"-zb", "mnf"}, [](auto &p) { EXPECT_EQ(p.zielBehandlung, 2); EXPECT_EQ(p.MNFmaxSize, 0u); }},
      {{"-zb", "snf"}, [](auto &p) { EXPECT_EQ(p.zielBehandlung, 0); }},
      {{"-zb", "stop"}, [](auto &p) { EXPECT_EQ(p.allGoals, 0); EXPECT_EQ(p.zielBehandlung, 1); }},
      // within one text the first item decides, and of alternatives the first in the
      // reader's list
      {{"-zb", "stop", "-zb", "continue"}, [](auto &p) { EXPECT_EQ(p.allGoals, 0); }},
      {{"-zb", "continue:stop"}, [](auto &p) { EXPECT_EQ(p.allGoals, 0); }},
      {{"-zb", "mnf=e", "-zb", "snf"}, [](auto &p) { EXPECT_EQ(p.zielBehandlung, 0); }},
      {{"-zb", "mnf=e:rnf"}, [](auto &p) { EXPECT_EQ(p.zielBehandlung, 1); }},
      {{"-zb", "hash=7:hash=9"}, [](auto &p) { EXPECT_EQ(p.HashSize, 7u); }},
      {{"-zb", "mnf=e", "-zb", "mnf=r"}, [](auto &p) { EXPECT_EQ(p.useE, 1); EXPECT_EQ(p.useR, 0); }},
      {{"-pq", "interleave=1.200", "-pq", "interleave=3.4"},
       [](auto &p) { EXPECT_EQ(p.moduloCP, 201u); EXPECT_EQ(p.thresholdCP, 1u); }},
      {{"-cg", "interleave=2.2:interleave=0.5"},
       [](auto &p) { EXPECT_EQ(p.moduloCG, 4u); EXPECT_EQ(p.thresholdCG, 2u); }},
      {{"-sue", "cgcp=1.20", "-sue", "cgcp=4.1"},
       [](auto &p) { EXPECT_EQ(p.modulo, 21u); EXPECT_EQ(p.threshold, 1u); }},
      {{"-pq", "capacity=5:capacity=6"}, [](auto &p) { EXPECT_EQ(p.cacheSize, 5u); }},
      {{"-nf", "innermost", "-nf", "outermost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFoutermost); }},
      {{"-zb", "xstat"}, [](auto &p) { EXPECT_EQ(p.statisticsAfterProved, 1); }},
      {{"-zb", "mnfup=7:mnfantir=3"},
       [](auto &p) {
         // mnfup sets maxGlSchritte, and mnfantir sets maxAntiRSchritte and with it antiKind 1,
         // the same kind mnfantiWOVar gives.
         EXPECT_EQ(p.maxGlSchritte, 7u);
         EXPECT_EQ(p.maxAntiRSchritte, 3u);
         EXPECT_EQ(p.antiKind, 1);
       }},
      {{"-zb", "mnfanalysis=1.2.3"},
       [](auto &p) {
         // mnfanalysis=a.b.c fills SwitchIrred, SwitchNF and CountNF in order. Missing parts stay
         // 0, and the bare item without a value leaves useAnalyse off.
         EXPECT_EQ(p.useAnalyse, 1);
         EXPECT_EQ(p.SwitchIrred, 1u);
         EXPECT_EQ(p.SwitchNF, 2u);
         EXPECT_EQ(p.CountNF, 3u);
       }},
      {{"-zb", "mnfanalysis=4"},
       [](auto &p) {
         EXPECT_EQ(p.useAnalyse, 1);
         EXPECT_EQ(p.SwitchIrred, 4u);
         EXPECT_EQ(p.SwitchNF, 0u);
         EXPECT_EQ(p.CountNF, 0u);
       }},
      {{"-zb", "mnfanalysis"}, [](auto &p) { EXPECT_EQ(p.useAnalyse, 0); }},
      {{"-zb", "mnftrynotall"}, [](auto &p) { EXPECT_EQ(p.TryAllElements, 0); }},
      // of the anti kinds and the queue kinds the last of the list that is present wins,
      // wherever it stands; an item outranks the mnf value and mnfantir
      {{"-zb", "mnfantiFreeVar:mnfantiWOVar"}, [](auto &p) { EXPECT_EQ(p.antiKind, 3); }},
      {{"-zb", "mnfantiWOVar:mnfantiFreeVar"}, [](auto &p) { EXPECT_EQ(p.antiKind, 3); }},
      {{"-zb", "mnfantiBoundVar:mnfantiWOVar"}, [](auto &p) { EXPECT_EQ(p.antiKind, 2); }},
      {{"-zb", "mnfantiFreeVar:mnfantiBoundVar"}, [](auto &p) { EXPECT_EQ(p.antiKind, 3); }},
      {{"-zb", "mnfantiWOVar"}, [](auto &p) { EXPECT_EQ(p.antiKind, 1); }},
      {{"-zb", "mnfantiBoundVar:mnfantir=2"}, [](auto &p) { EXPECT_EQ(p.antiKind, 2); }},
      {{"-zb", "fifo:stack"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 2); }},
      {{"-zb", "stack:fifo"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 2); }},
      {{"-zb", "deque:stack"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 1); }},
      {{"-zb", "stack"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 0); }},
      {{"-zb", "fifo", "-zb", "deque"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 2); }},
      {{"-zb", "mnf=fifo:stack"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 0); }},
      {{"-zb", "hash=99"}, [](auto &p) { EXPECT_EQ(p.HashSize, 99u); }},
      {{"-nf", "outermost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFoutermost); }},
      {{"-nf", "innermost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFinnermost); }},
      {{"-nf", "mixmost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFmixmost); }},
      {{"-nf", "mixmost2"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFmixmost2); }},
      {{"-nf", "mixmost3"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFmixmost3); }},
      {{"-nf", "foutermost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFoutermostFlags); }},
      {{"-nf", "finnermost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFinnermostFlags); }},
      // an unknown name falls back to the default text's mixmost
      {{"-nf", "bogus"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFmixmost); }},
      {{"-nf", "innermost:outermost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFoutermost); }},
      {{"-ks", "r"},
       [](auto &p) { EXPECT_EQ(p.SelR + p.SelE + p.SelS + p.SelP, 4); }},  // the default stays
      {{"-kg", "s"}, [](auto &p) { EXPECT_EQ(p.GenS, 1); EXPECT_EQ(p.GenR, 1); }},
      // an item "-" drops everything given for the option, the rest of its word too
      {{"-kg", "-:s"}, [](auto &p) { EXPECT_EQ(p.GenS, 0); EXPECT_EQ(p.GenR, 1); }},
      {{"-kg", "e:p", "-kg", "-"},
       [](auto &p) { EXPECT_EQ(p.GenE + p.GenP, 0); EXPECT_EQ(p.GenR, 1); }},
      {{"-zb", "stop", "-zb", "-", "-nf", "innermost"},
       [](auto &p) { EXPECT_EQ(p.allGoals, 1); EXPECT_EQ(p.NFStrategie, NFinnermost); }},
      {{"-sk"}, [](auto &p) { EXPECT_EQ(p.doSK, 0); EXPECT_EQ(p.doACG, 1); }},
      {{"-sk", "-acg"}, [](auto &p) { EXPECT_EQ(p.doSK, 0); EXPECT_EQ(p.doACG, 0); }},
      {{"-acg"}, [](auto &p) { EXPECT_EQ(p.doACG, 1); }},  // "-sk" on forces it back
      {{"-acgskcheck"}, [](auto &p) { EXPECT_EQ(p.doACGSKCheck, 1); }},
      {{"-acgskcheck", "-acg", "-sk"}, [](auto &p) { EXPECT_EQ(p.doACGSKCheck, 0); }},
      {{"-subcon", "re"},
       [](auto &p) {
         // The letters r, e, s and p switch on SubconR, SubconE, SubconSubst and SubconP; in
         // "x-sp" only s and p do.
         EXPECT_EQ(std::vector<int>({p.SubconR, p.SubconE, p.SubconSubst, p.SubconP}),
                   std::vector<int>({1, 1, 0, 0}));
       }},
      {{"-subcon", "x-sp"},
       [](auto &p) {
         EXPECT_EQ(std::vector<int>({p.SubconR, p.SubconE, p.SubconSubst, p.SubconP}),
                   std::vector<int>({0, 0, 1, 1}));
       }},
      {{"-tl", "abc"}, [](auto &p) { EXPECT_EQ(p.Zeitlimit, 0); }},
      {{"-tl", "30"}, [](auto &p) { EXPECT_EQ(p.Zeitlimit, 30); EXPECT_EQ(PA_ZeitlimitGesetzt(), 1); }},
      {{"-tl", "-5"}, [](auto &p) { EXPECT_EQ(p.Zeitlimit, -5); EXPECT_EQ(PA_ZeitlimitGesetzt(), 0); }},
      {{"-rtl", "12s"},
       [](auto &p) { EXPECT_EQ(p.RealZeitlimit, 12); EXPECT_EQ(PA_RealZeitlimitGesetzt(), 1); }},
      {{"-ml", "4096"},
       [](auto &) { EXPECT_EQ(PA_Memlimit(), 4096); EXPECT_EQ(PA_MemlimitGesetzt(), 1); }},
      {{"-ml", "99999999999"}, [](auto &) { EXPECT_EQ(PA_Memlimit(), INT_MAX); }},
      {{"-CTreeVersion", "7"}, [](auto &p) { EXPECT_EQ(p.CTreeVersion, 7u); }},
      {{"-CTreeVersion", "x"}, [](auto &p) { EXPECT_EQ(p.CTreeVersion, 0u); }},
      {{"-maxNodeCount", "100"}, [](auto &p) { EXPECT_EQ(p.maxNodeCount, 100u); }},
      {{"-wct", "1000"}, [](auto &p) { EXPECT_EQ(p.StatistikIntervall, 1000u); }},
      {{"-fullPermLemmata", "5"}, [](auto &p) { EXPECT_EQ(p.FullPermLemmata, 5u); }},
      {{"-pclOutput", "out.pcl"}, [](auto &p) { EXPECT_STREQ(p.pclFileName, "out.pcl"); }},
      {{"-cc", "f"}, [](auto &p) { EXPECT_EQ(p.CancellationAn, 1); }},
      {{"-cc", "f", "-cc", "-"}, [](auto &p) { EXPECT_EQ(p.CancellationAn, 0); }},
  };
  // Each case converts from fresh defaults and checks only the fields it names.
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    Einstellen(c.words);
    c.check(PA_Paras);
  }
}

// The strategy's words read as its own text reads (the first item decides, the first
// alternative of a reader's list), beneath the user's words, which win over them, and
// above the row's default.
TEST_F(Parameter, TheUsersWordsLieOverTheStrategysOverTheDefault) {
  // Each case's strategy words are placed first and counted as the strategy layer, and the user's
  // words follow.
  const struct {
    std::vector<std::string> strategy, user;
    std::function<void(const ParameterT &)> check;
  } cases[] = {
      {{"-pq", "interleave=1.100", "-ord", "kbo", "-pq", "interleave=1.50"}, {},
       [](auto &p) { EXPECT_EQ(p.moduloCP, 101u); EXPECT_EQ(p.thresholdCP, 1u); }},
      {{"-pq", "interleave=1.100", "-pq", "interleave=1.50"}, {"-pq", "interleave=1.7"},
       [](auto &p) { EXPECT_EQ(p.moduloCP, 8u); EXPECT_EQ(p.thresholdCP, 1u); }},
      {{"-pq", "interleave=1.100"}, {"-pq", "capacity=9"},
       [](auto &p) { EXPECT_EQ(p.moduloCP, 101u); EXPECT_EQ(p.cacheSize, 9u); }},
      {{"-pq", "capacity=5:capacity=6"}, {"-pq", "capacity=9"}, [](auto &p) { EXPECT_EQ(p.cacheSize, 9u); }},
      {{"-sue", "cgcp=1.20"}, {"-sue", "cgcp=4.1"},
       [](auto &p) { EXPECT_EQ(p.modulo, 5u); EXPECT_EQ(p.threshold, 4u); }},
      // a strategy's alternative wins over the default's, even one earlier in the list
      {{"-nf", "finnermost"}, {}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFinnermostFlags); }},
      {{"-zb", "mnf=re.0:s:mnfantiWOVar:mnfantir=5:mnfup=5"}, {},
       [](auto &p) {
         // The first item of the strategy's text decides the goal treatment (mnf, so 2, ahead of
         // the later "s"). mnfantiWOVar gives antiKind 1, and mnfantir=5 then changes only the
         // step count.
         EXPECT_EQ(p.zielBehandlung, 2);
         EXPECT_EQ(p.antiKind, 1);
         EXPECT_EQ(p.maxAntiRSchritte, 5u);
         EXPECT_EQ(p.allGoals, 1);  // the default's continue, which the strategy leaves
       }},
      // and the user's alternative over the strategy's, even one later in the list
      {{"-nf", "outermost"}, {"-nf", "mixmost"}, [](auto &p) { EXPECT_EQ(p.NFStrategie, NFmixmost); }},
      {{"-zb", "stop"}, {"-zb", "continue"}, [](auto &p) { EXPECT_EQ(p.allGoals, 1); }},
      {{"-zb", "mnf=re.0"}, {"-zb", "rnf"}, [](auto &p) { EXPECT_EQ(p.zielBehandlung, 1); }},
      {{"-zb", "snf"}, {"-zb", "mnf=e"}, [](auto &p) { EXPECT_EQ(p.zielBehandlung, 2); }},
      {{"-zb", "mnf=re.fifo:hash=5"}, {"-zb", "deque:mnfantiFreeVar:hash=7"},
       [](auto &p) {
         // The user's deque (1) beats the strategy's fifo (2), the user's mnfantiFreeVar gives 3
         // and the user's hash=7 beats 5.
         EXPECT_EQ(p.PQ_Art, 1);
         EXPECT_EQ(p.antiKind, 3);
         EXPECT_EQ(p.HashSize, 7u);
         EXPECT_EQ(p.useE + p.useR, 2);  // the strategy's mnf value stays
       }},
      {{"-zb", "mnf=e"}, {"-zb", "mnf=r"}, [](auto &p) { EXPECT_EQ(p.useE, 0); EXPECT_EQ(p.useR, 1); }},
      // of alternatives where the last present wins, the user's layer still decides
      {{"-zb", "fifo:mnfantiFreeVar"}, {"-zb", "stack:mnfantiWOVar"},
       [](auto &p) { EXPECT_EQ(p.PQ_Art, 0); EXPECT_EQ(p.antiKind, 1); }},
      {{"-zb", "deque"}, {"-zb", "xstat"}, [](auto &p) { EXPECT_EQ(p.PQ_Art, 1); }},
      // a strategy's item "-" drops the strategy's items, the rest of its word too, and the
      // default remains; the user's items stay
      {{"-kg", "-:s"}, {"-kg", "e"},
       [](auto &p) { EXPECT_EQ(p.GenR, 1); EXPECT_EQ(p.GenE, 1); EXPECT_EQ(p.GenS, 0); }},
      {{"-kg", "-:s"}, {}, [](auto &p) { EXPECT_EQ(p.GenR + p.GenE + p.GenS, 1); }},
      {{"-kg", "-:", "-ks", "-:"}, {"-kg", "e:p", "-ks", "r"},
       [](auto &p) {
         // The strategy's "-:" drops only the strategy's items. The Gen fields come from the
         // default r plus the user's e and p, with S off, and the Sel fields keep the default
         // r:e:s:p.
         EXPECT_EQ(p.GenR + p.GenE + p.GenP, 3);
         EXPECT_EQ(p.GenS, 0);
         EXPECT_EQ(p.SelR + p.SelE + p.SelS + p.SelP, 4);
       }},
      {{"-cc", "-:f"}, {"-cc", "g"}, [](auto &p) { EXPECT_EQ(p.CancellationAn, 1); }},
      {{"-cc", "f:-"}, {}, [](auto &p) { EXPECT_EQ(p.CancellationAn, 0); }},
      // the user's "-" drops every item given for the option, the strategy's too
      {{"-kg", "e"}, {"-kg", "-"}, [](auto &p) { EXPECT_EQ(p.GenR, 1); EXPECT_EQ(p.GenE, 0); }},
      {{"-kg", "s"}, {"-kg", "e:-"}, [](auto &p) { EXPECT_EQ(p.GenR + p.GenE + p.GenS, 1); }},
      {{"-kg", "s"}, {"-kg", "e"}, [](auto &p) { EXPECT_EQ(p.GenR + p.GenE + p.GenS, 3); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.strategy) + " then " + ::testing::PrintToString(c.user));
    Einstellen(c.strategy, c.user);
    c.check(PA_Paras);
  }
}

// The readers of two texts (the classification and the ordering) see the layers too:
// the user's weights and heuristic over the strategy's, the strategy's first item
// over its later ones, the default beneath both.
TEST_F(Parameter, ClassificationAndOrderingReadTheLayers) {
  // A small group specification under KBO, with every weight 1 and precedence i > f > e, written
  // to a file whose path pfad() gives.
  const SpecDatei datei(
      "NAME gruppe\nMODE COMPLETION\nSORTS ANY\nSIGNATURE\n  f : ANY ANY -> ANY\n"
      "  i : ANY -> ANY\n  e : -> ANY\nORDERING\n  KBO\n  f = 1, i = 1, e = 1\n  i > f > e\n"
      "VARIABLES\n  x, y, z : ANY\nEQUATIONS\n  f(e,x) = x\n  f(i(x),x) = e\n"
      "  f(f(x,y),z) = f(x,f(y,z))\nCONCLUSION\n");
  // The strategy gives f two CP weights (2, then 6) and two KBO weights (3, then 4); with the
  // first item deciding, the results are 2 and 3. DEF and VAR are 5.
  const std::vector<std::string> strategy = {
      "-clas", "heuristic=gtweight:DEF=5:VAR=5:f=2:f=6", "-ord", "kbo:DEF=1:VAR=1:prec=i.f.e:f=3:f=4"};
  const struct {
    std::vector<std::string> user;
    const char *expected;  // CP weights of f, i, e and variables; KBO weight of f; kind; heuristic
  } cases[] = {
      {{}, "cp 2 5 5 5 kbo 3 ord 0 gtweight"},
      {{"-clas", "DEF=3"}, "cp 2 3 3 5 kbo 3 ord 0 gtweight"},
      {{"-clas", "f=7:heuristic=addweight", "-ord", "f=9"}, "cp 7 5 5 5 kbo 9 ord 0 addweight"},
      {{"-ord", "lpo:kbo=2"}, "cp 2 5 5 5 kbo 3 ord 1 gtweight"},
      {{"-clas", "VAR=2", "-clas", "VAR=4"}, "cp 2 5 5 2 kbo 3 ord 0 gtweight"},
  };
  // "-clas VAR=2 -clas VAR=4" gives 2, so the first item also decides inside the user's layer.
  // "DEF=3" changes i and e, whose weights come from DEF, but not f or the variables.
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.user));
    // The set-up initializes global modules and reads a file, so each case runs in its own child
    // and starts again from AllesAprioriInitialisieren.
    const KindErgebnis r = ImKindprozess([&] {
      KV_AnlaufNr = 1;
      AllesAprioriInitialisieren();
      parse_spec(datei.pfad());
      PA_InitAposterioriEarly();
      std::vector<std::string> words = strategy;
      words.insert(words.end(), c.user.begin(), c.user.end());
      words.insert(words.begin(), "korv");
      std::vector<char *> v;
      for (std::string &w : words) v.push_back(w.data());
      // The mode comes from the parsed specification, and the strategy's word count marks where
      // the user layer begins.
      PA_AufrufParameterEinstellen(static_cast<int>(v.size()), v.data(), get_mode(),
                                   static_cast<int>(strategy.size()));
      PA_InitAposteriori();
      const char *heuristic = "?";
      // The active heuristic is the first named entry in the table, which ends at CH_ENDE, whose
      // function is the current ClassifyProc.
      for (const HeuristikT *h = CH_Heuristiken; h->Nummer != CH_ENDE; h++)
        if (h->Funktion == ClassifyProc && h->Name[0] != '\0') {
          heuristic = h->Name;
          break;
        }
      // Searches the function symbols 0..SO_GroesstesFktSymb by printed name. -99 marks a missing
      // name, so the expected string cannot match by accident.
      auto weight = [](SG_GewichtT *table, const char *name) {
        for (int f = 0; f <= SO_GroesstesFktSymb; f++)
          if (std::string(IO_FktSymbName(static_cast<SymbolT>(f))) == name) return table[f];
        return SG_GewichtT{-99};
      };
      // The entry at index -1 of the CP table is printed as the variables' weight, the fourth
      // number of the expected string.
      std::printf("cp %lld %lld %lld %lld kbo %lld ord %d %s", (long long)weight(Sg_CP_Tafel, "f"),
                  (long long)weight(Sg_CP_Tafel, "i"), (long long)weight(Sg_CP_Tafel, "e"),
                  (long long)Sg_CP_Tafel[-1], (long long)weight(Sg_KBO_Tafel, "f"), PA_Ordering(),
                  heuristic);
    });
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
  }
}

// These texts pass the table parse but fail at conversion inside PA_InitAposteriori, which ends
// through the shared error routine with status 4. -wct needs an unsigned value that fits, so "-1"
// and 4294967296 (2^32) are refused. -fullPermLemmata needs 4 to 6.
TEST_F(Parameter, ConversionErrorsEndThroughOurError) {
  const struct {
    std::vector<std::string> words;
    std::string message, err;
  } cases[] = {
      {{"-wct", "x"},
       "problem parsing argument for -wct: unsigned value n expected! For example:  -wct 1000", ""},
      {{"-wct", "-1"},
       "problem parsing argument for -wct: unsigned value n expected! For example:  -wct 1000", ""},
      {{"-wct", "4294967296"},
       "problem parsing argument for -wct: unsigned value n expected! For example:  -wct 1000", ""},
      {{"-fullPermLemmata", "7"},
       "value for -fullPermLemmata out of range: 4 <= n <= 6 required! For example:  "
       "-fullPermLemmata 4",
       ""},
      {{"-fullPermLemmata", "3"},
       "value for -fullPermLemmata out of range: 4 <= n <= 6 required! For example:  "
       "-fullPermLemmata 4",
       ""},
      {{"-fullPermLemmata", "x"},
       "problem parsing argument for -fullPermLemmata: value n with 4 <= n <= 6 expected! For "
       "example:  -fullPermLemmata 4",
       ""},
      {{"-zb", "mnf=q"}, "wrong arguments for mnf option", "cannot parse mnf option: >>q<<\n"},
      {{"-zb", "mnf=re.500.bogus"}, "wrong arguments for mnf option",
       "cannot parse mnf option: >>bogus<<\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    // Through the whole set-up: the conversion fails before any other module is set up.
    const KindErgebnis r = ImKindprozess([&] {
      std::vector<std::string> words = c.words;
      words.insert(words.begin(), "prog");
      std::vector<char *> v;
      for (std::string &w : words) v.push_back(w.data());
      PA_InitApriori();
      PA_OptionenAnwenden(static_cast<int>(v.size()), v.data());
      PA_InitAposteriori();
    });
    // Status 4, not the parser's 1, shows that the table parse accepted the words.
    EXPECT_EQ(r.status, 4);
    const std::string tail = "\n\n ERROR: " + c.message + " \n";
    ASSERT_GE(r.out.size(), tail.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    EXPECT_NE(r.out.find("\nstatus                     E\n"), std::string::npos) << r.out;
    // For the mnf errors the failing part also goes to stderr, between >> and <<.
    EXPECT_EQ(r.err, c.err);
  }
}

// The second Einstellen at run 2 computes every field again from its own words. What the first run
// set (-gj, stop, -tl 9, -wct 5) is gone, while the pre-scan's Automodus and ForkErlaubt stay as
// they were set.
TEST_F(Parameter, EveryRunRecomputesFromItsOwnWords) {
  Einstellen({"-gj", "-zb", "stop", "-tl", "9", "-wct", "5"});
  EXPECT_EQ(PA_doGZFB(), 1);
  EXPECT_EQ(PA_allGoals(), 0);
  PA_Paras.Automodus = 0;
  PA_Paras.ForkErlaubt = 0;
  KV_AnlaufNr = 2;  // a later sequential run
  Einstellen({"-nf", "innermost"});
  EXPECT_EQ(PA_doGZFB(), 0);
  EXPECT_EQ(PA_allGoals(), 1);
  EXPECT_EQ(PA_Zeitlimit(), 0);
  EXPECT_EQ(PA_StatistikIntervall(), 0u);
  EXPECT_EQ(PA_NFStrategie(), NFinnermost);
  EXPECT_EQ(PA_Automodus(), 0);  // set by the pre-scan, kept across runs
  EXPECT_EQ(PA_ForkErlaubt(), 0);
}

// The "-v" dump as a reference builds it: 26 columns, "= ", the value.
std::string Dump(const std::vector<std::pair<std::string, std::string>> &lines) {
  // A rule of 80 dashes stands before and after the lines.
  const std::string rule(80, '-');
  std::string out = rule + "\n";
  for (const auto &[name, value] : lines)
    out += name + std::string(name.size() < 26 ? 26 - name.size() : 0, ' ') + "= " + value + "\n";
  return out + rule + "\n";
}

std::vector<std::pair<std::string, std::string>> DefaultZeilen() {
  // "True " carries a blank so both truth values print five wide; the enumeration names below are
  // padded in the same way.
  const std::string T = "True ", F = "False";
  return {{"PA_Ordering()", "ordering_kbo  "},
          {"PA_ExtModus()", "completion "},
          {"PA_FailingCompletion()", F},
          {"PA_EinsSternAn()", F},
          {"PA_NusfuAn()", T},
          {"PA_KernAn()", F},
          {"PA_GolemAn()", T},
          {"PA_BackAn()", F},
          {"PA_PermsubAC()", F},
          {"PA_PermsubACI()", F},
          {"PA_Automodus()", T},
          {"PA_ForkErlaubt()", T},
          {"PA_Slave()", F},
          {"PA_SaveTerms()", F},
          {"PA_StatistikIntervall()", "0"},
          {"PA_PermLemmata()", F},
          {"PA_FullPermLemmata()", "0"},
          {"PA_IdempotenzLemmata()", F},
          {"PA_C_Lemma()", F},
          {"PA_Frischzellenkur()", T},
          {"PA_SubconR()", F},
          {"PA_SubconE()", F},
          {"PA_SubconSubst()", F},
          {"PA_SubconP()", F},
          {"PA_doPCL()", T},
          {"PA_PCLVerbose()", F},
          {"PA_pclFileName()", "(null)"},
          {"PA_NFStrategie()", "NFmixmost       "},
          {"PA_doGZFB()", F},
          {"PA_doACG()", T},
          {"PA_doSK()", T},
          {"PA_doACGSKCheck()", F},
          {"PA_acgRechts()", T},
          {"PA_skRechts()", T},
          {"PA_GenR()", T},
          {"PA_GenE()", F},
          {"PA_GenS()", F},
          {"PA_GenP()", F},
          {"PA_SelR()", T},
          {"PA_SelE()", T},
          {"PA_SelS()", T},
          {"PA_SelP()", T},
          {"PA_modulo()", "2"},
          {"PA_threshold()", "1"},
          {"PA_moduloCP()", "1"},
          {"PA_thresholdCP()", "0"},
          {"PA_moduloCG()", "1"},
          {"PA_thresholdCG()", "0"},
          {"PA_Waisenmord()", T},
          {"PA_cacheSize()", "100000"},
          {"PA_useE()", T},
          {"PA_useR()", T},
          {"PA_PQ_Art()", "stack"},
          {"PA_MNFmaxSize()", "0"},
          {"PA_maxGlSchritte()", "0"},
          {"PA_TryAllElements()", T},
          {"PA_maxAntiRSchritte()", "0"},
          {"PA_antiKind()", "noAnti      "},
          {"PA_useAnalyse()", F},
          {"PA_SwitchIrred()", "0"},
          {"PA_SwitchNF()", "0"},
          {"PA_CountNF()", "0"},
          {"PA_HashSize()", "1023"},
          {"PA_CTreeVersion()", "4"},
          {"PA_maxNodeCount()", "0"},
          {"PA_CTreeS()", T},
          {"PA_CTreeP()", T},
          {"PA_sortDCons()", T},
          {"PA_optDCons()", F},
          {"PA_mergeDCons()", F},
          {"PA_preferD1()", F},
          {"PA_zielBehandlung()", "rnf"},
          {"PA_statisticsAfterProved()", F},
          {"PA_allGoals()", T},
          {"PA_ZeitlimitGesetzt()", F},
          {"PA_Zeitlimit()", "0"},
          {"PA_RealZeitlimitGesetzt()", F},
          {"PA_RealZeitlimit()", "0"},
          {"PA_MemlimitGesetzt()", F},
          {"PA_Memlimit()", "0"},
          {"PA_WeightAxiom()", F},
          {"PA_allocLog()", F}};
}

// Replaces the value of the line with the given name; a name not in the list fails the test
// instead of passing silently.
void Setzen(std::vector<std::pair<std::string, std::string>> &lines, const std::string &name,
            const std::string &value) {
  for (auto &line : lines)
    if (line.first == name) {
      line.second = value;
      return;
    }
  ADD_FAILURE() << "no line " << name;
}

std::string Drucken() {
  // PA_PrintParas runs in a child, and only its stdout is kept.
  return ImKindprozess([] { PA_PrintParas(); }).out;
}

TEST_F(Parameter, VerboseDumpOfTheDefaults) {
  Einstellen({});
  // Nothing is printed while PA_Verbose is 0.
  EXPECT_EQ(Drucken(), "");  // only under "-v"
  PA_Verbose = 1;
  EXPECT_EQ(Drucken(), Dump(DefaultZeilen()));
}

TEST_F(Parameter, VerboseDumpOfOtherValues) {
  PA_Verbose = 1;
  Einstellen({"-f", "-subcon", "rp", "-pclOutput", "out.pcl", "-nf", "mixmost3", "-zb",
              "mnf=fifo.12:mnfantiBoundVar:stop:xstat", "-tl", "30", "-rtl", "-4", "-ml", "100",
              "-pq", "capacity=99999999999", "-gj", "-kg", "e"});
  // Ordering and mode are not set by these words, so they are written into the record directly
  // after the conversion.
  PA_Paras.Ordering = 5;
  PA_Paras.ExtModus = 3;
  auto lines = DefaultZeilen();
  Setzen(lines, "PA_Ordering()", "ordering_cons ");
  Setzen(lines, "PA_ExtModus()", "proof      ");
  Setzen(lines, "PA_FailingCompletion()", "True ");
  Setzen(lines, "PA_SubconR()", "True ");
  Setzen(lines, "PA_SubconP()", "True ");
  Setzen(lines, "PA_pclFileName()", "out.pcl");
  Setzen(lines, "PA_NFStrategie()", "NFmixmost3      ");
  Setzen(lines, "PA_doGZFB()", "True ");
  Setzen(lines, "PA_GenE()", "True ");
  Setzen(lines, "PA_cacheSize()", "99999999999");
  Setzen(lines, "PA_PQ_Art()", "fifo ");
  Setzen(lines, "PA_MNFmaxSize()", "12");
  Setzen(lines, "PA_antiKind()", "antiBoundVar");
  Setzen(lines, "PA_zielBehandlung()", "mnf");
  Setzen(lines, "PA_statisticsAfterProved()", "True ");
  Setzen(lines, "PA_allGoals()", "False");
  Setzen(lines, "PA_ZeitlimitGesetzt()", "True ");
  Setzen(lines, "PA_Zeitlimit()", "30");
  // A negative real-time limit prints as given but leaves RealZeitlimitGesetzt False, as -tl -5
  // does for the CPU limit.
  Setzen(lines, "PA_RealZeitlimit()", "-4");
  Setzen(lines, "PA_MemlimitGesetzt()", "True ");
  Setzen(lines, "PA_Memlimit()", "100");
  EXPECT_EQ(Drucken(), Dump(lines));

  // Values outside a name table print as UNKNOWN.
  PA_Paras.Ordering = 6;
  // Each value lies just outside its name table, for example Ordering 6 after ordering_cons at 5
  // and ExtModus -1 below the first name, so each prints UNKNOWN.
  PA_Paras.ExtModus = -1;
  PA_Paras.NFStrategie = 7;
  PA_Paras.PQ_Art = 3;
  PA_Paras.antiKind = 4;
  PA_Paras.zielBehandlung = 3;
  for (const char *name : {"PA_Ordering()", "PA_ExtModus()", "PA_NFStrategie()", "PA_PQ_Art()",
                           "PA_antiKind()", "PA_zielBehandlung()"})
    Setzen(lines, name, "UNKNOWN");
  EXPECT_EQ(Drucken(), Dump(lines));
}

TEST_F(Parameter, SettingsReport) {
  Einstellen({});
  PA_Paras.ExtModus = 0;
  // The report shows the mode, the output level, the normalization name, the subconnectedness
  // letters ("-" when none is on) and ground joinability; "-f" switches the mode to failing
  // completion.
  EXPECT_EQ(ImKindprozess([] { PA_EinstellungenDrucken(); }).out,
            "\n* MODE:  unfailing completion\n"
            "\n* OUTPUT:  Level 2\n"
            "\n* NORMALIZATION:    Mix-Most\n"
            "\n* SUBCONNECTEDNESS CRITERION:   -\n"
            "\n* GROUND JOINABILITY:  OFF\n");
  Einstellen({"-f", "-a", "3", "-nf", "outermost", "-subcon", "r", "-gj"});
  PA_Paras.ExtModus = 3;
  EXPECT_EQ(ImKindprozess([] { PA_EinstellungenDrucken(); }).out,
            "\n* MODE:  failing completion\n"
            "\n* OUTPUT:  Level 3\n"
            "\n* NORMALIZATION:    Leftmost-Outermost\n"
            "\n* SUBCONNECTEDNESS CRITERION:   R\n"
            "\n* GROUND JOINABILITY:  ON\n");
  Einstellen({"-nf", "innermost", "-subcon", "ex"});
  PA_Paras.ExtModus = 1;  // no MODE line outside completion and proof
  EXPECT_EQ(ImKindprozess([] { PA_EinstellungenDrucken(); }).out,
            "\n* OUTPUT:  Level 2\n"
            "\n* NORMALIZATION:    Leftmost-Innermost\n"
            "\n* SUBCONNECTEDNESS CRITERION:   E\n"
            "\n* GROUND JOINABILITY:  OFF\n");
  // The letters print in the order R, E whatever order the words gave.
  Einstellen({"-subcon", "er"});
  EXPECT_NE(ImKindprozess([] { PA_EinstellungenDrucken(); }).out.find("CRITERION:   RE\n"),
            std::string::npos);
}

}  // namespace
