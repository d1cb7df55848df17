// The property pane: one object's rows in a property list, edits applied back to the object.
#include <stagehand/PropertyGridBar.h>

#include "host/UiHandOver.h"
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPropertyObjView.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPropertyObj.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <gdi/GdiApi.h>
#include <ui/ColorProp.h>
#include <ui/Prop.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr UINT kGridListId = 100;
/// The names take at most this share of a narrow pane; the values keep the rest.
constexpr int kNameColumnPercent = 85;
/// Posted to the pane itself to rebuild the list once the edit that asked for it has ended.
constexpr UINT WM_PROPERTY_REFRESH = 200;
constexpr UINT kCoordinateFlags = PROP_FLAG_LENGTH | PROP_FLAG_X | PROP_FLAG_Y;

}  // namespace

BEGIN_MESSAGE_MAP(CPropertyGridBar, CBCGPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(BCGM_PROPERTY_CHANGED, OnPropertyChanged)
ON_MESSAGE(WM_PROPERTY_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CPropertyGridBar::CPropertyGridBar() = default;

CPropertyGridBar::~CPropertyGridBar() = default;

int CPropertyGridBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kGridListId)) return -1;
  InitPropList();
  return 0;
}

void CPropertyGridBar::InitPropList() {
  CResourceScope scope(StagehandResources());
  // The title names what the pane shows after the pane's own name; the tab shows the name alone,
  // so that it stays as wide as it was when the frame first laid its panes out.
  SetTabText(StagehandString(IDS_STAGEHAND_PROPERTY));
  m_wndPropList.EnableHeaderCtrl(FALSE, StagehandString(IDS_STAGEHAND_PROPERTY), "Name");
  m_wndPropList.SetVSDotNetLook(TRUE);
}

void CPropertyGridBar::OnSize(UINT nType, int cx, int cy) {
  CBCGPDockingControlBar::OnSize(nType, cx, cy);
  if (m_wndPropList.GetSafeHwnd() == nullptr) return;
  m_wndPropList.MoveWindow(0, 0, cx, cy);
  m_wndPropList.FitLeftColumn(kNameColumnPercent);
}

void CPropertyGridBar::SetFocusObject(IPropertyObj* pObject, IPropertyObjView* pView, IPropertyObj* pExtra) {
  if (vx::HandedToUiThread([&] { SetFocusObject(pObject, pView, pExtra); })) return;
  // The view and the extra object come with a reference for the pane; the object is only lent.
  CQvRef<IPropertyObjView> view(pView);
  CQvRef<IPropertyObj> extra(pExtra);
  // Without a window nothing is kept, so the references handed over are given back at once.
  if (GetSafeHwnd() == nullptr) return;
  m_pObject = CQvRef<IPropertyObj>::Share(pObject);
  m_pExtra = std::move(extra);
  m_pView = std::move(view);
  Refresh();
}

void CPropertyGridBar::ResetContent() {
  SetFocusObject(nullptr, nullptr, nullptr);
}

void CPropertyGridBar::Refresh() {
  m_wndPropList.RemoveAll();
  m_sources.clear();
  CString sCaption = StagehandString(IDS_STAGEHAND_PROPERTY);
  if (m_pObject) {
    CString sType;
    m_pObject->GetTypeName(&sType);
    if (!sType.IsEmpty()) sCaption += " - " + sType;
    if (m_pExtra) AddToPropList(m_pExtra.Get(), TRUE);
    AddToPropList(m_pObject.Get(), FALSE);
  }
  SetWindowText(sCaption);
  m_wndPropList.FitLeftColumn(kNameColumnPercent);
  m_wndPropList.Invalidate();
}

LRESULT CPropertyGridBar::OnRefresh(WPARAM, LPARAM) {
  Refresh();
  return 0;
}

void CPropertyGridBar::AddToPropList(IPropertyObj* pObject, BOOL bExtra) {
  const int nGroups = pObject->GetPropGroupCount();
  for (int g = 0; g < nGroups; ++g) {
    PROP_GROUP group;
    pObject->GetPropGroupInfo(g, &group);
    auto* pGroup = new CBCGPProp(group.sCaption);
    for (int r = 0; r < group.nRowCount; ++r) {
      PROP_ROW row;
      pObject->GetPropRow(g, r, &row);
      CBCGPProp* pProp = MakeProperty(row, m_sources.size() + 1);
      if (pProp == nullptr) continue;
      m_sources.push_back(PropSource{bExtra, g, r, row.nKind, row.nFlags});
      // The extra object's rows are information only; a read-only row of any kind stays as it is.
      if (bExtra || (row.nFlags & PROP_FLAG_READONLY) != 0) pProp->Enable(FALSE);
      pGroup->AddSubItem(pProp);
    }
    m_wndPropList.AddProperty(pGroup, FALSE, FALSE);
  }
}

CBCGPProp* CPropertyGridBar::MakeProperty(const PROP_ROW& row, DWORD_PTR dwData) {
  switch (row.nKind) {
    case PROP_KIND_BOOL: return new CBCGPProp(row.sCaption, _variant_t(row.bValue != 0), row.sKey, dwData);
    case PROP_KIND_INT:
      if ((row.nFlags & kCoordinateFlags) != 0)
        return new CBCGPProp(row.sCaption, _variant_t(LengthText(row)), row.sKey, dwData);
      return new CBCGPProp(row.sCaption, _variant_t(row.nValue), row.sKey, dwData);
    case PROP_KIND_TEXT: return new CBCGPProp(row.sCaption, _variant_t(row.sValue), row.sKey, dwData);
    case PROP_KIND_COLOR: {
      CResourceScope scope(StagehandResources());
      auto* pColor = new CBCGPColorProp(row.sCaption, row.crValue, nullptr, row.sKey, dwData);
      pColor->EnableOtherButton(StagehandString(IDS_STAGEHAND_OTHER_COLOR), FALSE, TRUE);
      pColor->EnableAutomaticButton(StagehandString(IDS_STAGEHAND_AUTOMATIC), ::GetSysColor(COLOR_BTNFACE));
      return pColor;
    }
    case PROP_KIND_LIST: {
      auto* pProp = new CBCGPProp(row.sCaption, _variant_t(row.sValue), row.sKey, dwData);
      for (INT_PTR i = 0; i < row.asOptions.GetSize(); ++i) pProp->AddOption(row.asOptions[i]);
      return pProp;
    }
    default: return nullptr;
  }
}

