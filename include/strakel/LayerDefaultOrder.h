// CLayerDefaultOrder: orders the layers of a list by type, from the top side of the board to the
// bottom side, keeping the order of layers of one rank.
#pragma once

#include <base/Array.h>

#include "StrakelExport.h"

class ILayerList;

class STRAKEL_API CLayerDefaultOrder {
public:
  /// The list is not referenced.
  explicit CLayerDefaultOrder(ILayerList* pList) : m_pList(pList) {}
  virtual ~CLayerDefaultOrder() = default;

  /// Reorders the list; 0 (list unchanged) when no sorter could be made.
  int DefaultOrder();
  /// order[k] = the index in types of the k-th layer in default order; 1, or 0 when no sorter
  /// could be made (order is then the identity).
  static int OrderByType(CArray<int, int>& types, CArray<int, int>& order);

private:
  ILayerList* m_pList;
};
