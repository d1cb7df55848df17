// The Move dialog.
#include "MoveDlg.h"

#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <strakel/FunctionE_OffsetFeature.h>
#include <ui/DataExchange.h>

#include "MoveSupport.h"
#include "res/StrakelResource.h"

// Turns an X and a Y distance typed in the display unit into one offset for the tool. UpdateData
// brings the typed text into the two offset members through DoDataExchange, and OnOK then checks
// and converts them. Neither OnOK nor OnCancel destroys the window, so the last values are still
// there when it is shown again.
CMoveDlg::CMoveDlg(CFunctionE_OffsetFeature& tool, IUnitInfo* pUnitInfo, IGraphicWnd* pGraphicWnd)
    : CStrakelDialog(IDD_MOVE), m_tool(tool), m_pUnitInfo(pUnitInfo), m_pGraphicWnd(pGraphicWnd) {}

BOOL CMoveDlg::CreateModeless() {
  CResourceScope scope(StrakelResources());
  return Create(IDD_MOVE, nullptr);
}

BOOL CMoveDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  CWnd* pView = m_pGraphicWnd ? m_pGraphicWnd->GetWnd() : nullptr;
  if (pView == nullptr) return TRUE;
  CRect rcView;
  CRect rcSelf;
  pView->GetWindowRect(&rcView);
  GetWindowRect(&rcSelf);
  MoveWindow(rcView.left, rcView.bottom - rcSelf.Height(), rcSelf.Width(), rcSelf.Height(), TRUE);
  return TRUE;
}

void CMoveDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MOVE_X, m_fOffsetX);
  DDX_Text(pDX, IDC_MOVE_Y, m_fOffsetY);
}

void CMoveDlg::OnOK() {
  if (!UpdateData(TRUE) || (m_fOffsetX == 0 && m_fOffsetY == 0)) return;
  long nX = 0;
  long nY = 0;
  // Both lengths are converted before the tool is called, so a refused Y also leaves X unmoved.
  if (!BoardLengthOf(m_pUnitInfo, m_fOffsetX, nX) || !BoardLengthOf(m_pUnitInfo, m_fOffsetY, nY)) return;
  m_tool.Offset(CSize(static_cast<int>(nX), static_cast<int>(nY)));
}

void CMoveDlg::OnCancel() {
  ShowWindow(SW_HIDE);
}
