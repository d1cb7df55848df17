// CTestFoot: one pin of a test part (type code 13): a test pad with a foot number and an
// other-side mark, and a third property group for them.
#pragma once

#include <boardkeep/ITestFoot.h>

#include "model/ict/TestPadBase.h"

class CTestFoot : public CTestPadBase<ITestFoot, OBJ_TESTFOOT> {
public:
  int GetPropGroupCount() override { return 3; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  CString* GetTypeName(CString* pName) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;

  void SetFootNo(int nNo) override { m_nFootNo = nNo; }
  int GetFootNo() override { return m_nFootNo; }
  void SetOtherSide(BOOL bOtherSide) override { m_nOtherSide = bOtherSide; }
  BOOL IsOtherSide() override { return m_nOtherSide; }

protected:
  BOOL SerializeOwn(CArchive& ar) override;

private:
  int m_nFootNo = -1;
  int m_nOtherSide = 0;
};
