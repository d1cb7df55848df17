// The dialogs of the test-point editing: "Change TestPoint Type" picks the old and the new kind
// of the change tool, "Add Tests" reads the part names of "AddTestPts".
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/Dialog.h>

class IPartManager;

class CChangeTestTypeDlg : public CDialog {
public:
  explicit CChangeTestTypeDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  void DoDataExchange(CDataExchange* pDX) override;

  /// Radio indexes: 0 Second-TestPoint, 1 Assistant-TestPoint, 2 Backup-TestPoint.
  int m_nOld = 0;
  int m_nNew = 2;
};

class CAddTestsDlg : public CDialog {
public:
  explicit CAddTestsDlg(CWnd* pParent = nullptr);

  INT_PTR DoModal() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Parses the names; a name that no part has keeps the dialog open with "Found no
  /// component--NAME", and so does an empty text, without a message.
  void OnOK() override;
  /// The indexes of the named parts, in the order of the text; FALSE at the first name that is
  /// no part of pParts, which *pMissing then holds upper-cased.
  static BOOL ParsePartNames(const CString& sText, IPartManager* pParts, CArray<int, int>& indices, CString* pMissing);

  IPartManager* m_pParts = nullptr;
  CString m_sParts;
  CArray<int, int> m_aIndices;
};
