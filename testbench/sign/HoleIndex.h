// CHoleIndex: the holed pads of one side layer by hole centre, to find the pads of the other
// side of a through-hole pin. Made afresh by each operation that needs it, and built at its
// first lookup, so a board without through-hole pins never pays for it.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>
#include <strakel/QuickSearchPos.h>

#include <vector>

class IPad;
class IPhysicLayer;

class CHoleIndex {
public:
  /// The layer whose holed pads are indexed; a null layer holds none.
  explicit CHoleIndex(IPhysicLayer* pLayer) : m_pLayer(pLayer) {}
  /// The pads whose hole centre is exactly pt, in layer order; valid until the next call.
  const std::vector<IPad*>& Find(POINT pt);

private:
  void Build();

  IPhysicLayer* m_pLayer;
  bool m_bBuilt = false;
  std::vector<IPad*> m_pads;
  CArray<POINT, POINT> m_centres;
  CQuickSearchPos m_index;
  CDWordArray m_found;
  std::vector<IPad*> m_result;
};
