// CObjExtraInfo: the extra-information object.
#include "model/ict/ObjExtraInfo.h"

#include "res/BoardkeepStrings.h"

// Serves one group of text rows. AddInfo appends to m_rows and the property calls read the same
// vector, so rows appear in the order they were added. The caption starts as a resource string and
// lasts until SetCaption replaces it.
CObjExtraInfo::CObjExtraInfo() : m_sCaption(LoadBoardkeepString(IDS_OTHER_INFORMATION)) {}

void CObjExtraInfo::GetPropGroupInfo(int, PROP_GROUP* pGroup) {
  pGroup->nRowCount = static_cast<int>(m_rows.size());
  pGroup->bShown = TRUE;
  pGroup->sCaption = m_sCaption;
}

void CObjExtraInfo::GetPropRow(int, int nRow, PROP_ROW* pRow) {
  // A row outside the list leaves pRow as the caller passed it.
  if (nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return;
  const Row& row = m_rows[static_cast<size_t>(nRow)];
  pRow->nFlags = PROP_FLAG_READONLY;
  pRow->sCaption = row.sCaption;
  pRow->sKey = row.sDescription;
  pRow->nKind = PROP_KIND_TEXT;
  pRow->sValue = row.sValue;
}

CString* CObjExtraInfo::GetTypeName(CString* pName) {
  pName->Empty();
  return pName;
}

void CObjExtraInfo::AddInfo(const CString& sCaption, const CString& sDescription, const CString& sValue) {
  m_rows.push_back(Row{sCaption, sDescription, sValue});
}
