// The test position offset command, its settings, and the probe and sensor points of one
// component that other libraries ask for.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Registry.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <testforge/OffsetTestPt.h>
#include <testforge/SmdOffset.h>

#include <new>

#include "res/TestforgeResource.h"
#include "smd/OffsetTestPtDlg.h"
#include "smd/PartFrame.h"

namespace {

constexpr char kOffsetTestPtRegPath[] = "Vexa-ICT\\Testforge\\OffsetTestPt";
constexpr char kOffsetsName[] = "m_aSmdOffset";
constexpr char kThresholdsName[] = "m_aSmdOffsetThreshold";

// A stored array whose count is out of range is dropped rather than read element by element. An
// array without a stored count is empty: the store writes only the values that changed, and an
// empty array is what a start without stored values has.
bool LoadArray(HKEY hKey, const char* pszName, CArray<int, int>& values) {
  // The count is stored beside the elements under the array's name plus "_count", for example
  // m_aSmdOffset_count, and this query only tests whether that value exists.
  const CString sCount = CString(pszName) + "_count";
  if (RegQueryValueEx(hKey, sCount, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return true;
  int nCount = 0;
  if (!IReg::RegLoadInt(hKey, sCount, nCount)) return false;
  if (nCount < 0 || nCount > kMaxSmdOffsetEntries) return false;
  return IReg::RegLoadIntArray(hKey, pszName, values) != FALSE;
}

bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

// The probe point of pin i of the frame at board position: moved on an SMD part, the pin's
// centre otherwise.
POINT ProbePoint(const CPartFrame& frame, int i, bool bOffset, const CArray<int, int>& offsets,
                 const CArray<int, int>& thresholds) {
  // A null pPad stands for a missing or deleted pin, which has no aperture to measure and so keeps
  // its board point even on an SMD part.
  if (!bOffset || frame.Pin(i).pPad == nullptr) return frame.Pin(i).ptBoard;
  // The offset is worked out at angle 0, where sides run along x and y. ToBoard then turns back
  // only the step away from the pin's own centre, so a pin with no step gets exactly its board
  // centre without rounding drift.
  return frame.ToBoard(i, frame.GetPinOffsetPoint(i, frame.GetPinSide(i), offsets, thresholds));
}

// Moves the test points of the component's pins that have one; TRUE when any moved.
BOOL OffsetPartPins(IPart* pPart, ICreateGraphicObj* pFactory, const CArray<int, int>& offsets,
                    const CArray<int, int>& thresholds) {
  if (!pPart->IsSMD()) return FALSE;
  const CPartFrame frame(pPart, pFactory);
  BOOL bMoved = FALSE;
  for (int i = 0; i < frame.PinCount(); ++i) {
    IPad* pPad = frame.Pin(i).pPad;
    POINT ptOld;
    // A pad without a test point is not given one here. The null test has to come first, and ptOld
    // is only read once GetTestPoint has succeeded.
    if (pPad == nullptr || !pPad->GetTestPoint(&ptOld)) continue;
    // The new point is derived from the pad centre and not from ptOld, so applying the same table
    // twice does not add up the offsets.
    const POINT ptNew = ProbePoint(frame, i, true, offsets, thresholds);
    // Points already in place are skipped so that bMoved reports a real change; OnCommand marks
    // the document modified on the strength of it.
    if (SamePoint(ptOld, ptNew)) continue;
    pPad->SetTestPoint(&ptNew);
    bMoved = TRUE;
  }
  return bMoved;
}

bool IsListed(const CDWordArray& packageTypes, int nKind) {
  for (INT_PTR i = 0; i < packageTypes.GetSize(); ++i) {
    if (static_cast<int>(packageTypes[i]) == nKind) return true;
  }
  return false;
}

// The outline's rectangle in the frame: the outline turned back to angle 0 about the frame's
// centre, in a clone.
bool FrameOutlineRect(IPart* pPart, const CPartFrame& frame, ICreateGraphicObj* pFactory, RECT& rc) {
  ISurface* pOutline = pPart->UpdateOutline();
  if (pOutline == nullptr) return false;
  // An unturned part can be measured directly, which is why a null factory is accepted at angle 0
  // but refused at any other angle.
  if (frame.Angle() == 0) {
    pOutline->GetRectByDCode(&rc, nullptr);
    return true;
  }
  if (pFactory == nullptr) return false;
  // The rotation changes the surface it is given, so it works on a clone and the part's own
  // outline keeps its board position.
  CQvRef<IFeature> clone(pOutline->Clone());
  CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  auto* pClone = dynamic_cast<ISurface*>(clone.Get());
  if (pClone == nullptr || !edit) return false;
  const POINT ptCentre = frame.Centre();
  // The outline must be turned by the same negative angle and about the same centre as the pins in
  // CPartFrame, otherwise its rectangle and the ptTurned coordinates could not be compared.
  edit->RotateSurface(pClone, static_cast<float>(-frame.Angle()), &ptCentre);
  pClone->GetRectByDCode(&rc, nullptr);
  return true;
}

// Uses the pin centres themselves as sensor points; the outline only serves as a size check. With
// a sensor offset of 500 the rectangle must be at least 1000 wide and 1000 high. On FALSE the
// caller's array is left as it was.
BOOL BgaSensorPoints(IPart* pPart, int nSensorOffset, CArray<POINT, POINT&>* pPoints) {
  ISurface* pOutline = pPart->UpdateOutline();
  if (pOutline == nullptr) return FALSE;
  RECT rc;
  pOutline->GetRectByDCode(&rc, nullptr);
  // Doubling the offset and subtracting the edges are done in 64 bits so that extreme coordinates
  // cannot overflow.
  const int64_t nNeed = 2 * static_cast<int64_t>(nSensorOffset);
  if (static_cast<int64_t>(rc.right) - rc.left < nNeed || static_cast<int64_t>(rc.bottom) - rc.top < nNeed)
    return FALSE;
  // Only ptBoard is read from this frame, and that needs no turned apertures, so no factory is
  // passed.
  const CPartFrame frame(pPart, nullptr);
  pPoints->SetSize(frame.PinCount());
  for (int i = 0; i < frame.PinCount(); ++i) (*pPoints)[i] = frame.Pin(i).ptBoard;
  return TRUE;
}

}  // namespace

CFunction_OffsetTestPt::CFunction_OffsetTestPt() {
  if (HKEY hKey = IReg::GetRegLoadKey(kOffsetTestPtRegPath); hKey != nullptr) {
    const bool bLoaded =
        LoadArray(hKey, kOffsetsName, m_aSmdOffset) && LoadArray(hKey, kThresholdsName, m_aSmdOffsetThreshold);
    RegCloseKey(hKey);
    // The two arrays only make sense together, so a failure in either clears both. A start without
    // stored values also passes through here, because an empty table does not count as valid.
    if (!bLoaded || !IsSmdOffsetTableValid(m_aSmdOffset, m_aSmdOffsetThreshold)) {
      m_aSmdOffset.RemoveAll();
      m_aSmdOffsetThreshold.RemoveAll();
    }
  }
  // The snapshot is taken after loading and clean-up, so the later comparison sees only what
  // changed during this run.
  m_startOptions = Options();
}

CFunction_OffsetTestPt::~CFunction_OffsetTestPt() {
  Options().StoreChanged(m_startOptions);
}

// Pairs the current arrays with the same registry names the constructor reads. The result serves
// both as the start snapshot and as the state to be stored, so a new setting has to be added here
// and to the loading code.
COptionValues CFunction_OffsetTestPt::Options() const {
  COptionValues options(kOffsetTestPtRegPath);
  options.IntArray(kOffsetsName, m_aSmdOffset);
  options.IntArray(kThresholdsName, m_aSmdOffsetThreshold);
  return options;
}

void CFunction_OffsetTestPt::OnCommand(IFunctionModuleInfo* pInfo) {
  // Declared before the dialog, so it stays in force until the dialog has been destroyed.
  CResourceScope scope(TestforgeResources());
  COffsetTestPtDlg dlg;
  dlg.m_pUnitInfo = pInfo->GetUnitInfo();
  // The dialog edits copies, so leaving it with anything but OK changes neither the members nor
  // the stored settings.
  dlg.m_aSmdOffset.Copy(m_aSmdOffset);
  dlg.m_aSmdOffsetThreshold.Copy(m_aSmdOffsetThreshold);
  if (dlg.DoModal() != IDOK) return;
  m_aSmdOffset.Copy(dlg.m_aSmdOffset);
  m_aSmdOffsetThreshold.Copy(dlg.m_aSmdOffsetThreshold);
  // Storing comes before the parts are touched, so a confirmed table is kept even when no test
  // point moves.
  Options().StoreConfirmed(m_startOptions);
  if (!OffsetParts(pInfo->GetGraphicData(), pInfo->GetCreateGraphicObj(), dlg.m_packageTypes, m_aSmdOffset,
                   m_aSmdOffsetThreshold))
    return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  // Reached only when at least one test point really moved.
  pWnd->SetModifiedFlag(TRUE);
  pWnd->Invalidate(nullptr, TRUE);
}

BOOL CFunction_OffsetTestPt::OffsetParts(IGraphicData* pData, ICreateGraphicObj* pFactory,
                                         const CDWordArray& packageTypes, CArray<int, int>& offsets,
                                         CArray<int, int>& thresholds) {
  auto* pIct = dynamic_cast<IIctGraphicData*>(pData);
  IPartManager* pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
  // An invalid table, including an empty one, stops the whole run before any part is changed.
  if (pParts == nullptr || !IsSmdOffsetTableValid(offsets, thresholds)) return FALSE;
  BOOL bMoved = FALSE;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || !IsListed(packageTypes, pPart->GetKind())) continue;
    if (OffsetPartPins(pPart, pFactory, offsets, thresholds)) bMoved = TRUE;
  }
  return bMoved;
}

