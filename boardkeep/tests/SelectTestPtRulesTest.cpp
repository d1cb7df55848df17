// The test-point selection rule set: defaults, copy, the archive of version 19 and the layouts
// of older versions, and counts that the data cannot hold.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISelectTestPtRules.h>

#include <gtest/gtest.h>

#include "ArchiveHelpers.h"

namespace {

using bktest::Bytes;
using bktest::Put;
using bktest::PutText;

// The set is reference counted, so the smart pointer gives its reference back with Release and
// must not delete the object.
struct RulesDeleter {
  void operator()(ISelectTestPtRules* p) const { p->Release(); }
};
typedef std::unique_ptr<ISelectTestPtRules, RulesDeleter> RulesPtr;

// A new set starts with a reference count of 1, which the returned pointer takes over, so the set
// must not be released by hand as well.
RulesPtr NewRules() { return RulesPtr(GetICreateGraphicObj()->CreateRecordList()); }

// Passes on the result of Serialize: 1 for a set that was read, 0 for a newer version or an
// impossible count. Compare with 1 for success.
int LoadRules(ISelectTestPtRules* pRules, const Bytes& bytes) {
  return bktest::Load(bytes, [&](CArchive& ar) { return pRules->Serialize(ar); });
}

// A set with every setting away from its default and one of everything in each list.
void FillRules(ISelectTestPtRules* p) {
  p->m_sName = "Rules A";
  auto* pRule = new SELECT_TP_RULE;
  *pRule = SELECT_TP_RULE{1, 2, 1, 300, 400, 500, 600, 1, 1, 2, 18, "U1", "RAM", 1, 1, 1, 1, {}, 0x0F};
  // Work data is neither stored nor copied. One byte here lets the tests see that it stays behind.
  pRule->abyWork.Add(7);
  p->m_aRules.Add(pRule);
  p->m_aNetTPCounts.Add(NET_TP_COUNT{12, 3});
  p->m_nNoDCode = 1;
  p->m_anDCodeTop.Add(11);
  p->m_anDCodeBottom.Add(12);
  p->m_nForceSelect = 1;
  p->m_asForceNames[0].Add("A");
  p->m_asForceNames[1].Add("B");
  p->m_asForceNames[2].Add("C");
  p->m_nTwoProbe = 1;
  p->m_asTwoProbePins.Add("U1-1");
  p->m_nSecondTime = 1;
  // This flag, the NC pin, the backup size option and the same-side flag are on in a new set, so 0
  // is the value that differs.
  p->m_nSolderMask = 0;
  p->m_nAllTPAttr = 1;
  p->m_nNcPin = 0;
  p->m_nProbeExclude = 1;
  p->m_anExcludedProbeTypes.Add(4);
  p->m_nNailAccess = 1;
  p->m_nOptimizeMode = 1;
  p->m_nLevelLimit = 5;
  p->m_nBomAssemble = 1;
  p->m_nBackupSizeOpt = 0;
  p->m_nCountPerNet = 2;
  p->m_nTwoNailSmd = 1;
  p->m_nSameSide = 0;
  p->m_nViaMask = 1;
  p->m_nViaMaskLimit = 2500;
  p->m_nUnconnectedNets = 1;
  p->m_nBackupLimit = 3;
  p->m_nSmdOffset = 1;
  // One threshold against two offsets: the lists differ in length, so a count mixed up between
  // them would show.
  p->m_anSmdOffsetThresholds.Add(4000);
  p->m_anSmdOffsets.Add(-20);
  p->m_anSmdOffsets.Add(500);
}

// Every stored field of the two sets, as one text, so that a difference names itself.
std::string Describe(ISelectTestPtRules* p) {
  CString s;
  s.Format("%s|", p->m_sName.GetString());
  for (INT_PTR i = 0; i < p->m_aRules.GetSize(); ++i) {
    const SELECT_TP_RULE& r = *p->m_aRules[i];
    CString sRule;
    sRule.Format("R%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,%s,%d,%d,%d,%d,%d|", r.nNumber, r.nSide,
                 r.nDrill, r.nHoleMin, r.nHoleMax, r.nPadMin, r.nPadMax, r.nOnPartPin,
                 r.nNetOnPartPin, r.nCompFilter, r.nClass, r.sCompName.GetString(),
                 r.sCompDesc.GetString(), r.nShape, r.nBackup, r.nBackupOnly, r.nTPFlag,
                 r.nProbeSizes);
    s += sRule;
  }
  // Each number ends with a comma and each list with a bar, so a value that moves to the
  // neighbouring list changes the text: top 11 and bottom 12 give "11,|12,|", while both in the
  // top list would give "11,12,||".
  auto ints = [&](const CArray<int, int>& an) {
    for (INT_PTR i = 0; i < an.GetSize(); ++i) s.AppendFormat("%d,", an[i]);
    s += "|";
  };
  auto texts = [&](const CStringArray& as) {
    for (INT_PTR i = 0; i < as.GetSize(); ++i) s.AppendFormat("%s,", as[i].GetString());
    s += "|";
  };
  for (INT_PTR i = 0; i < p->m_aNetTPCounts.GetSize(); ++i) {
    s.AppendFormat("N%d:%d,", p->m_aNetTPCounts[i].nNet, p->m_aNetTPCounts[i].nCount);
  }
  s.AppendFormat("|%d|", p->m_nNoDCode);
  ints(p->m_anDCodeTop);
  ints(p->m_anDCodeBottom);
  s.AppendFormat("%d|", p->m_nForceSelect);
  for (const CStringArray& as : p->m_asForceNames) texts(as);
  s.AppendFormat("%d|", p->m_nTwoProbe);
  texts(p->m_asTwoProbePins);
  s.AppendFormat("%d,%d,%d,%d,%d|", p->m_nSecondTime, p->m_nSolderMask, p->m_nAllTPAttr,
                 p->m_nNcPin, p->m_nProbeExclude);
  ints(p->m_anExcludedProbeTypes);
  s.AppendFormat("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d|", p->m_nNailAccess,
                 p->m_nOptimizeMode, p->m_nLevelLimit, p->m_nBomAssemble, p->m_nBackupSizeOpt,
                 p->m_nCountPerNet, p->m_nTwoNailSmd, p->m_nSameSide, p->m_nViaMask,
                 p->m_nViaMaskLimit, p->m_nUnconnectedNets, p->m_nBackupLimit, p->m_nSmdOffset);
  ints(p->m_anSmdOffsetThresholds);
  ints(p->m_anSmdOffsets);
  return std::string(s.GetString());
}

// One rule in the layout of a version: range, on part pin, optional net-on-part-pin, filter,
// class, name, shape and the optional tail of description and backup.
Bytes& PutOldRule(Bytes& b, int nVersion, int nDrill, int nMin, int nMax) {
  Put(b, {7, 0, nDrill, nMin, nMax, 1});
  if (nVersion >= 9) Put(b, {1});
  Put(b, {1, 18});
  PutText(b, {"U9"});
  Put(b, {0});
  if (nVersion >= 2) {
    PutText(b, {"desc"});
    Put(b, {1});
  }
  if (nVersion >= 3) Put(b, {1});
  if (nVersion >= 12) Put(b, {0xFF});
  return b;
}

TEST(SelectTestPtRulesTest, NewSetHasTheDefaults) {
  RulesPtr pRules = NewRules();
  EXPECT_EQ(pRules->GetRefCount(), 1);
  EXPECT_EQ(pRules->m_nCountPerNet, 1);
  EXPECT_EQ(pRules->m_nLevelLimit, 8);
  EXPECT_EQ(pRules->m_nViaMaskLimit, 1969);
  EXPECT_EQ(pRules->m_nSolderMask + pRules->m_nNcPin + pRules->m_nBackupSizeOpt +
                pRules->m_nSameSide, 4);
  EXPECT_EQ(pRules->m_nAllTPAttr + pRules->m_nProbeExclude + pRules->m_nNailAccess +
                pRules->m_nOptimizeMode + pRules->m_nBomAssemble + pRules->m_nTwoNailSmd +
                pRules->m_nViaMask + pRules->m_nUnconnectedNets + pRules->m_nBackupLimit +
                pRules->m_nSmdOffset + pRules->m_nSecondTime + pRules->m_nTwoProbe,
            0);
  EXPECT_TRUE(pRules->m_sName.IsEmpty());
  EXPECT_EQ(pRules->m_aRules.GetSize(), 0);
}

TEST(SelectTestPtRulesTest, RoundTripKeepsEveryFieldButTheWorkList) {
  RulesPtr pRules = NewRules();
  FillRules(pRules.get());
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pRules->Serialize(ar); });
  RulesPtr pLoaded = NewRules();
  ASSERT_EQ(LoadRules(pLoaded.get(), bytes), 1);
  EXPECT_EQ(Describe(pLoaded.get()), Describe(pRules.get()));
  // Describe does not show the work list, so it needs this check of its own; the stored rule held
  // one byte.
  EXPECT_EQ(pLoaded->m_aRules[0]->abyWork.GetSize(), 0);
}

