// The hole offset dialog.
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDrlLayer.h>
#include <common/Saturate.h>
#include <strakel/AroundOffsetDlg.h>
#include <strakel/DrlLayerEditor.h>
#include <ui/DataExchange.h>

#include <cmath>
#include <cstdlib>

#include "res/StrakelResource.h"

// Shifts up to two drill layers over a fixed back layer, in steps the user types. OnCommand turns
// a button click into a direction, StepUnits gives the distance in board units, and Move shifts
// the layers, repaints the preview and adds the shift to m_ptOffset. The layers, unit info and
// starting offset must be set before ShowDlg, because OnInitDialog uses them to fill the preview.
CAroundOffsetDlg::CAroundOffsetDlg(CWnd* pParent) : CDialog(IDD_AROUND_OFFSET, pParent) {}

CAroundOffsetDlg::~CAroundOffsetDlg() = default;

int CAroundOffsetDlg::ShowDlg() {
  CResourceScope scope(StrakelResources());
  return static_cast<int>(DoModal());
}

void CAroundOffsetDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDCANCEL, m_btnCancel);
  DDX_Control(pDX, IDOK, m_btnOk);
  DDX_Control(pDX, IDC_OFFSET_PREVIEW, m_preview);
  DDX_Control(pDX, IDC_OFFSET_UP, m_btnUp);
  DDX_Control(pDX, IDC_OFFSET_RIGHT, m_btnRight);
  DDX_Control(pDX, IDC_OFFSET_LEFT, m_btnLeft);
  DDX_Control(pDX, IDC_OFFSET_DOWN, m_btnDown);
  DDX_Control(pDX, IDC_OFFSET_CENTER, m_btnCenter);
  // The step is only read here; OnInitDialog writes the field itself as text formatted by the unit
  // info.
  if (pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_OFFSET_STEP, m_dStep);
}

BOOL CAroundOffsetDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  {
    CResourceScope scope(StrakelResources());
    const std::pair<CBCGPButton*, UINT> images[] = {{&m_btnUp, IDB_UP},
                                                    {&m_btnRight, IDB_OFFSET_RIGHT},
                                                    {&m_btnLeft, IDB_OFFSET_LEFT},
                                                    {&m_btnDown, IDB_DOWN},
                                                    {&m_btnCenter, IDB_OFFSET_CENTER}};
    for (const auto& [pButton, nImage] : images) {
      pButton->SetImage(nImage);
      pButton->SizeToContent();
    }
  }
  CPtrArray layers;
  if (m_pBackLayer != nullptr) {
    m_pBackLayer->SetChecked(TRUE);
    layers.Add(m_pBackLayer);
  }
  for (IDrlLayer* pLayer : {m_pDrlLayer1, m_pDrlLayer2}) {
    if (pLayer == nullptr) continue;
    pLayer->SetChecked(FALSE);
    layers.Add(pLayer);
  }
  m_preview.SetLayers(layers, m_pLayerList, m_pCreateGraphicObj, 0);
  if (m_pUnitInfo != nullptr)
    SetDlgItemText(IDC_OFFSET_STEP, m_pUnitInfo->ValueToString(m_pUnitInfo->ValueFromUnit(m_dStep, kCurrentUnit),
                                                               kCurrentUnit, kCurrentUnit, FALSE, FALSE));
  if (m_ptOffset != CPoint(0, 0)) {
    // Move adds its argument to m_ptOffset, so a starting offset of (5, 0) would be counted twice
    // and end as (10, 0). The saved copy puts the total back.
    const CPoint entry = m_ptOffset;
    Move(entry);
    m_ptOffset = entry;
  }
  m_preview.ZoomHome();
  return TRUE;
}

LONG CAroundOffsetDlg::StepUnits() {
  if (!UpdateData(TRUE) || m_pUnitInfo == nullptr) return 0;
  // The range is tested on the scaled double first, because the conversion below yields a long.
  if (!FitsLong(m_dStep * m_pUnitInfo->GetUnitScale(kCurrentUnit))) return 0;
  const long nStep = m_pUnitInfo->ValueFromUnit(m_dStep, kCurrentUnit);
  // The sign is dropped so that the button alone sets the direction. A result of 0 makes the
  // button handlers do nothing.
  return static_cast<LONG>(std::labs(nStep));
}

void CAroundOffsetDlg::OnButtonUp() {
  if (const LONG d = StepUnits()) Move(CPoint(0, d));
}

void CAroundOffsetDlg::OnButtonDown() {
  if (const LONG d = StepUnits()) Move(CPoint(0, -d));
}

void CAroundOffsetDlg::OnButtonLeft() {
  if (const LONG d = StepUnits()) Move(CPoint(-d, 0));
}

void CAroundOffsetDlg::OnButtonRight() {
  if (const LONG d = StepUnits()) Move(CPoint(d, 0));
}

void CAroundOffsetDlg::OnButtonCenter() {
  // Moving by the negated total, (-30, 10) for (30, -10), brings layers and m_ptOffset back to
  // zero.
  Move(CPoint(SatNeg(m_ptOffset.x), SatNeg(m_ptOffset.y)));
}

void CAroundOffsetDlg::Move(const CPoint& offset) {
  for (IDrlLayer* pLayer : {m_pDrlLayer1, m_pDrlLayer2}) {
    if (pLayer == nullptr) continue;
    // MoveLayer takes a writable pointer, so each layer gets a fresh copy of the offset.
    POINT pt = offset;
    CDrlLayerEditor(pLayer).MoveLayer(m_pCreateGraphicObj, &pt);
  }
  m_preview.Invalidate(nullptr, FALSE);
  m_ptOffset = CPoint(SatAdd(m_ptOffset.x, offset.x), SatAdd(m_ptOffset.y, offset.y));
}

BOOL CAroundOffsetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nCode = HIWORD(wParam);
  if (nCode != BN_CLICKED && nCode != BN_DOUBLECLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_OFFSET_UP: OnButtonUp(); return TRUE;
    case IDC_OFFSET_DOWN: OnButtonDown(); return TRUE;
    case IDC_OFFSET_LEFT: OnButtonLeft(); return TRUE;
    case IDC_OFFSET_RIGHT: OnButtonRight(); return TRUE;
    case IDC_OFFSET_CENTER:
      // A double click counts as one more step for the arrows, but centring has nothing left to
      // undo after the first click.
      if (nCode == BN_CLICKED) OnButtonCenter();
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CAroundOffsetDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // Sizing can happen before DoDataExchange has attached the controls.
  if (m_btnOk.GetSafeHwnd() == nullptr) return;
  CRect rc;
  m_btnOk.GetWindowRect(&rc);
  const int w = rc.Width();
  const int h = rc.Height();
  m_btnOk.MoveWindow(10, cy - 2 * h - 20, w, h);
  m_btnCancel.MoveWindow(10, cy - h - 10, w, h);
  if (m_preview.GetSafeHwnd() == nullptr) return;
  // With cx 400 and a button width of 75 the preview starts at 105 and is 285 wide, leaving 10 at
  // the right. The lower limit of 0 covers windows too small for it.
  m_preview.MoveWindow(w + 30, 10, std::max(cx - w - 40, 0), std::max(cy - 20, 0));
  m_preview.ZoomHome();
}
