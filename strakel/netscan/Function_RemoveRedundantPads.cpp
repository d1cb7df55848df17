// CFunction_RemoveRedundantPads: the duplicate pass (pads of one D-code within the tolerance,
// the higher level keeps its pad) and the contained pass (a pad hidden inside another pad's
// aperture). Both passes give the result of comparing every pair in array order, but find the
// pairs that can match through a grid of cells so that far-apart pads are never compared.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIndexPainter.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IDib.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <strakel/Function_RemoveRedundantPads.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "netscan/DeleteOverlappedPadDlg.h"
#include "netscan/PadGrid.h"
#include "res/StrakelResource.h"

namespace {

// Flags redundant pads as deleted and gathers them in one undo record for all chosen layers. A run
// enters through the dialog in OnThreadCommand or directly through DoRemove, which goes through
// the layers one at a time. On a layer, pads are first grouped by D-code and thinned out by
// distance; the pads left over are then tested for lying inside another pad, by rectangle, by
// formula for simple shapes and by painting for the rest. Deletions pass through Delete, where
// CanDelete may refuse, and IsStopped is asked between the steps of the first pass and before the
// second.
constexpr int kRasterUnits = 200;       // units per pixel of the cover raster
constexpr int kRasterMargin = 400;      // 4 mil around the covering pad
constexpr int kRasterMaxPixels = 2000;  // a huge pad is painted coarser, never on a larger canvas

struct ApertureInfo {
  BOOL bDescribed = FALSE;
  LONG nWidth = 0, nHeight = 0;
  int nShape = -1;
  float fAngle = 0.0f;
};

// Without an aperture table the defaults stand: not described, shape -1 and sizes 0.
ApertureInfo Describe(IDCodeManager* pApertures, IPad* pPad) {
  ApertureInfo info;
  info.bDescribed = pApertures != nullptr && pApertures->GetDCodeInfo(pPad->GetDCode(), &info.nWidth, &info.nHeight,
                                                                      &info.nShape, nullptr, nullptr, &info.fAngle);
  return info;
}

// The distance rule of the duplicate pass, as the system has always computed it.
bool IsDuplicate(POINT a, POINT b, long nTolerance) {
  // The conversion to double comes before the subtraction, since the difference of two far-apart
  // LONG values may not fit a LONG.
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  if (std::fabs(dx) > nTolerance || std::fabs(dy) > nTolerance) return false;
  // The distance is cut to a whole number before the comparison. At tolerance 100, an offset of
  // 100 by 10 measures 100.498, becomes 100 and counts as a duplicate; 80 by 80 gives 113 and does
  // not.
  const auto nDistance =
      static_cast<long long>(std::sqrt((dx * 0.0001) * (dx * 0.0001) + (dy * 0.0001) * (dy * 0.0001)) * 10000);
  return nDistance <= nTolerance;
}

POINT CentreOf(IPad* pPad) {
  POINT pt;
  pPad->GetCenter(&pt);
  return pt;
}

}  // namespace

CFunction_RemoveRedundantPads::CFunction_RemoveRedundantPads() : m_pZoom(CreateZoom()) {}

CFunction_RemoveRedundantPads::~CFunction_RemoveRedundantPads() = default;

void CFunction_RemoveRedundantPads::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(IDS_REMOVE_REDUNDANT_PADS);
}

void CFunction_RemoveRedundantPads::GetStopText(CString& sCaption, CString& sText) {
  sCaption = StrakelString(IDS_STOP_ERROR);
  sText = StrakelString(IDS_STOP_USER);
}

// A hook for derived classes, called once the pads of a layer are grouped and before the first one
// is deleted.
void CFunction_RemoveRedundantPads::PrevDoRemove_Layer(IPhysicLayer*, IFunctionModuleInfo*) {}

// Decides whether the first pad stays. On equal levels it does, so of two duplicates on one logic
// layer the later one in the group goes.
BOOL CFunction_RemoveRedundantPads::DoRemove_SameDCodePads_LevelPrior(IPad*, int nLevelA, IPad*, int nLevelB) {
  return nLevelA >= nLevelB;
}

