// The dialogs that the "Add probe" dialog opens: the matrix of probes, the pad clearance of
// assistant pins, the component list and the drill layer of the bulk placements.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/String.h>
#include <ui/Dialog.h>

class ILayerList;
class IPartManager;
class IUnitInfo;

/// Lengths of these dialogs are shown and typed in the display unit.
class CUnitDialog : public CDialog {
public:
  using CDialog::CDialog;
  IUnitInfo* m_pUnitInfo = nullptr;

protected:
  void ShowLength(int nId, int nBoard);
  /// The field's value in board units; FALSE, with a message, when it is no number or leaves
  /// the board's range.
  BOOL ReadLength(int nId, int* pBoard);
};

/// "Matrix": counts of at least 1 and at most the tool's limit of probes, spacings in range.
class CMatrixDlg : public CUnitDialog {
public:
  CMatrixDlg();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  int m_nCountX = 1;
  int m_nCountY = 1;
  int m_nStepX = 0;
  int m_nStepY = 0;
};

/// "Add probe setting": the pad clearance of assistant pins.
class CAddProbeSettingDlg : public CUnitDialog {
public:
  CAddProbeSettingDlg();
  BOOL OnInitDialog() override;
  void OnOK() override;

  int m_nFootPadSafty = 0;
};

/// "Add to component": the component list, read as the press-bar list is, and an optional
/// different type for bottom components.
class CAddToPartDlg : public CDialog {
public:
  CAddToPartDlg();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  CArray<int, int> m_aEntries;
  IPartManager* m_pParts = nullptr;
  CStringArray m_aTypeNames;
  CString m_sText;
  int m_bDifferent = 0;
  int m_nBottomEntry = -1;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

/// "Add probe by drill": one drill layer of the layer list.
class CAddByDrillDlg : public CDialog {
public:
  CAddByDrillDlg();
  BOOL OnInitDialog() override;
  void OnOK() override;

  ILayerList* m_pLayers = nullptr;
  /// The chosen layer's index in the layer list, after OK.
  int m_nLayer = -1;
  int m_nEntry = -1;
};