void CFunction_OffsetTestPt::OffsetPart(IPart* pPart, CArray<int, int>& offsets, CArray<int, int>& thresholds,
                                        ICreateGraphicObj* pFactory, CArray<POINT, POINT&>* pResult) {
  if (pResult == nullptr) return;
  if (pPart == nullptr) {
    pResult->RemoveAll();
    return;
  }
  const CPartFrame frame(pPart, pFactory);
  // Parts that are not SMD and tables that are not valid fall back to the pad centres instead of
  // failing, unlike OffsetParts, which does nothing in the second case.
  const bool bOffset = pPart->IsSMD() && IsSmdOffsetTableValid(offsets, thresholds);
  // The result has one entry per pin under the pin's own index, so pins without a pad still take a
  // slot.
  pResult->SetSize(frame.PinCount());
  for (int i = 0; i < frame.PinCount(); ++i) (*pResult)[i] = ProbePoint(frame, i, bOffset, offsets, thresholds);
}

// Thresholds are full pad lengths while nHalf is half of one, hence the division by two. With
// offsets {50, -20} and thresholds {400}, nHalf 200 stays in the first range and gives 50; nHalf
// 300 passes the threshold and gives 20% of 300, which is 60.
int CFunction_OffsetTestPt::GetTableOffset(int nHalf, const CArray<int, int>& offsets,
                                           const CArray<int, int>& thresholds) {
  INT_PTR i = 0;
  while (i < thresholds.GetSize() && nHalf > thresholds[i] / 2) ++i;
  // This covers an empty table, for which no offset is applied.
  if (i >= offsets.GetSize()) return 0;
  const int nOffset = offsets[i];
  if (nOffset >= 0) return nOffset;
  // A negative entry is a percentage of the half length, stored with its sign turned.
  return static_cast<int>(IMath::Long(-static_cast<double>(nOffset) * nHalf * 0.01));
}