BOOL CFunction_RemoveRedundantPads::CanDelete(IPad*) {
  return TRUE;
}

void CFunction_RemoveRedundantPads::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  const double fScale = pUnit != nullptr ? pUnit->GetUnitScale(pUnit->GetUnit()) : 1.0;
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData == nullptr) return;
  CDeleteOverlappedPadDlg dlg;
  dlg.m_pLayerList = pData->GetLayerList();
  dlg.m_bIncludeContained = m_bIncludeContained;
  // The member holds board units and the dialog shows display units. With a scale of 10,000, a
  // tolerance of 50 is shown as 0.005 and multiplied back after the dialog; a negative entry
  // becomes 0.
  dlg.m_fTolerance = fScale != 0.0 ? m_nTolerance / fScale : m_nTolerance;
  if (dlg.DoModal() != IDOK) return;
  m_bIncludeContained = dlg.m_bIncludeContained;
  m_nTolerance = std::max<long>(0, IMath::Long(dlg.m_fTolerance * fScale));
  if (!m_pPainter && pInfo->GetCreateGraphicObj() != nullptr) {
    m_pPainter.Reset(pInfo->GetCreateGraphicObj()->CreateIndexPainter());
  }
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pBar != nullptr) pBar->Show(TRUE);
  // IsStopped finds the graphic window through this pointer, so it is set for the length of the
  // run only. A direct call of DoRemove outside such a run has no window to ask and is not
  // stopped.
  m_pRunInfo = pInfo;
  m_bStopReported = false;
  RemoveRedundantPads(pInfo, dlg.m_pLayerList, dlg.m_arrSelected, m_nTolerance, m_bIncludeContained, pBar);
  m_pRunInfo = nullptr;
  if (pBar != nullptr) pBar->Show(FALSE);
}

void CFunction_RemoveRedundantPads::RemoveRedundantPads(IFunctionModuleInfo* pInfo, ILayerList* pLayers,
                                                        const CByteArray& selected, long nTolerance,
                                                        int bIncludeContained, IProgressBar* pProgressBar) {
  CPtrArray chosen;
  // The selection has one byte per layer number, and the loop ends at the shorter of the two
  // lists. An empty choice returns without a message, whereas a run that deletes nothing reports a
  // count of 0.
  for (int i = 0; i < pLayers->GetLayerCount() && i < selected.GetSize(); ++i) {
    if (selected[i] != 0 && pLayers->GetLayer(i)->GetLayerKind() == LAYER_KIND_GRAPHIC)
      chosen.Add(pLayers->GetLayer(i));
  }
  if (chosen.GetSize() == 0) return;
  if (DoRemove(pInfo, chosen, nTolerance, bIncludeContained, pProgressBar)) return;
  CString sText;
  sText.Format(StrakelString(IDS_OVERLAPPED_PAD_DELETED), 0);
  AfxMessageBox(sText);
}

BOOL CFunction_RemoveRedundantPads::DoRemove(IFunctionModuleInfo* pInfo, CPtrArray& layers, long nTolerance,
                                             int bIncludeContained, IProgressBar* pProgressBar) {
  CResourceScope scope(StrakelResources());
  // Repeated here for callers that do not come through OnThreadCommand. Without a painter the
  // raster test answers "not covered", and the pads that depend on it stay.
  if (!m_pPainter && pInfo != nullptr && pInfo->GetCreateGraphicObj() != nullptr) {
    m_pPainter.Reset(pInfo->GetCreateGraphicObj()->CreateIndexPainter());
  }
  const CString sDescription = StrakelString(IDS_DELETE_OVERLAPPED_PAD);
  if (pProgressBar != nullptr) pProgressBar->SetText(sDescription);
  m_bStopped = false;
  CQvRef<CUndoAddOrDeleteFeature> pUndo(new CUndoAddOrDeleteFeature(sDescription));
  bool bAny = false;
  try {
    bAny = RemoveFromLayers(pInfo, layers, nTolerance, bIncludeContained, pUndo.Get(), pProgressBar);
  } catch (...) {
    // Pads deleted before a failure stay deleted, under the record, so that they can be undone.
    const bool bKeep = pUndo->GetFeatureCount() > 0;
    KeepUndo(pInfo, std::move(pUndo), bKeep);
    throw;
  }
  KeepUndo(pInfo, std::move(pUndo), bAny);
  return bAny ? TRUE : FALSE;
}

