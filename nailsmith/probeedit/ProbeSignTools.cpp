// The backup and delete sign tools and the probe delete tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <nailsmith/ProbeEditTools.h>

#include <cmath>
#include <new>

#include "res/NailsmithResource.h"

namespace {

// Beyond this a stored pattern angle is taken as 0, as is one that is no number.
constexpr double kLargestAngle = 1e6;

constexpr UINT kSelectRectangle = 1;
constexpr UINT kSelectPolygon = 2;

// The pattern of the pin's type (an assistant pin's), or null when it has none or its type
// cannot be read; *pReadable says whether the type could be read.
IDrlLayer* PatternOf(IFunctionModuleInfo* pInfo, IProbe* pPin, PROBE_TYPE_ENTRY& entry, bool* pReadable) {
  // The probe database is reached through the ICT kind of graphic data; with other data the cast
  // gives null and the type counts as unreadable.
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IProbeDB* pDB = pRoot != nullptr ? pRoot->GetProbeDB() : nullptr;
  *pReadable = pDB != nullptr && pDB->GetProbeType(pPin->GetType(), pPin->GetTypeIndex(), &entry);
  // Null has two meanings here, so callers must look at *pReadable: a readable type without a
  // pattern has one sign for the whole pin, while an unreadable one must be left alone. The
  // pattern is reached through entry, which the caller should keep in scope while using it.
  if (!*pReadable || pPin->GetType() != PROBE_KIND_ASSIST || !entry.pSpecialHole) return nullptr;
  return dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get());
}

double PatternAngle(IProbe* pPin) {
  const double fAngle = pPin->GetAngle();
  return std::isfinite(fAngle) && std::fabs(fAngle) <= kLargestAngle ? fAngle : 0.0;
}

// The first hole of the pattern, in layer order, under the point given relative to the pin
// (unturned); -1 for none.
int FindPatternHole(const POINT* pLocal, IDrlLayer* pPattern, IDraw* pDraw) {
  for (int i = 0; i < pPattern->GetFeatureCount(); ++i) {
    IDrlFeature* pHole = pPattern->GetFeature(i);
    // A fresh copy for each hole, since PtInDrlFeature takes a pointer through which it could
    // change the point.
    POINT pt = *pLocal;
    // IsDeleted concerns the pattern's own feature, not the delete sign a pin keeps for that hole.
    // A hole signed as deleted is therefore still found, and a second click can take the sign
    // back.
    if (pHole != nullptr && !pHole->IsDeleted() && pDraw->PtInDrlFeature(&pt, pHole, pPattern) != -1) return i;
  }
  return -1;
}

}  // namespace

CFunctionE_ChangeBakSign::CFunctionE_ChangeBakSign() : CFunctionE_SelectArea(1) {
  m_bSnap = FALSE;
}

CFunctionE_ChangeBakSign::~CFunctionE_ChangeBakSign() = default;

int CFunctionE_ChangeBakSign::GetCommandStr(CString& sText) {
  sText = NailsmithString(IDS_NAILSMITH_BAK_SIGN_CMD);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_ChangeBakSign::GetFunction_CanSelect() {
  return PinOnly_CanSelect;
}

BOOL CFunctionE_ChangeBakSign::PinOnly_CanSelect(IFeature* pFeature, void*) {
  // The type check must come first, as the cast below holds for probes alone. The function serves
  // as filter for point queries and is also called directly by DoFunction.
  if (pFeature->GetTypeCode() != OBJ_PROBE) return FALSE;
  const int nKind = static_cast<IProbe*>(pFeature)->GetType();
  return nKind == PROBE_KIND_GUIDE || nKind == PROBE_KIND_ASSIST ? TRUE : FALSE;
}

// Gives the pin under a click and, in *pAt, the click in board coordinates, which FlipHoleSign
// needs to find the hole. *pAt stays unset when window, zoom or draw is missing, so use it just
// with a pin that was found.
IFeature* CFunctionE_ChangeBakSign::PinAt(IFunctionModuleInfo* pInfo, CPoint pt, POINT* pAt) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr || pWnd->GetZoom() == nullptr || pWnd->GetDraw() == nullptr) return nullptr;
  POINT at = {pt.x, pt.y};
  pWnd->GetZoom()->DPtoLP(&at);
  *pAt = at;
  IDraw::PT_OBJ_INFO info;
  info.pfnFilter = PinOnly_CanSelect;
  if (!pWnd->GetDraw()->QueryPoint(pInfo->GetGraphicData(), &at, FALSE, &info)) return nullptr;
  return info.pObject;
}

BOOL CFunctionE_ChangeBakSign::FlipHoleSign(IFunctionModuleInfo* pInfo, IFeature* pPin, const POINT& at,
                                            bool bDeleteSign) {
  auto* pProbe = static_cast<IProbe*>(pPin);
  PROBE_TYPE_ENTRY entry;
  bool bReadable = false;
  IDrlLayer* pPattern = PatternOf(pInfo, pProbe, entry, &bReadable);
  // Also covers an unreadable type and a pin without a pattern: neither has a hole to sign.
  if (pPattern == nullptr) return FALSE;
  POINT pos;
  pProbe->GetPosition(&pos);
  // The pattern is laid out around the pin, so the click is made relative to it: a pin at (1000,
  // 1000) and a click at (1000, 1200) give (0, 200). The 64-bit difference lets points at opposite
  // ends of the range be refused instead of wrapping.
  const int64_t dx = static_cast<int64_t>(at.x) - pos.x;
  const int64_t dy = static_cast<int64_t>(at.y) - pos.y;
  if (!InLongRange(dx) || !InLongRange(dy)) return FALSE;
  POINT local = {static_cast<LONG>(dx), static_cast<LONG>(dy)};
  const double fAngle = PatternAngle(pProbe);
  // Turning back by the pin's angle brings the click into the unturned pattern, so the holes
  // themselves need not be turned.
  if (fAngle != 0.0) IMath::Rotate(&local, -fAngle);
  // Needs no check of window and draw, because the callers get their pin from PinAt, which finds
  // none without them.
  const int nHole = FindPatternHole(&local, pPattern, pInfo->GetGraphicWnd()->GetDraw());
  if (nHole < 0) return FALSE;
  if (bDeleteSign)
    pProbe->SetHoleDeleted(nHole, !pProbe->IsHoleDeleted(nHole));
  else
    pProbe->SetHoleBak(nHole, !pProbe->GetHoleBak(nHole));
  return TRUE;
}

