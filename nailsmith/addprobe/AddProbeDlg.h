// CAddProbeDlg: the add-probe tool's modeless "Add probe" dialog: the list of guide-pin then
// assistant-pin types, the options, the matrix and pad clearance settings and the two bulk
// placement buttons.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <ui/Dialog.h>

class CFunctionE_AddOtherProbe;
class IFunctionModuleInfo;
class IPartManager;
class IProbeDB;
class IUnitInfo;

class CAddProbeDlg : public CDialog {
public:
  CAddProbeDlg();

  /// Makes the window from the library's template, without parent.
  BOOL CreateModeless();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  /// Closing hides the window; the tool keeps it.
  void OnCancel() override;
  void OnOK() override {}

  /// The kind and index of the chosen type; FALSE when none.
  BOOL GetSelectedType(int* pKind, int* pType) const;
  /// The kind and index of entry i of the type list.
  void EntryType(int i, int* pKind, int* pType) const;
  /// Refills the type list, keeping the choice while it is inside the list.
  void FillTypes();
  /// The names of the type list, in order.
  void GetTypeNames(CStringArray& aNames) const;
  /// Re-reads the controls and enables those that depend on the choice.
  void ReadControls();

  IProbeDB* m_pProbeDB = nullptr;
  int m_nGuideCount = 0;
  int m_nMatrixCountX = 1;
  int m_nMatrixCountY = 1;
  int m_nMatrixStepX = 0;
  int m_nMatrixStepY = 0;
  IUnitInfo* m_pUnitInfo = nullptr;
  IPartManager* m_pPartManager = nullptr;
  CFunctionE_AddOtherProbe* m_pTool = nullptr;
  IFunctionModuleInfo* m_pInfo = nullptr;
  int m_bInUnit = 0;
  int m_nTypeIndex = -1;
  int m_bBothSides = 0;
  int m_bMatrix = 0;
  int m_bBackupSign = 0;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  void EnableDependents();
  void Refresh();
  void ShowMatrix();
  void ShowSetting();
  void AddToParts();
  void AddAtDrills();
};
