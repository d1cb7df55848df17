// The step-unit order by position.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/ISort.h>
#include <strakel/UnitOrderByXY.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dialog/UnitOrderDlg.h"

namespace {

using ITEM = CFunction_UnitOrderByXY::ITEM;

int KeyOf(const ITEM& item, bool bByX) {
  return bByX ? item.x : item.y;
}

// The units that take part: live, with an outline that has points (a unit always holds an
// outline surface, empty when it was never given one); each keeps its place in the list.
std::vector<ITEM> ItemsOf(ILayerList* pList) {
  std::vector<ITEM> items;
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) {
    IUnit* pUnit = pList->GetUnit(i);
    ISurface* pOutline = pUnit != nullptr ? pUnit->GetOutline() : nullptr;
    if (pOutline == nullptr || pOutline->GetPointCount() == 0 || pUnit->IsDeleted()) continue;
    RECT rc = {0, 0, 0, 0};
    pOutline->GetRectByDCode(&rc, nullptr);
    // The index i is the unit's place in the full list, not among the items. Reorder uses it to
    // find the unit again, so the list must not change between the two calls.
    items.push_back({Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom), i});
  }
  return items;
}

// Rebuilds the list: the sorted units first, then the others in their previous order.
void Reorder(ILayerList* pList, const std::vector<ITEM>& items) {
  std::vector<CQvRef<IUnit>> held;
  // Each unit is held here before the list is emptied, then handed back once through Detach.
  for (int i = 0; i < pList->GetUnitCount(TRUE); ++i) held.push_back(CQvRef<IUnit>::Share(pList->GetUnit(i)));
  std::vector<bool> placed(held.size(), false);
  pList->RemoveAllUnits();
  for (const ITEM& item : items) {
    const auto n = static_cast<size_t>(item.nIndex);
    placed[n] = true;
    pList->AddUnit(held[n].Detach());
  }
  // Units without a usable outline and deleted ones follow here, so none is lost. With units 0 to
  // 3, unit 1 left out and a sorted order of 3, 0, 2, the list becomes 3, 0, 2, 1.
  for (size_t n = 0; n < held.size(); ++n) {
    if (!placed[n]) pList->AddUnit(held[n].Detach());
  }
}

}  // namespace

void CFunction_UnitOrderByXY::OnCommand(IFunctionModuleInfo* pInfo) {
  if (pInfo == nullptr || pInfo->GetGraphicData() == nullptr) return;
  CUnitOrderDlg dlg;
  // The dialog starts from the choices kept in this object. They are overwritten only after OK, so
  // cancelling leaves them as they were.
  dlg.m_nHorizontal = m_nHorizontal;
  dlg.m_nVertical = m_nVertical;
  dlg.m_bRowsFirst = m_bRowsFirst ? 1 : 0;
  if (dlg.DoModal() != IDOK) return;
  m_nHorizontal = dlg.m_nHorizontal;
  m_nVertical = dlg.m_nVertical;
  m_bRowsFirst = dlg.m_bRowsFirst != 0;
  if (SortUnit(pInfo, m_nHorizontal, m_nVertical, m_bRowsFirst) == 0) return;
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) {
    pWnd->SetModifiedFlag(TRUE);
    pWnd->Invalidate(nullptr, TRUE);
  }
}

// Returns 0 when the list holds fewer than two units and 1 otherwise. The units are reduced to
// centre points, sorted in that array, and only then is the list itself rebuilt.
int CFunction_UnitOrderByXY::SortUnit(IFunctionModuleInfo* pInfo, int nHorizontal, int nVertical, bool bRowsFirst) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  if (pList->GetUnitCount(TRUE) < 2) return 0;
  std::vector<ITEM> items = ItemsOf(pList);
  if (items.size() < 2) return 1;
  DoSortUnit(items.data(), static_cast<int>(items.size()), nHorizontal, nVertical, bRowsFirst, TOLERANCE);
  Reorder(pList, items);
  return 1;
}

void CFunction_UnitOrderByXY::DoSortUnit(ITEM* pItems, int nCount, int nHorizontal, int nVertical, bool bRowsFirst,
                                         long nTolerance) {
  if (nCount < 1) return;
  // With rows first, y is the primary key and groups the units into rows, and x orders each row;
  // otherwise x forms columns and y orders each of them.
  const bool bPrimaryX = !bRowsFirst;
  const bool bPrimaryAscending = bRowsFirst ? nVertical == BOTTOM_TO_TOP : nHorizontal == LEFT_TO_RIGHT;
  const bool bSecondaryAscending = bRowsFirst ? nHorizontal == LEFT_TO_RIGHT : nVertical == BOTTOM_TO_TOP;
  SortByXY(pItems, 0, nCount - 1, bPrimaryX, bPrimaryAscending);
  int nFirst = 0;
  // Held in 64 bits so that the difference of two keys far apart cannot overflow.
  int64_t nReference = KeyOf(pItems[0], bPrimaryX);
  for (int i = 1; i < nCount; ++i) {
    const int64_t nKey = KeyOf(pItems[i], bPrimaryX);
    // Keys are compared with the first key of the band, not with the previous one, so small steps
    // cannot stretch a band without limit. With a tolerance of 10, the ascending keys 0, 8, 16
    // give the bands {0, 8} and {16}, although 16 is only 8 away from its neighbour. The absolute
    // value makes this work for descending order too.
    if (std::llabs(nKey - nReference) <= nTolerance) continue;
    if (i - nFirst > 1) SortByXY(pItems, nFirst, i - 1, !bPrimaryX, bSecondaryAscending);
    nFirst = i;
    nReference = nKey;
  }
  // No later key closes the last band, so it is sorted after the loop.
  SortByXY(pItems, nFirst, nCount - 1, !bPrimaryX, bSecondaryAscending);
}

// Sorts the items from nFirst to nLast, both included, and leaves the rest of the array untouched.
void CFunction_UnitOrderByXY::SortByXY(ITEM* pItems, int nFirst, int nLast, bool bByX, bool bAscending) {
  const int nCount = nLast - nFirst + 1;
  if (nCount < 2) return;
  std::vector<SORT_DOUBLE_RECORD> records(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    // The first data word carries the item's index in pItems through the sort, so the result can
    // be traced back to the items. The key is a double, which holds every 32-bit integer exactly.
    records[static_cast<size_t>(i)].data.nWord[0] = nFirst + i;
    records[static_cast<size_t>(i)].data.nWord[1] = 0;
    records[static_cast<size_t>(i)].fKey = KeyOf(pItems[nFirst + i], bByX);
  }
  CQvRef<ISort> sorter(CreateISort());
  sorter->SortDoubleRecord(records.data(), nCount);
  std::vector<ITEM> sorted(static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    // Descending order reads the sorted records from the back: with three records, place 0 takes
    // record 2.
    const int nFrom = records[static_cast<size_t>(bAscending ? i : nCount - 1 - i)].data.nWord[0];
    sorted[static_cast<size_t>(i)] = pItems[nFrom];
  }
  // Copied back only after all items were gathered, because the records refer to the old places in
  // pItems.
  for (int i = 0; i < nCount; ++i) pItems[nFirst + i] = sorted[static_cast<size_t>(i)];
}