CString CPropertyGridBar::LengthText(const PROP_ROW& row) {
  IUnitInfo* pUnit = m_pInfo != nullptr ? m_pInfo->GetUnitInfo() : nullptr;
  if (pUnit == nullptr) {
    CString s;
    s.Format("%d", row.nValue);
    return s;
  }
  long nValue = row.nValue;
  if ((row.nFlags & PROP_FLAG_LENGTH) == 0) {
    const BOOL bX = (row.nFlags & PROP_FLAG_X) != 0;
    POINT pt = bX ? POINT{row.nValue, 0} : POINT{0, row.nValue};
    pUnit->AbsToUserXY(&pt);
    nValue = bX ? pt.x : pt.y;
  }
  return pUnit->ValueToString(nValue, kCurrentUnit, kCurrentUnit, FALSE, FALSE);
}

BOOL CPropertyGridBar::ReadNumber(const CString& sText, UINT nFlags, int& nValue) {
  double d = 0;
  if (CNumberScan::Double(sText.GetString(), d) != NUMBER_OK) return FALSE;
  IUnitInfo* pUnit = m_pInfo != nullptr ? m_pInfo->GetUnitInfo() : nullptr;
  if ((nFlags & kCoordinateFlags) == 0 || pUnit == nullptr) {
    if (!FitsLong(std::trunc(d))) return FALSE;
    nValue = static_cast<int>(d);
    return TRUE;
  }
  if (!FitsLong(std::round(d * pUnit->GetUnitScale(kCurrentUnit)))) return FALSE;
  const long nBoard = pUnit->ValueFromUnit(d, kCurrentUnit);
  if ((nFlags & PROP_FLAG_LENGTH) != 0) {
    nValue = static_cast<int>(nBoard);
    return TRUE;
  }
  // A user coordinate must still fit once the user origin is added back.
  const BOOL bX = (nFlags & PROP_FLAG_X) != 0;
  POINT origin{0, 0};
  pUnit->UserToAbsXY(&origin);
  if (!FitsLong(static_cast<double>(nBoard) + (bX ? origin.x : origin.y))) return FALSE;
  POINT pt = bX ? POINT{static_cast<LONG>(nBoard), 0} : POINT{0, static_cast<LONG>(nBoard)};
  pUnit->UserToAbsXY(&pt);
  nValue = bX ? pt.x : pt.y;
  return TRUE;
}

BOOL CPropertyGridBar::ReadValue(CBCGPProp* pProp, const PropSource& source, PROP_ROW& row) {
  row.nKind = source.nKind;
  row.nFlags = source.nFlags;
  switch (source.nKind) {
    case PROP_KIND_BOOL: row.bValue = pProp->GetValue().ToBool() ? TRUE : FALSE; return TRUE;
    case PROP_KIND_INT: return ReadNumber(pProp->GetValue().ToString(), source.nFlags, row.nValue);
    case PROP_KIND_TEXT:
    case PROP_KIND_LIST: row.sValue = pProp->GetValue().ToString(); return TRUE;
    case PROP_KIND_COLOR: {
      auto* pColor = dynamic_cast<CBCGPColorProp*>(pProp);
      if (pColor == nullptr) return FALSE;
      row.crValue = pColor->GetColor();
      return TRUE;
    }
    default: return FALSE;
  }
}

void CPropertyGridBar::Refuse() {
  CResourceScope scope(StagehandResources());
  AfxMessageBox(StagehandString(IDS_STAGEHAND_FAIL_CHANGE), MB_OK);
}

LRESULT CPropertyGridBar::OnPropertyChanged(WPARAM, LPARAM lParam) {
  auto* pProp = reinterpret_cast<CBCGPProp*>(lParam);
  const DWORD_PTR nData = pProp != nullptr ? pProp->GetData() : 0;
  if (nData == 0 || nData > m_sources.size() || !m_pObject) return 0;
  const PropSource source = m_sources[nData - 1];
  PostMessage(WM_PROPERTY_REFRESH);
  if (source.bExtra || (source.nFlags & PROP_FLAG_READONLY) != 0 || source.nGroup >= m_pObject->GetPropGroupCount())
    return 0;
  PROP_ROW row;
  if (!ReadValue(pProp, source, row)) {
    Refuse();
    return 0;
  }
  // The object and its view stay alive while the change runs, even when it refocuses the pane.
  const CQvRef<IPropertyObj> object = CQvRef<IPropertyObj>::Share(m_pObject.Get());
  const CQvRef<IPropertyObjView> view = CQvRef<IPropertyObjView>::Share(m_pView.Get());
  if (view) view->OnPropertyChanging();
  if (!object->SetPropValue(source.nGroup, source.nRow, row)) {
    Refuse();
  } else {
    if (view) view->OnPropertyChanged();
    IGraphicWnd* pWnd = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
    if (pWnd != nullptr) pWnd->SetModifiedFlag(TRUE);
  }
  return 0;
}
