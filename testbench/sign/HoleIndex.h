// CHoleIndex: the holed pads of one side layer by hole centre, to find the pads of the other
// side of a through-hole pin. Built afresh by each operation that needs it.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>
#include <strakel/QuickSearchPos.h>

#include <vector>

class IPad;
class IPhysicLayer;

class CHoleIndex {
public:
  /// Indexes the holed pads of the layer; a null layer holds none.
  void Build(IPhysicLayer* pLayer);
  /// The pads whose hole centre is exactly pt, in layer order, into aPads (emptied first).
  void Find(POINT pt, std::vector<IPad*>& aPads);

private:
  std::vector<IPad*> m_pads;
  CArray<POINT, POINT> m_centres;
  CQuickSearchPos m_index;
  CDWordArray m_found;
};
