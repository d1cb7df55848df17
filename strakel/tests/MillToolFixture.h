// A host in mil with a board for the mill and drill layer tools: graphic layers drawn with lines,
// arcs and pads, mill layers with polygons and voids, and the bytes a layer stores.
#pragma once

#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <testing/StoredBytes.h>

#include <vector>

#include "BoardCheckFixture.h"

namespace milltool_test {

/// Points that compare by value.
using Points = std::vector<CPoint>;

/// The closed outline of a rectangle, corners in turn.
inline Points Rect(LONG x0, LONG y0, LONG x1, LONG y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

class MillToolTest : public boardcheck_test::BoardCheckTest {
protected:
  ILayerList* List() { return m_host.m_pData->GetLayerList(); }
  IPhysicLayer* Graphic(const char* pszName = "Outline") { return m_board.AddGraphic(LAYER_TYPE_DOCUMENT, pszName); }
  IMillLayer* Mill(const char* pszName = "Mill") {
    auto* pMill = static_cast<IMillLayer*>(List()->CreateLayer(LAYER_KIND_MILL));
    pMill->SetName(pszName);
    return pMill;
  }
  int IndexOf(ILayer* pLayer) { return List()->IndexOf(pLayer); }
  /// The closed polygon of lines through the points (each corner to the next).
  static void Polyline(IPhysicLayer* pLayer, const Points& points) {
    for (size_t i = 0; i < points.size(); ++i)
      nettest::CNetBoard::Track(pLayer, points[i], points[(i + 1) % points.size()], 100);
  }
  static IArc* Arc(IPhysicLayer* pLayer, POINT centre, int nRadius, float fStart, float fSweep) {
    IArc* pArc = pLayer->GetLogicLayer(0)->AddArc();
    pArc->Set(centre, nRadius, fStart, fSweep, nettest::CNetBoard::Round(pLayer, 100));
    return pArc;
  }
  static IMillPoly* Poly(IMillLayer* pMill, const Points& outline, const std::vector<Points>& voids = {}) {
    IMillPoly* pPoly = pMill->AddMillPoly();
    pPoly->SetOutline(outline.data(), static_cast<int>(outline.size()), 1, 0);
    for (const Points& v : voids) pPoly->AddVoid(v.data(), static_cast<int>(v.size()));
    return pPoly;
  }
  /// The live mill polygons of a layer.
  static std::vector<IMillPoly*> Polys(IMillLayer* pMill) {
    std::vector<IMillPoly*> polys;
    for (int i = 0; i < pMill->GetFeatureCount(); ++i) {
      IMillFeature* p = pMill->GetFeature(i);
      if (!p->IsDeleted() && p->GetTypeCode() == OBJ_MILLPOLY) polys.push_back(static_cast<IMillPoly*>(p));
    }
    return polys;
  }
  static std::vector<BYTE> Stored(ILayer* pLayer) {
    return vx::test::StoredBytes([pLayer](CArchive& ar) { pLayer->Serialize(ar, nullptr, nullptr); });
  }
  void Undo() { m_host.undo.records.back()->Undo(&m_host); }
  void Redo() { m_host.undo.records.back()->Redo(&m_host); }
};

}  // namespace milltool_test
