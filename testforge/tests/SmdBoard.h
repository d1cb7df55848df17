// A board of SMD components for the test position offset: a top and a bottom copper layer and
// components built from a layout at angle 0, placed turned and on either side, with a test point
// on every pad. Each layout pin says which side of its part it stands on, so a test knows where
// its probe point belongs.
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <testforge/OffsetTestPt.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tftest {

/// One pad of a layout at angle 0: its centre about the part's centre, its rectangular
/// aperture (round when nHeight is 0), and the side whose outer end a probe point moves to.
struct LAYOUT_PIN {
  POINT pt;
  LONG nWidth;
  LONG nHeight;
  int nSide;
};

typedef std::vector<LAYOUT_PIN> Layout;

/// Two pads 3000 apart in x, each 1000 long in x.
inline Layout Sot23Two() {
  return {{{-1500, 0}, 1000, 600, PIN_SIDE_LEFT}, {{1500, 0}, 1000, 600, PIN_SIDE_RIGHT}};
}
/// Two pads below and one above, each 1000 long in y.
inline Layout Sot23Three() {
  return {{{-950, -1100}, 600, 1000, PIN_SIDE_BOTTOM},
          {{950, -1100}, 600, 1000, PIN_SIDE_BOTTOM},
          {{0, 1100}, 600, 1000, PIN_SIDE_TOP}};
}
/// Two pads stacked in x on the left and one on the right, each 1000 long in x.
inline Layout Sot23Stacked() {
  return {{{-1100, -950}, 1000, 600, PIN_SIDE_LEFT},
          {{-1050, 950}, 1000, 600, PIN_SIDE_LEFT},
          {{1100, 0}, 1000, 600, PIN_SIDE_RIGHT}};
}
/// Two columns of four pads, each 2000 long in x.
inline Layout Soic8() {
  Layout pins;
  for (LONG y : {1905, 635, -635, -1905}) pins.push_back({{-2700, y}, 2000, 600, PIN_SIDE_LEFT});
  for (LONG y : {-1905, -635, 635, 1905}) pins.push_back({{2700, y}, 2000, 600, PIN_SIDE_RIGHT});
  return pins;
}
/// nPerSide pads on each side of a square, each nLength long across its edge.
inline Layout Quad(LONG nReach, LONG nLength, int nPerSide) {
  Layout pins;
  for (int k = 0; k < nPerSide; ++k) {
    const LONG d = (2 * k - (nPerSide - 1)) * 500;
    pins.push_back({{-nReach, d}, nLength, 500, PIN_SIDE_LEFT});
    pins.push_back({{d, -nReach}, 500, nLength, PIN_SIDE_BOTTOM});
    pins.push_back({{nReach, d}, nLength, 500, PIN_SIDE_RIGHT});
    pins.push_back({{d, nReach}, 500, nLength, PIN_SIDE_TOP});
  }
  return pins;
}
/// A 3 x 3 grid of round pads.
inline Layout Bga9() {
  Layout pins;
  for (LONG y : {-1000, 0, 1000})
    for (LONG x : {-1000, 0, 1000}) pins.push_back({{x, y}, 600, 0, PIN_SIDE_NONE});
  return pins;
}

/// pt turned by nAngle degrees counter-clockwise and moved to c.
inline POINT Place(const POINT& pt, int nAngle, const POINT& c) {
  POINT p = pt;
  IMath::Rotate(&p, static_cast<double>(nAngle));
  return {p.x + c.x, p.y + c.y};
}

class CSmdBoard {
public:
  CSmdBoard()
      : CSmdBoard(
            CQvRef<IIctGraphicData>(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()))) {}
  /// The copper layers added to a board root of the caller's.
  explicit CSmdBoard(CQvRef<IIctGraphicData> root) : m_root(std::move(root)) {
    m_pTop = AddCopper(LAYER_TYPE_TOP);
    m_pBottom = AddCopper(LAYER_TYPE_BOTTOM);
  }

  /// A component of the layout whose pads lie turned by nTurn about c: on the top it is placed
  /// at nTurn, on the bottom at 360 - nTurn, as a bottom part's angle counts the other way.
  IPart* AddPart(const char* pszName, int nKind, const Layout& layout, int nTurn, POINT c, bool bBottom = false,
                 bool bThroughHole = false) {
    IPhysicLayer* pLayer = bBottom ? m_pBottom : m_pTop;
    IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetKind(nKind);
    for (size_t i = 0; i < layout.size(); ++i) {
      const LAYOUT_PIN& pin = layout[i];
      IPad* pPad = Logic(pLayer)->AddPad();
      const POINT ptPad = Place(pin.pt, nTurn, c);
      pPad->SetCenterAndDCode(ptPad, Aperture(pLayer, pin, nTurn));
      pPad->SetTestPoint(&ptPad);
      if (bThroughHole) pPad->SetHole(&ptPad, 300, 300);
      pPart->AddPin(pPad, static_cast<int>(i) + 1, pLayer);
    }
    pPart->SetAngle(bBottom ? (360 - nTurn) % 360 : nTurn);
    pPart->CalcRects();
    return pPart;
  }

  /// Where the probe point of a layout pin belongs with the offset table {-nPercent}: moved
  /// from the pad centre towards its outer end until it is nPercent of the half length in.
  static POINT Expected(const LAYOUT_PIN& pin, int nPercent, int nTurn, POINT c) {
    const bool bAcross = pin.nSide == PIN_SIDE_LEFT || pin.nSide == PIN_SIDE_RIGHT;
    const LONG nHalf = (bAcross ? pin.nWidth : (pin.nHeight == 0 ? pin.nWidth : pin.nHeight)) / 2;
    LONG nReach = nHalf - static_cast<LONG>(std::lround(nHalf * nPercent / 100.0));
    if (nReach < 100) nReach = std::min<LONG>(nHalf, 100);
    POINT pt = pin.pt;
    switch (pin.nSide) {
      case PIN_SIDE_LEFT: pt.x -= nReach; break;
      case PIN_SIDE_RIGHT: pt.x += nReach; break;
      case PIN_SIDE_TOP: pt.y += nReach; break;
      case PIN_SIDE_BOTTOM: pt.y -= nReach; break;
      default: break;
    }
    return Place(pt, nTurn, c);
  }

  IIctGraphicData* Root() const { return m_root.Get(); }
  IPartManager* Parts() const { return m_root->GetPartManager(); }
  IPhysicLayer* m_pTop;
  IPhysicLayer* m_pBottom;

private:
  IPhysicLayer* AddCopper(int nType) {
    auto* pLayer = static_cast<IPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    pLayer->SetName(nType == LAYER_TYPE_TOP ? "Top" : "Bottom");
    pLayer->SetVisible(TRUE);
    pLayer->SetPadsVisible(TRUE);
    pLayer->SetPadColor(nType == LAYER_TYPE_TOP ? RGB(0, 160, 0) : RGB(200, 120, 0));
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }
  static ILogicLayer* Logic(IPhysicLayer* pLayer) { return pLayer->GetLogicLayer(0); }
  static int Aperture(IPhysicLayer* pLayer, const LAYOUT_PIN& pin, int nTurn) {
    IDCodeManager* pTable = pLayer->GetDCodeManager();
    if (pin.nHeight == 0) return pTable->AddCircle(pin.nWidth, -1, 0);
    return pTable->AddRect(pin.nWidth, pin.nHeight, static_cast<float>(nTurn), -1, 0);
  }

  CQvRef<IIctGraphicData> m_root;
};

}  // namespace tftest