// To be called after a sign has really changed: it counts the edit, repaints the pin and marks the
// board as modified. It relies on the window that PinAt has checked.
void CFunctionE_ChangeBakSign::Signed(IFunctionModuleInfo* pInfo, IFeature* pPin) {
  AddEditObjNum(pInfo, 1, 1);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  RECT rc;
  static_cast<IProbe*>(pPin)->GetShapeRect(&rc, TRUE);
  pWnd->Invalidate(&rc, TRUE);
  pWnd->SetModifiedFlag(TRUE);
}

void CFunctionE_ChangeBakSign::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  const UINT nMode = pWnd != nullptr ? pWnd->GetSelectMode() : 0;
  // Rectangle and polygon modes leave the click to the area selection; in other modes a click
  // flips a sign at once.
  if (nMode == kSelectRectangle || nMode == kSelectPolygon) {
    CFunctionE_SelectArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  if (pWnd == nullptr) return;
  ResetSelect(pInfo);
  POINT at;
  IFeature* pPin = PinAt(pInfo, pt, &at);
  if (pPin == nullptr) return;
  auto* pProbe = static_cast<IProbe*>(pPin);
  PROBE_TYPE_ENTRY entry;
  bool bReadable = false;
  const bool bPattern = PatternOf(pInfo, pProbe, entry, &bReadable) != nullptr;
  // An unreadable type might have a pattern, so the pin is not treated as a plain one.
  if (!bReadable) return;
  if (bPattern) {
    // On a pin with a pattern a click that misses the holes changes nothing; it does not fall back
    // to the sign of the whole pin.
    if (!FlipHoleSign(pInfo, pPin, at, false)) return;
  } else {
    pProbe->SetBak(pProbe->GetBak() != 0 ? 0 : 1);
  }
  Signed(pInfo, pPin);
}

// Flips the whole-pin sign of the selected pins. Returns 0 without a selection and 1 otherwise,
// even when no pin could be flipped.
int CFunctionE_ChangeBakSign::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect rcSelected;
  if (!GetSelectedFeatures(pInfo, features, rcSelected) || features.IsEmpty()) return 0;
  int nCount = 0;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (!PinOnly_CanSelect(pFeature, nullptr)) continue;
    auto* pProbe = static_cast<IProbe*>(pFeature);
    PROBE_TYPE_ENTRY entry;
    bool bReadable = false;
    // Pins with a pattern are passed over, since their signs belong to single holes and a
    // selection names none.
    if (PatternOf(pInfo, pProbe, entry, &bReadable) != nullptr || !bReadable) continue;
    // Any value other than 0 counts as set and becomes 0; 0 becomes 1.
    pProbe->SetBak(pProbe->GetBak() != 0 ? 0 : 1);
    ++nCount;
  }
  AddEditObjNum(pInfo, nCount, 1);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (nCount == 0 || pWnd == nullptr) return 1;
  pWnd->Invalidate(&rcSelected, TRUE);
  pWnd->SetModifiedFlag(TRUE);
  return 1;
}

CFunctionE_ChangeDeleteSign::~CFunctionE_ChangeDeleteSign() = default;

int CFunctionE_ChangeDeleteSign::GetCommandStr(CString& sText) {
  sText = NailsmithString(IDS_NAILSMITH_DELETE_SIGN_CMD);
  return 1;
}

void CFunctionE_ChangeDeleteSign::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  POINT at;
  IFeature* pPin = PinAt(pInfo, pt, &at);
  // This sign exists for pattern holes alone, so a click on a plain pin ends here. A second click
  // on the same hole flips the sign back.
  if (pPin == nullptr || !FlipHoleSign(pInfo, pPin, at, true)) return;
  Signed(pInfo, pPin);
}

int CFunctionE_ChangeDeleteSign::DoFunction(IFunctionModuleInfo*, CDC*, CPoint) {
  // A selection does not tell which hole is meant, so there is nothing to do for one.
  return 0;
}

CFunctionE_DeleteProbe::~CFunctionE_DeleteProbe() = default;

int CFunctionE_DeleteProbe::GetCommandStr(CString& sText) {
  sText = NailsmithString(IDS_NAILSMITH_DELETE_PROBE_CMD);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_DeleteProbe::GetFunction_CanSelect() {
  // Shares the sign tools' filter: guide and assistant pins can be selected for deletion, while
  // probes of the other kinds cannot.
  return CFunctionE_ChangeBakSign::PinOnly_CanSelect;
}

IFunctionModule* CreateFunctionE_ChangeBakSign() {
  // Gives null when memory runs out, as do the two functions below, so the result needs a check.
  return new (std::nothrow) CFunctionE_ChangeBakSign();
}

IFunctionModule* CreateFunctionE_ChangeDeleteSign() {
  return new (std::nothrow) CFunctionE_ChangeDeleteSign();
}

IFunctionModule* CreateFunctionE_DeleteProbe() {
  return new (std::nothrow) CFunctionE_DeleteProbe();
}
