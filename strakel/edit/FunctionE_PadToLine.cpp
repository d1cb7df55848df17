// The pad-to-line and text-to-line tools.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_PadToLine.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoEditStep.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "EditSteps.h"
#include "res/StrakelResource.h"

namespace {

// Converts selected pads, and in a second tool selected texts, into plain features on the current
// graphic layer, as one undoable step. For pads, DoPadToLines passes the tool itself to
// DCodeToLines as the receiver of the outline; AddLine, AddArc, AddPoly and SetPositive then build
// the pieces around m_ptCenter. The members m_pUndo, m_pEditor, m_pEdit and m_nAdded carry the
// state between those calls and have meaning during a conversion. For texts, DoTextToLines reads
// the stroke points and joins them with lines.
POINT Offset(const POINT& pt, const POINT& by) {
  return POINT{pt.x + by.x, pt.y + by.y};
}

// The features (and the aperture table) a conversion changes, then the end of its step.
void FinishStep(CQvRef<CUndoEditStep> pUndo, IFunctionModuleInfo* pInfo) {
  pUndo->KeepTableAfter();
  // With nothing recorded the step is dropped instead of committed, so no empty step is handed on.
  if (pUndo->HasChanges()) CommitStep(pInfo, pUndo.Detach());
}

// Replaces a converted feature: unselected and deleted, in the record when there is one.
void Retire(IFeature* pFeature, CUndoAddOrDeleteFeature* pUndo) {
  pFeature->SetSelected(FALSE);
  pFeature->SetDeleted(TRUE);
  if (pUndo) pUndo->PushFeature(pFeature);
}

}  // namespace

CFunctionE_PadToLine::CFunctionE_PadToLine() : CFunctionE_SelectArea(1) {}

CFunctionE_PadToLine::~CFunctionE_PadToLine() = default;

// Counting goes to the selection base, so the tool has one reference count, also while it serves
// as the receiver of an outline.
LONG CFunctionE_PadToLine::AddRef() {
  return CFunctionE_SelectArea::AddRef();
}

LONG CFunctionE_PadToLine::Release() {
  return CFunctionE_SelectArea::Release();
}

LONG CFunctionE_PadToLine::GetRefCount() {
  return CFunctionE_SelectArea::GetRefCount();
}

int CFunctionE_PadToLine::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_PAD_TO_LINE);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_PadToLine::GetFunction_CanSelect() {
  return &PadToLine_CanSelect;
}

// Used as the selection filter; letting pads through alone is what makes the IPad cast in
// DoPadToLines valid.
BOOL CFunctionE_PadToLine::PadToLine_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_PAD;
}

int CFunctionE_PadToLine::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  auto* pLayer = static_cast<IPhysicLayer*>(CurrentLayerOfKind(pInfo, LAYER_KIND_GRAPHIC));
  if (pLayer == nullptr) return 0;
  CPtrArray pads;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, pads, extent) || pads.IsEmpty()) return 0;
  if (!AskConvertToLine(static_cast<int>(pads.GetSize()), IDS_WORD_PAD)) return 1;
  DoPadToLines(pads, pLayer, pInfo, TRUE);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(extent, TRUE);
  return 1;
}

// Without bUndo the conversion runs with no record: m_pUndo stays empty, and Keep and Retire skip
// their push.
void CFunctionE_PadToLine::DoPadToLines(CPtrArray& aPads, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo,
                                        BOOL bUndo) {
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  if (pTable == nullptr) return;
  if (bUndo) {
    m_pUndo.Reset(new CUndoEditStep(StrakelString(IDS_PAD_TO_LINE)));
    // The table is captured before the first piece is added, because a conversion can change it;
    // FinishStep captures the state afterwards.
    m_pUndo->KeepTableBefore(pLayer, pInfo->GetCreateGraphicObj());
  }
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  m_pEdit.Reset(pFactory->CreateGraphicEdit());
  m_pEditor = std::make_unique<CPhysicLayerEditor>(pLayer, pFactory);
  for (INT_PTR i = 0; i < aPads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(aPads[i]);
    pPad->GetCenter(&m_ptCenter);
    m_nAdded = 0;
    // Each outline starts dark, whatever polarity the previous one ended on.
    m_pEditor->ReadyPositiveLogic(1);
    pTable->DCodeToLines(pPad->GetDCode(), this);
    // Keep raised m_nAdded during the call above. A pad that yielded no piece stays in place, so
    // it does not vanish without a replacement.
    if (m_nAdded > 0) Retire(pPad, m_pUndo.Get());
  }
  if (m_pUndo) FinishStep(std::move(m_pUndo), pInfo);
  m_pEditor.reset();
  m_pEdit.Reset();
}

