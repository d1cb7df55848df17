// The CAD import callbacks for parts and package shapes: parts built from the pads a reader
// added, BOM texts, and package bodies drawn into scratch layers that become decals.
#include <IFunctionModuleInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/PhysicLayerEditor.h>

#include <cmath>
#include <vector>

#include "cadimport/BoardImportSink.h"
#include "cadimport/ImportFinish.h"
#include "cadimport/ImportValues.h"

using importvalues::Text;

namespace {

/// Degrees between the points of a package outline arc.
constexpr float kArcStep = 4.0f;

/// The points of an arc every 4 degrees from the start, with the end point appended unless the
/// last step already fell on it.
std::vector<POINT> ArcPoints(const POINT& centre, LONG nRadius, float fStart, float fSweep) {
  std::vector<POINT> points;
  // A negative sweep puts the end below the start and takes the falling loop. Both loops need
  // angles small enough that a step of 4 still changes a float; AddPartShapeArcSweep passes both
  // values through importvalues before it calls.
  const float fEnd = fStart + fSweep;
  const auto pointAt = [&](float fAngle) {
    const float fFactor = static_cast<float>(IMath::DEG_TO_RAD);
    // A float holds whole numbers exactly only up to 16777216, so the radius is multiplied as a
    // double to keep large arcs from losing units.
    const double dRadius = nRadius;
    // Far centres and radii stay in the board's range instead of wrapping round.
    return POINT{SatAdd(centre.x, IMath::Long(std::cos(fAngle * fFactor) * dRadius)),
                 SatAdd(centre.y, IMath::Long(std::sin(fAngle * fFactor) * dRadius))};
  };
  float fLast = fStart;
  if (fSweep > 0) {
    for (float a = fStart; fStart <= fEnd && a <= fEnd; a += kArcStep) points.push_back(pointAt(fLast = a));
  } else {
    // A sweep of 0 lands here too: the start passes the test once and gives a single point, from
    // which AddPartShapeArcSweep draws nothing.
    for (float a = fStart; fStart >= fEnd && a >= fEnd; a -= kArcStep) points.push_back(pointAt(fLast = a));
  }
  // Start 0 with sweep 10 gives 0, 4 and 8, then 10 from here; with sweep 8 the last step hit the
  // end and nothing is added. The list is empty only when the comparisons failed, as with a NaN
  // angle, so the result has at least one point.
  if (points.empty() || fLast != fEnd) points.push_back(pointAt(fEnd));
  return points;
}

}  // namespace

// The position works both ways: a set one moves the part, while one with both coordinates
// BOARD_UNSET is filled with the centre the part ends up with. Pin numbers and names are optional;
// without the pin or layer array the part is made with no pins.
IPart* CBoardImportSink::AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                                 CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) {
  if (m_pPartManager == nullptr) return nullptr;
  IPart* pPart = m_pPartManager->CreatePart(nullptr);
  if (pPart == nullptr) return nullptr;
  pPart->SetName(Text(pszName));
  pPart->SetAngle(importvalues::WholeDegrees(nAngle));
  const int nPins = ppPins != nullptr && pPinLayers != nullptr && nPinCount > 0 ? nPinCount : 0;
  for (int k = 0; k < nPins; ++k) {
    // A pin is skipped if its id is out of range or SetLayer has turned that layer into a rout
    // layer. Default numbers follow the array, so skipping the second of three pins leaves 1 and
    // 3.
    IPhysicLayer* pLayer = GraphicLayer(pPinLayers[k]);
    if (pLayer == nullptr || ppPins[k] == nullptr) continue;
    const int nPin = pPart->AddPin(ppPins[k], pPinNumbers != nullptr ? pPinNumbers[k] : k + 1, pLayer);
    // Skipped pins shift the part's own pin index away from k, so the name is read at k but set at
    // the index AddPin returned.
    if (nPin >= 0 && pPinNames != nullptr && k < pPinNames->GetSize()) pPart->SetPinName(nPin, pPinNames->GetAt(k));
  }
  if (pPos != nullptr && !(pPos->x == BOARD_UNSET && pPos->y == BOARD_UNSET)) {
    pPart->Offset(*pPos);
  } else {
    RECT rect = {0, 0, 0, 0};
    pPart->GetRect(&rect, nullptr);
    // The sum is taken in 64 bits: edges at 2000000000 and 2100000000 add up to 4100000000, too
    // much for a LONG, though their middle 2050000000 fits.
    const POINT centre = {static_cast<LONG>((static_cast<long long>(rect.left) + rect.right) / 2),
                          static_cast<LONG>((static_cast<long long>(rect.top) + rect.bottom) / 2)};
    pPart->Offset(centre);
    if (pPos != nullptr) pPart->GetCenter(pPos);
  }
  // The rectangles are worked out last, once the pins are in and the part has its final offset.
  pPart->CalcRects();
  pPart->SetHeight(nHeight);
  return pPart;
}

void CBoardImportSink::SetPartPackage(IPart* pPart, int nPackage) {
  if (pPart != nullptr) pPart->SetDecal(nPackage);
}

