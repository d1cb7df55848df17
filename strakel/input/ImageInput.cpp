// The image sink: features, apertures and macros of one photoplot image on a new graphic layer.
#include "ImageInput.h"

#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>

#include "InputUnits.h"
#include "PadOutline.h"

namespace {

/// The capital whose glyph box a file's character height gives: labels of one height draw their
/// glyphs at one size, whatever letters and lines they hold.
const char* const kMeasuredCapital = "H";

bool DrawsStrokes(IText* pText) {
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  int nStrokes = 0;
  // The null buffer asks for the number of strokes without fetching them.
  pText->GetStrokes(&attr, nullptr, &nStrokes);
  return nStrokes > 0;
}

/// The height of the box a capital covers at the nominal height; 0 when it draws no stroke (no
/// glyph, no font), where the feature's rectangle is only a mark round its position.
LONG CapitalBoxHeight(IText* pText, const POINT* pPos, LONG nHeight) {
  // This overwrites the feature's own text, so the caller must set the real one again. Weight and
  // angle are 0, so neither stroke width nor rotation enlarges the measured box.
  pText->Set(kMeasuredCapital, pPos, nHeight, 0, 0, 0, 0, 0, 0);
  if (!DrawsStrokes(pText)) return 0;
  RECT box = {};
  pText->GetRectByDCode(&box, nullptr);
  return box.bottom - box.top;
}

}  // namespace

CImageInput::CImageInput(ICreateGraphicObj* pFactory, IProgressBar* pProgress, CPtrArray* pFeatures)
    : m_pFactory(pFactory), m_pProgress(pProgress), m_pFeatures(pFeatures), m_format(kDefaultFileFormat) {
  m_pLayer.Reset(pFactory ? pFactory->CreatePhysicLayer() : nullptr);
  // Without a layer the object still works as a sink: the methods test the layer or the aperture
  // table and then do nothing.
  if (!m_pLayer) return;
  m_pDCodes = m_pLayer->GetDCodeManager();
  TakeLogicLayer(m_nPolarity);
}

CImageInput::~CImageInput() = default;

void CImageInput::TakeLogicLayer(int nPolarity) {
  m_nPolarity = nPolarity;
  // Share takes a second reference beside the layer's own. If no logic layer came back, m_logic is
  // empty and LayerPositive tries again at the next feature.
  m_logic = CQvRef<ILogicLayer>::Share(m_pLayer->AddLogicLayer());
  if (m_logic) m_logic->SetPolarity(nPolarity);
}

ILogicLayer* CImageInput::LayerPositive(int nPolarity) {
  if (!m_pLayer) return nullptr;
  // An earlier layer of the same polarity is not reused, because what is drawn later must lie on
  // top. Features of polarity 1, 1, 0, 1 end up in three layers: the first two share the
  // constructor's, and each change opens another.
  if (nPolarity != m_nPolarity || !m_logic) TakeLogicLayer(nPolarity);
  return m_logic.Get();
}

void CImageInput::CopyLayerFrom(ILayer* pSource) {
  if (!m_pLayer || pSource == nullptr) return;
  // A failed copy returns before the current logic layer and last surface are given up.
  if (!m_pLayer->CopyFrom(pSource)) return;
  // The copy released the logic layer taken so far, and the surface that voids join with it.
  m_pLastSurface = nullptr;
  TakeLogicLayer(m_nPolarity);
}

void CImageInput::Record(IFeature* pFeature) {
  if (m_pFeatures && pFeature) m_pFeatures->Add(pFeature);
}

// Returns 1 even when no pad could be made, as the line, arc, surface and text methods do, so the
// result does not tell whether something was drawn. The polarity is applied before the position is
// tested.
int CImageInput::AddPad(POINT* pPos, int nDCode, int nPolarity) {
  ILogicLayer* pLogic = LayerPositive(nPolarity);
  if (pLogic == nullptr || pPos == nullptr) return 1;
  IPad* pPad = pLogic->AddPad();
  if (pPad == nullptr) return 1;
  pPad->SetCenterAndDCode(*pPos, nDCode);
  Record(pPad);
  return 1;
}

int CImageInput::AddLine(POINT* pFrom, POINT* pTo, int nDCode, int nPolarity) {
  ILogicLayer* pLogic = LayerPositive(nPolarity);
  if (pLogic == nullptr || pFrom == nullptr || pTo == nullptr) return 1;
  ILine* pLine = pLogic->AddLine();
  if (pLine == nullptr) return 1;
  pLine->Set(*pFrom, *pTo, nDCode);
  Record(pLine);
  return 1;
}

