// A board for the scan and sensor commands: components whose pins lie on given nets, with a
// class and a value text, on a root that knows how many nets there are.
#pragma once

#include <boardkeep/IGraphicFeature.h>

#include <initializer_list>

#include "ClassBoard.h"

namespace decaltest {

constexpr int kResistor = 3;
constexpr int kCapacitor = 5;
constexpr int kChoke = 14;
constexpr int kTestPoint = 18;

class CScanBoard : public CClassBoard {
public:
  explicit CScanBoard(int nNets = 40) { Root()->SetNetCount(nNets); }

  /// A component with one pad per net, left to right on the top layer; -1 leaves a pin without net.
  IPart* Wired(const char* pszName, std::initializer_list<int> nets, int nClass = -1, const char* pszValue = nullptr) {
    Centres centres;
    for (size_t i = 0; i < nets.size(); ++i) centres.push_back({m_nNextX + static_cast<LONG>(i) * 1000, 0});
    m_nNextX += static_cast<LONG>(nets.size() + 1) * 1000;
    CPtrArray pads = Pads(m_pTop, centres);
    int i = 0;
    for (int nNet : nets) static_cast<IGraphicFeature*>(static_cast<IPad*>(pads.GetAt(i++)))->SetNet(nNet);
    IPart* pPart = Named(pszName, nClass, -1, pszValue);
    for (INT_PTR k = 0; k < pads.GetSize(); ++k)
      pPart->AddPin(static_cast<IFeature*>(pads.GetAt(k)), static_cast<int>(k) + 1, m_pTop);
    pPart->CalcRects();
    return pPart;
  }

  LONG m_nNextX = 0;
};

}  // namespace decaltest