bool CFunction_RemoveRedundantPads::RemoveFromLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers, long nTolerance,
                                                     int bIncludeContained, CUndoAddOrDeleteFeature* pUndo,
                                                     IProgressBar* pProgressBar) {
  bool bAny = false;
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
    auto* pLayer = static_cast<IPhysicLayer*>(layers[i]);
    const int nDeleted = DoRemove_Layer(pLayer, nTolerance, bIncludeContained, pUndo, pProgressBar, pInfo);
    if (nDeleted <= 0) continue;
    bAny = true;
    CString sName;
    pLayer->GetName(&sName);
    CString sCount;
    sCount.Format(StrakelString(IDS_OVERLAPPED_PAD_DELETED), nDeleted);
    AfxMessageBox("[" + sName + "]" + sCount);
  }
  return bAny;
}

void CFunction_RemoveRedundantPads::KeepUndo(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> pUndo,
                                             bool bKeep) {
  IUndoWnd* pUndoWnd = pInfo != nullptr ? pInfo->GetUndoWnd() : nullptr;
  // Detach hands the record over to the undo window. A record that is not kept is released when
  // the parameter goes out of scope.
  if (bKeep && pUndoWnd != nullptr) pUndoWnd->Add(pUndo.Detach());
}

// Once a stop has been seen the answer stays true until the next DoRemove resets it, even if the
// window's flag changes. The line in the output window appears once per command run.
bool CFunction_RemoveRedundantPads::IsStopped() {
  if (m_bStopped) return true;
  IGraphicWnd* pView = m_pRunInfo != nullptr ? m_pRunInfo->GetGraphicWnd() : nullptr;
  if (pView == nullptr || !pView->IsStopDoing()) return false;
  m_bStopped = true;
  if (!m_bStopReported) {
    m_bStopReported = true;
    IOutputWnd* pOutput = m_pRunInfo->GetOutputWnd();
    const CString sLine = StrakelString(IDS_STOP_ERROR) + ": " + StrakelString(IDS_STOP_USER) + "!";
    if (pOutput != nullptr) pOutput->OutputText(sLine, nullptr, nullptr);
  }
  return true;
}

// The pad is flagged and not freed, so the pointers held in the groups and in the undo record
// remain usable. A refused pad is left as it was and does not count as deleted.
bool CFunction_RemoveRedundantPads::Delete(IPad* pPad, CUndoAddOrDeleteFeature* pUndo) {
  if (!CanDelete(pPad)) return false;
  pPad->SetDeleted(TRUE);
  pUndo->PushFeature(pPad);
  return true;
}

void CFunction_RemoveRedundantPads::GetSameDCodePads(IPhysicLayer* pLayer, std::vector<std::vector<IPad*>>& groups) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      const int nDCode = pPad->GetDCode();
      // Aperture D-codes start at 10 in Gerber data; the lower ones are drawing operations. The
      // test also keeps negative codes from being used as an index.
      if (pPad->IsDeleted() || nDCode < 10) continue;
      // The index of the logic layer becomes the pad's level, which
      // DoRemove_SameDCodePads_LevelPrior compares later.
      pPad->SetItemData(i);
      if (static_cast<size_t>(nDCode) >= groups.size()) groups.resize(static_cast<size_t>(nDCode) + 1);
      groups[nDCode].push_back(pPad);
    }
  }
}

