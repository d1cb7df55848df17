// The "Line-pad Convert" dialog: fitting on opening, the handlers that keep the size, the shape
// and the preview in step, and the placement beside the selection.
#include "dialog/PadShapeDlg.h"

#include "fit/PadFit.h"
#include "res/TrackfoldResource.h"

#include <IUnitInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <common/QvRef.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <ui/DataExchange.h>
#include <ui/SystemMetrics.h>

#include <limits>
#include <cmath>
#include <cstdlib>

// Keeps the entry fields, the proposed pad and the preview in step while the user edits. Opening
// the dialog or removing a feature in the preview runs the fit, a new angle measures the selection
// again, and the other edits go straight to RefreshPreview, which reads the controls and passes
// the candidate on. Bind must come before the dialog opens, since the fit needs the selection and
// the aperture table. Sizes are typed in the display unit and kept beside that in board units.
BEGIN_MESSAGE_MAP(CPadShapeDlg, CDialog)
ON_CBN_SELCHANGE(IDC_PAD_SHAPE, OnShapeChanged)
ON_EN_CHANGE(IDC_PAD_WIDTH, OnSizeChanged)
ON_EN_CHANGE(IDC_PAD_HEIGHT, OnSizeChanged)
ON_EN_CHANGE(IDC_PAD_ANGLE, OnAngleChanged)
ON_BN_CLICKED(IDC_CONVERT_TO_MACRO, OnMacroClicked)
ON_CONTROL(CPadShapePreview::kFeatureRemoved, IDC_PAD_PREVIEW, OnFeatureRemoved)
END_MESSAGE_MAP()

CPadShapeDlg::CPadShapeDlg(ICreateGraphicObj* pFactory)
    : CDialog(IDD_PAD_SHAPE, nullptr), m_pFactory(pFactory), m_preview(pFactory) {}

void CPadShapeDlg::Bind(IUnitInfo* pUnitInfo, CPtrArray* pSelection, IDCodeManager* pDCodes) {
  m_pUnitInfo = pUnitInfo;
  m_pSelection = pSelection;
  m_pDCodes = pDCodes;
  m_preview.Bind(pSelection, pDCodes);
}

void CPadShapeDlg::RequestPosition(int x, int y, int nAltX) {
  m_nScreenX = x;
  m_nScreenY = y;
  m_nAltX = nAltX;
}

// Each range check directly follows the exchange of its own field, so a refusal points at that
// field. The checks run only while OnOK has m_bValidateSize set.
void CPadShapeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAD_PREVIEW, m_preview);
  DDX_Control(pDX, IDC_PAD_SHAPE, m_shapes);
  DDX_Control(pDX, IDC_PAD_ANGLE_SPIN, m_spin);
  DDX_CBIndex(pDX, IDC_PAD_SHAPE, m_nShape);
  DDX_Check(pDX, IDC_CONVERT_TO_MACRO, m_bMacro);
  DDX_Text(pDX, IDC_PAD_ANGLE, m_nAngle);
  DDX_Text(pDX, IDC_PAD_HEIGHT, m_dHeight);
  if (m_bValidateSize) DDV_MinMaxDouble(pDX, m_dHeight, -MaxDisplayValue(), MaxDisplayValue());
  DDX_Text(pDX, IDC_PAD_WIDTH, m_dWidth);
  if (m_bValidateSize) DDV_MinMaxDouble(pDX, m_dWidth, -MaxDisplayValue(), MaxDisplayValue());
  DDX_Check(pDX, IDC_REMOVE_DISCONTINUOUS, m_bRemoveDiscontinuous);
  DDX_Check(pDX, IDC_REMOVE_INNER, m_bRemoveInner);
}

BOOL CPadShapeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The position in the list is the shape number used by the fit and the preview, so this order
  // must not change.
  for (UINT nId : {IDS_SHAPE_ROUND, IDS_SHAPE_RECTANGLE, IDS_SHAPE_ROUND_RECTANGLE, IDS_SHAPE_OBLONG}) {
    m_shapes.AddString(TrackfoldString(nId).GetString());
  }
  // A second exchange is needed because the one in the base call ran while the shape list was
  // still empty.
  UpdateData(FALSE);
  m_spin.SetRange32(0, 179);
  Fit();
  // Set only after the first fit, so the change messages its own writes cause are ignored until
  // the fields are complete.
  m_bOpen = true;
  RefreshPreview();
  EnableShapeControls();
  PlaceWindow();
  m_preview.EnableClicks(TRUE);
  return TRUE;
}

