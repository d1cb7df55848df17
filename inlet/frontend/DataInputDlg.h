// CDataInputDlg: the "Import Gerber/Drl" dialog. It lists a folder's files under include and
// exclude patterns, lets the user tick them and set their formats and parameters, identifies
// them and imports the ticked ones through the host's callback object. The rows live in a
// CImportFileList; the list control shows them.
#pragma once

#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/ListCtrl.h>

#include "ImportFileList.h"
#include "ImportReaders.h"
#include "ListImport.h"

class IDataInputPara;

/// The file list: grid lines, check boxes, full-row select, and the Format/Parameter menu.
class DataInputListCtrl : public CListCtrl {
public:
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
};

class CDataInputDlg : public CDialog {
public:
  explicit CDataInputDlg(IDataInputPara* pPara);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

  CString m_sFolder;
  CString m_sInclude = "*.*";
  CString m_sExclude;
  int m_nGerberUnit = 0;  ///< 0 "Auto", 1 "Inch", 2 "mm"
  int m_nDrillUnit = 0;

  ImportReaders m_readers = ImportReaders::Library();  ///< the readers identification and import use
  CImportFileList m_files;
  ImportTemplates m_templates;
  BOOL m_bIdentified = FALSE;
  DataInputListCtrl m_list;

  /// Rebuilds the rows from the edit fields and shows them.
  void BuildFileList();
  /// Identifies the rows, announcing the end with "Finish" or silently.
  void RunIdentify(BOOL bAnnounce);
  /// The first selected row, -1 none.
  int FirstSelectedRow() const;

protected:
  void OnBrowse();
  void OnApply();
  void OnIdentify();
  void OnAllOn();
  void OnAllOff();
  void OnFormat(UINT nId);
  void OnParameter();
  void OnDCodeStudy();

  DECLARE_MESSAGE_MAP()

private:
  void LoadTemplates();
  void ReadChecks();
  void ShowRows();
  void RefreshRow(int nRow);
  void ShowRow(int nRow);
  void EditFormat(int nRow);
  void EditWheel(int nRow);
  void EditUnit(int nRow);

  IDataInputPara* m_pPara;
  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
};