int CFunction_RemoveRedundantPads::DoRemove_Layer(IPhysicLayer* pLayer, long nTolerance, int bIncludeContained,
                                                  CUndoAddOrDeleteFeature* pUndo, IProgressBar* pProgressBar,
                                                  IFunctionModuleInfo* pInfo) {
  pLayer->SetItemDataAll(0, OBJ_PAD);
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  std::vector<std::vector<IPad*>> groups;
  GetSameDCodePads(pLayer, groups);
  PrevDoRemove_Layer(pLayer, pInfo);
  int nDeleted = 0;
  size_t nEntries = 0;
  for (const auto& group : groups) nEntries += group.size();
  // Limits the bar to fewer than 100 steps: 250 pads give a step every 3 pads, 83 in total.
  const size_t nStepEvery = nEntries / 100 + 1;
  size_t nDone = 0;
  for (auto& group : groups) {
    if (group.empty()) continue;
    // After a stop the remaining groups are left alone but still counted for the bar. Pads already
    // deleted stay deleted and are included in the result.
    if (!IsStopped()) nDeleted += DoRemove_SameDCodePads(group, nTolerance, pUndo);
    for (size_t k = 0; k < group.size(); ++k) {
      if (pProgressBar != nullptr && ++nDone % nStepEvery == 0) pProgressBar->StepIt();
    }
    // Swapping with an empty vector frees the group's memory at once, which clear() is not bound
    // to do.
    std::vector<IPad*>().swap(group);
  }
  if (!bIncludeContained || IsStopped()) return nDeleted;
  IDCodeManager* pApertures = pLayer->GetDCodeManager();
  CPtrArray pads;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      IPad* pPad = pLogic->GetPad(k);
      // The pads are read from the layer again, so those deleted by the first pass drop out. Pads
      // without an aperture description are left out because their shape and size cannot be
      // compared.
      if (!pPad->IsDeleted() && Describe(pApertures, pPad).bDescribed) pads.Add(pPad);
    }
  }
  return nDeleted + DoRemove_CoveredPads(pads, pApertures, pUndo, pProgressBar);
}

int CFunction_RemoveRedundantPads::DoRemove_SameDCodePads(std::vector<IPad*>& group, long nTolerance,
                                                          CUndoAddOrDeleteFeature* pUndo) {
  // Entries are emptied once they were a duplicate; only pads within the tolerance of the
  // current reference can be duplicates, so the cells around it give every candidate.
  CPointGrid grid(std::max<long>(nTolerance, 1));
  std::vector<POINT> centres(group.size());
  for (size_t i = 0; i < group.size(); ++i) {
    centres[i] = CentreOf(group[i]);
    grid.Add(centres[i], static_cast<int>(i));
  }
  int nDeleted = 0;
  std::vector<int> candidates;
  for (size_t i = 0; i < group.size(); ++i) {
    if (group[i] == nullptr) continue;
    IPad* pReference = group[i];
    size_t nReference = i;
    bool bMoved = true;
    size_t nPos = 0;
    // A deleted reference is replaced by the pad that beat it, and the search goes on around that
    // one. Take pads at x = 0, 80 and 160 with levels 0, 1 and 0 and tolerance 100: pad 1 removes
    // pad 0, becomes the reference and then removes pad 2, which lay too far from pad 0 to match.
    for (;;) {
      if (bMoved) {
        grid.Near(centres[nReference], candidates);
        // Sorting restores the array order that decides which pad is compared first, and the
        // binary search below needs it too.
        std::sort(candidates.begin(), candidates.end());
        // Goes on behind the reference: among candidates 2, 5 and 9 with reference 5, the next one
        // is 9. Earlier pads have had their turn.
        nPos =
            std::upper_bound(candidates.begin(), candidates.end(), static_cast<int>(nReference)) - candidates.begin();
        bMoved = false;
      }
      if (nPos >= candidates.size()) break;
      const int j = candidates[nPos++];
      if (group[j] == nullptr || !IsDuplicate(centres[nReference], centres[j], nTolerance)) continue;
      IPad* pOther = group[j];
      // The entry is emptied before the outcome is known, so a duplicate does not serve as a
      // starting reference later, even if it survives.
      group[j] = nullptr;
      // If the lower-ranking pad may not be deleted, the reference goes in its place. If both are
      // refused, both stay and the reference remains the same.
      if (DoRemove_SameDCodePads_LevelPrior(pReference, pReference->GetItemData(), pOther, pOther->GetItemData()) &&
          Delete(pOther, pUndo)) {
        ++nDeleted;
      } else if (Delete(pReference, pUndo)) {
        ++nDeleted;
        pReference = pOther;
        nReference = static_cast<size_t>(j);
        bMoved = true;
      }
    }
  }
  return nDeleted;
}