int CImageInput::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, int nDCode, int nPolarity) {
  ILogicLayer* pLogic = LayerPositive(nPolarity);
  if (pLogic == nullptr || pCentre == nullptr) return 1;
  IArc* pArc = pLogic->AddArc();
  if (pArc == nullptr) return 1;
  pArc->Set(*pCentre, nRadius, fStart, fSweep, nDCode);
  Record(pArc);
  return 1;
}

// Two points on a circle bound two arcs; bClockwise decides which one is meant.
int CImageInput::AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int nDCode, int bClockwise, int nPolarity) {
  ILogicLayer* pLogic = LayerPositive(nPolarity);
  if (pLogic == nullptr || pCentre == nullptr || pStart == nullptr || pEnd == nullptr) return 1;
  IArc* pArc = pLogic->AddArc();
  if (pArc == nullptr) return 1;
  pArc->SetFromPoints(pCentre, pStart, pEnd, bClockwise, nDCode);
  Record(pArc);
  return 1;
}

int CImageInput::AddSurface(POINT* pPoints, int nCount, int nLineWidth, int nPolarity) {
  ILogicLayer* pLogic = LayerPositive(nPolarity);
  if (pLogic == nullptr || pPoints == nullptr) return 1;
  ISurface* pSurface = pLogic->AddSurface();
  if (pSurface == nullptr) return 1;
  pSurface->SetOutline(pPoints, nCount, nLineWidth);
  // Kept for AddSurfaceVoid, which names no surface itself. Voids must therefore follow their
  // surface before another one is added.
  m_pLastSurface = pSurface;
  Record(pSurface);
  return 1;
}

int CImageInput::AddSurfaceVoid(POINT* pPoints, int nCount, int nIsland) {
  // Returns 0 when there is no surface to cut, which is the case before the first AddSurface and
  // again after CopyLayerFrom.
  if (m_pLastSurface == nullptr || pPoints == nullptr) return 0;
  return m_pLastSurface->AddVoid(pPoints, nCount, nIsland);
}

// Sets the text up to three times: as given, to see whether it draws strokes at all; as a single
// capital, to measure the font; and finally with the corrected height and all attributes.
int CImageInput::AddText(const char* pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, int nMirror,
                         UINT nHAlign, UINT nVAlign, int nPolarity) {
  ILogicLayer* pLogic = LayerPositive(nPolarity);
  if (pLogic == nullptr || pszText == nullptr || pPos == nullptr) return 1;
  IText* pText = pLogic->AddText();
  if (pText == nullptr) return 1;
  const CString sText(pszText);
  const BYTE byHAlign = static_cast<BYTE>(nHAlign);
  const BYTE byVAlign = static_cast<BYTE>(nVAlign);
  // The font's capitals are smaller than its nominal height: measure one and scale up so that
  // capitals have the height the file asked for; the stroke then eats into it. A text that
  // draws nothing keeps the height it was given.
  pText->Set(sText, pPos, nHeight, 0, 0, 0, 0, byHAlign, byVAlign);
  LONG nFinal = nHeight;
  if (DrawsStrokes(pText)) {
    const LONG nMeasured = CapitalBoxHeight(pText, pPos, nHeight);
    // With a height of 1000, a capital measured at 800 and a weight of 100, the result is 1000 *
    // 1000 / 800 - 100 = 1150. The product is taken in double because two large heights would
    // overflow a LONG.
    if (nMeasured > 0) nFinal = IMath::Long(static_cast<double>(nHeight) * nHeight / nMeasured) - nWeight;
  }
  // Needed even when the height is unchanged: measuring has replaced the text, and weight, angle
  // and mirroring have not been set before.
  pText->Set(sText, pPos, nFinal, nWeight, nAngle, 0, nMirror ? 1 : 0, byHAlign, byVAlign);
  Record(pText);
  return 1;
}

int CImageInput::ApertureDefine_Circle(LONG nDiameter, int nDCode) {
  return m_pDCodes ? m_pDCodes->AddCircle(nDiameter, nDCode, 0) : -1;
}

int CImageInput::ApertureDefine_Donut(LONG nOuter, LONG nInner, int nDCode) {
  return m_pDCodes ? m_pDCodes->AddDonut(nOuter, nInner, nDCode, 0) : -1;
}

int CImageInput::ApertureDefine_Rect(LONG nWidth, LONG nHeight, int nDCode) {
  return m_pDCodes ? m_pDCodes->AddRect(nWidth, nHeight, 0.0f, nDCode, 0) : -1;
}

