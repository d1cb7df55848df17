// CSelectTestPtRules: the rule set of the test-point selection.
#include "model/settings/SelectTestPtRules.h"

#include <base/Archive.h>
#include <base/LoadError.h>

#include <memory>

namespace {

// The smallest stored rule of any version (version 0): nine integers and an empty text.
constexpr UINT MIN_RULE_BYTES = 9 * 4 + 1;

// Writes the count first, then the values, which is the layout LoadInts reads back.
void StoreInts(CArchive& ar, const CArray<int, int>& an) {
  ar << static_cast<int>(an.GetSize());
  for (INT_PTR i = 0; i < an.GetSize(); ++i) ar << an[i];
}

void StoreTexts(CArchive& ar, const CStringArray& as) {
  ar << static_cast<int>(as.GetSize());
  for (INT_PTR i = 0; i < as.GetSize(); ++i) ar << as[i];
}

// A count read from the file is refused when the data that remain cannot hold it.
BOOL ReadCount(CArchive& ar, UINT nBytesEach, int* pCount) {
  ar >> *pCount;
  // The sign is tested before the cast, because -1 as a ULONGLONG would become an enormous count.
  return *pCount >= 0 && ar.CanHold(static_cast<ULONGLONG>(*pCount), nBytesEach);
}

// The array is sized only after ReadCount accepts the count, so a damaged count cannot cause a
// huge allocation. Each integer takes 4 bytes.
BOOL LoadInts(CArchive& ar, CArray<int, int>& an) {
  int nCount = 0;
  if (!ReadCount(ar, 4, &nCount)) return FALSE;
  an.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) ar >> an[i];
  return TRUE;
}

BOOL LoadTexts(CArchive& ar, CStringArray& as) {
  int nCount = 0;
  // One byte is the least a text can take, the size of an empty one.
  if (!ReadCount(ar, 1, &nCount)) return FALSE;
  as.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) ar >> as[i];
  return TRUE;
}

// Also used to step over values that older layouts hold but this class no longer keeps.
int ReadInt(CArchive& ar) {
  int n = 0;
  ar >> n;
  return n;
}

}  // namespace

// Empties the rules and the lists and values that go with them. The name and the general settings
// return to their defaults only when bDefaults is set; Load and the destructor pass FALSE.
void CSelectTestPtRules::RemoveAll(BOOL bDefaults) {
  // The array holds plain pointers and this object owns the rules, so they must be deleted before
  // the array is emptied.
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) delete m_aRules[i];
  m_aRules.RemoveAll();
  m_aNetTPCounts.RemoveAll();
  m_nNoDCode = 0;
  m_anDCodeTop.RemoveAll();
  m_anDCodeBottom.RemoveAll();
  m_nForceSelect = 0;
  for (CStringArray& as : m_asForceNames) as.RemoveAll();
  m_nTwoProbe = 0;
  m_asTwoProbePins.RemoveAll();
  m_nSecondTime = 0;
  if (!bDefaults) return;
  m_sName.Empty();
  m_nSolderMask = 1;
  m_nAllTPAttr = 0;
  m_nNcPin = 1;
  m_nProbeExclude = 0;
  m_anExcludedProbeTypes.RemoveAll();
  m_nNailAccess = 0;
  m_nOptimizeMode = 0;
  m_nLevelLimit = 8;
  m_nBomAssemble = 0;
  m_nBackupSizeOpt = 1;
  m_nCountPerNet = 1;
  m_nTwoNailSmd = 0;
  m_nSameSide = 1;
  m_nViaMask = 0;
  m_nViaMaskLimit = 1969;
  m_nUnconnectedNets = 0;
  m_nBackupLimit = 0;
  m_nSmdOffset = 0;
  m_anSmdOffsetThresholds.RemoveAll();
  m_anSmdOffsets.RemoveAll();
}

// Copies a rule but keeps the destination's own abyWork, which is saved first because the struct
// assignment overwrites it.
void CSelectTestPtRules::CopyRule(SELECT_TP_RULE* pDest, const SELECT_TP_RULE* pSource) {
  CByteArray abyWork;
  abyWork.Copy(pDest->abyWork);
  *pDest = *pSource;
  pDest->abyWork.Copy(abyWork);
}

