// The small dialogs of the outline commands: "Create component outline", "Advanced[part
// outline]", "Compose component outline", "Discompose outline", "Change outline" and "Create
// new outline".
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <ui/ComboBox.h>
#include <ui/Dialog.h>
#include <ui/ListBox.h>

#include "res/DecalworkResource.h"

class IDecalTable;
class IPart;
class IPartManager;
class IUnitInfo;

class CCreateDecalDlg : public CDialog {
public:
  CCreateDecalDlg() : CDialog(IDD_DECALWORK_CREATE_DECAL) {}

  int m_bByValue = 0;
  int m_bByDescription = 0;

  void DoDataExchange(CDataExchange* pDX) override;
};

/// The switch-probe reference position of an outline: set or not, X and Y in the current unit.
class CDecalAdvancedDlg : public CDialog {
public:
  explicit CDecalAdvancedDlg(IUnitInfo* pUnitInfo) : CDialog(IDD_DECALWORK_DECAL_ADVANCED), m_pUnitInfo(pUnitInfo) {}

  /// Loads the position ((0x80000001, 0x80000001) when unset).
  void SetPosition(POINT pt);
  /// The position chosen on OK.
  POINT GetPosition() const { return m_ptResult; }

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  int m_bSet = 0;
  CString m_sX;
  CString m_sY;

private:
  void ApplyRules();

  IUnitInfo* m_pUnitInfo;
  POINT m_ptResult = {0, 0};
};

/// Chooses another outline whose components join the current one.
class CComposeDecalDlg : public CDialog {
public:
  CComposeDecalDlg(IDecalTable* pTable, int nCurrent)
      : CDialog(IDD_DECALWORK_COMPOSE_DECAL), m_pTable(pTable), m_nCurrent(nCurrent) {}

  int m_bDelete = 1;
  CString m_sName;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  IDecalTable* m_pTable;
  int m_nCurrent;
};

/// Chooses components of the current outline that leave it for a new outline.
class CDiscomposeDecalDlg : public CDialog {
public:
  CDiscomposeDecalDlg(IDecalTable* pTable, IPartManager* pParts)
      : CDialog(IDD_DECALWORK_DISCOMPOSE_DECAL), m_pTable(pTable), m_pParts(pParts) {}

  CString m_sName;
  /// The current outline's components and sides (input).
  CArray<int, int> m_parts;
  CByteArray m_sides;
  /// The checked ones (output).
  CArray<int, int> m_checkedParts;
  CByteArray m_checkedSides;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  CCheckListBox& List() { return m_list; }

private:
  IDecalTable* m_pTable;
  IPartManager* m_pParts;
  CCheckListBox m_list;
};

/// "Change outline": a new outline for the component or another existing one.
class CChangeDecalDlg : public CDialog {
public:
  CChangeDecalDlg(IDecalTable* pTable, IPart* pPart)
      : CDialog(IDD_DECALWORK_CHANGE_DECAL), m_pTable(pTable), m_pPart(pPart) {}

  /// 0 a new outline, 1 an existing one.
  int m_nChoice = 0;
  CString m_sNewName;
  int m_nExisting = -1;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  void ApplyRules();

  IDecalTable* m_pTable;
  IPart* m_pPart;
};

/// Asks for the name of a new outline that the table does not have yet.
class CNewDecalDlg : public CDialog {
public:
  explicit CNewDecalDlg(IDecalTable* pTable) : CDialog(IDD_DECALWORK_NEW_DECAL), m_pTable(pTable) {}

  CString m_sName;

  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  IDecalTable* m_pTable;
};

/// Every outline name of the table into the combo, each with its index as item data.
void FillDecalNames(CComboBox* pCombo, IDecalTable* pTable);