TEST(SelectTestPtRulesTest, CopyFromCopiesEverythingButTheWorkLists) {
  RulesPtr pRules = NewRules();
  FillRules(pRules.get());
  RulesPtr pCopy = NewRules();
  // The target already holds a rule. The size of 1 below shows that copying replaces the list,
  // since appending would give 2.
  pCopy->m_aRules.Add(new SELECT_TP_RULE);
  pCopy->CopyFrom(pRules.get());
  EXPECT_EQ(Describe(pCopy.get()), Describe(pRules.get()));
  ASSERT_EQ(pCopy->m_aRules.GetSize(), 1);
  EXPECT_EQ(pCopy->m_aRules[0]->abyWork.GetSize(), 0);
}

TEST(SelectTestPtRulesTest, RemoveAllWithoutDefaultsKeepsTheLaterSettings) {
  RulesPtr pRules = NewRules();
  FillRules(pRules.get());
  // With FALSE only the rules, net counts, D-code, force, two-probe and second-time settings are
  // cleared. The name and the settings from probe exclusion on keep the values of FillRules.
  pRules->RemoveAll(FALSE);
  EXPECT_EQ(pRules->m_aRules.GetSize(), 0);
  EXPECT_EQ(pRules->m_aNetTPCounts.GetSize(), 0);
  EXPECT_EQ(pRules->m_nNoDCode + pRules->m_nForceSelect + pRules->m_nTwoProbe +
                pRules->m_nSecondTime, 0);
  EXPECT_EQ(pRules->m_asForceNames[2].GetSize() + pRules->m_asTwoProbePins.GetSize() +
                pRules->m_anDCodeTop.GetSize(), 0);
  EXPECT_EQ(pRules->m_sName, "Rules A");
  EXPECT_EQ(pRules->m_nProbeExclude, 1);
  EXPECT_EQ(pRules->m_anExcludedProbeTypes.GetSize(), 1);
  EXPECT_EQ(pRules->m_nViaMaskLimit, 2500);
  EXPECT_EQ(pRules->m_nSmdOffset, 1);
  EXPECT_EQ(pRules->m_anSmdOffsets.GetSize(), 2);
  pRules->RemoveAll(TRUE);
  // With TRUE the rest goes back to the defaults too, the name included, so the set reads the same
  // as a new one.
  EXPECT_EQ(Describe(pRules.get()), Describe(NewRules().get()));
}

