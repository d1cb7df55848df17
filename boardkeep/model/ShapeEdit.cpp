// CShapeEdit: point transforms of surfaces and pad layers.
#include "ShapeEdit.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IMath.h>

#include <functional>
#include <vector>

namespace {

// Applies one point function to a whole shape: the public methods supply a lambda for the turn,
// mirror or move, and the two Transform helpers walk the points and write them back through the
// object's setters. Surfaces turn and mirror about a given centre, pad layers about the origin.
// Pads also need a matching aperture, so their callers pass a second function that maps the
// D-code.
typedef std::function<void(POINT&)> PointFn;

void TransformSurface(ISurface* pSurface, const PointFn& fn) {
  // The points are changed in a copy and handed back in one call, so fn does not write into the
  // surface's own array.
  std::vector<POINT> points(pSurface->GetPoints(), pSurface->GetPoints() + pSurface->GetPointCount());
  for (POINT& pt : points) fn(pt);
  pSurface->SetOutlinePoints(points.data(), static_cast<int>(points.size()));
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    const POINT* pVoid = pSurface->GetVoidPoints(i);
    std::vector<POINT> ring(pVoid, pVoid + pSurface->GetVoidPointCount(i));
    for (POINT& pt : ring) fn(pt);
    pSurface->SetVoidPoints(i, ring.data(), static_cast<int>(ring.size()));
  }
}

void TransformPads(IPhysicLayer* pLayer, const PointFn& fn, const std::function<int(int)>& dcode) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      POINT pt;
      pPad->GetCenter(&pt);
      fn(pt);
      const int nDCode = dcode(pPad->GetDCode());
      // A negative D-code from the lookup keeps the pad's present aperture: the pad still moves,
      // but its shape is not turned or mirrored.
      pPad->SetCenterAndDCode(pt, nDCode < 0 ? pPad->GetDCode() : nDCode);
    }
  }
}

}  // namespace

void CShapeEdit::RotateSurface(ISurface* pSurface, double fAngle, const POINT& ptCentre) {
  TransformSurface(pSurface, [&](POINT& pt) {
    // Rotate turns about the origin, so the point is made relative to the centre first and shifted
    // back afterwards.
    POINT rel = {pt.x - ptCentre.x, pt.y - ptCentre.y};
    IMath::Rotate(&rel, fAngle);
    pt = {rel.x + ptCentre.x, rel.y + ptCentre.y};
  });
}

void CShapeEdit::MirrorSurfaceX(ISurface* pSurface, const POINT& ptCentre) {
  // With the centre at x = 100, a point at 130 goes to 200 - 130 = 70.
  TransformSurface(pSurface, [&](POINT& pt) { pt.x = 2 * ptCentre.x - pt.x; });
}

void CShapeEdit::MoveSurface(ISurface* pSurface, int dx, int dy) {
  TransformSurface(pSurface, [&](POINT& pt) {
    pt.x += dx;
    pt.y += dy;
  });
}

void CShapeEdit::RotatePadLayer(IPhysicLayer* pLayer, double fAngle) {
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  TransformPads(
      pLayer, [&](POINT& pt) { IMath::Rotate(&pt, fAngle); },
      [&](int nDCode) { return pTable->GetRotatedDCode(nDCode, static_cast<float>(fAngle)); });
}

void CShapeEdit::MirrorPadLayerX(IPhysicLayer* pLayer) {
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  TransformPads(
      pLayer, [](POINT& pt) { pt.x = -pt.x; },
      [&](int nDCode) { return pTable->GetMirroredDCode(nDCode, TRUE, FALSE); });
}
