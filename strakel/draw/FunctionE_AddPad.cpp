// The pad tool.
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_AddPad.h>
#include <strakel/PhysicLayerEditor.h>

// Places one pad or drill hole per left click on the current layer. While the mouse moves, Moving
// keeps the current layer in m_pLayer and the pane selection in m_nNumber, and DrawMove draws a
// preview at m_ptCur from those two. A click reads layer and selection afresh: DoAdd creates the
// object and OnLButtonDown commits it. Graphic layers receive pads and drill layers receive holes;
// for other kinds both the preview and the click do nothing.
CFunctionE_AddPad::CFunctionE_AddPad() {
  m_bGrid = TRUE;
}

CFunctionE_AddPad::~CFunctionE_AddPad() = default;

int CFunctionE_AddPad::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_PAD) + ":" + StrakelString(IDS_SNAP_RECT_KEY);
  return 1;
}

int CFunctionE_AddPad::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  if (nChar != 'X') return 0;
  SnapRectSwitch(pInfo);
  return 1;
}

void CFunctionE_AddPad::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  m_pLayer.Reset();
  CMoveFunctionModule::OnExitEdit(pInfo, pDC);
}

void CFunctionE_AddPad::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  const int nKind = addtool::KindOf(pLayer);
  const int nSel = addtool::PaneSelection(pInfo);
  // Emptying m_pLayer is what switches the preview off, because DrawMove returns early without a
  // layer. A selection of -1 means that there is no number to draw with.
  if ((nKind != LAYER_KIND_GRAPHIC && nKind != LAYER_KIND_DRILL) || nSel == -1) {
    m_pLayer.Reset();
    return;
  }
  m_nNumber = nSel;
  if (pLayer != m_pLayer.Get()) m_pLayer = CQvRef<ILayer>::Share(pLayer);
}

void CFunctionE_AddPad::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  if (!m_pLayer || IsUnset(m_ptCur)) return;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  addtool::COutlineStyle outline(pDraw);
  const COLORREF crColor = m_pLayer->GetPadColor();
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (m_pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    // The preview pad and hole are created on first use and reused afterwards; they belong to the
    // tool and are not put into a layer.
    if (!m_pPreviewPad) m_pPreviewPad.Reset(pFactory->CreatePad());
    m_pPreviewPad->SetCenterAndDCode(m_ptCur, m_nNumber);
    pDraw->DrawPad(pDC, pWnd->GetZoom(), m_pPreviewPad.Get(),
                   static_cast<IPhysicLayer*>(m_pLayer.Get())->GetDCodeManager(), crColor);
    return;
  }
  if (!m_pPreviewHole) m_pPreviewHole.Reset(pFactory->CreateDrlHole());
  m_pPreviewHole->Set(m_ptCur, m_nNumber);
  pDraw->DrawDrlHole(pDC, pWnd->GetZoom(), m_pPreviewHole.Get(), static_cast<IDrlLayer*>(m_pLayer.Get()), crColor);
}

void CFunctionE_AddPad::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint, bool) {
  if (IsUnset(m_ptCur)) return;
  CPoint point(m_ptCur);
  IFeature* pFeature = DoAdd(pInfo, point, pDC);
  // DoAdd returns null when there is no usable layer or no selection, and then no commit may
  // follow.
  if (pFeature != nullptr) addtool::CommitOne(pInfo, pFeature);
}

IFeature* CFunctionE_AddPad::DoAdd(IFunctionModuleInfo* pInfo, CPoint& point, CDC*) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  const int nNumber = addtool::PaneSelection(pInfo);
  if (pLayer == nullptr || nNumber == -1) return nullptr;
  IFeature* pFeature = nullptr;
  switch (pLayer->GetLayerKind()) {
    case LAYER_KIND_GRAPHIC: {
      IPad* pPad = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer))->AddPad();
      pPad->SetCenterAndDCode(point, nNumber);
      pFeature = pPad;
      break;
    }
    case LAYER_KIND_DRILL: {
      IDrlHole* pHole = static_cast<IDrlLayer*>(pLayer)->AddDrlHole();
      pHole->Set(point, nNumber);
      pFeature = pHole;
      break;
    }
    default: return nullptr;
  }
  // This comes after the switch because the object has its position and number only once it has
  // been set there.
  addtool::InvalidateFeature(pInfo, pFeature, pLayer);
  return pFeature;
}