// The largest value that still fits a LONG once scaled: a scale of 1000 gives 2147483.647. A scale
// of zero or less gives 0, which leaves 0 as the only accepted size.
double CPadShapeDlg::MaxDisplayValue() const {
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  return fScale > 0 ? static_cast<double>(std::numeric_limits<LONG>::max()) / fScale : 0.0;
}

LONG CPadShapeDlg::ToBoardUnits(double dValue) const {
  // The negated test also turns away NaN, for which every comparison is false.
  if (m_pUnitInfo == nullptr || !(std::fabs(dValue) <= MaxDisplayValue())) return 0;
  return m_pUnitInfo->ValueFromUnit(dValue, m_pUnitInfo->GetUnit());
}

// The preview follows the fields as they are typed: a field that holds no number yet keeps the
// value it had; OK reads the fields through the data exchange, which refuses it.
void CPadShapeDlg::ReadControls() {
  CString sText;
  m_nShape = m_shapes.GetCurSel();
  m_bMacro = IsDlgButtonChecked(IDC_CONVERT_TO_MACRO) == BST_CHECKED;
  GetDlgItemText(IDC_PAD_ANGLE, sText);
  int nAngle = 0;
  // Whole turns are dropped and the sign stays: 450 becomes 90 and -30 remains -30.
  if (CNumberScan::Int(sText.GetString(), nAngle) == NUMBER_OK) m_nAngle = nAngle % 360;
  GetDlgItemText(IDC_PAD_WIDTH, sText);
  m_dWidth = CLenientNumber::RealOr(sText.GetString(), m_dWidth);  // lenient: a preview; OK refuses the field
  GetDlgItemText(IDC_PAD_HEIGHT, sText);
  m_dHeight = CLenientNumber::RealOr(sText.GetString(), m_dHeight);  // lenient: a preview; OK refuses the field
  m_bRemoveDiscontinuous = IsDlgButtonChecked(IDC_REMOVE_DISCONTINUOUS) == BST_CHECKED;
  m_bRemoveInner = IsDlgButtonChecked(IDC_REMOVE_INNER) == BST_CHECKED;
}

// Once the dialog is open, writing the width sends a change message that runs RefreshPreview and
// sets both board sizes from the fields. The height is therefore written from the parameter, not
// from the member.
void CPadShapeDlg::ShowSize(LONG nWidth, LONG nHeight) {
  m_nPadWidth = nWidth;
  m_nPadHeight = nHeight;
  if (m_pUnitInfo == nullptr) return;
  const UINT nUnit = m_pUnitInfo->GetUnit();
  const UINT nDecimals = m_pUnitInfo->GetUnitDecimal(nullptr, nUnit);
  SetDlgItemText(IDC_PAD_WIDTH, m_pUnitInfo->ValueToString(nWidth, nUnit, nDecimals, FALSE, FALSE).GetString());
  SetDlgItemText(IDC_PAD_HEIGHT, m_pUnitInfo->ValueToString(nHeight, nUnit, nDecimals, FALSE, FALSE).GetString());
}

void CPadShapeDlg::Fit() {
  if (m_pSelection == nullptr || m_pDCodes == nullptr || m_pFactory == nullptr) return;
  CQvRef<IGraphicEdit> edit(m_pFactory->CreateGraphicEdit());
  if (!edit) return;
  PAD_FIT fit;
  if (BestFit(m_pFactory, *m_pSelection, m_pDCodes, &fit)) {
    m_nAngle = fit.nAngle;
    if (fit.nShape >= 0 && fit.nShape <= 3) m_nShape = fit.nShape;
    // The selection is measured at the opposite angle: for a pad at 30 degrees it is turned by
    // -30, which gives the sides along the pad's own axes. The call also sets the centre.
    const SIZE size = SizeAtAngle(edit.Get(), *m_pSelection, m_pDCodes, -m_nAngle, &m_ptCentre);
    SetDlgItemInt(IDC_PAD_ANGLE, static_cast<UINT>(m_nAngle));
    m_shapes.SetCurSel(m_nShape);
    ShowSize(size.cx, size.cy);
  } else {
    // With no fit the fields keep their values and only the centre is brought up to date.
    SizeAtAngle(edit.Get(), *m_pSelection, m_pDCodes, 0, &m_ptCentre);
  }
}