int CImageInput::ApertureDefine_Oblong(LONG nWidth, LONG nHeight, int nDCode) {
  return m_pDCodes ? m_pDCodes->AddOblong(nWidth, nHeight, 0.0f, nDCode, 0) : -1;
}

int CImageInput::ApertureDefine_RoundRect(LONG nWidth, LONG nHeight, LONG nCorner, int nDCode) {
  // The table gets twice the corner value, 500 for 250. The product is formed in 64 bits and then
  // saturated, so a huge corner does not wrap to a negative one.
  return m_pDCodes ? m_pDCodes->AddRoundRect(nWidth, nHeight, 0.0f, nDCode, SatLong(2LL * nCorner), 0) : -1;
}

void CImageInput::MacroApertureDefine_Begin(const char* pszName, int nDCode) {
  if (m_pDCodes == nullptr) return;
  m_pDCodes->BeginMacro(pszName ? pszName : "");
  // Remembers the code for MacroApertureDefine_End. The primitives name no macro themselves, so
  // they have to be added between the two calls.
  m_nMacroDCode = nDCode;
}

void CImageInput::MacroApertureDefine_End() {
  // A value of -1 means that no macro is open, so an End without a Begin, or a second End, does
  // nothing.
  if (m_pDCodes == nullptr || m_nMacroDCode == -1) return;
  m_pDCodes->EndMacro(m_nMacroDCode, 0);
  m_nMacroDCode = -1;
}

// Like the other primitives, returns -1 when there is no aperture table.
int CImageInput::MacroApertureDefine_Circle(LONG nX, LONG nY, LONG nDiameter, int nExposure) {
  const POINT centre = {nX, nY};
  return m_pDCodes ? m_pDCodes->MacroAddCircle(&centre, nDiameter, nExposure) : -1;
}

int CImageInput::MacroApertureDefine_Rect(LONG nX, LONG nY, LONG nWidth, LONG nHeight, int nExposure) {
  const POINT centre = {nX, nY};
  return m_pDCodes ? m_pDCodes->MacroAddRect(&centre, nWidth, nHeight, 0.0f, nExposure) : -1;
}

int CImageInput::MacroApertureDefine_Poly(POINT* pPoints, int nCount, int nExposure) {
  if (m_pDCodes == nullptr || pPoints == nullptr) return -1;
  return m_pDCodes->MacroAddPolygon(pPoints, nCount, nExposure);
}

int CImageInput::MacroApertureDefine_Moire(LONG nX, LONG nY, LONG nOuter, LONG nThickness, LONG nGap, int nRings,
                                           LONG nCrossLength, LONG nCrossThickness, double fRotation, int nExposure) {
  const POINT centre = {nX, nY};
  if (m_pDCodes == nullptr) return -1;
  return m_pDCodes->MacroAddMoire(&centre, nOuter, nThickness, nGap, nRings, nCrossLength, nCrossThickness, fRotation,
                                  nExposure);
}

int CImageInput::MacroApertureDefine_Thermal(LONG nX, LONG nY, LONG nOuter, LONG nInner, LONG nGap, double fRotation,
                                             int nExposure) {
  const POINT centre = {nX, nY};
  return m_pDCodes ? m_pDCodes->MacroAddThermal(&centre, nOuter, nInner, nGap, fRotation, nExposure) : -1;
}

int CImageInput::MacroApertureDefine_Line(POINT* pStart, POINT* pEnd, LONG nWidth, int nExposure) {
  if (m_pDCodes == nullptr || pStart == nullptr || pEnd == nullptr) return -1;
  return m_pDCodes->MacroAddLine(pStart, pEnd, nWidth, nExposure);
}

int CImageInput::MacroApertureDefine_Arc(POINT* pCentre, POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) {
  if (m_pDCodes == nullptr || pCentre == nullptr || pFrom == nullptr || pTo == nullptr) return -1;
  return m_pDCodes->MacroAddArc3(pCentre, pFrom, pTo, nWidth, nExposure);
}

void CImageInput::MacroApertureDefine_Features(const char* pszName, int nDCode, IImageInput* pSource) {
  // A null source or another kind of image sink gives null here, and the macro is then not
  // defined.
  auto* pImage = dynamic_cast<CImageInput*>(pSource);
  if (m_pDCodes == nullptr || pImage == nullptr || pImage->GetPhysicLayer() == nullptr) return;
  FeaturesToMacro(m_pDCodes, nDCode, pszName ? pszName : "", pImage->GetPhysicLayer());
}