void CBoardImportSink::SetPartInfo(IPart* pPart, LPCSTR pszValue, LPCSTR pszDescription, LPCSTR pszTolPlus,
                                   LPCSTR pszTolMinus) {
  if (pPart == nullptr) return;
  CString texts[PART_TEXT_COUNT];
  texts[PART_TEXT_VALUE] = Text(pszValue);
  texts[PART_TEXT_TOL_PLUS] = Text(pszTolPlus);
  texts[PART_TEXT_TOL_MINUS] = Text(pszTolMinus);
  texts[PART_TEXT_DESCRIPTION] = Text(pszDescription);
  pPart->SetValues(texts, -1);
}

// Index 2 is refused because PlacePartShape alone fills the pin layer. The result is also null
// until BeginPartShape has made the layers.
IPhysicLayer* CBoardImportSink::BodyShapeLayer(int nShapeLayer) const {
  if (nShapeLayer != 0 && nShapeLayer != 1) return nullptr;
  return m_shapeLayers[static_cast<size_t>(nShapeLayer)].Get();
}

// Starts a package: the body calls, PlacePartShape and CreatePackageShape follow. Layers of an
// unfinished package are dropped first, and without a factory all three stay null, which turns the
// body and pin calls into no-ops.
void CBoardImportSink::BeginPartShape() {
  ReleaseShapeLayers();
  ICreateGraphicObj* pFactory = Factory();
  if (pFactory == nullptr) return;
  for (CQvRef<IPhysicLayer>& layer : m_shapeLayers) layer.Reset(pFactory->CreatePhysicLayer());
}

void CBoardImportSink::AddPartShapeLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nShapeLayer) {
  IPhysicLayer* pLayer = BodyShapeLayer(nShapeLayer);
  if (pLayer == nullptr || pFrom == nullptr || pTo == nullptr || nWidth < 0) return;
  CPhysicLayerEditor(pLayer, Factory()).AddLine(*pFrom, *pTo, nWidth, 1, -1);
}

void CBoardImportSink::AddPartShapeArc(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth,
                                       int nShapeLayer) {
  if (BodyShapeLayer(nShapeLayer) == nullptr || pCentre == nullptr || pStart == nullptr || pEnd == nullptr) return;
  // A temporary arc turns the three points into radius and angles. The body layer was checked
  // first because it exists only if BeginPartShape got a factory.
  CQvRef<IArc> arc(Factory()->CreateArc());
  if (!arc) return;
  arc->SetFromPoints(pCentre, pStart, pEnd, bClockwise, -1);
  AddPartShapeArcSweep(pCentre, arc->GetRadius(), arc->GetStartAngle(), arc->GetSweepAngle(), nWidth, nShapeLayer);
}

void CBoardImportSink::AddPartShapeArcSweep(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                            int nShapeLayer) {
  IPhysicLayer* pLayer = BodyShapeLayer(nShapeLayer);
  if (pLayer == nullptr || pCentre == nullptr || nRadius <= 0 || nWidth < 0) return;
  const std::vector<POINT> points = ArcPoints(*pCentre, nRadius, static_cast<float>(importvalues::Degrees(fStart)),
                                              static_cast<float>(importvalues::Sweep(fSweep)));
  CPhysicLayerEditor editor(pLayer, Factory());
  // Each line joins a point to the one before it: 24 points, as from 0 to 90 degrees, make 23
  // lines.
  for (size_t i = 1; i < points.size(); ++i) editor.AddLine(points[i - 1], points[i], nWidth, 1, -1);
}

void CBoardImportSink::PlacePartShape(IPart* pPart, int nAngle, BOOL bMirror) {
  IPhysicLayer* pPins = m_shapeLayers[2].Get();
  // Readers pass -1 for "no part".
  if (pPart == nullptr || pPart == reinterpret_cast<IPart*>(-1) || pPins == nullptr) return;
  importfinish::AddPinsAroundOrigin(pPart, pPins, Factory());
  importfinish::UndoPlacement(m_pHost, pPins, nAngle, bMirror != FALSE);
}

int CBoardImportSink::CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) {
  if (m_pDecalTable == nullptr) return -1;
  // Only the two body layers are turned back here. PlacePartShape has already done so for the pins
  // in layer 2, and a second pass would displace them against the body.
  for (int i = 0; i < 2; ++i) {
    IPhysicLayer* pBody = m_shapeLayers[static_cast<size_t>(i)].Get();
    if (pBody != nullptr) importfinish::UndoPlacement(m_pHost, pBody, nAngle, bMirror != FALSE);
  }
  const int nIndex = m_pDecalTable->AddDecal(Text(pszName));
  DECAL_SHAPES shapes;
  for (size_t i = 0; i < m_shapeLayers.size(); ++i) shapes.pLayers[i] = m_shapeLayers[i].Get();
  m_pDecalTable->SetDecalShapes(nIndex, &shapes);
  m_pDecalTable->BuildDecalSurface(nIndex, FALSE);
  // The next package needs its own BeginPartShape, since the sink holds no shape layers after
  // this.
  ReleaseShapeLayers();
  return nIndex;
}