int CFunction_RemoveRedundantPads::DoRemove_CoveredPads(const CPtrArray& pads, IDCodeManager* pApertures,
                                                        CUndoAddOrDeleteFeature* pUndo, IProgressBar* pProgressBar) {
  if (pProgressBar != nullptr) pProgressBar->SetPos(0);
  const int nCount = static_cast<int>(pads.GetSize());
  std::vector<CRect> rects(nCount);
  std::vector<int> shapes(nCount);
  CRectGrid grid;
  for (int i = 0; i < nCount; ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    pPad->GetRectByDCode(&rects[i], pApertures);
    shapes[i] = Describe(pApertures, pPad).nShape;
  }
  grid.Build(rects);
  // Coverage is only noted during the comparison, and the pads are deleted after the loop. A pad
  // already marked is skipped on either side, so it is not used to cover others from then on.
  std::vector<char> covered(nCount, 0);
  const int nStepEvery = nCount / 100 + 1;
  std::vector<int> candidates;
  for (int i = 0; i < nCount; ++i) {
    if (pProgressBar != nullptr && (i + 1) % nStepEvery == 0) pProgressBar->StepIt();
    if (covered[i]) continue;
    // Only pads whose rectangles meet pad i's can hold it or lie in it; in array order.
    grid.Overlapping(rects[i], candidates);
    std::sort(candidates.begin(), candidates.end());
    auto* pA = static_cast<IPad*>(pads[i]);
    for (const int j : candidates) {
      // Takes each pair once, from the side of the earlier pad; both directions are tested below.
      if (j <= i || covered[j]) continue;
      auto* pB = static_cast<IPad*>(pads[j]);
      // The first later pad whose rectangle encloses pad i ends its search, whatever the closer
      // test says. With identical rectangles this branch is taken, so the earlier pad is the one
      // that may go and the two cannot remove each other.
      if (IMath::RectInRect(&rects[j], &rects[i])) {
        if (IsCoveredBy(shapes[i], shapes[j], pA, pB, rects[j], pApertures)) covered[i] = 1;
        break;
      }
      if (IMath::RectInRect(&rects[i], &rects[j]) && IsCoveredBy(shapes[j], shapes[i], pB, pA, rects[i], pApertures)) {
        covered[j] = 1;
      }
    }
  }
  int nDeleted = 0;
  for (int i = 0; i < nCount; ++i) {
    if (covered[i] && Delete(static_cast<IPad*>(pads[i]), pUndo)) ++nDeleted;
  }
  return nDeleted;
}

