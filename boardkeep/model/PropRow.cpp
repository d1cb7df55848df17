// Helpers that fill property groups and rows from the library's string table.
#include "model/PropRow.h"

#include "res/BoardkeepStrings.h"

// Fills property groups and rows in place, with captions looked up through LoadBoardkeepString.
// FillIntRow and FillTextRow set the common fields through FillPropRow and then the one value
// field that fits the kind; the row's other value fields keep what they held.
void FillPropGroup(PROP_GROUP* pGroup, UINT nCaption, int nRows) {
  pGroup->nRowCount = nRows;
  pGroup->bShown = TRUE;
  pGroup->sCaption = LoadBoardkeepString(nCaption);
}

void FillPropRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, int nKind, UINT nFlags) {
  pRow->sCaption = LoadBoardkeepString(nCaption);
  pRow->sKey = pszKey;
  pRow->nKind = nKind;
  pRow->nFlags = nFlags;
}

void FillIntRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, UINT nFlags, int nValue) {
  FillPropRow(pRow, nCaption, pszKey, PROP_KIND_INT, nFlags);
  pRow->nValue = nValue;
}

void FillTextRow(PROP_ROW* pRow, UINT nCaption, const char* pszKey, UINT nFlags, const CString& sValue) {
  FillPropRow(pRow, nCaption, pszKey, PROP_KIND_TEXT, nFlags);
  pRow->sValue = sValue;
}
