// The drill sink: one drill file on a new drill layer.
#include "DrlInput.h"

#include <IProgressBar.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>

#include "InputUnits.h"

// Turns the callbacks of a drill file reader into holes, slots, arcs, circles and tools on a drill
// layer created with the sink. Tool definitions go into the same layer, and features refer to them
// by number. When a feature list was supplied, added features are also noted in call order, which
// gives the index later used to assign nets. Messages are collected until CDataInputPara adopts
// the layer. If no layer could be created, the drawing calls do nothing.
CDrlInput::CDrlInput(IProgressBar* pProgress, ICreateGraphicObj* pFactory, CPtrArray* pFeatures)
    : m_pLayer(pFactory ? pFactory->CreateDrlLayer() : nullptr),
      m_pProgress(pProgress),
      m_pFeatures(pFeatures),
      m_format(kDefaultFileFormat) {}

CDrlInput::~CDrlInput() = default;

void CDrlInput::Record(IFeature* pFeature) {
  // The list only points at features that live in the layer. One that could not be created is not
  // recorded and takes no index.
  if (m_pFeatures && pFeature) m_pFeatures->Add(pFeature);
}

int CDrlInput::AddDrl(POINT* pPos, int nTool) {
  // The result is 1 even when nothing was added, here and in the other Add methods, so a caller
  // cannot detect a dropped feature from it.
  if (!m_pLayer || pPos == nullptr) return 1;
  IDrlHole* pHole = m_pLayer->AddDrlHole();
  if (pHole == nullptr) return 1;
  pHole->Set(*pPos, nTool);
  Record(pHole);
  return 1;
}

int CDrlInput::AddLine(POINT* pFrom, POINT* pTo, int nFlag, int nTool) {
  if (!m_pLayer || pFrom == nullptr || pTo == nullptr) return 1;
  IDrlSlot* pSlot = m_pLayer->AddDrlSlot();
  if (pSlot == nullptr) return 1;
  pSlot->Set(*pFrom, *pTo, nFlag, nTool);
  Record(pSlot);
  return 1;
}

int CDrlInput::AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int bClockwise, int nTool) {
  if (!m_pLayer || pCentre == nullptr || pStart == nullptr || pEnd == nullptr) return 1;
  IDrlArc* pArc = m_pLayer->AddDrlArc();
  if (pArc == nullptr) return 1;
  // Centre, start and end are passed on in the order received; together with bClockwise they
  // decide which of the two possible arcs is meant.
  pArc->SetFromPoints(pCentre, pStart, pEnd, bClockwise, nTool);
  Record(pArc);
  return 1;
}

int CDrlInput::AddCircle(POINT* pCentre, LONG nRadius, int nFlag, int nTool) {
  if (!m_pLayer || pCentre == nullptr) return 1;
  IDrlCircle* pCircle = m_pLayer->AddDrlCircle();
  if (pCircle == nullptr) return 1;
  pCircle->Set(*pCentre, nRadius, nFlag, nTool);
  Record(pCircle);
  return 1;
}

int CDrlInput::DefineTool(int nTool, LONG nSize, double fF, double fS, double fB, double fH, LONG nZ) {
  // Unlike the Add methods, this one reports a missing layer with FALSE.
  if (!m_pLayer) return FALSE;
  DRL_TOOL tool;
  tool.nSize = nSize;
  // The four values are stored as float, so digits beyond about seven significant ones are lost.
  tool.fValue[0] = static_cast<float>(fF);
  tool.fValue[1] = static_cast<float>(fS);
  tool.fValue[2] = static_cast<float>(fB);
  tool.fValue[3] = static_cast<float>(fH);
  tool.nValue = nZ;
  // No real colour is chosen here. CreateLayer2 applies the view's drill colours once the file has
  // been read and the tools exist.
  tool.crColor = static_cast<COLORREF>(-1);
  return m_pLayer->SetTool(nTool, tool);
}

void CDrlInput::SetPos(int nPos) {
  if (m_pProgress) m_pProgress->SetPos(nPos);
}

void CDrlInput::StepIt() {
  if (m_pProgress) m_pProgress->StepIt();
}

void CDrlInput::SetBarText(const char* pszText) {
  if (m_pProgress && pszText) m_pProgress->SetText(pszText);
}

LONG CDrlInput::FormatValue(double fValue, UINT nUnit) {
  // The conversion depends only on the value and unit passed in; the stored file format plays no
  // part.
  return FormatInputValue(fValue, nUnit);
}

void CDrlInput::InputErrorLog(const char* pszText) {
  // These texts join the import's report when CreateLayer2 adopts the layer.
  m_aMessages.Add(CString(pszText ? pszText : ""));
}

void CDrlInput::GetFileFormat(_FILE_FORMAT_INFO* pFormat) {
  // Gives out a copy, so changes take effect only through SetFileFormat. Until then it is the
  // default format. Features already added are not rescaled by a new one.
  if (pFormat) *pFormat = m_format;
}

void CDrlInput::SetFileFormat(_FILE_FORMAT_INFO* pFormat) {
  if (pFormat) m_format = *pFormat;
}
