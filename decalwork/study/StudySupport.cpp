// The host services as the study commands use them.
#include "study/StudySupport.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <decalwork/CustomPackageSetting.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/PackageTemplateMatcher.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>

#include <algorithm>

#include "res/DecalworkResource.h"

// Gives the study commands null-tolerant access to the host and small helpers for pads, layers and
// placements. The lookups of the part manager, the decal table and the current layer all start
// from the graphic data found here and pass its null on, so callers test one result instead of
// each step. The helpers work on lists that the callers own and keep no state between calls,
// except for the marks that are written into a layer's features.
IIctGraphicData* IctRoot(IFunctionModuleInfo* pInfo) {
  return pInfo != nullptr ? dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData()) : nullptr;
}

IPartManager* PartList(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  return pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
}

IDecalTable* DecalTable(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  return pRoot != nullptr ? pRoot->GetDecalTable() : nullptr;
}

// The erase flag is set, so the background under the component is redrawn too.
void RedrawPart(IFunctionModuleInfo* pInfo, IPart* pPart) {
  IGraphicWnd* pView = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr || pPart == nullptr) return;
  RECT rect;
  pView->Invalidate(pPart->GetRect(&rect, nullptr), TRUE);
}

// Detach passes the reference on, so it is not released a second time here. Without an undo window
// the parameter still holds it and drops it on return. The part pane is updated and the modified
// flag set in either case, so call this only when something was changed.
void HandOverStudy(IFunctionModuleInfo* pInfo, CQvRef<IUndo> undo) {
  IUndoWnd* pUndoWnd = pInfo != nullptr ? pInfo->GetUndoWnd() : nullptr;
  if (pUndoWnd != nullptr) pUndoWnd->Add(undo.Detach());
  if (pInfo == nullptr) return;
  if (pInfo->GetPartWnd() != nullptr) pInfo->GetPartWnd()->Update(nullptr);
  if (pInfo->GetGraphicWnd() != nullptr) pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
}

// An empty or null list gives FALSE rather than a vacuous TRUE, and so does a null entry.
BOOL AllOnBottom(CPtrArray* pLayers) {
  if (pLayers == nullptr || pLayers->GetSize() == 0) return FALSE;
  for (INT_PTR i = 0; i < pLayers->GetSize(); ++i) {
    auto* pLayer = static_cast<IPhysicLayer*>(pLayers->GetAt(i));
    if (pLayer == nullptr || pLayer->GetLayerType() != LAYER_TYPE_BOTTOM) return FALSE;
  }
  return TRUE;
}

IPhysicLayer* CurrentGraphicLayer(IFunctionModuleInfo* pInfo) {
  IIctGraphicData* pRoot = IctRoot(pInfo);
  if (pRoot == nullptr) return nullptr;
  ILayerList* pList = pRoot->GetLayerList();
  const int nIndex = pList->GetCurrentLayerIndex();
  // The list may have no valid current layer, so the index is checked before it is used.
  if (nIndex < 0 || nIndex >= pList->GetLayerCount()) return nullptr;
  return dynamic_cast<IPhysicLayer*>(pList->GetLayer(nIndex));
}

void MarkLayerPins(IFunctionModuleInfo* pInfo, IPhysicLayer* pLayer) {
  // Clearing everything first removes marks from an earlier call; without it, pins of parts
  // deleted since then would stay marked.
  pLayer->SetItemDataAll(0, 0);
  IPartManager* pParts = PartList(pInfo);
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !pPart->IsOnLayer(pLayer)) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      // A part on this layer may also have pins on others, so the layer is tested for each pin.
      if (pPart->GetPinLayer(j) == pLayer && pPart->GetPin(j, nullptr) != nullptr)
        pPart->GetPin(j, nullptr)->SetItemData(1);
    }
  }
}

// Entry i of pLayers belongs to pad i, so the two lists must be equally long. Rectangles (100,
// 200, 300, 400) and (250, 150, 500, 350), as left, top, right, bottom, unite to (100, 150, 500,
// 400). With no pads the result is BOARD_EMPTY_EXTENT itself, which a caller must not take for a
// real size.
RECT PadsExtent(CPtrArray& pads, CPtrArray* pLayers, IPhysicLayer* pLayer) {
  RECT extent = BOARD_EMPTY_EXTENT;
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPadLayer = pLayers != nullptr ? static_cast<IPhysicLayer*>(pLayers->GetAt(i)) : pLayer;
    RECT rect;
    static_cast<IPad*>(pads.GetAt(i))->GetRectByDCode(&rect, pPadLayer->GetDCodeManager());
    extent = {std::min(extent.left, rect.left), std::min(extent.top, rect.top), std::max(extent.right, rect.right),
              std::max(extent.bottom, rect.bottom)};
  }
  return extent;
}

void ReportNewComponents(IFunctionModuleInfo* pInfo, int nMade) {
  if (pInfo == nullptr || pInfo->GetOutputWnd() == nullptr) return;
  CString sText;
  sText.Format(DecalworkString(IDS_DECALWORK_NEW_COMPONENT_COUNT), nMade);
  pInfo->GetOutputWnd()->OutputText(sText, nullptr, nullptr);
}

// The angle must be equal, not merely equivalent: 360 does not find a placement stored at 0. The
// result points into the caller's list and lives only as long as the record there.
const TEMPLATE_PLACEMENT* PlacementAt(CPtrArray* pPlacements, int nAngle) {
  for (INT_PTR i = 0; pPlacements != nullptr && i < pPlacements->GetSize(); ++i) {
    auto* pPlacement = static_cast<const TEMPLATE_PLACEMENT*>(pPlacements->GetAt(i));
    if (pPlacement->nAngle == nAngle) return pPlacement;
  }
  return nullptr;
}

// Pads that match at several angles, as a symmetric group can, yield the smallest one.
int FirstMatchingAngle(const PackagePatternMatcher& matcher, const CPtrArray& pads, const CArray<int, int>& numbers,
                       int nType) {
  for (int nAngle = 0; nAngle < 360; nAngle += 45) {
    CPtrArray tried;
    // Match takes its lists by non-const pointer, so each angle gets fresh copies; the caller's
    // lists stay unchanged and no trial depends on the one before.
    tried.Copy(pads);
    CArray<int, int> triedNumbers;
    triedNumbers.Copy(numbers);
    CStringArray names;
    if (matcher.Match(&tried, &triedNumbers, &names, nAngle, nType, nullptr, 0, BGA_NUMBERING_NORMAL, TRUE, TRUE, 0,
                      FALSE))
      return nAngle;
  }
  return -1;
}

// Fields not named here keep their values in pTo. The order array is copied in full and replaces
// the one there.
void CopyCustomChoices(const CustomPackageSetting& from, CustomPackageSetting* pTo) {
  pTo->m_nFourRowPreset = from.m_nFourRowPreset;
  pTo->m_bOneOrTwoRows = from.m_bOneOrTwoRows;
  pTo->m_nStartCorner = from.m_nStartCorner;
  pTo->m_nOrient = from.m_nOrient;
  pTo->m_arrOrder.Copy(from.m_arrOrder);
}
