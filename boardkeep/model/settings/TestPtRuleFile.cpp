// CTestPtRuleFile: reading and writing the rule files.
#include <boardkeep/TestPtRuleFile.h>

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <base/Archive.h>
#include <common/QvRef.h>

#include "model/settings/SettingFile.h"

CString CTestPtRuleFile::GetDefaultPath() { return GetSettingFilePath("SelectTestPtRules"); }

BOOL CTestPtRuleFile::Load(const char* pszPath, ISelectTestPtRules* pRules) {
  if (pszPath == nullptr || pRules == nullptr) return FALSE;
  // The file is read into a rule set of its own, so that a damaged file changes nothing.
  const CQvRef<ISelectTestPtRules> read(GetICreateGraphicObj()->CreateRecordList());
  if (!read) return FALSE;
  ISelectTestPtRules* pRead = read.Get();
  pRead->CopyFrom(pRules);
  auto readRules = [pRead](CArchive& ar) {
    int nFormat = 0;
    ar >> nFormat;
    return nFormat >= FORMAT && pRead->Serialize(ar);
  };
  const BOOL bRead = LoadSettingFile(pszPath, readRules, SettingErrorReport::MessageBox);
  if (bRead) pRules->CopyFrom(pRead);
  return bRead;
}

BOOL CTestPtRuleFile::Save(const char* pszPath, ISelectTestPtRules* pRules) {
  if (pszPath == nullptr || pRules == nullptr) return FALSE;
  return SaveSettingFile(pszPath, [pRules](CArchive& ar) {
    ar << static_cast<int>(FORMAT);
    return pRules->Serialize(ar);
  });
}
