// CMoveProbeDlg: the move-probe tool's modeless "Move probe" dialog: the step field and nine
// bitmap buttons, one per direction of a move. The step is kept in the registry in board units.
#pragma once

#include <corekit/OptionValues.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>

class CFunctionE_MoveProbe;
class IUnitInfo;

/// The key of the move-probe tool's settings.
constexpr char kMoveProbeKey[] = "Vexa-ICT\\Nailsmith\\MoveProbe";

class CMoveProbeDlg : public CDialog {
public:
  /// The step when none is stored: 3 mil.
  static constexpr int kDefaultMoveStep = 300;

  /// Loads m_nMoveStep.
  explicit CMoveProbeDlg(CFunctionE_MoveProbe* pTool);
  /// Stores the step of the field.
  ~CMoveProbeDlg() override;
  CMoveProbeDlg(const CMoveProbeDlg&) = delete;
  CMoveProbeDlg& operator=(const CMoveProbeDlg&) = delete;

  /// Makes the window from the library's template, without parent.
  BOOL CreateModeless();
  BOOL OnInitDialog() override;
  /// Closing hides the window; the tool keeps it.
  void OnCancel() override;
  void OnOK() override {}

  /// Re-reads the step field and gives the step of a button: truncated board units, 0.5 display
  /// units for a field of 0 or less; 0 for a field that is no number or out of range.
  int ButtonStep();
  /// The step of a key: the field as last read, rounded to board units; 0 when out of range.
  int KeyStep() const;

  IUnitInfo* m_pUnitInfo = nullptr;
  /// The step in the display unit, as last read.
  double m_fStep = 3.0;
  /// The step in board units, as stored.
  int m_nMoveStep = kDefaultMoveStep;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  double UnitScale() const;
  /// The step as last read, in whole board units; FALSE when the store cannot hold it.
  BOOL StoredStep(int& nStep) const;

  CBCGPButton m_buttons[9];
  CFunctionE_MoveProbe* m_pTool;

  /// The options kept in the settings store, with the step nMoveStep.
  static COptionValues Options(int nMoveStep);
  COptionValues m_startOptions;  ///< the options as read at the start
};
