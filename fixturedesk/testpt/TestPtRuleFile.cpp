// CTestPtRuleFile: reading and writing the rule files.
#include "testpt/TestPtRuleFile.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>

// Moves test-point rules between a rule set and an archive file, where the format number goes
// first in both directions and a load reaches the caller's rules only as its last step.
CString CTestPtRuleFile::GetDefaultPath() {
  return vx::GetProgramFolder() + "Setting/SelectTestPtRules";
}

BOOL CTestPtRuleFile::Load(const char* pszPath, ISelectTestPtRules* pRules, ICreateGraphicObj* pFactory) {
  if (pszPath == nullptr || pRules == nullptr || pFactory == nullptr) return FALSE;
  // The file is read into a rule set of its own, so that a damaged file changes nothing.
  const CQvRef<ISelectTestPtRules> read(pFactory->CreateRecordList());
  if (!read) return FALSE;
  ISelectTestPtRules* pRead = read.Get();
  // Starting from the caller's rules keeps their values for whatever Serialize does not set.
  pRead->CopyFrom(pRules);
  auto readRules = [pRead](CArchive& ar) {
    int nFormat = 0;
    ar >> nFormat;
    // The record is read only after an accepted format number; numbers above 1 pass too.
    return nFormat >= FORMAT && pRead->Serialize(ar);
  };
  CString sWhere;
  CString sError;
  const FileLoadResult result = LoadArchiveFile(pszPath, readRules, sWhere, &sError);
  if (result == FileLoadResult::Failed) AfxMessageBox(sWhere.IsEmpty() ? sError : sError + "\n" + sWhere, MB_OK);
  // Results other than Failed and Done return FALSE without a message.
  if (result != FileLoadResult::Done) return FALSE;
  pRules->CopyFrom(pRead);
  return TRUE;
}

BOOL CTestPtRuleFile::Save(const char* pszPath, ISelectTestPtRules* pRules) {
  if (pszPath == nullptr || pRules == nullptr) return FALSE;
  return SaveArchiveReplacing(pszPath, [pRules](CArchive& ar) {
    ar << static_cast<int>(FORMAT);
    // A failed Serialize is reported to the saver through this result.
    return pRules->Serialize(ar);
  });
}
