// A board for the pin drill and mill commands: components of holed pins, step units, and the
// features of the layers the commands append, written out as short texts to compare.
#pragma once

#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>

#include <string>
#include <vector>

#include "OutlineBoard.h"

namespace decaltest {

class CMillBoard : public COutlineBoard {
public:
  using COutlineBoard::COutlineBoard;
  /// A component of pads with holes cx x cy at the centres.
  IPart* Holed(const char* pszName, const Centres& centres, int cx, int cy, IPhysicLayer* pLayer = nullptr) {
    IPart* pPart = Placed(pszName, centres, pLayer);
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      auto* pPad = static_cast<IPad*>(pPart->GetPin(i, nullptr));
      POINT pt;
      pPad->GetCenter(&pt);
      pPad->SetHole(&pt, cx, cy);
    }
    pPart->CalcRects();
    return pPart;
  }

  /// A step unit moved by (dx, dy) after the operations (0 quarter turn, 1 mirror in x).
  IUnit* AddUnit(POINT move, std::vector<int> ops = {}) {
    ICreateGraphicObj* pFactory = GetICreateGraphicObj();
    const POINT outline[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
    CQvRef<ISurface> surface(pFactory->CreateSurface());
    surface->SetOutline(outline, 4, 0);
    IUnit* pUnit = pFactory->CreateUnit();
    pUnit->InitUnit(surface.Get(), m_root->GetLayerList()->GetUnitCount(TRUE) + 1);
    if (!ops.empty()) pUnit->Apply(POINT{0, 0}, ops.data(), static_cast<int>(ops.size()), POINT{0, 0});
    pUnit->Apply(move, nullptr, 0, POINT{0, 0});
    m_root->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }

  int LayerCount() const { return m_root->GetLayerList()->GetLayerCount(); }
  /// Layer i from the end (1 the last).
  ILayer* FromEnd(int i) const { return m_root->GetLayerList()->GetLayer(LayerCount() - i); }
};

/// The board view with a title, as the outline mill names its layers after it.
class CMillView : public CStudyView {
public:
  CString GetTitle() override { return m_sTitle; }
  CString m_sTitle;
};

class CMillHost : public COutlineHost {
public:
  explicit CMillHost(const CStudyBoard& board) : COutlineHost(board) { m_pGraphicWnd = &m_titled; }
  CMillView m_titled;
};

/// A field with a text OK must refuse and a text it takes.
struct BAD_FIELD {
  int nId;
  const char* pszBad;
  const char* pszGood;
};

/// Types every good text, then each bad one alone: OK must leave the dialog open each time, and
/// the good text goes back before the next.
inline void ExpectRefused(vx::test::CDialogDriver& d, const std::vector<BAD_FIELD>& fields) {
  for (const BAD_FIELD& f : fields) d.Type(f.nId, f.pszGood);
  for (const BAD_FIELD& f : fields) {
    d.Type(f.nId, f.pszBad);
    d.Press(IDOK);
    EXPECT_FALSE(d.Ended()) << f.nId << " \"" << f.pszBad << "\"";
    d.Type(f.nId, f.pszGood);
  }
}

inline std::string Pt(POINT pt) {
  return std::to_string(pt.x) + "," + std::to_string(pt.y);
}

/// "hole x,y size" and "slot x,y-x,y size" in layer order.
inline std::vector<std::string> DrillTexts(IDrlLayer* pLayer) {
  std::vector<std::string> texts;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    const std::string sSize = std::to_string(pLayer->GetToolSize(pFeature->GetTool()));
    POINT a;
    POINT b;
    if (pFeature->GetTypeCode() == OBJ_DRLHOLE) {
      texts.push_back("hole " + Pt(*pFeature->GetCenter(&a)) + " " + sSize);
    } else if (pFeature->GetTypeCode() == OBJ_DRLSLOT) {
      auto* pSlot = static_cast<IDrlSlot*>(pFeature);
      texts.push_back("slot " + Pt(*pSlot->GetBegin(&a)) + "-" + Pt(*pSlot->GetEnd(&b)) + " " + sSize);
    }
  }
  return texts;
}

/// The live polygons' outlines, "x,y x,y ... z=Z t=T".
inline std::vector<std::string> MillTexts(IMillLayer* pLayer) {
  std::vector<std::string> texts;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    auto* pPoly = dynamic_cast<IMillPoly*>(pLayer->GetFeature(i));
    if (pPoly == nullptr || pPoly->IsDeleted()) continue;
    std::string s;
    for (int k = 0; k < pPoly->GetPointCount(); ++k) s += Pt(pPoly->GetPoints()[k]) + " ";
    texts.push_back(s + "z=" + std::to_string(pPoly->GetZ()) + " t=" + std::to_string(pPoly->GetTool()));
  }
  return texts;
}

}  // namespace decaltest