void CFunctionE_PadToLine::Keep(IFeature* pFeature) {
  if (pFeature == nullptr) return;
  ++m_nAdded;
  if (m_pUndo) m_pUndo->PushFeature(pFeature);
}

void CFunctionE_PadToLine::AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) {
  if (m_pEditor == nullptr) return;
  // Outline points are relative to the pad: with the centre at (1000, 500), a line from (-50, 0)
  // to (50, 0) is added from (950, 500) to (1050, 500).
  Keep(m_pEditor->AddLine(Offset(*pFrom, m_ptCenter), Offset(*pTo, m_ptCenter), nWidth, bRoundEnds, -1));
}

void CFunctionE_PadToLine::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) {
  if (m_pEditor == nullptr) return;
  Keep(m_pEditor->AddArc(CPoint(Offset(*pCentre, m_ptCenter)), nRadius, fStart, fSweep, nWidth, -1));
}

void CFunctionE_PadToLine::AddPoly(POINT* pPoints, int nCount) {
  if (m_pEditor == nullptr) return;
  ISurface* pSurface = m_pEditor->AddSurface(pPoints, nCount, 0);
  // The surface is built from unshifted points and then moved as a whole by the centre, where
  // AddLine and AddArc shift their points beforehand.
  if (pSurface && m_pEdit) m_pEdit->MoveSurface(pSurface, &m_ptCenter);
  Keep(pSurface);
}

void CFunctionE_PadToLine::SetPositive(int nPositive) {
  if (m_pEditor) m_pEditor->ReadyPositiveLogic(nPositive);
}

CFunctionE_TextToLine::CFunctionE_TextToLine() : CFunctionE_SelectArea(1) {}

int CFunctionE_TextToLine::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_TEXT_TO_LINE);
  return 1;
}

IDraw::OBJ_FILTER CFunctionE_TextToLine::GetFunction_CanSelect() {
  return &TextToLine_CanSelect;
}

BOOL CFunctionE_TextToLine::TextToLine_CanSelect(IFeature* pFeature, void*) {
  return pFeature->GetTypeCode() == OBJ_TEXT;
}

int CFunctionE_TextToLine::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  auto* pLayer = static_cast<IPhysicLayer*>(CurrentLayerOfKind(pInfo, LAYER_KIND_GRAPHIC));
  if (pLayer == nullptr) return 0;
  CPtrArray texts;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, texts, extent) || texts.IsEmpty()) return 0;
  if (!AskConvertToLine(static_cast<int>(texts.GetSize()), IDS_WORD_TEXT)) return 1;
  DoTextToLines(texts, pLayer, pInfo);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(extent, TRUE);
  return 1;
}

void CFunctionE_TextToLine::DoTextToLines(CPtrArray& aTexts, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo) {
  CQvRef<CUndoEditStep> pUndo(new CUndoEditStep(StrakelString(IDS_TEXT_TO_LINE)));
  pUndo->KeepTableBefore(pLayer, pInfo->GetCreateGraphicObj());
  CPhysicLayerEditor editor(pLayer, pInfo->GetCreateGraphicObj());
  for (INT_PTR i = 0; i < aTexts.GetSize(); ++i) {
    auto* pText = static_cast<IText*>(aTexts[i]);
    TEXT_ATTR attr;
    pText->GetAttr(&attr);
    int nCount = 0;
    // The call without a buffer asks for the number of points, the next one fills the buffer. The
    // clamp below keeps the list within the buffer if the second call reports another count; a
    // negative count gives an empty list.
    pText->GetStrokes(&attr, nullptr, &nCount);
    std::vector<POINT> points(static_cast<size_t>(std::max(nCount, 0)));
    if (!points.empty()) pText->GetStrokes(&attr, points.data(), &nCount);
    points.resize(static_cast<size_t>(std::clamp(nCount, 0, static_cast<int>(points.size()))));
    bool bPenUp = true;
    POINT previous{0, 0};
    // A point with PEN_UP in both coordinates lifts the pen. The points A, B, PEN_UP, C, D give
    // the lines A-B and C-D: A and C just set a start, and no line joins B to C. A lone point
    // between two marks draws nothing.
    for (const POINT& pt : points) {
      if (pt.x == IMath::PEN_UP && pt.y == IMath::PEN_UP) {
        bPenUp = true;
      } else if (bPenUp) {
        bPenUp = false;
      } else if (ILine* pLine = editor.AddLine(previous, pt, attr.nWeight, TRUE, -1)) {
        pUndo->PushFeature(pLine);
      }
      if (!(pt.x == IMath::PEN_UP && pt.y == IMath::PEN_UP)) previous = pt;
    }
    Retire(pText, pUndo.Get());
  }
  FinishStep(std::move(pUndo), pInfo);
}
