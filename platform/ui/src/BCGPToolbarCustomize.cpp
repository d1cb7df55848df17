// CBCGPToolbarCustomize: the list of toolbars with Show, Hide and Reset.
#include <ui/BCGPFrameWnd.h>
#include <ui/BCGPToolBar.h>
#include <ui/BCGPToolbarCustomize.h>
#include <ui/ListBox.h>

#include <base/ResourceScope.h>

#include "UiResources.h"

// Runs the dialog that lists a frame's toolbars and shows, hides or resets the selected one.
// Filling the list stores the bar's pointer with its row, and the button handlers get it back
// through GetSelectedToolBar. Toolbars are in customize mode for as long as the modal loop runs.
BEGIN_MESSAGE_MAP(CBCGPToolbarCustomize, CDialog)
  ON_BN_CLICKED(vx::ui::IDC_CUSTOMIZE_SHOW, OnShow)
  ON_BN_CLICKED(vx::ui::IDC_CUSTOMIZE_HIDE, OnHide)
  ON_BN_CLICKED(vx::ui::IDC_CUSTOMIZE_RESET, OnReset)
END_MESSAGE_MAP()

CBCGPToolbarCustomize::CBCGPToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL, UINT, void*)
    : CDialog(vx::ui::IDD_CUSTOMIZE, pWndParentFrame), m_pFrame(dynamic_cast<CBCGPFrameWnd*>(pWndParentFrame)) {}

CBCGPToolbarCustomize::~CBCGPToolbarCustomize() = default;

BOOL CBCGPToolbarCustomize::Create() {
  DoModal();
  // The object must come from new, and the caller must not touch it once Create returns.
  delete this;
  return TRUE;
}

INT_PTR CBCGPToolbarCustomize::DoModal() {
  CResourceScope scope(vx::ui::UiResources());
  CBCGPToolBar::SetCustomizeMode(TRUE);
  const INT_PTR result = CDialog::DoModal();
  CBCGPToolBar::SetCustomizeMode(FALSE);
  return result;
}

BOOL CBCGPToolbarCustomize::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* pList = static_cast<CListBox*>(GetDlgItem(vx::ui::IDC_CUSTOMIZE_BARS));
  if (pList == nullptr || m_pFrame == nullptr)
    return TRUE;
  for (CBCGPToolBar* pBar : m_pFrame->GetToolBars()) {
    CString name;
    pBar->GetWindowText(name);
    // A bar without a title is listed by its control ID, so its row is not blank.
    if (name.IsEmpty())
      name.Format("%d", pBar->GetDlgCtrlID());
    const int i = pList->AddString(name);
    // The pointer goes to the index AddString returned, which in a sorted list need not be the
    // last row.
    pList->SetItemDataPtr(i, pBar);
  }
  if (pList->GetCount() > 0)
    pList->SetCurSel(0);
  return TRUE;
}

CBCGPToolBar* CBCGPToolbarCustomize::GetSelectedToolBar() {
  auto* pList = static_cast<CListBox*>(GetDlgItem(vx::ui::IDC_CUSTOMIZE_BARS));
  const int i = pList != nullptr ? pList->GetCurSel() : LB_ERR;
  // A missing list box also ends up as LB_ERR, so pList is not dereferenced when null.
  return i == LB_ERR ? nullptr : static_cast<CBCGPToolBar*>(pList->GetItemDataPtr(i));
}

void CBCGPToolbarCustomize::OnShow() {
  // m_pFrame needs no check: rows are added only when it is set, so a selected bar implies a
  // frame.
  if (CBCGPToolBar* pBar = GetSelectedToolBar())
    m_pFrame->ShowControlBar(pBar, TRUE, FALSE, FALSE);
}

void CBCGPToolbarCustomize::OnHide() {
  if (CBCGPToolBar* pBar = GetSelectedToolBar())
    m_pFrame->ShowControlBar(pBar, FALSE, FALSE, FALSE);
}

void CBCGPToolbarCustomize::OnReset() {
  if (CBCGPToolBar* pBar = GetSelectedToolBar())
    pBar->RestoreOriginalstate();
}