IFunctionModule* CreateFunction_OffsetTestPt() {
  // If the object cannot be allocated the result is null rather than an exception, so callers have
  // to test it.
  return new (std::nothrow) CFunction_OffsetTestPt();
}

void SmdOffset_Part(IPart* pPart, CArray<int, int>& offsets, CArray<int, int>& thresholds, ICreateGraphicObj* pFactory,
                    CArray<POINT, POINT&>* pResult) {
  CFunction_OffsetTestPt::OffsetPart(pPart, offsets, thresholds, pFactory, pResult);
}

// Places one sensor point per pin, set in from the outline edge on the pin's side. For the
// edge-leaded kinds the array is filled even when the result is FALSE for lack of room, whereas
// the earlier exits leave it untouched.
BOOL GetPartSensorPoints(IPart* pPart, int nSensorOffset, ICreateGraphicObj* pFactory, CArray<POINT, POINT&>* pPoints) {
  if (pPart == nullptr || pPoints == nullptr) return FALSE;
  const int nKind = pPart->GetKind();
  if (nKind == SMD_PACKAGE_BGA) return BgaSensorPoints(pPart, nSensorOffset, pPoints);
  if (nKind != SMD_PACKAGE_SOIC && nKind != SMD_PACKAGE_QFP && nKind != SMD_PACKAGE_PLCC) return FALSE;
  const CPartFrame frame(pPart, pFactory);
  RECT rc;
  if (!FrameOutlineRect(pPart, frame, pFactory, rc)) return FALSE;
  const bool bSmd = pPart->IsSMD() != FALSE;
  const int64_t nNeed = 2 * static_cast<int64_t>(nSensorOffset);
  const bool bNarrow = static_cast<int64_t>(rc.right) - rc.left < nNeed;
  const bool bLow = static_cast<int64_t>(rc.bottom) - rc.top < nNeed;
  bool bFits = true;
  pPoints->SetSize(frame.PinCount());
  for (int i = 0; i < frame.PinCount(); ++i) {
    POINT pt = frame.Pin(i).ptBoard;
    // A pin with no side keeps its board centre and takes no part in the size check.
    const int nSide = bSmd && frame.Pin(i).pPad != nullptr ? frame.GetPinSide(i) : PIN_SIDE_NONE;
    const POINT c = frame.Pin(i).ptTurned;
    // Only the coordinate across the edge is replaced; the one along the edge stays the pin's.
    // With rc.left 1000 and an offset of 300, a left pin at (900, 500) gets (1300, 500). The top
    // side uses rc.bottom because that field holds the larger y here.
    switch (nSide) {
      case PIN_SIDE_LEFT: pt = frame.ToBoard(i, {SatAdd(rc.left, nSensorOffset), c.y}); break;
      case PIN_SIDE_RIGHT: pt = frame.ToBoard(i, {SatSub(rc.right, nSensorOffset), c.y}); break;
      case PIN_SIDE_TOP: pt = frame.ToBoard(i, {c.x, SatSub(rc.bottom, nSensorOffset)}); break;
      case PIN_SIDE_BOTTOM: pt = frame.ToBoard(i, {c.x, SatAdd(rc.top, nSensorOffset)}); break;
      default: break;
    }
    // Too little width matters only if some pin sits on the left or right, and too little height
    // only if one sits at the top or bottom.
    if ((nSide == PIN_SIDE_LEFT || nSide == PIN_SIDE_RIGHT) && bNarrow) bFits = false;
    if ((nSide == PIN_SIDE_TOP || nSide == PIN_SIDE_BOTTOM) && bLow) bFits = false;
    (*pPoints)[i] = pt;
  }
  return bFits ? TRUE : FALSE;
}