// Tells whether pad A is hidden by pad B. The caller must already have found A's rectangle inside
// B's, since one branch relies on that alone.
bool CFunction_RemoveRedundantPads::IsCoveredBy(int nShapeA, int nShapeB, IPad* pA, IPad* pB, const CRect& rcB,
                                                IDCodeManager* pApertures) {
  const ApertureInfo a = Describe(pApertures, pA);
  const ApertureInfo b = Describe(pApertures, pB);
  POINT ca = CentreOf(pA);
  POINT cb = CentreOf(pB);
  if (nShapeB == 0) {
    if (!a.bDescribed || !b.bDescribed)
      return nShapeA != 0 && nShapeA != 1 && IsCoveredBy_Raster(pA, pB, rcB, pApertures);
    const LONG nDistance = IMath::CalDisp(&ca, &cb);
    // Treats both pads as circles: with widths of 600 and 1000 the centres must be less than 200
    // apart. The comparison is strict, so two equal circles on one centre do not cover each other
    // here.
    if (nShapeA == 0) return nDistance < (b.nWidth - a.nWidth) / 2;
    if (nShapeA == 1) {
      if (a.nWidth != a.nHeight || a.fAngle != 0.0f) return IsCoveredBy_Raster(pA, pB, rcB, pApertures);
      // A square fits if the circle through its corners does. A side of 500 has a diagonal of 707,
      // so inside a width of 1000 the centres must be less than 146 apart. Oblong or turned pads
      // have gone to the raster test above.
      const LONG nDiagonal = TruncTo<LONG>(a.nWidth / std::cos(45.0 * IMath::DEG_TO_RAD));
      return nDistance < (static_cast<int64_t>(b.nWidth) - nDiagonal) / 2;
    }
    return IsCoveredBy_Raster(pA, pB, rcB, pApertures);
  }
  // An unrotated B of shape 1 is taken to fill its rectangle, so the caller's rectangle test
  // already settles the matter.
  if (nShapeB == 1 && b.bDescribed && b.fAngle == 0.0f && nShapeA <= 4) return true;
  return IsCoveredBy_Raster(pA, pB, rcB, pApertures);
}

// Paints both pads on a small canvas and looks for remains of A. Whatever prevents the painting
// yields false, so in doubt the pad is kept.
bool CFunction_RemoveRedundantPads::IsCoveredBy_Raster(IPad* pA, IPad* pB, const CRect& rcB,
                                                       IDCodeManager* pApertures) {
  if (!m_pPainter || !m_pZoom) return false;
  const CQvRef<IDib> canvas(CreateIDib());
  if (!canvas) return false;
  IDib* pCanvas = canvas.Get();
  CRect rc = rcB;
  rc.InflateRect(kRasterMargin, kRasterMargin);
  // A huge pad is painted at a coarser scale so that the canvas stays bounded.
  const long long nUnits =
      std::max<long long>({kRasterUnits, (static_cast<long long>(rc.Width()) + kRasterMaxPixels - 1) / kRasterMaxPixels,
                           (static_cast<long long>(rc.Height()) + kRasterMaxPixels - 1) / kRasterMaxPixels});
  const int nWidth = static_cast<int>(rc.Width() / nUnits);
  const int nHeight = static_cast<int>(rc.Height() / nUnits);
  bool bCovered = false;
  if (nWidth > 0 && nHeight > 0 && pCanvas->Create(nWidth, nHeight, 32)) {
    SIZE client = {nWidth, nHeight};
    m_pZoom->SetClientSize(&client);
    m_pZoom->SetViewRect(&rc);
    CDC* pDC = pCanvas->GetDC(0, TRUE);
    if (pDC != nullptr) {
      CPtrArray both;
      // The order matters: A is painted first and B over it, so a pixel of value 1 found
      // afterwards is a part of A that B leaves visible.
      both.Add(pA);
      both.Add(pB);
      m_pPainter->SetColorMode(0);
      m_pPainter->DrawFeatures(pDC, m_pZoom.Get(), &both, pApertures);
      pCanvas->ReleaseDC();
      bCovered = IsCoveredBy_Scan(pCanvas, 1);
    }
  }
  return bCovered;
}

bool CFunction_RemoveRedundantPads::IsCoveredBy_Scan(IDib* pCanvas, DWORD nValue) {
  const CSize size = pCanvas->GetSize();
  const auto* pBits = reinterpret_cast<const DWORD*>(pCanvas->GetBits(nullptr));
  if (pBits == nullptr) return false;
  const size_t nPixels = static_cast<size_t>(size.cx) * size.cy;
  // Reaching the end of the pixels means that the value is absent and the pad fully hidden. The
  // canvas must have 32 bits per pixel, as it is read as an array of DWORD.
  return std::find(pBits, pBits + nPixels, nValue) == pBits + nPixels;
}