TEST(SelectTestPtRulesTest, VersionZeroHoldsRulesAndThreeIntegerNetCounts) {
  Bytes b;
  Put(b, {0});
  PutText(b, {"old"});
  Put(b, {1});
  // Version 0 takes none of the optional fields, so the rule is 7, 0, 0, 1000, 2000, 1, 1, 18,
  // "U9", 0.
  PutOldRule(b, 0, 0, 1000, 2000);
  Put(b, {1, 7, 4, 99});  // one net count with the integer that is skipped
  RulesPtr pRules = NewRules();
  // Neither default (8 and 1), so the checks at the end show that loading leaves settings the old
  // layout lacks as they were, and does not reset them.
  pRules->m_nLevelLimit = 3;
  pRules->m_nCountPerNet = 6;
  ASSERT_EQ(LoadRules(pRules.get(), b), 1);
  EXPECT_EQ(pRules->m_sName, "old");
  ASSERT_EQ(pRules->m_aRules.GetSize(), 1);
  const SELECT_TP_RULE& r = *pRules->m_aRules[0];
  // Drill 0 sends the only range of an old rule to the pad limits.
  EXPECT_EQ(r.nPadMin, 1000);
  EXPECT_EQ(r.nPadMax, 2000);
  EXPECT_EQ(r.sCompName, "U9");
  EXPECT_TRUE(r.sCompDesc.IsEmpty());
  EXPECT_EQ(r.nBackup + r.nTPFlag + r.nProbeSizes + r.nNetOnPartPin, 0);
  ASSERT_EQ(pRules->m_aNetTPCounts.GetSize(), 1);
  EXPECT_EQ(pRules->m_aNetTPCounts[0].nNet, 7);
  EXPECT_EQ(pRules->m_aNetTPCounts[0].nCount, 4);
  EXPECT_EQ(pRules->m_nLevelLimit, 3);
  EXPECT_EQ(pRules->m_nCountPerNet, 6);
}

