// CLayerRows: the layer type names and the common property groups of every layer kind.
#include "model/layers/LayerRows.h"

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"

// Describes a layer as two property groups and carries edits of their rows back to it. FillGroup
// gives a group's title and row count, FillRow sends each row to the filler of its group, and
// Apply uses the same group and row numbers to pick the setter, so a row that moves in one must
// move in the others. Type names serve both as options and as the value shown; type 1 takes the
// string IDS_TYPE_TOP itself and type 2 the next id, so those strings must stay consecutive in
// type order.
CString CLayerRows::TypeName(UINT nType) {
  if (nType == LAYER_TYPE_DOCUMENT) return LoadBoardkeepString(IDS_TYPE_DOCUMENT);
  if (nType >= LAYER_TYPE_COUNT) return CString();
  return LoadBoardkeepString(IDS_TYPE_TOP + nType - 1);
}

BOOL CLayerRows::FillGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_NORMAL) {
    // The 4 must match the cases of FillNormalRow, as the 3 below must match those of
    // FillAdvancedRow.
    FillPropGroup(pGroup, IDS_NORMAL, 4);
    return TRUE;
  }
  if (nGroup == GROUP_ADVANCED) {
    FillPropGroup(pGroup, IDS_ADVANCED, 3);
    return TRUE;
  }
  return FALSE;
}

namespace {

// A row number outside 0 to 3 leaves the record as the caller passed it.
void FillNormalRow(ILayer* pLayer, int nRow, PROP_ROW* pRow) {
  CString sText;
  switch (nRow) {
    case 0:
      FillTextRow(pRow, IDS_LAYER_NAME, "Layer Name", 0, *pLayer->GetName(&sText));
      break;
    case 1:
      FillPropRow(pRow, IDS_LINE_COLOR, "Layer Line Color", PROP_KIND_COLOR, 0);
      pRow->crValue = pLayer->GetLineColor();
      break;
    case 2:
      FillPropRow(pRow, IDS_PAD_COLOR, "Layer Pad Color", PROP_KIND_COLOR, 0);
      pRow->crValue = pLayer->GetPadColor();
      break;
    case 3:
      FillPropRow(pRow, IDS_TYPE, "Layer Type", PROP_KIND_LIST, PROP_FLAG_READONLY);
      // Names are added in type order, so an option's index equals its type code.
      for (UINT nType = 0; nType < LAYER_TYPE_COUNT; ++nType) pRow->asOptions.Add(CLayerRows::TypeName(nType));
      pRow->sValue = CLayerRows::TypeName(static_cast<UINT>(pLayer->GetLayerType()));
      break;
    default:
      break;
  }
}

void FillAdvancedRow(ILayer* pLayer, int nRow, PROP_ROW* pRow) {
  CString sText;
  switch (nRow) {
    case 0:
      FillTextRow(pRow, IDS_INITIAL_NAME, "Layer Init Name", PROP_FLAG_READONLY, *pLayer->GetInitName(&sText));
      break;
    case 1: {
      FillPropRow(pRow, IDS_VISIBLE, "Layer Line/Pad Visible", PROP_KIND_LIST, PROP_FLAG_READONLY);
      const CString sBoth = LoadBoardkeepString(IDS_BOTH);
      const CString sLine = LoadBoardkeepString(IDS_LINE);
      const CString sPad = LoadBoardkeepString(IDS_PAD);
      pRow->asOptions.Add(sBoth);
      pRow->asOptions.Add(sLine);
      pRow->asOptions.Add(sPad);
      // Both flags on shows the "both" text; otherwise the line flag alone decides between the
      // other two.
      if (pLayer->IsLinesVisible() && pLayer->IsPadsVisible()) {
        pRow->sValue = sBoth;
      } else {
        pRow->sValue = pLayer->IsLinesVisible() ? sLine : sPad;
      }
      break;
    }
    case 2:
      FillTextRow(pRow, IDS_INITIAL_PATH, "Layer Init Path", PROP_FLAG_READONLY, *pLayer->GetInitPath(&sText));
      break;
    default:
      break;
  }
}

// The edit arrives as a display name and is turned back into a type code. A name that is not found
// changes nothing and still answers TRUE; FALSE comes from SetLayerType alone.
BOOL ApplyType(ILayer* pLayer, const PROP_ROW& value) {
  UINT nType = 0;
  if (!pLayer->FindLayerTypeName(value.sValue, &nType)) return TRUE;
  return pLayer->SetLayerType(static_cast<int>(nType));
}

// Each choice switches off the opposite part: the line text gives lines on and pads off. Text that
// matches neither string switches both on.
void ApplyVisible(ILayer* pLayer, const PROP_ROW& value) {
  const BOOL bLineOnly = value.sValue == LoadBoardkeepString(IDS_LINE);
  const BOOL bPadOnly = value.sValue == LoadBoardkeepString(IDS_PAD);
  pLayer->SetLinesVisible(!bPadOnly);
  pLayer->SetPadsVisible(!bLineOnly);
}

}  // namespace

void CLayerRows::FillRow(ILayer* pLayer, int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup == GROUP_NORMAL) FillNormalRow(pLayer, nRow, pRow);
  if (nGroup == GROUP_ADVANCED) FillAdvancedRow(pLayer, nRow, pRow);
}

BOOL CLayerRows::Apply(ILayer* pLayer, int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup == GROUP_NORMAL) {
    // The kind is checked before the value is used, because each kind keeps its value in a
    // different field of the record.
    if (nRow == 0 && value.nKind == PROP_KIND_TEXT) pLayer->SetName(value.sValue);
    if (nRow == 1 && value.nKind == PROP_KIND_COLOR) pLayer->SetLineColor(value.crValue);
    if (nRow == 2 && value.nKind == PROP_KIND_COLOR) pLayer->SetPadColor(value.crValue);
    if (nRow == 3) return ApplyType(pLayer, value);
  }
  if (nGroup == GROUP_ADVANCED && nRow == 1) ApplyVisible(pLayer, value);
  return TRUE;
}
