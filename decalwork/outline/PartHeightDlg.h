// The height dialogs: "Component height" chooses a group of components and a height for them;
// "Set component height" shows the components of one outline with their heights and asks for a
// new one.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/Dialog.h>

class IPartClassTable;
class IPartManager;
class IUnitInfo;

class CPartHeightDlg : public CDialog {
public:
  CPartHeightDlg(IUnitInfo* pUnitInfo, IPartClassTable* pClasses, IPartManager* pParts);

  /// 0 by class, 1 by package, 2 by BOM value, 3 by description.
  int m_nMode = 0;
  int m_nClass = 0;
  int m_nPackage = 0;
  int m_bAll = 0;
  CString m_sValue;
  CString m_sDescription;
  /// In the current display unit.
  double m_fHeight = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

private:
  void FillTexts();
  void ApplyRules();

  IUnitInfo* m_pUnitInfo;
  IPartClassTable* m_pClasses;
  IPartManager* m_pParts;
};

class CSetPartHeightDlg : public CDialog {
public:
  CSetPartHeightDlg(IUnitInfo* pUnitInfo, IPartManager* pParts, const CArray<int, int>& parts);

  CString m_sOutline;
  /// In the current display unit.
  double m_fHeight = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  IUnitInfo* m_pUnitInfo;
  IPartManager* m_pParts;
  CArray<int, int> m_parts;
};

/// A typed length in the current unit as board units; FALSE when it lies outside the board range
/// or is no number.
BOOL LengthFromUnit(IUnitInfo* pUnitInfo, double fValue, LONG* pValue);
/// A typed length in the current unit: a whole number in the board range. With a field named, a
/// text that is no number is refused as the dialog data exchange refuses it (message, focus).
BOOL LengthFromText(IUnitInfo* pUnitInfo, const CString& sText, LONG* pValue, CWnd* pField = nullptr);
