// The pads of the recognition and placement tests: a layer of round or rectangular pads made
// at given centres, the pad array the engine takes, and the centres read back in pin order.
#pragma once

#include <apertory/IDCodeManager.h>
#include <base/Array.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>

#include <ostream>
#include <vector>

namespace decaltest {

using CPoints = std::vector<POINT>;

class CPadBoard {
public:
  explicit CPadBoard(int nLayerType = LAYER_TYPE_TOP) : m_layer(GetICreateGraphicObj()->CreatePhysicLayer()) {
    m_layer->SetLayerType(nLayerType);
    m_layer->AddLogicLayer();
    m_nRound = m_layer->GetDCodeManager()->AddCircle(300, -1, 0);
  }

  /// One pad per centre, round unless an aperture is given; returns the pad array.
  CPtrArray& Add(const CPoints& centres, int nDCode = -1) {
    for (const POINT& pt : centres) {
      IPad* pPad = m_layer->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode(pt, nDCode < 0 ? m_nRound : nDCode);
      m_pads.Add(pPad);
      m_layers.Add(m_layer.Get());
    }
    return m_pads;
  }
  /// A rectangular aperture of this layer.
  int Rect(LONG nWidth, LONG nHeight, float fAngle = 0) {
    return m_layer->GetDCodeManager()->AddRect(nWidth, nHeight, fAngle, -1, 0);
  }

  CPtrArray& Pads() { return m_pads; }
  CPtrArray& Layers() { return m_layers; }
  IPhysicLayer* Layer() { return m_layer.Get(); }
  IDCodeManager* DCodes() { return m_layer->GetDCodeManager(); }
  IPad* Pad(int i) { return static_cast<IPad*>(m_pads.GetAt(i)); }

  /// The pad centres in the pads' present order.
  CPoints Centres() {
    CPoints points;
    for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) {
      POINT pt;
      static_cast<IPad*>(m_pads.GetAt(i))->GetCenter(&pt);
      points.push_back(pt);
    }
    return points;
  }

private:
  CQvRef<IPhysicLayer> m_layer;
  CPtrArray m_pads;
  CPtrArray m_layers;
  int m_nRound = -1;
};

inline std::vector<int> Numbers(const CArray<int, int>& numbers) {
  return std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetSize());
}

}  // namespace decaltest

inline bool operator==(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

inline void PrintTo(const POINT& pt, std::ostream* os) {
  *os << "(" << pt.x << ", " << pt.y << ")";
}
