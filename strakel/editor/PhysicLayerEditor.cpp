// The graphic-layer editor.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <common/Saturate.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <map>
#include <vector>

#include "LayerEditing.h"

namespace {

// Adds pads, lines, arcs, surfaces and texts to a graphic layer and copies features in from
// another one. New objects go to the current logic layer, m_pLogicLayer, which the constructor
// sets and ReadyPositiveLogic can change. Pads, lines and arcs name their aperture by a number in
// the layer's D-code table, so the adders obtain that number first and then hand it to the object.
// Copying clones the features first and translates their numbers from the source table to this one
// afterwards.
constexpr int kNewOrEqual = -1;
constexpr int kExact = 0;
// In Gerber data, D-codes below 10 are operations and not apertures, so copying does not translate
// them.
constexpr int kFirstDCode = 10;
// The aperture that stands in for a number the source table does not define: round, 5 mil.
constexpr LONG kStandInDiameter = 500;

// The size and angle under which a rectangle or oblong is stored: quarter turns become an
// unturned aperture with its sides exchanged, a half turn an unturned one.
struct PadShape {
  LONG nWidth;
  LONG nHeight;
  float fAngle;
};

// The angle is cut to whole degrees for the tests only. 270 % 180 is 90, so a 200 by 100 shape at
// 270 degrees is stored as 100 by 200 at 0, just as at 90. An angle such as 45 is kept as given.
// Shapes that look the same can thus share one aperture.
PadShape Normalise(LONG nWidth, LONG nHeight, double fAngle) {
  const auto t = TruncTo<long long>(fAngle);
  if (t % 180 == 90) return {nHeight, nWidth, 0.0f};
  if (t == 180) return {nWidth, nHeight, 0.0f};
  return {nWidth, nHeight, static_cast<float>(fAngle)};
}

}  // namespace

// Creating an editor can change the layer, because GetPositiveLogicLayer adds a logic layer when
// the top one does not serve.
CPhysicLayerEditor::CPhysicLayerEditor(IPhysicLayer* pLayer, ICreateGraphicObj* pFactory)
    : m_pLayer(pLayer),
      m_pFactory(pFactory),
      m_pLogicLayer(GetPositiveLogicLayer(pLayer)),
      m_pDCodeManager(pLayer->GetDCodeManager()) {}

CPhysicLayerEditor::~CPhysicLayerEditor() = default;

// Looks at the topmost logic layer only: one of nonzero polarity is returned, while a positive
// layer further down is not considered and a new one is added instead.
ILogicLayer* CPhysicLayerEditor::GetPositiveLogicLayer(IPhysicLayer* pLayer) {
  const int nCount = pLayer->GetLogicLayerCount();
  if (nCount > 0) {
    ILogicLayer* pTop = pLayer->GetLogicLayer(nCount - 1);
    if (pTop->GetPolarity() != 0) return pTop;
  }
  return pLayer->AddLogicLayer();
}

// Serves either polarity, in spite of its name. The top logic layer is reused if its polarity
// fits, else one is added, and the result becomes the layer that later Add calls write to. If no
// layer could be added, m_pLogicLayer is null and those calls must not follow.
ILogicLayer* CPhysicLayerEditor::ReadyPositiveLogic(int nPolarity) {
  const int nCount = m_pLayer->GetLogicLayerCount();
  ILogicLayer* pLogic = nCount > 0 ? m_pLayer->GetLogicLayer(nCount - 1) : nullptr;
  if (pLogic == nullptr || pLogic->GetPolarity() != nPolarity) pLogic = m_pLayer->AddLogicLayer();
  if (pLogic) pLogic->SetPolarity(nPolarity);
  m_pLogicLayer = pLogic;
  return pLogic;
}

// The common last step of the pad adders. The number must already belong to this layer's table,
// which is why the callers fetch it from m_pDCodeManager first.
IPad* CPhysicLayerEditor::AddPadWith(POINT* pCenter, int nDCode) {
  IPad* pPad = m_pLogicLayer->AddPad();
  if (pPad) pPad->SetCenterAndDCode(*pCenter, nDCode);
  return pPad;
}