void CPadShapeDlg::RefreshPreview() {
  if (m_preview.m_hWnd == nullptr) return;
  ReadControls();
  m_preview.SetMacro(m_bMacro);
  // A macro pad is the selection itself, so the size fields are not converted and the old
  // candidate stays as it was.
  if (m_bMacro) return;
  m_nPadWidth = ToBoardUnits(m_dWidth);
  m_nPadHeight = ToBoardUnits(m_dHeight);
  m_preview.SetCandidate(m_nPadWidth, m_nPadHeight, m_ptCentre, m_nShape, m_nAngle);
}

void CPadShapeDlg::EnableShapeControls() {
  const BOOL bEnable = !m_bMacro;
  for (UINT nId : {IDC_PAD_WIDTH, IDC_PAD_HEIGHT, IDC_PAD_SHAPE, IDC_PAD_ANGLE, IDC_PAD_ANGLE_SPIN}) {
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
  }
}

// A position of -1, -1 means none was asked for. A window too low is moved up: at y 900 with
// height 300 and a work area ending at 1040 it opens at 740. One too far right gets its right edge
// at m_nAltX instead.
void CPadShapeDlg::PlaceWindow() {
  if (m_nScreenX == -1 && m_nScreenY == -1) return;
  RECT rcWork;
  if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0)) return;
  CRect rc;
  GetWindowRect(&rc);
  int x = m_nScreenX;
  int y = m_nScreenY;
  if (y + rc.Height() > rcWork.bottom) y = rcWork.bottom - rc.Height();
  if (x + rc.Width() > rcWork.right) x = m_nAltX - rc.Width();
  MoveWindow(x, y, rc.Width(), rc.Height());
}

void CPadShapeDlg::OnShapeChanged() {
  if (m_bOpen) RefreshPreview();
}

void CPadShapeDlg::OnSizeChanged() {
  if (m_bOpen) RefreshPreview();
}

// Writes only the size fields, never the angle, so the messages it causes cannot lead back here.
void CPadShapeDlg::OnAngleChanged() {
  if (!m_bOpen || m_pSelection == nullptr || m_pFactory == nullptr) return;
  ReadControls();
  CQvRef<IGraphicEdit> edit(m_pFactory->CreateGraphicEdit());
  if (!edit) return;
  const SIZE size = SizeAtAngle(edit.Get(), *m_pSelection, m_pDCodes, -m_nAngle, &m_ptCentre);
  ShowSize(size.cx, size.cy);
  RefreshPreview();
}

void CPadShapeDlg::OnMacroClicked() {
  if (!m_bOpen) return;
  // Must come first, because it reads the check box into m_bMacro, which EnableShapeControls
  // depends on.
  RefreshPreview();
  EnableShapeControls();
}

// The preview has already taken the feature out of the shared selection, so the fit sees only what
// is left.
void CPadShapeDlg::OnFeatureRemoved() {
  Fit();
  RefreshPreview();
}

void CPadShapeDlg::OnOK() {
  m_bValidateSize = true;
  const BOOL bRead = UpdateData(TRUE);
  m_bValidateSize = false;
  if (!bRead) return;
  // Reads the fields again after the strict exchange so that the angle is reduced to less than a
  // full turn.
  ReadControls();
  // A size that comes to zero or less in board units, or a list without a choice, keeps the dialog
  // open.
  if (ToBoardUnits(m_dWidth) <= 0 || ToBoardUnits(m_dHeight) <= 0 || m_nShape < 0) return;
  EndDialog(IDOK);
}

void CPadShapeDlg::OnCancel() {
  ReadControls();
  CDialog::OnCancel();
}