// Each rule is copied into a new object, so both sets can delete their own. A member added to the
// rule set must be added here, in RemoveAll, and in Store and Load if it is to be saved.
void CSelectTestPtRules::CopyFrom(ISelectTestPtRules* pSource) {
  RemoveAll(TRUE);
  for (INT_PTR i = 0; i < pSource->m_aRules.GetSize(); ++i) {
    auto* pRule = new SELECT_TP_RULE;
    CopyRule(pRule, pSource->m_aRules[i]);
    m_aRules.Add(pRule);
  }
  m_aNetTPCounts.Copy(pSource->m_aNetTPCounts);
  m_nNoDCode = pSource->m_nNoDCode;
  m_anDCodeTop.Copy(pSource->m_anDCodeTop);
  m_anDCodeBottom.Copy(pSource->m_anDCodeBottom);
  m_nForceSelect = pSource->m_nForceSelect;
  for (int i = 0; i < 3; ++i) m_asForceNames[i].Copy(pSource->m_asForceNames[i]);
  m_nTwoProbe = pSource->m_nTwoProbe;
  m_asTwoProbePins.Copy(pSource->m_asTwoProbePins);
  m_nSecondTime = pSource->m_nSecondTime;
  m_nSolderMask = pSource->m_nSolderMask;
  m_nAllTPAttr = pSource->m_nAllTPAttr;
  m_nNcPin = pSource->m_nNcPin;
  m_nProbeExclude = pSource->m_nProbeExclude;
  m_anExcludedProbeTypes.Copy(pSource->m_anExcludedProbeTypes);
  m_nNailAccess = pSource->m_nNailAccess;
  m_nOptimizeMode = pSource->m_nOptimizeMode;
  m_nLevelLimit = pSource->m_nLevelLimit;
  m_nBomAssemble = pSource->m_nBomAssemble;
  m_nBackupSizeOpt = pSource->m_nBackupSizeOpt;
  m_nCountPerNet = pSource->m_nCountPerNet;
  m_nTwoNailSmd = pSource->m_nTwoNailSmd;
  m_nSameSide = pSource->m_nSameSide;
  m_nViaMask = pSource->m_nViaMask;
  m_nViaMaskLimit = pSource->m_nViaMaskLimit;
  m_nUnconnectedNets = pSource->m_nUnconnectedNets;
  m_nBackupLimit = pSource->m_nBackupLimit;
  m_nSmdOffset = pSource->m_nSmdOffset;
  m_anSmdOffsetThresholds.Copy(pSource->m_anSmdOffsetThresholds);
  m_anSmdOffsets.Copy(pSource->m_anSmdOffsets);
  m_sName = pSource->m_sName;
}

BOOL CSelectTestPtRules::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
    return TRUE;
  }
  int nVersion = 0;
  ar >> nVersion;
  // An unknown version is refused before Load clears anything, so the present rules survive.
  if (nVersion < 0 || nVersion > VERSION) return FALSE;
  return Load(ar, nVersion);
}