int CImageInput::IsApertureDefined(int nDCode) {
  // Without a table every code counts as undefined.
  return m_pDCodes ? m_pDCodes->IsDCodeDefined(nDCode) : 0;
}

int CImageInput::IsCircleDCode(int nDCode) {
  return m_pDCodes ? m_pDCodes->IsRoundDCode(nDCode) : 0;
}

void CImageInput::SetPos(int nPos) {
  if (m_pProgress) m_pProgress->SetPos(nPos);
}

void CImageInput::StepIt() {
  if (m_pProgress) m_pProgress->StepIt();
}

void CImageInput::SetBarText(const char* pszText) {
  if (m_pProgress && pszText) m_pProgress->SetText(pszText);
}

void CImageInput::Rotate(int nAngle) {
  // Full turns such as 0, 360 or -720 leave the layer alone and create no edit object.
  if (!m_pLayer || nAngle % 360 == 0) return;
  const CQvRef<IGraphicEdit> edit(m_pFactory->CreateGraphicEdit());
  if (!edit) return;
  const POINT origin = {0, 0};
  edit->RotateLayer(m_pLayer.Get(), static_cast<float>(nAngle), &origin);
}

LONG CImageInput::FormatValue(double fValue, UINT nUnit) {
  return FormatInputValue(fValue, nUnit);
}

void CImageInput::InputErrorLog(const char* pszText) {
  const int nCount = static_cast<int>(m_aMessages.GetSize());
  // Entries 0 to 99 hold messages and entry 100 the closing dots. The count is then 101, and
  // whatever follows is dropped.
  if (nCount > MAX_MESSAGES) return;
  m_aMessages.Add(nCount == MAX_MESSAGES ? CString("... ...") : CString(pszText ? pszText : ""));
}

void CImageInput::GetFileFormat(_FILE_FORMAT_INFO* pFormat) {
  if (pFormat) *pFormat = m_format;
}

void CImageInput::SetFileFormat(_FILE_FORMAT_INFO* pFormat) {
  if (pFormat) m_format = *pFormat;
}

int CImageInput::RotateMirrorAperture(int nDCode, float fAngle, bool bMirrorX, bool bMirrorY) {
  if (m_pDCodes == nullptr) return nDCode;
  int nResult = nDCode;
  // The rotation comes before the mirroring, and the order matters: a shape turned by 30 degrees
  // and then mirrored ends up at -30, while mirroring a symmetric shape first would leave it at
  // 30.
  if (fAngle != 0.0f) nResult = m_pDCodes->GetRotatedDCode(nResult, fAngle);
  if (bMirrorX || bMirrorY) nResult = m_pDCodes->GetMirroredDCode(nResult, bMirrorX, bMirrorY);
  return nResult;
}

void CImageInput::PadToLines(CByteArray& flags) {
  if (!m_pLayer || flags.GetSize() == 0) return;
  PadsToStrokes(m_pLayer.Get(), flags);
}

void CImageInput::SetDCodeUndefinedSign(int nDCode) {
  if (m_pDCodes) m_pDCodes->SetDCodeFlag(nDCode, 1);
}

// Lays a dark rectangle under the whole image, so that its clear features have something to clear.
// Call it when the image is complete, since features added later do not widen the rectangle.
void CImageInput::FillNegative() {
  if (!m_pLayer) return;
  // The layer's own rectangle counts dark features only; the extent takes in every polarity.
  RECT box = {};
  bool bAny = false;
  for (int i = 0; i < m_pLayer->GetLogicLayerCount(); ++i) {
    RECT part = {};
    // Layers without an extent are skipped. The others are joined: left, top, right, bottom of
    // 100, 100, 300, 200 and 250, 50, 400, 150 give 100, 50, 400, 200.
    if (!m_pLayer->GetLogicLayer(i)->GetRect(&part, m_pDCodes, nullptr, TRUE, TRUE)) continue;
    if (bAny)
      ::UnionRect(&box, &box, &part);
    else
      box = part;
    bAny = true;
  }
  if (!bAny) return;
  // A logic layer of its own in front of the others: it is drawn first, and every later
  // polarity change clears or adds on top of it.
  ILogicLayer* pFill = m_pLayer->InsertLogicLayer(0);
  if (pFill == nullptr) return;
  pFill->SetPolarity(1);
  ISurface* pSurface = pFill->AddSurface();
  if (pSurface == nullptr) return;
  const POINT corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
  pSurface->SetOutline(corners, 4, 0);
  // The fill comes last in the feature list although it is drawn first. m_pLastSurface is not
  // changed, so a later void still goes to the image's surface and not to the fill.
  Record(pSurface);
}