// The body of a version 10 set after the rules and net counts: D-code settings, one name list
// with its index, the dropped setting, the flags of versions 6 and 7 and the settings up to
// count per net.
Bytes& PutVersion10Tail(Bytes& b, int nNameIndex) {
  Put(b, {0, 1, 0, 0, 1});  // no net counts; no-D-code flag; empty D-code lists; force
  Put(b, {1});
  PutText(b, {"J1"});
  Put(b, {nNameIndex, 0, 0, 0});  // index; dropped int, empty list, int
  Put(b, {1, 1, 1});              // second pass; two-probe flag; one pin
  PutText(b, {"P1"});
  Put(b, {0, 1, 0, 1, 0});        // solder mask, all TP, NC pin, exclusion, no probe types
  Put(b, {1, 1, 4, 1, 0, 3});     // nail access .. BOM; backup-size; count per net
  return b;
}

TEST(SelectTestPtRulesTest, OldRangesAndNameListIndexFollowTheVersion) {
  // Each case gives the version, the drill setting and the upper limits expected. Up to version 16
  // a rule has one range, 1000 to 2000: drill 0 makes it the pad range, drill 1 or 2 the hole
  // range, and the other limit stays 0. Version 17 stores both ranges, so both limits become 2000
  // even with drill 0.
  struct Case {
    int nVersion, nDrill, nHoleMax, nPadMax;
  } cases[] = {{16, 0, 0, 2000}, {16, 1, 2000, 0}, {10, 2, 2000, 0}, {17, 0, 2000, 2000}};
  for (const Case& c : cases) {
    Bytes b;
    Put(b, {c.nVersion});
    PutText(b, {""});
    Put(b, {1});
    Put(b, {7, 0, c.nDrill, 1000, 2000});
    if (c.nVersion >= 17) Put(b, {1000, 2000});
    Put(b, {1, 1, 1, 18});
    PutText(b, {"U9"});
    Put(b, {0});
    PutText(b, {"d"});
    Put(b, {0, 1});
    Put(b, {0, 0, 0, 0, 0});  // no nets, no D-code settings
    // From version 16 each of the three name lists has its own count; before that there is one
    // count and the list index.
    if (c.nVersion >= 16) {
      Put(b, {0, 0, 0});
    } else {
      Put(b, {0, 0});
    }
    Put(b, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    // The zeros cover the longest layout. Version 10 needs only 17 of the 28 numbers in these two
    // lines, by the layout of PutVersion10Tail, and must still load with 1, so data left over is
    // no failure.
    Put(b, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    RulesPtr pRules = NewRules();
    ASSERT_EQ(LoadRules(pRules.get(), b), 1) << c.nVersion;
    ASSERT_EQ(pRules->m_aRules.GetSize(), 1);
    EXPECT_EQ(pRules->m_aRules[0]->nHoleMax, c.nHoleMax) << c.nVersion << "/" << c.nDrill;
    EXPECT_EQ(pRules->m_aRules[0]->nPadMax, c.nPadMax) << c.nVersion << "/" << c.nDrill;
  }
  // Index 1 is a real list and receives "J1". 5 and -1 lie outside 0 to 2 and fall back to list 0
  // instead of failing the load.
  for (int nIndex : {1, 5, -1}) {
    Bytes b;
    Put(b, {10});
    PutText(b, {"v10"});
    Put(b, {0});
    PutVersion10Tail(b, nIndex);
    RulesPtr pRules = NewRules();
    ASSERT_EQ(LoadRules(pRules.get(), b), 1);
    const int nExpected = nIndex == 1 ? 1 : 0;
    ASSERT_EQ(pRules->m_asForceNames[nExpected].GetSize(), 1) << nIndex;
    EXPECT_EQ(pRules->m_asForceNames[nExpected][0], "J1");
    EXPECT_EQ(pRules->m_nCountPerNet, 3);
    EXPECT_EQ(pRules->m_asTwoProbePins.GetSize(), 1);
    EXPECT_EQ(pRules->m_nSameSide, 1);  // version 13 and later only
  }
}

TEST(SelectTestPtRulesTest, NewerVersionIsRefusedBeforeAnythingChanges) {
  RulesPtr pRules = NewRules();
  FillRules(pRules.get());
  const std::string sBefore = Describe(pRules.get());
  Bytes b;
  // One above version 19, the newest that is read. The version has to be checked before the name
  // is taken over, or "new" would replace "Rules A".
  Put(b, {20});
  PutText(b, {"new"});
  EXPECT_EQ(LoadRules(pRules.get(), b), 0);
  EXPECT_EQ(Describe(pRules.get()), sBefore);
}

TEST(SelectTestPtRulesTest, CountsBeyondTheDataAndCutDataFail) {
  RulesPtr pRules = NewRules();
  Bytes huge;
  Put(huge, {19});
  PutText(huge, {"x"});
  // Announces 2147483647 rules with no data behind them; the load has to answer 0.
  Put(huge, {0x7FFFFFFF});
  EXPECT_EQ(LoadRules(pRules.get(), huge), 0);
  Bytes negative;
  Put(negative, {19});
  PutText(negative, {"x"});
  Put(negative, {-1});
  EXPECT_EQ(LoadRules(pRules.get(), negative), 0);

  RulesPtr pFull = NewRules();
  FillRules(pFull.get());
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return pFull->Serialize(ar); });
  // Cuts the record at every length from 0 to one byte short, so the data ends once inside or
  // before each field. The full length is left out because it loads with 1. The check is for
  // anything but 1, not for 0 exactly.
  for (size_t nCut = 0; nCut < bytes.size(); ++nCut) {
    RulesPtr pCut = NewRules();
    EXPECT_NE(LoadRules(pCut.get(), Bytes(bytes.begin(), bytes.begin() + nCut)), 1) << nCut;
  }
}

}  // namespace
