// The query tool.
#include "res/StrakelCursors.h"
#include "res/StrakelResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPropertyGrid.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IObjExtraInfo.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/IText.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <strakel/FeaturePropertyObjView.h>
#include <strakel/FunctionE_Query.h>
#include <strakel/TextOptionDlg.h>

#include <new>

namespace {

// Lets the user click an object to focus it and see its properties, and double-click to select
// objects of the same code or to edit a text. OnLButtonDown drives it: DoQuery finds the object,
// OnExitEdit drops the previous focus and selection, the window receives the new focus and
// ShowFeatureProperty fills the property grid. The focus is kept by the window; the tool keeps
// m_bSelectSames to know whether the selection is its own. GetObjExtraInfo and
// CreateFeaturePropertyObjView decide what the grid receives beside the object.
constexpr int kQuarterTurn = 90;

// The layer's linked name table when it is a test layer.
INetName* TestLayerNames(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_TEST) return nullptr;
  return static_cast<ITestLayer*>(pLayer)->GetLinkedObject();
}

}  // namespace

CFunctionE_Query::CFunctionE_Query() : m_hCursor(LoadStrakelCursor(IDC_QUERY)) {
  m_bSnap = FALSE;
}

void CFunctionE_Query::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IFeature* pFocus = pWnd->GetFocusFeature(nullptr);
  if (pFocus != nullptr && pFocus->IsDeleted()) {
    // The focus object may have been deleted since the last click, so it is let go before it is
    // used further. The null DC limits OnExitEdit to dropping the selection and the focus.
    OnExitEdit(pInfo, nullptr);
    pFocus = nullptr;
  }
  // A text that already has the focus is edited at once, without a query that could move the focus
  // to an object beneath it.
  if (bDblClk && pFocus != nullptr && OnFeatureDbClk(pInfo, pDC, pt)) return;

  POINT ptBoard = pt;
  pWnd->GetZoom()->DPtoLP(&ptBoard);
  IDraw* pDraw = pWnd->GetDraw();
  IGraphicData* pData = pInfo->GetGraphicData();
  IDraw::PT_OBJ_INFO query;
  RECT dirty = {0, 0, 0, 0};
  BOOL bSelected = FALSE;
  // The focus object steps aside so that the query finds what lies under it.
  if (pFocus != nullptr) pFocus->SetDeleted(TRUE);
  int bFound = DoQuery(pDraw, pData, ptBoard, &query, bDblClk, &dirty, &bSelected);
  // FALSE is the state the object had, since a deleted focus was let go above. With two
  // overlapping objects, repeated clicks at one place thus alternate between them.
  if (pFocus != nullptr) pFocus->SetDeleted(FALSE);
  // Nothing lies beneath, so the query runs again with the focus object visible; a repeated click
  // on a lone object finds it once more.
  if (!bFound && pFocus != nullptr) {
    query = IDraw::PT_OBJ_INFO();
    bFound = DoQuery(pDraw, pData, ptBoard, &query, bDblClk, &dirty, &bSelected);
  }
  OnExitEdit(pInfo, nullptr);

  IPropertyGrid* pGrid = pInfo->GetPropertyGrid();
  if (!bFound) {
    if (pGrid != nullptr) pGrid->SetFocusObject(nullptr, nullptr, nullptr);
    return;
  }
  // An index of -1 means the object has no layer; the focus and property calls then receive a null
  // layer.
  ILayer* pLayer = query.nLayer == -1 ? nullptr : pData->GetLayerList()->GetLayer(query.nLayer);
  pWnd->SetFocusFeature(query.pObject, pLayer, TRUE);
  if (bSelected) pWnd->Invalidate(&dirty, TRUE);
  if (pGrid != nullptr) ShowFeatureProperty(pInfo, pLayer, query.pObject);
  m_bSelectSames = bSelected ? 1 : 0;
  // Comes after SetFocusFeature because OnFeatureDbClk takes its text from the window's focus.
  if (bDblClk) OnFeatureDbClk(pInfo, pDC, pt);
}

// Returns whether an object was found. pSelected is written when the same-code selection runs and
// is otherwise left alone, so the caller has to preset it.
int CFunctionE_Query::DoQuery(IDraw* pDraw, IGraphicData* pData, POINT pt, IDraw::PT_OBJ_INFO* pQuery, BOOL bSameCode,
                              RECT* pDirty, BOOL* pSelected) {
  const BOOL bFound = pDraw->QueryPoint(pData, &pt, FALSE, pQuery);
  if (!bFound || !bSameCode || !NeedSelectSames(pQuery->pObject)) return bFound;
  const int nType = pQuery->pObject->GetTypeCode();
  const bool bPadFamily = nType == OBJ_PAD || nType == OBJ_DRLHOLE;
  const BOOL bLineEditable = pDraw->GetLineEditable();
  const BOOL bPadEditable = pDraw->GetPadEditable();
  // The object found decides the family: a pad or drill hole turns lines off, another type turns
  // pads off, so the selection at this point does not start from the other family. Both switches
  // belong to the drawing engine and are put back afterwards.
  if (bPadFamily)
    pDraw->SetLineEditable(FALSE);
  else
    pDraw->SetPadEditable(FALSE);
  *pSelected = pDraw->SelectAtPoint(pData, pt, nullptr, nullptr, FALSE, TRUE, pDirty);
  pDraw->SetLineEditable(bLineEditable);
  pDraw->SetPadEditable(bPadEditable);
  return bFound;
}

