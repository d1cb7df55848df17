// CTestFoot: one pin of a test part.
#include "model/ict/TestFoot.h"

#include <new>

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"

namespace {

// Adds a third property group, two copied fields and a record tail to the shared pad code. Groups
// other than 2 go to the base class, and the own fields follow the shared ones both when copying
// and in the archive.
enum { GROUP_FOOT = 2 };

}  // namespace

void CTestFoot::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_FOOT) {
    FillPropGroup(pGroup, IDS_ADVANCED, 2);
    return;
  }
  CTestPadBase::GetPropGroupInfo(nGroup, pGroup);
}

void CTestFoot::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != GROUP_FOOT) {
    CTestPadBase::GetPropRow(nGroup, nRow, pRow);
    return;
  }
  // A row other than 0 or 1 leaves pRow as the caller passed it.
  if (nRow == 0) FillIntRow(pRow, IDS_PIN_NO, "Foot Number", PROP_FLAG_READONLY, m_nFootNo);
  if (nRow == 1) {
    FillPropRow(pRow, IDS_OTHER_SIDE, "On other side", PROP_KIND_BOOL, PROP_FLAG_READONLY);
    pRow->bValue = m_nOtherSide;
  }
}

CString* CTestFoot::GetTypeName(CString* pName) {
  *pName = "TestFoot";
  return pName;
}

void CTestFoot::CopyFrom(IFeature* pSource) {
  auto* pFoot = dynamic_cast<CTestFoot*>(pSource);
  // A source of another class, or the foot itself, changes nothing.
  if (pFoot == nullptr || pFoot == this) return;
  CopyPadFrom(pFoot);
  m_nFootNo = pFoot->m_nFootNo;
  m_nOtherSide = pFoot->m_nOtherSide;
}

IFeature* CTestFoot::Clone() {
  auto* pClone = new (std::nothrow) CTestFoot;
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

BOOL CTestFoot::SerializeOwn(CArchive& ar) {
  if (ar.IsStoring()) {
    // Runs after the shared fields; loading must keep this order.
    ar << m_nFootNo << m_nOtherSide;
  } else {
    ar >> m_nFootNo >> m_nOtherSide;
  }
  return TRUE;
}
