// CFixtureSettingDlg: "Fixture setting": the plates of one side of the fixture in a grid (name,
// suffix, around holes), the plate shown in the probe window and the plate size; fixture
// setting files. The edited setting changes only on OK.
#pragma once

#include <base/String.h>
#include <common/QvRef.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

class ICreateGraphicObj;
class IDrlLayer;
class IFixtureSetting;
class IProgressBar;
class IUnitInfo;

/// The around-holes of a plate as the grid keeps them: the set's name and a private copy of its
/// drill layer (one reference owned by the record).
struct AROUND_RECORD {
  CString sName;
  CQvRef<IDrlLayer> pLayer;
};

/// The plate grid; its "Around holes" cells own an AROUND_RECORD.
class CFixtureGridCtrl : public CGridCtrl {
public:
  static constexpr int kAroundColumn = 3;

  void OnEmptyCell(int nRow, int nCol, LPARAM lParam) override;
  AROUND_RECORD* Record(int nRow) const;
  /// Gives the row's cell the record (or none), releasing the one it held, and sets its text.
  void SetRecord(int nRow, AROUND_RECORD* pRecord);

  IProgressBar* m_pProgress = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IUnitInfo* m_pUnits = nullptr;
};

class CFixtureSettingDlg : public CDialog {
public:
  CFixtureSettingDlg();

  BOOL OnInitDialog() override;
  void OnOK() override;

  void LoadFromSetting(IFixtureSetting* pSetting);
  /// FALSE, with the setting untouched, when a plate has no name or suffix, there is no plate,
  /// or no plate is named as the shown one.
  BOOL SaveToSetting(IFixtureSetting* pSetting);
  void EditAroundHoles(int nRow);

  IFixtureSetting* m_pSetting = nullptr;
  IProgressBar* m_pProgress = nullptr;
  ICreateGraphicObj* m_pFactory = nullptr;
  IUnitInfo* m_pUnits = nullptr;
  BOOL m_bTop = TRUE;
  CFixtureGridCtrl m_grid;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
  void ShowCaption();
  void OnRowButton(int nButton);
  void OnLoad();
  void OnSave();
  /// Reads a plate size edit; FALSE, with a message, when it is out of the board's range.
  BOOL ReadPlateLength(int nId, LONG& nValue);

  CString m_sName;
  CString m_sCaption;
  CBCGPButton m_buttons[6];
};