void CFunctionE_Query::ShowFeatureProperty(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature) {
  PreFeatureQuery(pInfo->GetGraphicData(), pLayer, pFeature);
  IPropertyGrid* pGrid = pInfo->GetPropertyGrid();
  if (pGrid == nullptr) return;
  pGrid->SetFocusObject(pFeature, CreateFeaturePropertyObjView(pInfo, pLayer, pFeature), GetObjExtraInfo(pInfo));
}

void CFunctionE_Query::PreFeatureQuery(IGraphicData* pData, ILayer* pLayer, IFeature* pFeature) {
  pFeature->SetPropContext(pLayer, pData);
  if (pFeature->GetTypeCode() == OBJ_TESTPAD) static_cast<ITestPad*>(pFeature)->SetClassContext(TestLayerNames(pLayer));
}

bool CFunctionE_Query::NeedSelectSames(IFeature* pFeature) {
  const int nClass = pFeature->GetFeatureClass();
  if (nClass != FEATURE_GRAPHIC && nClass != FEATURE_DRILL) return false;
  return pFeature->GetTypeCode() != OBJ_TEXT;
}

IObjExtraInfo* CFunctionE_Query::GetObjExtraInfo(IFunctionModuleInfo*) {
  return nullptr;
}

IPropertyObjView* CFunctionE_Query::CreateFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer,
                                                                 IFeature* pFeature) {
  return new (std::nothrow) CFeaturePropertyObjView(pInfo, pLayer, pFeature);
}

bool CFunctionE_Query::OnFeatureDbClk(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  IFeature* pFocus = pInfo->GetGraphicWnd()->GetFocusFeature(nullptr);
  if (pFocus == nullptr || pFocus->GetTypeCode() != OBJ_TEXT) return false;
  EditText(pInfo, pFocus);
  return true;
}

void CFunctionE_Query::EditText(IFunctionModuleInfo* pInfo, IFeature* pFeature) {
  auto* pText = static_cast<IText*>(pFeature);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  // Measured before SetAttr, because the repaint at the end has to cover the old outline as well
  // as the new one.
  RECT before;
  pFeature->GetRect(&before, nullptr);
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  const double dScale = pUnitInfo->GetUnitScale(pUnitInfo->GetUnit());

  CTextOptionDlg dlg;
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_pVectorFont = pInfo->GetGraphicData()->GetVectorFont();
  dlg.m_sText = attr.sText;
  // Sizes are shown in the user's unit: with a scale of 1000, a height of 1500 appears as 1.5 and
  // is multiplied back to 1500 after OK.
  dlg.m_dHeight = attr.nHeight / dScale;
  dlg.m_dWeight = attr.nWeight / dScale;
  dlg.m_dRowSpace = attr.nRowSpace / dScale;
  // The dialog works in quarter turns: 270 becomes index 3 and returns as 270, while an angle in
  // between, such as 100, becomes index 1 and returns as 90.
  dlg.m_nAngleIndex = attr.nAngle / kQuarterTurn;
  dlg.m_nFont = attr.nFont;
  dlg.m_bMirror = attr.byMirror;
  dlg.m_nHorzJust = attr.byHorzAlign;
  dlg.m_nVertJust = attr.byVertAlign;
  dlg.m_crColor = pText->GetColor();
  // Up to here the values were changed in copies alone, so Cancel leaves the text as it was.
  if (dlg.DoModal() != IDOK) return;

  attr.sText = dlg.m_sText;
  attr.nHeight = IMath::Long(dlg.m_dHeight * dScale);
  attr.nWeight = IMath::Long(dlg.m_dWeight * dScale);
  attr.nRowSpace = IMath::Long(dlg.m_dRowSpace * dScale);
  attr.nAngle = kQuarterTurn * dlg.m_nAngleIndex;
  attr.nFont = dlg.m_nFont;
  attr.byMirror = static_cast<BYTE>(dlg.m_bMirror);
  attr.byHorzAlign = static_cast<BYTE>(dlg.m_nHorzJust);
  attr.byVertAlign = static_cast<BYTE>(dlg.m_nVertJust);
  pText->SetColor(dlg.m_crColor);
  pText->SetAttr(&attr);
  RECT after;
  pFeature->GetRect(&after, nullptr);
  RECT dirty;
  ::UnionRect(&dirty, &before, &after);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  pWnd->Invalidate(&dirty, TRUE);
  pWnd->SetModifiedFlag(TRUE);
}

void CFunctionE_Query::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  // Clears the selection if a double click of this tool made it; a selection made elsewhere
  // survives a plain query.
  if (m_bSelectSames) {
    RECT dirty = {0, 0, 0, 0};
    if (pWnd->GetDraw()->ClearSelection(pInfo->GetGraphicData(), &dirty)) pWnd->Invalidate(&dirty, TRUE);
    m_bSelectSames = 0;
  }
  pWnd->SetFocusFeature(nullptr, nullptr, TRUE);
  if (pDC != nullptr) CEditFunctionModuleObj::OnExitEdit(pInfo, pDC);
}

void CFunctionE_Query::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CEditFunctionModuleObj::OnDraw(pInfo, pDC);
}

int CFunctionE_Query::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_QUERY);
  return 1;
}
