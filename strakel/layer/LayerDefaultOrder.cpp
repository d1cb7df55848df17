// The default layer order by type.
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>
#include <corekit/ISort.h>
#include <strakel/LayerDefaultOrder.h>

#include <vector>

namespace {

/// Where a layer type stands from the top side of the board to the bottom side.
int Rank(int nType) {
  switch (nType) {
    case 9: return 0;
    case 7: return 1;
    case 5: return 2;
    case 1: return 3;
    case 3:
    case 4: return 4;
    case 2: return 6;
    case 6: return 7;
    case 8: return 8;
    case 10: return 9;
    case 11: return 10;
    case 12: return 11;
    case 0: return 12;
    default: return 20;
  }
}

}  // namespace

int CLayerDefaultOrder::OrderByType(CArray<int, int>& types, CArray<int, int>& order) {
  const int n = static_cast<int>(types.GetSize());
  order.SetSize(n);
  for (int i = 0; i < n; i++) order[i] = i;
  const CQvRef<ISort> sort(CreateISort());
  if (!sort) return 0;
  // The index is part of the key, so layers of one rank keep their order however many there
  // are; a double holds rank and index exactly.
  std::vector<SORT_DOUBLE_RECORD> records(n);
  for (int i = 0; i < n; i++) {
    records[i].data.nWord[0] = i;
    records[i].data.nWord[1] = 0;
    records[i].fKey = Rank(types[i]) * 4294967296.0 + i;
  }
  sort->SortDoubleRecord(records.data(), n);
  for (int k = 0; k < n; k++) order[k] = records[k].data.nWord[0];
  return 1;
}

int CLayerDefaultOrder::DefaultOrder() {
  if (m_pList == nullptr) return 0;
  CArray<int, int> types;
  for (int i = 0; i < m_pList->GetLayerCount(); i++) types.Add(m_pList->GetLayer(i)->GetLayerType());
  CArray<int, int> order;
  if (!OrderByType(types, order)) return 0;
  m_pList->ReorderLayers(order.GetData());
  return 1;
}
