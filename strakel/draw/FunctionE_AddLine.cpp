// The line tool: chained segments on graphic, drill and mill layers.
#include "draw/AddToolSupport.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FunctionE_AddLine.h>
#include <strakel/PhysicLayerEditor.h>
#include <ui/ClientDC.h>

// Draws chained segments: lines on graphic layers, slots on drill layers and coloured lines on
// mill layers. The first click sets m_ptStart, and later clicks add a segment and carry its end
// over as the next start. Moving records the layer, mode and selection for the preview, while
// DoAdd_Line looks the layer up again when it adds. EndPoint supplies the end for both, so the
// segment added matches the one shown.
COLORREF CFunctionE_AddLine::m_crColor = RGB(128, 128, 128);
// Used on mill layers, where InputPara sets it together with the colour. On graphic and drill
// layers Moving overwrites the colour with that of the layer.
LONG CFunctionE_AddLine::m_nLineWidth = 0;

CFunctionE_AddLine::CFunctionE_AddLine() {
  m_bGrid = TRUE;
}

HCURSOR CFunctionE_AddLine::GetHcursor() {
  // Loaded on first use: a tool made without a user interface loads nothing.
  if (m_hCursor == nullptr) {
    CResourceScope scope(StrakelResources());
    m_hCursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_PENCIL));
  }
  return m_hCursor;
}

CFunctionE_AddLine::~CFunctionE_AddLine() = default;

void CFunctionE_AddLine::OnCommand(IFunctionModuleInfo* pInfo) {
  CMoveFunctionModule::OnCommand(pInfo);
  const int nKind = addtool::KindOf(addtool::CurrentLayer(pInfo));
  // InputPara depends on this mode and opens its dialog for mill layers alone, so the mode comes
  // first.
  m_nLayerMode = nKind == LAYER_KIND_DRILL ? MODE_DRILL : nKind == LAYER_KIND_MILL ? MODE_MILL : MODE_GRAPHIC;
  CClientDC dc(pInfo->GetGraphicWnd()->GetWnd());
  InputPara(pInfo, &dc);
}

void CFunctionE_AddLine::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool) {
  IFeature* pFeature = DoAdd(pInfo, pt, pDC);
  // DoAdd returns null when a click merely starts or ends a chain, or when the layer takes no
  // segment; nothing is committed then.
  if (pFeature != nullptr) addtool::CommitOne(pInfo, pFeature);
}

int CFunctionE_AddLine::OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) {
  switch (nChar) {
    case ' ':
      DrawMove(pInfo, pDC);
      // Switched between the two DrawMove calls because EndPoint reads the flag, and the first
      // call has to reproduce the old preview.
      m_bHVMode = !m_bHVMode;
      DrawMove(pInfo, pDC);
      return 1;
    case '\r': InputPara(pInfo, pDC); return 1;
    case 'X': SnapRectSwitch(pInfo); return 1;
    default: return 0;
  }
}

int CFunctionE_AddLine::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_ADD_LINE) + ":" +
          StrakelString(m_nLayerMode == MODE_MILL ? IDS_ADD_LINE_MILL_KEYS : IDS_ADD_LINE_KEYS);
  return 1;
}

int CFunctionE_AddLine::HasContent() {
  return IsUnset(m_ptStart) ? 0 : 1;
}

int CFunctionE_AddLine::ResetContent(IFunctionModuleInfo*) {
  // Released even when no chain is open; the return value reports just whether a start point was
  // dropped.
  m_pLayer.Reset();
  if (IsUnset(m_ptStart)) return 0;
  m_ptStart = {kUnset, kUnset};
  return 1;
}

void CFunctionE_AddLine::SetHeldLayer(ILayer* pLayer) {
  m_pLayer = CQvRef<ILayer>::Share(pLayer);
}

void CFunctionE_AddLine::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  // Starts from neutral values so that an early return cannot leave the layer or selection of the
  // previous position behind.
  m_pLayer.Reset();
  m_nDCode = -1;
  m_nLayerMode = MODE_GRAPHIC;
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  const int nKind = addtool::KindOf(pLayer);
  if (nKind == LAYER_KIND_MILL) {
    m_nLayerMode = MODE_MILL;
    // Mill lines use their own width and colour, so no pane selection is needed and an open chain
    // survives.
    return;
  }
  if (nKind != LAYER_KIND_GRAPHIC && nKind != LAYER_KIND_DRILL) {
    ResetContent(pInfo);
    return;
  }
  if (nKind == LAYER_KIND_DRILL) m_nLayerMode = MODE_DRILL;
  const int nSel = addtool::PaneSelection(pInfo);
  if (nSel == -1) {
    ResetContent(pInfo);
    return;
  }
  m_nDCode = nSel;
  SetHeldLayer(pLayer);
  m_crColor = pLayer->GetLineColor();
}

bool CFunctionE_AddLine::EndPoint(CPoint& end) {
  if (IsUnset(m_ptCur)) return false;
  // GetHVPoint needs a start to work from, so before the first click the cursor is used as it is.
  if (m_bHVMode && !IsUnset(m_ptStart)) {
    CPoint start(m_ptStart);
    end = GetHVPoint(start, nullptr);
    return true;
  }
  end = CPoint(m_ptCur);
  return true;
}

