// The wiring-map undo record: what it references, how it swaps the saved state back and how it
// describes itself.
#include "map/MapUndo.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapPt.h>

#include <utility>

#include "res/WireweaveResource.h"

// Fills and replays one undo record. The Add calls list objects whose deleted flag will be
// toggled, and the Save calls copy a point's present values, so they must run before the command
// changes that point. Undo and Redo both go through Apply, which exchanges tips, then numbers,
// then lines, points and features, and finally repaints. Each exchange leaves the replaced value
// in the record, so Undo and Redo have to alternate.
CMapUndo::CMapUndo(UINT nDescription) : m_nDescription(nDescription) {}

CMapUndo::CMapUndo(BOOL bDelete, IMapLine* pFirst)
    : m_nDescription(bDelete ? IDS_WIREWEAVE_UNDO_DELETE_LINES : IDS_WIREWEAVE_UNDO_ADD_LINE) {
  if (pFirst != nullptr) AddMapLine(pFirst);
}

CMapUndo::~CMapUndo() = default;

void CMapUndo::AddMapLine(IMapLine* pLine) {
  m_lines.push_back(CQvRef<IMapLine>::Share(pLine));
}

void CMapUndo::AddMapPt(IMapPt* pPt) {
  m_points.push_back(CQvRef<IMapPt>::Share(pPt));
}

void CMapUndo::AddFeature(IFeature* pFeature) {
  m_features.push_back(CQvRef<IFeature>::Share(pFeature));
}

void CMapUndo::SaveTip(IMapPt* pPt) {
  TIP_RECORD tip{CQvRef<IMapPt>::Share(pPt), pPt->IsTipHorizontal(), {0, 0, 0, 0}, pPt->GetNumber()};
  pPt->GetTipRect(&tip.rcTip);
  m_tips.push_back(std::move(tip));
}

void CMapUndo::SaveNumber(IMapPt* pPt) {
  // A point without an owner is passed over here, just as SwapTips leaves its number alone.
  if (pPt->GetOwner() == nullptr) return;
  SaveNumberOf(pPt);
}

void CMapUndo::SaveNumberOf(IMapPt* pPt) {
  m_numbers.push_back({CQvRef<IMapPt>::Share(pPt), pPt->GetNumber()});
}

bool CMapUndo::IsEmpty() const {
  return m_lines.empty() && m_points.empty() && m_tips.empty() && m_numbers.empty() && m_features.empty();
}

void CMapUndo::Undo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, true);
}

void CMapUndo::Redo(IFunctionModuleInfo* pInfo) {
  Apply(pInfo, false);
}

void CMapUndo::GetDescription(CString& sText) {
  // Tips count only when there are no lines, and points only when there are neither; numbers are
  // added on top and features are left out. Two lines, five tips and three numbers give "--5".
  size_t nCount = m_lines.size();
  if (nCount == 0) nCount = m_tips.size();
  if (nCount == 0) nCount = m_points.size();
  nCount += m_numbers.size();
  CString sCount;
  sCount.Format("--%d", static_cast<int>(nCount));
  sText = WireweaveString(m_nDescription) + sCount;
}

void CMapUndo::SwapTips() {
  for (TIP_RECORD& tip : m_tips) {
    RECT rcNow;
    tip.pPt->GetTipRect(&rcNow);
    tip.pPt->SetTipRect(&tip.rcTip);
    tip.rcTip = rcNow;
    const int nHorizontal = tip.pPt->IsTipHorizontal();
    tip.pPt->SetTipHorizontal(static_cast<BYTE>(tip.nHorizontal));
    tip.nHorizontal = nHorizontal;
    // The rectangle and orientation are swapped for every recorded tip, the number only for a
    // point with an owner.
    if (tip.pPt->GetOwner() == nullptr) continue;
    const int nNumber = tip.pPt->GetNumber();
    tip.pPt->SetNumber(tip.nNumber);
    tip.nNumber = nNumber;
  }
}

void CMapUndo::SwapNumbers() {
  for (NUMBER_RECORD& number : m_numbers) {
    const int nNow = number.pPt->GetNumber();
    number.pPt->SetNumber(number.nNumber);
    number.nNumber = nNow;
  }
}

namespace {

// Deletes a live line or revives a deleted one; false when the line could not be attached to
// its ends again.
bool FlipLine(IMapLine* pLine) {
  if (!pLine->IsDeleted()) {
    pLine->SetDeleted(TRUE);
    return true;
  }
  // Only reviving can fail; a deletion is reported as done whatever the call returns.
  return pLine->SetDeleted(FALSE) != FALSE;
}

}  // namespace

void CMapUndo::FlipLinesBackward() {
  // Undo takes the lines last to first, the reverse of their recording. Erasing at i moves only
  // entries already visited, so the walk can go on. A line that could not be revived is dropped,
  // or the next toggle would be out of step with the rest.
  for (size_t i = m_lines.size(); i-- > 0;) {
    if (FlipLine(m_lines[i].Get())) continue;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void CMapUndo::FlipLinesForward() {
  std::vector<size_t> failed;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (!FlipLine(m_lines[i].Get())) failed.push_back(i);
  }
  // Erased from the highest index down so the remaining ones stay valid: with 1 and 3 failed,
  // removing 1 first would make 3 point at the former 4.
  for (size_t k = failed.size(); k-- > 0;) {
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(failed[k]));
  }
}

void CMapUndo::FlipPoints() {
  // This toggles rather than sets, so a point must be recorded once; two entries would cancel out.
  for (size_t i = m_points.size(); i-- > 0;) m_points[i]->SetDeleted(!m_points[i]->IsDeleted());
}

void CMapUndo::FlipFeatures() {
  for (const CQvRef<IFeature>& feature : m_features) feature->SetDeleted(!feature->IsDeleted());
}

void CMapUndo::Apply(IFunctionModuleInfo* pInfo, bool bUndo) {
  SwapTips();
  SwapNumbers();
  if (bUndo)
    FlipLinesBackward();
  else
    FlipLinesForward();
  FlipPoints();
  FlipFeatures();
  IGraphicWnd* pWnd = pInfo != nullptr ? pInfo->GetGraphicWnd() : nullptr;
  // The whole window is redrawn because the record keeps no changed area; without a window the
  // data is still swapped.
  if (pWnd != nullptr) pWnd->Invalidate(nullptr, TRUE);
}