IPad* CPhysicLayerEditor::AddPad_Circle(POINT* pCenter, LONG nDiameter) {
  return AddPadWith(pCenter, m_pDCodeManager->AddCircle(nDiameter, kNewOrEqual, kExact));
}

IPad* CPhysicLayerEditor::AddPad_Rect(POINT* pCenter, LONG nWidth, LONG nHeight, double fAngle) {
  const PadShape shape = Normalise(nWidth, nHeight, fAngle);
  return AddPadWith(pCenter, m_pDCodeManager->AddRect(shape.nWidth, shape.nHeight, shape.fAngle, kNewOrEqual, kExact));
}

IPad* CPhysicLayerEditor::AddPad_Oblong(POINT* pCenter, LONG nWidth, LONG nHeight, double fAngle) {
  const PadShape shape = Normalise(nWidth, nHeight, fAngle);
  return AddPadWith(pCenter,
                    m_pDCodeManager->AddOblong(shape.nWidth, shape.nHeight, shape.fAngle, kNewOrEqual, kExact));
}

IPad* CPhysicLayerEditor::AddPad_Donut(POINT* pCenter, LONG nOuter, LONG nInner) {
  return AddPadWith(pCenter, m_pDCodeManager->AddDonut(nOuter, nInner, kNewOrEqual, kExact));
}

IPad* CPhysicLayerEditor::AddPad_Thermal(POINT* pCenter, LONG nOuter, LONG nInner, LONG nGap, double fAngle) {
  if (!m_pDCodeManager->BeginMacro("thermal")) return nullptr;
  // The macro is built about its own origin; the pad's centre then puts it in its place on the
  // board.
  const POINT origin = {0, 0};
  m_pDCodeManager->MacroAddThermal(&origin, nOuter, nInner, nGap, fAngle, 1);
  return AddPadWith(pCenter, m_pDCodeManager->EndMacro(kNewOrEqual, kExact));
}

IPad* CPhysicLayerEditor::AddPad_DCode(POINT* pCenter, int nDCode) {
  return AddPadWith(pCenter, nDCode);
}

// The table copies itself whole for -1, so a pad without aperture must not reach it.
IPad* CPhysicLayerEditor::AddPad_DCode(POINT* pCenter, IDCodeManager* pSource, int nDCode) {
  if (nDCode < 0) return AddPadWith(pCenter, kNewOrEqual);
  return AddPadWith(pCenter, m_pDCodeManager->CopyFrom(pSource, nDCode, FALSE, kExact));
}

ILine* CPhysicLayerEditor::AddLine(const POINT& from, const POINT& to, LONG nWidth, int bRound, int nDCode) {
  // A round line takes a circle of diameter nWidth, any other a square with sides of nWidth. The
  // caller's nDCode goes on to the table, which returns the number actually used.
  const int nNumber = bRound ? m_pDCodeManager->AddCircle(nWidth, nDCode, kExact)
                             : m_pDCodeManager->AddRect(nWidth, nWidth, 0.0f, nDCode, kExact);
  ILine* pLine = m_pLogicLayer->AddLine();
  if (pLine) pLine->Set(from, to, nNumber);
  return pLine;
}

IArc* CPhysicLayerEditor::AddArc(const CPoint& center, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                 int nDCode) {
  const int nNumber = m_pDCodeManager->AddCircle(nWidth, nDCode, kExact);
  IArc* pArc = m_pLogicLayer->AddArc();
  if (pArc) pArc->Set(center, nRadius, fStart, fSweep, nNumber);
  return pArc;
}

IArc* CPhysicLayerEditor::AddArc(const CPoint& center, const CPoint& start, const CPoint& end, int bClockwise,
                                 LONG nWidth, int nDCode) {
  const int nNumber = m_pDCodeManager->AddCircle(nWidth, nDCode, kExact);
  IArc* pArc = m_pLogicLayer->AddArc();
  if (pArc) pArc->SetFromPoints(&center, &start, &end, bClockwise, nNumber);
  return pArc;
}

