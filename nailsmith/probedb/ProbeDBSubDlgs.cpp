// The "Made in" and "Nail type" dialogs of the probe database editor.
#include <base/ResourceScope.h>
#include <ui/BCGPEditListBox.h>
#include <ui/DataExchange.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>
#include <ui/GridHeadings.h>

#include "probedb/ProbeDBDlg.h"
#include "res/NailsmithResource.h"

namespace {

// Runs two small modal editors over data the caller passes by reference: a list of strings in an
// edit list box and eight names in a grid. A dialog copies the data into its control in
// OnInitDialog and writes it back in OnOK, so cancelling leaves the caller's data as it was. The
// two functions at the end put the module's resources in scope before they build a dialog, and
// answer TRUE when it closes with IDOK.
class CMadeInDlg : public CDialog {
public:
  explicit CMadeInDlg(CStringArray& makers) : CDialog(IDD_MADE_IN), m_makers(makers) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* pPlace = GetDlgItem(IDC_MADE_IN_LIST);
    CRect rc;
    // The template's control is just a placeholder: its rectangle, turned from screen into client
    // coordinates, and its caption go to the real list.
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    CString sCaption;
    pPlace->GetWindowText(sCaption);
    pPlace->ShowWindow(SW_HIDE);
    // The hidden placeholder keeps its own ID, so the list takes the next one.
    m_list.Create(sCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, this, IDC_MADE_IN_LIST + 1);
    m_list.SetStandardButtons(BGCEDITLISTBOX_BTN_NEW | BGCEDITLISTBOX_BTN_DELETE | BGCEDITLISTBOX_BTN_UP |
                              BGCEDITLISTBOX_BTN_DOWN);
    for (int i = 0; i < m_makers.GetSize(); ++i) m_list.AddItem(m_makers[i]);
    return TRUE;
  }

  void OnOK() override {
    // Closes an open edit first, so that text still being typed is stored too.
    m_list.EndEditItem(TRUE);
    m_makers.RemoveAll();
    for (int i = 0; i < m_list.GetCount(); ++i) m_makers.Add(m_list.GetItemText(i));
    CDialog::OnOK();
  }

  CBCGPEditListBox m_list;

private:
  CStringArray& m_makers;
};

class CNailTypeDlg : public CDialog {
public:
  explicit CNailTypeDlg(CString (&names)[8]) : CDialog(IDD_NAIL_TYPE), m_names(names) {}

  void DoDataExchange(CDataExchange* pDX) override {
    CDialog::DoDataExchange(pDX);
    DDX_GridControl(pDX, IDC_NAIL_TYPE_GRID, m_grid);
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    const CString headers[] = {NailsmithString(IDS_NAILSMITH_COL_TYPE), NailsmithString(IDS_NAILSMITH_COL_NAME)};
    const int widths[] = {80, 100};
    m_grid.InitGrid(9, 2, nullptr, headers, 20, widths, 1, 1);
    for (int i = 0; i < 8; ++i) {
      CString sNumber;
      sNumber.Format("%d", i + 1);
      m_grid.SetItemText(i + 1, 0, sNumber);
      m_grid.SetItemText(i + 1, 1, m_names[i]);
      // Names 1 to 3 are fixed; OnOK skips the same three by starting at index 3.
      if (i < 3) m_grid.SetItemState(i + 1, 1, m_grid.GetItemState(i + 1, 1) | GVIS_READONLY);
    }
    WidenColumnsToText(m_grid);
    return TRUE;
  }

  void OnOK() override {
    m_grid.EndEditing(TRUE);
    for (int i = 3; i < 8; ++i) m_names[i] = m_grid.GetItemText(i + 1, 1);
    CDialog::OnOK();
  }

  CGridCtrl m_grid;

private:
  CString (&m_names)[8];
};

}  // namespace

BOOL EditMakerList(CStringArray& makers) {
  CResourceScope scope(NailsmithResources());
  CMadeInDlg dlg(makers);
  return dlg.DoModal() == IDOK;
}

BOOL EditNailTypeNames(CString (&names)[8]) {
  CResourceScope scope(NailsmithResources());
  CNailTypeDlg dlg(names);
  return dlg.DoModal() == IDOK;
}
