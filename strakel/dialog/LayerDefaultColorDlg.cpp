// The layer default colour dialog.
#include "LayerDefaultColorDlg.h"

#include <ui/DataExchange.h>

#include "res/StrakelResource.h"

namespace {
// The button of each colour index: line colours in the first column, pad colours in the second.
constexpr int kButtonIds[CLayerDefaultColorDlg::COLOR_COUNT] = {3017, 3025, 3018, 3026, 3019, 3027, 3020, 3028,
                                                                3021, 3029, 3022, 3030, 3031, 3023, 3024, 3032};
}  // namespace

CLayerDefaultColorDlg::CLayerDefaultColorDlg(CWnd* pParent) : CStrakelDialog(IDD_LAYER_DEFAULT_COLOR, pParent) {}

void CLayerDefaultColorDlg::DoDataExchange(CDataExchange* pDX) {
  CStrakelDialog::DoDataExchange(pDX);
  // The button, its id, its colour and its default share one index, so the four arrays must stay
  // in the same order.
  for (int i = 0; i < COLOR_COUNT; ++i) DDX_Control(pDX, kButtonIds[i], m_buttons[i]);
}

BOOL CLayerDefaultColorDlg::OnInitDialog() {
  CStrakelDialog::OnInitDialog();
  const CString sAutomatic = StrakelString(IDS_AUTOMATIC_COLOR);
  const CString sOther = StrakelString(IDS_OTHER_COLOR);
  for (int i = 0; i < COLOR_COUNT; ++i) {
    // The caller must have filled both arrays by now. The default goes to the automatic entry,
    // while the user's colour is set separately below and may be the automatic value.
    m_buttons[i].EnableAutomaticButton(sAutomatic, m_aDefaultColors[i]);
    m_buttons[i].EnableOtherButton(sOther);
    m_buttons[i].SetColor(m_aColors[i]);
  }
  return TRUE;
}

BOOL CLayerDefaultColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_LAYER_COLOR_RESET) {
    // Changes the buttons alone; m_aColors keeps its values until OK, so Cancel still discards a
    // reset.
    for (int i = 0; i < COLOR_COUNT; ++i) m_buttons[i].SetColor(m_aDefaultColors[i]);
  }
  return CStrakelDialog::OnCommand(wParam, lParam);
}

void CLayerDefaultColorDlg::OnOK() {
  // The one place where the buttons' colours are copied back, so a cancelled dialog leaves the
  // caller's array as it was.
  for (int i = 0; i < COLOR_COUNT; ++i) m_aColors[i] = m_buttons[i].GetColor();
  EndDialog(IDOK);
}