IArc* CPhysicLayerEditor::AddCircle(const CPoint& center, LONG nRadius, LONG nLineWidth) {
  // A circle is an arc that starts at 0 and sweeps the full 360 degrees.
  return AddArc(center, nRadius, 0.0f, 360.0f, nLineWidth, kNewOrEqual);
}

void CPhysicLayerEditor::AddRect(const CRect& rect, LONG nLineWidth) {
  const POINT corners[] = {
      {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
  AddPolyLine(corners, 4, nLineWidth);
}

void CPhysicLayerEditor::AddPolyLine(const POINT* pPoints, int nCount, LONG nLineWidth) {
  if (pPoints == nullptr || nCount < 2) return;
  for (int i = 0; i + 1 < nCount; ++i) AddLine(pPoints[i], pPoints[i + 1], nLineWidth, TRUE, kNewOrEqual);
  // The outline is always closed, so 4 points give 4 lines. AddRect depends on this for its fourth
  // side.
  AddLine(pPoints[nCount - 1], pPoints[0], nLineWidth, TRUE, kNewOrEqual);
}

ISurface* CPhysicLayerEditor::AddSurface(const POINT* pPoints, int nCount, LONG nLineWidth) {
  // Fewer than three points enclose no area, so nothing is added and the caller gets null.
  if (pPoints == nullptr || nCount < 3) return nullptr;
  ISurface* pSurface = m_pLogicLayer->AddSurface();
  if (pSurface) pSurface->SetOutline(pPoints, nCount, nLineWidth);
  return pSurface;
}

IText* CPhysicLayerEditor::AddText(const CString& sText, POINT* pPosition, LONG nHeight, LONG nWeight, int nAngle,
                                   int nMirror, int nHorzJustify, int nVertJustify) {
  IText* pText = m_pLogicLayer->AddText();
  if (pText) {
    pText->Set(sText, pPosition, nHeight, nWeight, nAngle, 0, nMirror ? 1 : 0, static_cast<BYTE>(nHorzJustify),
               static_cast<BYTE>(nVertJustify));
  }
  return pText;
}

IText* CPhysicLayerEditor::AddText(const CString& sText, RECT* pBox, int nAngle, int nMirror) {
  IText* pText = m_pLogicLayer->AddText();
  if (pText) pText->FitToRect(sText, pBox, nAngle, 0, nMirror ? TRUE : FALSE);
  return pText;
}

IText* CPhysicLayerEditor::AddText(IText* pSource) {
  if (pSource == nullptr) return nullptr;
  IText* pText = m_pLogicLayer->AddText();
  if (pText) pText->CopyFrom(pSource);
  return pText;
}

void CPhysicLayerEditor::MoveLayer(POINT* pOffset) {
  MoveLayerBy(m_pFactory, m_pLayer, pOffset);
}

void CPhysicLayerEditor::CopyFeatureToPhysicLayer(CPtrArray& aFeatures, IPhysicLayer* pSource,
                                                  CUndoAddOrDeleteFeature* pUndo) {
  // The target is looked up afresh and not taken from m_pLogicLayer, so copies go to a positive
  // layer even after ReadyPositiveLogic has made a negative one current.
  ILogicLayer* pTarget = GetPositiveLogicLayer(m_pLayer);
  if (pTarget == nullptr) return;
  std::vector<IGraphicFeature*> copies;
  // Only the numbers in use are mapped, so a damaged job's huge numbers cost nothing.
  std::map<int, int> dcodeMap;
  for (INT_PTR i = 0; i < aFeatures.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(aFeatures[i]);
    // The casts to IGraphicFeature below hold for this class only, so other features are skipped.
    if (pFeature->GetFeatureClass() != FEATURE_GRAPHIC) continue;
    auto* pCopy = static_cast<IGraphicFeature*>(pFeature->Clone());
    if (pCopy == nullptr) continue;
    pCopy->SetSelected(FALSE);
    pTarget->AddFeature(pCopy);
    if (pUndo) pUndo->PushFeature(pCopy);
    copies.push_back(pCopy);
    const int nDCode = static_cast<IGraphicFeature*>(pFeature)->GetDCode();
    // The value is a placeholder until the whole list has been read; the loop below then replaces
    // it once for each number in use.
    if (nDCode >= kFirstDCode) dcodeMap[nDCode] = kNewOrEqual;
  }
  IDCodeManager* pSourceTable = pSource->GetDCodeManager();
  for (auto& [nSource, nTarget] : dcodeMap) {
    nTarget = pSourceTable->IsDCodeDefined(nSource) ? m_pDCodeManager->CopyFrom(pSourceTable, nSource, FALSE, kExact)
                                                    : m_pDCodeManager->AddCircle(kStandInDiameter, kNewOrEqual, kExact);
  }
  // The copies still carry source numbers here, and each is looked up once. If 10 becomes 11 and
  // 11 becomes 12, changing them number by number would carry the 10s on to 12.
  for (IGraphicFeature* pCopy : copies) {
    const auto it = dcodeMap.find(pCopy->GetDCode());
    if (it != dcodeMap.end()) pCopy->SetDCode(it->second);
  }
}

void CPhysicLayerEditor::CopyFeatureToPhysicLayer(IPhysicLayer* pSource) {
  CPtrArray aFeatures;
  for (int i = 0; i < pSource->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pSource->GetLogicLayer(i);
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    // GetNext returns a feature and moves pos on; an index of -1 marks the end, so an empty logic
    // layer skips the loop.
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (pFeature && !pFeature->IsDeleted()) aFeatures.Add(pFeature);
    }
  }
  CopyFeatureToPhysicLayer(aFeatures, pSource, nullptr);
}

// Appends to aPads without clearing it. The entries are the layer's own pads, not copies, so they
// are valid only as long as the layer keeps them. Pads on logic layers of polarity 0 and deleted
// pads are left out.
void CPhysicLayerEditor::GetAllPads(IPhysicLayer* pLayer, CPtrArray& aPads) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    if (pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (!pPad->IsDeleted()) aPads.Add(pPad);
    }
  }
}

