// CTestPadRows: the rows of test pads and test feet.
#include "model/ict/TestPadRows.h"

#include <boardkeep/INetName.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ITestPad.h>

#include "res/BoardkeepStrings.h"
#include "model/ModuleObjects.h"
#include "model/PropRow.h"

namespace {

// Turns the state of a pad into read-only property rows, working through the ITestPad interface so
// that pads and feet share the code. FillRow picks the row function by group, and each function
// picks one field by row number. Numbers that stand for something else pass through NetText or
// TypeText first, which look up a name and fall back to text containing the number. An unknown
// group or row leaves the caller's structure untouched.
void FillNormalRow(ITestPad* pPad, INetName* pNames, int nRow, PROP_ROW* pRow) {
  POINT pt;
  pPad->GetCenter(&pt);
  SIZE sz;
  switch (nRow) {
    case 0:
      FillIntRow(pRow, IDS_X, "TestPad CenterPoint X Coordinate", PROP_FLAG_READONLY | PROP_FLAG_X, pt.x);
      break;
    case 1:
      FillIntRow(pRow, IDS_Y, "TestPad CenterPoint Y Coordinate", PROP_FLAG_READONLY | PROP_FLAG_Y, pt.y);
      break;
    case 2:
      FillTextRow(pRow, IDS_NET, "TestPad Net", PROP_FLAG_READONLY, CTestPadRows::NetText(pNames, pPad->GetNet()));
      break;
    case 3: FillIntRow(pRow, IDS_DCODE, "TestPad DCode", PROP_FLAG_READONLY, pPad->GetDCode()); break;
    case 4:
      FillPropRow(pRow, IDS_SOLDER_MASK, "TestPad Mask", PROP_KIND_BOOL, PROP_FLAG_READONLY);
      pRow->bValue = pPad->IsMask();
      break;
    case 5:
      // Only the cx part of the hole size is shown.
      FillIntRow(pRow, IDS_HOLE_WIDTH, "TestPad HoleSize", PROP_FLAG_READONLY | PROP_FLAG_LENGTH,
                 pPad->GetHoleSize(&sz)->cx);
      break;
    default: break;
  }
}

void FillAdvancedRow(ITestPad* pPad, int nRow, PROP_ROW* pRow) {
  CString sName;
  switch (nRow) {
    case 0: FillIntRow(pRow, IDS_NAIL_NO, "TestPad No", PROP_FLAG_READONLY, pPad->GetNo()); break;
    case 1:
      FillTextRow(pRow, IDS_TYPE, "TestPad Type", PROP_FLAG_READONLY, CTestPadRows::TypeText(pPad->GetPadType()));
      break;
    case 2:
      // This caption is literal text with no string resource, so the fields are set one by one
      // instead of through FillPropRow.
      pRow->sCaption = "TP";
      pRow->sKey = "TestPad Is TP";
      pRow->nKind = PROP_KIND_BOOL;
      pRow->nFlags = PROP_FLAG_READONLY;
      pRow->bValue = pPad->IsTP();
      break;
    case 3: FillTextRow(pRow, IDS_NAME, "TestPad Name", PROP_FLAG_READONLY, *pPad->GetName(&sName)); break;
    default: break;
  }
}

}  // namespace

void CTestPadRows::FillGroup(int nGroup, PROP_GROUP* pGroup) {
  // The counts 6 and 4 must agree with the cases in FillNormalRow and FillAdvancedRow; a row added
  // there stays out of reach until its count grows.
  if (nGroup == GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 6);
  if (nGroup == GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 4);
}

void CTestPadRows::FillRow(ITestPad* pPad, INetName* pNames, int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == GROUP_NORMAL) FillNormalRow(pPad, pNames, nRow, pRow);
  if (nGroup == GROUP_ADVANCED) FillAdvancedRow(pPad, nRow, pRow);
}

CString CTestPadRows::NetText(INetName* pNames, int nNet) {
  // Net -1 is never looked up. An absent map, net -1 and an empty name all lead to the plain
  // number: net 12 named GND gives "GND(12)", and without a name "12".
  const CString sName = (pNames != nullptr && nNet != -1) ? pNames->GetName(nNet) : CString();
  CString sText;
  if (sName.IsEmpty()) {
    sText.Format("%d", nNet);
  } else {
    sText.Format("%s(%d)", static_cast<const char*>(sName), nNet);
  }
  return sText;
}

CString CTestPadRows::TypeText(int nType) {
  CString sText;
  IProbeDB* pDatabase = CModuleObjects::GetProbeDB();
  // Without a probe database even types 1 to 8 end as unknown; type 9 gives "Unknown(9)", and a
  // pad whose type was not set gives "Unknown(-1)".
  if (nType >= 1 && nType <= 8 && pDatabase != nullptr) {
    pDatabase->GetColumnName(&sText, nType);
    return sText;
  }
  sText.Format("Unknown(%d)", nType);
  return sText;
}
