// CTextTemplateDlg: "Text template": edits copies of the add-text tool's named templates; the
// list shows the names, the content box the selected template's text. "New" and "Delete" change
// the list, "Import" and "Export" exchange the whole list with a text sample file (".tsp").
#pragma once

#include <base/Collections.h>
#include <ui/BCGPButton.h>
#include <ui/ListBox.h>

#include "StrakelDialog.h"

class CTextTemplateDlg : public CStrakelDialog {
public:
  explicit CTextTemplateDlg(CWnd* pParent = nullptr);

  CStringArray m_asName;  ///< the template names
  CStringArray m_asText;  ///< their texts, parallel to the names
  CBCGPButton m_btnNew;
  CBCGPButton m_btnDelete;
  CListBox m_listTemplate;
  CString m_sText;  ///< the text shown for the selected template
  int m_nSel = -1;  ///< the selected template
  CString m_sName;  ///< the name of a new template

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Keeps the shown text in its template, then closes.
  void OnOK() override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  /// Stores the shown text into the template selected until now and shows the new selection's.
  void OnSelChange();
  void FillList();
  void OnNew();
  void OnDelete();
  void OnImport();
  void OnExport();
};