IFeature* CFunctionE_AddLine::DoAdd(IFunctionModuleInfo* pInfo, CPoint&, CDC*) {
  CPoint end;
  const bool bEnd = EndPoint(end);
  if (IsUnset(m_ptStart)) {
    if (bEnd) m_ptStart = end;
    return nullptr;
  }
  // With no current point the click ends the chain instead of adding to it.
  if (!bEnd) {
    m_ptStart = {kUnset, kUnset};
    return nullptr;
  }
  CPoint start(m_ptStart);
  IFeature* pFeature = DoAdd_Line(pInfo, start, end);
  // Clearing the current point lets a click without a fresh position reach the branch above, so
  // clicking twice on one spot finishes the chain. The end is already held in a local copy, and it
  // becomes the next start even if no feature was made.
  m_ptCur = {kUnset, kUnset};
  m_ptStart = end;
  return pFeature;
}

// Adds one segment in the form the current layer takes and marks it for repainting, but leaves the
// commit to OnLButtonDown. Returns null if the layer kind does not fit or a needed selection is
// absent.
IFeature* CFunctionE_AddLine::DoAdd_Line(IFunctionModuleInfo* pInfo, CPoint& from, CPoint& to) {
  ILayer* pLayer = addtool::CurrentLayer(pInfo);
  IFeature* pFeature = nullptr;
  switch (addtool::KindOf(pLayer)) {
    case LAYER_KIND_GRAPHIC: {
      const int nDCode = addtool::PaneSelection(pInfo);
      // Tested before AddLine, so that a missing selection leaves no blank line in the layer.
      if (nDCode == -1) return nullptr;
      ILine* pLine = CPhysicLayerEditor::GetPositiveLogicLayer(static_cast<IPhysicLayer*>(pLayer))->AddLine();
      pLine->Set(from, to, nDCode);
      pFeature = pLine;
      break;
    }
    case LAYER_KIND_DRILL: {
      const int nTool = addtool::PaneSelection(pInfo);
      if (nTool == -1) return nullptr;
      IDrlSlot* pSlot = static_cast<IDrlLayer*>(pLayer)->AddDrlSlot();
      pSlot->Set(from, to, 0, nTool);
      pFeature = pSlot;
      break;
    }
    case LAYER_KIND_MILL: {
      IColorLine* pLine = pInfo->GetCreateGraphicObj()->CreateColorLine();
      // Unlike the other two kinds, the object comes from the factory and is then handed to the
      // layer.
      static_cast<IMillLayer*>(pLayer)->AddRemark(pLine);
      pLine->Set(from, to, m_nLineWidth, m_crColor);
      pFeature = pLine;
      break;
    }
    default: return nullptr;
  }
  addtool::InvalidateFeature(pInfo, pFeature, pLayer);
  return pFeature;
}

void CFunctionE_AddLine::InputPara(IFunctionModuleInfo* pInfo, CDC* pDC) {
  if (m_nLayerMode != MODE_MILL) return;
  COLORREF crColor = m_crColor;
  LONG nWidth = m_nLineWidth;
  if (!addtool::EditColorLine(pInfo, crColor, nWidth)) return;
  DrawMove(pInfo, pDC);
  m_crColor = crColor;
  m_nLineWidth = nWidth;
  DrawMove(pInfo, pDC);
}

void CFunctionE_AddLine::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CMoveFunctionModule::DrawMove(pInfo, pDC);
  CPoint end;
  if (!EndPoint(end)) return;
  // Without a start both ends coincide, which previews the shape at the cursor.
  const POINT start = IsUnset(m_ptStart) ? POINT(end) : m_ptStart;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IDraw* pDraw = pWnd->GetDraw();
  addtool::COutlineStyle outline(pDraw);
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  // ResetContent can release the layer while m_nLayerMode stays as it was. The held layer's own
  // kind therefore decides whether the casts below are valid, and otherwise null is passed.
  const int nHeldKind = addtool::KindOf(m_pLayer.Get());
  switch (m_nLayerMode) {
    case MODE_MILL:
      if (!m_pPreviewColorLine) m_pPreviewColorLine.Reset(pFactory->CreateColorLine());
      m_pPreviewColorLine->Set(start, end, m_nLineWidth, m_crColor);
      pDraw->DrawColorLine(pDC, pWnd->GetZoom(), m_pPreviewColorLine.Get());
      break;
    case MODE_DRILL:
      if (!m_pPreviewSlot) m_pPreviewSlot.Reset(pFactory->CreateDrlSlot());
      m_pPreviewSlot->Set(start, end, 0, m_nDCode);
      pDraw->DrawDrlSlot(pDC, pWnd->GetZoom(), m_pPreviewSlot.Get(),
                         nHeldKind == LAYER_KIND_DRILL ? static_cast<IDrlLayer*>(m_pLayer.Get()) : nullptr, m_crColor);
      break;
    default:
      if (!m_pPreviewLine) m_pPreviewLine.Reset(pFactory->CreateLine());
      m_pPreviewLine->Set(start, end, m_nDCode);
      pDraw->DrawLine(
          pDC, pWnd->GetZoom(), m_pPreviewLine.Get(),
          nHeldKind == LAYER_KIND_GRAPHIC ? static_cast<IPhysicLayer*>(m_pLayer.Get())->GetDCodeManager() : nullptr,
          m_crColor);
      break;
  }
}