// Writes the newest layout only. The order must match what Load and its helpers read for version
// 19; abyWork is not stored.
void CSelectTestPtRules::Store(CArchive& ar) {
  ar << static_cast<int>(VERSION) << m_sName;
  ar << static_cast<int>(m_aRules.GetSize());
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) {
    const SELECT_TP_RULE& r = *m_aRules[i];
    ar << r.nNumber << r.nSide << r.nDrill << r.nHoleMin << r.nHoleMax << r.nPadMin
       << r.nPadMax << r.nOnPartPin << r.nNetOnPartPin << r.nCompFilter << r.nClass
       << r.sCompName << r.nShape << r.sCompDesc << r.nBackup << r.nBackupOnly << r.nTPFlag
       << r.nProbeSizes;
  }
  ar << static_cast<int>(m_aNetTPCounts.GetSize());
  for (INT_PTR i = 0; i < m_aNetTPCounts.GetSize(); ++i) {
    ar << m_aNetTPCounts[i].nNet << m_aNetTPCounts[i].nCount;
  }
  ar << m_nNoDCode;
  StoreInts(ar, m_anDCodeTop);
  StoreInts(ar, m_anDCodeBottom);
  ar << m_nForceSelect;
  for (const CStringArray& as : m_asForceNames) StoreTexts(ar, as);
  // The place of a setting that is no longer used: older readers still expect it.
  ar << 0 << 0 << 0;
  ar << m_nSecondTime << m_nTwoProbe;
  StoreTexts(ar, m_asTwoProbePins);
  ar << m_nSolderMask << m_nAllTPAttr << m_nNcPin << m_nProbeExclude;
  StoreInts(ar, m_anExcludedProbeTypes);
  ar << m_nNailAccess << m_nOptimizeMode << m_nLevelLimit << m_nBomAssemble << m_nBackupSizeOpt
     << m_nCountPerNet << m_nTwoNailSmd << m_nSameSide << m_nViaMask << m_nViaMaskLimit
     << m_nUnconnectedNets << m_nBackupLimit << m_nSmdOffset;
  StoreInts(ar, m_anSmdOffsetThresholds);
  StoreInts(ar, m_anSmdOffsets);
}

// Reads the parts in stored order, each helper leaving the archive where the next begins. Settings
// that the file's version lacks keep the values they had before the load, which are the defaults
// in a newly made object. A FALSE return can leave the set partly filled.
BOOL CSelectTestPtRules::Load(CArchive& ar, int nVersion) {
  RemoveAll(FALSE);
  ar >> m_sName;
  int nRules = 0;
  if (!ReadCount(ar, MIN_RULE_BYTES, &nRules)) return FALSE;
  CLoadStep rule(ar, "rule");
  for (int i = 0; i < nRules; ++i) {
    rule.SetIndex(i);
    if (!LoadRule(ar, nVersion)) return FALSE;
  }
  // Reached only when all rules have loaded; a failure inside the loop leaves the step open at the
  // index of the failing rule.
  rule.Done();
  if (!LoadNetCounts(ar, nVersion)) return FALSE;
  // Version 0 ends after the net counts. Version 1 adds two integers, which are read and dropped.
  if (nVersion == 0) return TRUE;
  if (nVersion == 1) {
    ReadInt(ar);
    ReadInt(ar);
    return TRUE;
  }
  ar >> m_nNoDCode;
  if (!LoadInts(ar, m_anDCodeTop) || !LoadInts(ar, m_anDCodeBottom)) return FALSE;
  ar >> m_nForceSelect;
  if (!LoadNameLists(ar, nVersion)) return FALSE;
  return LoadSettings(ar, nVersion);
}

// The rule stays in a unique pointer until it is complete, so a read that throws frees it; then
// m_aRules takes ownership.
BOOL CSelectTestPtRules::LoadRule(CArchive& ar, int nVersion) {
  auto pRule = std::make_unique<SELECT_TP_RULE>();
  SELECT_TP_RULE& r = *pRule;
  int nRangeMin = 0;
  int nRangeMax = 0;
  ar >> r.nNumber >> r.nSide >> r.nDrill >> nRangeMin >> nRangeMax;
  // Before version 17 a rule had one range, for the hole when nDrill is not zero and for the pad
  // otherwise. A version 16 rule with nDrill 0 and range 500 to 900 gets nPadMin 500 and nPadMax
  // 900, and its hole limits are not set from the file.
  if (nVersion >= 17) {
    r.nHoleMin = nRangeMin;
    r.nHoleMax = nRangeMax;
    ar >> r.nPadMin >> r.nPadMax;
  } else if (r.nDrill != 0) {
    r.nHoleMin = nRangeMin;
    r.nHoleMax = nRangeMax;
  } else {
    r.nPadMin = nRangeMin;
    r.nPadMax = nRangeMax;
  }
  ar >> r.nOnPartPin;
  if (nVersion >= 9) ar >> r.nNetOnPartPin;
  ar >> r.nCompFilter >> r.nClass >> r.sCompName >> r.nShape;
  if (nVersion >= 2) ar >> r.sCompDesc >> r.nBackup;
  if (nVersion >= 18) ar >> r.nBackupOnly;
  if (nVersion >= 3) ar >> r.nTPFlag;
  if (nVersion >= 12) ar >> r.nProbeSizes;
  m_aRules.Add(pRule.release());
  return TRUE;
}

