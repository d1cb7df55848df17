// CVisibleEditableDlg: "Visible,Editable": two check lists of object kinds, which are drawn and
// which may be edited, each with an "All" box that checks or clears its whole list.
#pragma once

#include <base/Array.h>
#include <ui/ListBox.h>

#include "StrakelDialog.h"

class CVisibleEditableDlg : public CStrakelDialog {
public:
  explicit CVisibleEditableDlg(CWnd* pParent = nullptr);

  CStringArray m_arVisibleNames;
  /// In: the current flags; out after OK: 1 for a checked entry, else 0.
  CArray<int, int> m_arVisible;
  CStringArray m_arEditableNames;
  CArray<int, int> m_arEditable;
  int m_bAllEditable = FALSE;
  int m_bAllVisible = FALSE;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  static void Fill(CCheckListBox& list, const CStringArray& names, const CArray<int, int>& flags);
  static void Read(const CCheckListBox& list, CArray<int, int>& flags);
  static void CheckAll(CCheckListBox& list, int bCheck);

  CCheckListBox m_listVisible;
  CCheckListBox m_listEditable;
};
