// CSelectTestPtRules: the rule set of the test-point selection, with its copy, its defaults and
// its archive (version 19; every older version down to 0 loads).
#pragma once

#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvUnknown.h>

class CSelectTestPtRules : public IQvUnknownImpl<ISelectTestPtRules> {
public:
  enum { VERSION = 19 };

  CSelectTestPtRules() { RemoveAll(TRUE); }
  ~CSelectTestPtRules() override { RemoveAll(FALSE); }

  void CopyFrom(ISelectTestPtRules* pSource) override;
  BOOL Serialize(CArchive& ar) override;
  void CopyRule(SELECT_TP_RULE* pDest, const SELECT_TP_RULE* pSource) override;
  void RemoveAll(BOOL bDefaults) override;

private:
  void Store(CArchive& ar);
  BOOL Load(CArchive& ar, int nVersion);
  BOOL LoadRule(CArchive& ar, int nVersion);
  BOOL LoadNetCounts(CArchive& ar, int nVersion);
  BOOL LoadNameLists(CArchive& ar, int nVersion);
  BOOL LoadSettings(CArchive& ar, int nVersion);
};
