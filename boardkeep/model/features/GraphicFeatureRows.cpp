// CGraphicFeatureRows: the "D-code" and "Net" property groups that pads, lines and arcs share.
#include "model/features/GraphicFeatureRows.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>

#include <cstdlib>

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"

namespace {

// Builds the rows that show a feature's aperture and net, and turns edited net text back into a
// number. The aperture table comes from the context layer, and only a graphic layer has one;
// without it the shape is blank and both sizes are 0. Names and net counts come from the root.
// Nothing is stored here: the calling feature passes its numbers in and keeps the resolved net
// itself.
IDCodeManager* ApertureTableOf(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
}

}  // namespace

BOOL CGraphicFeatureRows::FillGroup(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == GROUP_DCODE) {
    FillPropGroup(pGroup, IDS_DCODE, DCODE_ROWS);
    return TRUE;
  }
  if (nGroup == GROUP_NET) {
    FillPropGroup(pGroup, IDS_NET, NET_ROWS);
    return TRUE;
  }
  // FALSE tells the caller that the group is its own; CLine then goes on to its coordinate group.
  return FALSE;
}

void CGraphicFeatureRows::FillDCodeRow(int nRow, ILayer* pContext, int nDCode, PROP_ROW* pRow) {
  IDCodeManager* pTable = ApertureTableOf(pContext);
  LONG nWidth = 0;
  LONG nHeight = 0;
  // Only the width and height rows need the sizes, so the other rows skip the lookup.
  if (pTable != nullptr && (nRow == 2 || nRow == 3)) {
    pTable->GetDCodeInfo(nDCode, &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr);
  }
  switch (nRow) {
    case 0:
      FillIntRow(pRow, IDS_DCODE, "DCode No.", PROP_FLAG_READONLY, nDCode);
      break;
    case 1: {
      CString sName;
      if (pTable != nullptr) pTable->GetDCodeName(nDCode, &sName);
      FillTextRow(pRow, IDS_SHAPE, "DCode Shape", PROP_FLAG_READONLY, sName);
      break;
    }
    case 2:
      FillIntRow(pRow, IDS_WIDTH, "DCode Width", PROP_FLAG_READONLY | PROP_FLAG_LENGTH, nWidth);
      break;
    case 3:
      FillIntRow(pRow, IDS_HEIGHT, "DCode Height", PROP_FLAG_READONLY | PROP_FLAG_LENGTH, nHeight);
      break;
    default:
      break;
  }
}

void CGraphicFeatureRows::FillNetRow(IGraphicData* pRoot, int nNet, PROP_ROW* pRow) {
  CString sName;
  if (pRoot != nullptr) pRoot->GetNetName(&sName, nNet);
  CString sText;
  if (sName.IsEmpty()) {
    sText.Format("%d", nNet);
  } else {
    sText.Format("%s(%d)", sName, nNet);
  }
  FillTextRow(pRow, IDS_NET, "Net No.", 0, sText);
}

BOOL CGraphicFeatureRows::ResolveNet(IGraphicData* pRoot, const PROP_ROW& value, int* pNet) {
  if (value.nKind != PROP_KIND_TEXT || pRoot == nullptr) return FALSE;
  // Names go before numbers: a net named "12" wins over net number 12.
  const int nFound = pRoot->FindNet(value.sValue);
  if (nFound != -1) {
    *pNet = nFound;
    return TRUE;
  }
  CString sText = value.sValue;
  int nNumber = 0;
  if (!ICorekit::IsIntText(sText) || CNumberScan::Int(sText.GetString(), nNumber) != NUMBER_OK) return FALSE;
  // With 10 nets, 0 to 9 pass and 10 is refused. A negative number is refused too, so the initial
  // -1 cannot be typed back in. On refusal *pNet keeps its old value.
  if (nNumber < 0 || nNumber >= pRoot->GetNetCount()) return FALSE;
  *pNet = nNumber;
  return TRUE;
}