void CPhysicLayerEditor::ConvertByUnit(ISurface* pSurface, IUnit* pUnit) {
  // TransformedByUnit returns a separate vector, so the surface is not given a pointer into its
  // own outline while that is being replaced. The voids below are handled in the same way.
  const std::vector<POINT> outline = TransformedByUnit(pSurface->GetPoints(), pSurface->GetPointCount(), pUnit);
  pSurface->SetOutlinePoints(outline.data(), static_cast<int>(outline.size()));
  for (int i = 0; i < pSurface->GetVoidCount(); ++i) {
    const std::vector<POINT> hole =
        TransformedByUnit(pSurface->GetVoidPoints(i), pSurface->GetVoidPointCount(i), pUnit);
    pSurface->SetVoidPoints(i, hole.data(), static_cast<int>(hole.size()));
  }
}

// Moves the centre through the unit and exchanges the aperture number for one that is turned and
// mirrored to match. The pad's number must belong to pTable. A unit without rotation or mirroring
// leaves the number as it is.
void CPhysicLayerEditor::ConvertByUnit(IPad* pPad, IDCodeManager* pTable, IUnit* pUnit) {
  POINT center;
  pPad->GetCenter(&center);
  pUnit->TransformPoint(&center);
  pPad->SetCenter(center);
  int nDCode = pPad->GetDCode();
  // The rotation comes first and the mirroring is applied to its result. For a shape without
  // symmetry the other order would give a different aperture.
  if (pUnit->GetAngle() != 0) nDCode = pTable->GetRotatedDCode(nDCode, static_cast<float>(pUnit->GetAngle()));
  if (pUnit->GetMirrorX() || pUnit->GetMirrorY())
    nDCode = pTable->GetMirroredDCode(nDCode, pUnit->GetMirrorX(), pUnit->GetMirrorY());
  pPad->SetDCode(nDCode);
}
