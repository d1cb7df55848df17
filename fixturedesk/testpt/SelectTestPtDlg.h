// "Select Test-Point": the rule set of a selection run: the rules as one-line texts in an edit
// list, the nets that need several test points in a grid, the D-code, forced-pin and four-wire
// lists, the option block through "Advanced option", and the rule files (the default one and
// the user's ".sru" files).
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <ui/BCGPEditListBox.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

#include <memory>

class CBCGPButton;
class CTabCtrl;
class ICreateGraphicObj;
class IDCodeManager;
class IIctGraphicData;
class ISelectTestPtRules;
class IUnitInfo;
struct SELECT_TP_RULE;

/// The rule list: each item owns its rule record, freed only when a person deletes the item;
/// the list's own buttons reach the dialog as commands.
class CRuleEditListBox : public CBCGPEditListBox {
public:
  BOOL RemoveItem(int iIndex) override;
  void OnClickButton(int iButton) override;
  void OnDblClkItem(int iItem) override;
  /// Removes every item, last first, with its record.
  void RemoveAllRules();
};

class CSelectTestPtDlg : public CDialog {
public:
  explicit CSelectTestPtDlg(CWnd* pParent = nullptr);
  ~CSelectTestPtDlg() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// StoreRules; the dialog closes only when it succeeds.
  void OnOK() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

  /// Fills the list, the grid and the option controls from the rule set.
  void LoadRules();
  /// Tests the entries and writes them into the rule set; FALSE after the first failing
  /// test's message, the rule set unchanged.
  BOOL StoreRules();
  /// Reads a rule file into the rule set and the dialog; FALSE with the rule set unchanged.
  BOOL LoadRuleFile(const CString& sPath);
  /// StoreRules, then the rule set written to the file.
  BOOL SaveRuleFile(const CString& sPath);
  /// The rule's one-line text.
  CString GetRuleText(const SELECT_TP_RULE* pRule);
  /// "Select item" for a new rule (FALSE) or the selected one (TRUE).
  void EditRule(BOOL bEdit);
  /// D-codes joined by ","; each must be defined in the table.
  static BOOL ParseDCodes(CString text, IDCodeManager* pTable, CArray<int, int>& target);
  /// Component names, or names with pin numbers, joined by blanks or ","; each must name one.
  BOOL ParsePinNames(CString text, CStringArray& target);

  IUnitInfo* m_pUnitInfo = nullptr;
  ISelectTestPtRules* m_pRules = nullptr;
  IIctGraphicData* m_pGraphicData = nullptr;
  ICreateGraphicObj* m_pCreateObj = nullptr;
  IDCodeManager* m_pTopDCodes = nullptr;
  IDCodeManager* m_pBotDCodes = nullptr;

  CRuleEditListBox m_ruleList;
  CGridCtrl m_netGrid;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  void SetUpGrid();
  void SetUpList();
  void FillGridNets();
  void ShowForceTab();
  void UpdateEnables();
  BOOL TestEntries();
  BOOL TestGridRows();
  void WriteRules();
  void OnAdvanced();
  void OnLoadFromFile();
  void OnSaveAs();
  void OnSaveDefault();
  void OnLoadDefault();
  void AddRuleItem(SELECT_TP_RULE* pRule);
  CString NetName(int nNet) const;
  CString Length(int nValue) const;

  CString m_sTitle;
  int m_bNotSelectDCode = 0;
  CString m_sTopDCodes;
  CString m_sBotDCodes;
  int m_bSelectSecondTime = 0;
  int m_bFourWire = 0;
  CString m_sFourWirePins;
  int m_bForcePin = 0;
  CString m_sForcePins[3];

  std::unique_ptr<CBCGPButton> m_pInsertButton;
  std::unique_ptr<CBCGPButton> m_pDeleteButton;
};

/// Deletes a rule record the dialog made.
void FreeRuleRecord(SELECT_TP_RULE* pRule);