BOOL CSelectTestPtRules::LoadNetCounts(CArchive& ar, int nVersion) {
  // Versions 0 and 1 store three integers per net, 12 bytes, and the third is dropped below; later
  // ones store two, 8 bytes.
  const UINT nBytesEach = nVersion < 2 ? 12 : 8;
  int nCount = 0;
  if (!ReadCount(ar, nBytesEach, &nCount)) return FALSE;
  m_aNetTPCounts.SetSize(nCount);
  for (int i = 0; i < nCount; ++i) {
    ar >> m_aNetTPCounts[i].nNet >> m_aNetTPCounts[i].nCount;
    if (nVersion < 2) ReadInt(ar);
  }
  return TRUE;
}

BOOL CSelectTestPtRules::LoadNameLists(CArchive& ar, int nVersion) {
  if (nVersion >= 16) {
    for (CStringArray& as : m_asForceNames) {
      if (!LoadTexts(ar, as)) return FALSE;
    }
  } else {
    // Older files hold a single list, followed from version 4 by the index of the list it belongs
    // to. Index 2 fills m_asForceNames[2]; an index of 7, or a file of version 3, fills list 0.
    // The other lists stay empty from RemoveAll.
    CStringArray asNames;
    if (!LoadTexts(ar, asNames)) return FALSE;
    int nIndex = nVersion >= 4 ? ReadInt(ar) : 0;
    if (nIndex < 0 || nIndex > 2) nIndex = 0;
    m_asForceNames[nIndex].Copy(asNames);
  }
  // These values must be read to keep the archive in step. Store writes three zeros here, and the
  // middle one is read as the count of an empty list.
  if (nVersion >= 5) {
    CStringArray asDropped;
    ReadInt(ar);
    if (!LoadTexts(ar, asDropped)) return FALSE;
    ReadInt(ar);
  }
  return TRUE;
}

// Called for version 2 and later. The tests follow the stored order, not the version order, so
// they must not be regrouped. A version 10 file sets m_nCountPerNet but leaves m_nTwoNailSmd and
// the version-dependent settings after it unchanged.
BOOL CSelectTestPtRules::LoadSettings(CArchive& ar, int nVersion) {
  if (nVersion >= 6) ar >> m_nSecondTime;
  if (nVersion >= 7) {
    ar >> m_nTwoProbe;
    if (!LoadTexts(ar, m_asTwoProbePins)) return FALSE;
  }
  ar >> m_nSolderMask >> m_nAllTPAttr >> m_nNcPin >> m_nProbeExclude;
  if (!LoadInts(ar, m_anExcludedProbeTypes)) return FALSE;
  ar >> m_nNailAccess >> m_nOptimizeMode >> m_nLevelLimit >> m_nBomAssemble;
  if (nVersion >= 8) ar >> m_nBackupSizeOpt;
  if (nVersion >= 10) ar >> m_nCountPerNet;
  if (nVersion >= 11) ar >> m_nTwoNailSmd;
  if (nVersion >= 13) ar >> m_nSameSide;
  if (nVersion >= 14) ar >> m_nViaMask >> m_nViaMaskLimit;
  if (nVersion >= 15) ar >> m_nUnconnectedNets;
  if (nVersion >= 18) ar >> m_nBackupLimit;
  // Versions before 19 end here, so the offset and its two lists keep their earlier contents.
  if (nVersion < 19) return TRUE;
  ar >> m_nSmdOffset;
  return LoadInts(ar, m_anSmdOffsetThresholds) && LoadInts(ar, m_anSmdOffsets);
}
