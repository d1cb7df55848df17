// CProbeDBDlg: "Probe DB setting": one grid per probe kind over a working probe database and
// the working top and bottom fixture settings (one tool column pair per plate), with rows that
// are added, deleted and moved, database files, the system defaults, the maker list and the
// nail type names. The dialog borrows the working objects; OK stores the grids into the
// database.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <boardkeep/IProbeDB.h>
#include <ui/BCGPButton.h>
#include <ui/Dialog.h>
#include <ui/GridCtrl.h>

#include <vector>

class ICreateGraphicObj;
class IFixtureSetting;
class IProgressBar;
class IUnitInfo;

/// A probe kind's grid; the cells of its special-hole column own a PROBE_SPECIAL_HOLE.
class CProbeGridCtrl : public CGridCtrl {
public:
  void OnEmptyCell(int nRow, int nCol, LPARAM lParam) override;

  /// The column whose cells own a special hole; -1 for none.
  int m_nSpecialColumn = -1;
};

class CProbeDBDlg : public CDialog {
public:
  CProbeDBDlg(IProbeDB* pDB, IFixtureSetting* pTop, IFixtureSetting* pBottom, IUnitInfo* pUnits,
              IProgressBar* pProgress, ICreateGraphicObj* pFactory);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

  /// Fills the grids, the caption, the threshold, the makers and the nail type names; every
  /// row counts as the database's type of its position.
  void LoadFromDB(IProbeDB* pDB);
  /// Rebuilds the database from the dialog; FALSE, with a message naming the cell and the
  /// database reset, when a value is out of range.
  BOOL SaveToDB(IProbeDB* pDB);

  /// The column layout of a kind's grid with the current fixture settings.
  void InitKindGrid(CProbeGridCtrl& grid, int nKind);
  void SetRow(CProbeGridCtrl& grid, int nIndex, const PROBE_TYPE_ENTRY& entry, int nKind);
  /// FALSE, with the message to show, when a cell holds a value out of range.
  BOOL GetRow(CProbeGridCtrl& grid, int nIndex, PROBE_TYPE_ENTRY& entry, int nKind, CString& sError);

  CProbeGridCtrl& Grid(int nKind) { return m_grids[nKind]; }
  int SelectedKind() const { return m_nKind; }
  void SelectKind(int nKind);

  /// After OK: for every kind, the index each stored type had in the working database when the
  /// dialog opened; -1 for a type added in the dialog.
  std::vector<int> m_origins[PROBE_KIND_COUNT];

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;

private:
  void SetupButtons();
  void ShowCaption();
  void ReadRowOrigins(std::vector<int> (&origins)[PROBE_KIND_COUNT]);
  void WriteRowOrigins(const std::vector<int> (&origins)[PROBE_KIND_COUNT]);
  void OnRowButton(int nButton);
  void OnLoad();
  void OnSave();
  void OnLoadDefaults();
  void OnSaveDefaults();
  void OnFixture(BOOL bTop);
  void OnMadeIn();
  void OnNailType();
  void EditSpecialHole(int nRow);
  void MarkSpecialRow(int nRow);
  /// Gives each grid's maker column the makers as its choices and widens every column of the
  /// grids to its texts and choices.
  void SetMakerColumns();
  /// Stores the grids into a new database, runs the action and, when it answers TRUE, fills
  /// the grids again from that database with every row keeping what it was.
  template <class F>
  void RebuildAround(F action);

  IProbeDB* m_pDB;
  IFixtureSetting* m_pTop;
  IFixtureSetting* m_pBottom;
  IUnitInfo* m_pUnits;
  IProgressBar* m_pProgress;
  ICreateGraphicObj* m_pFactory;
  CString m_sName;
  CString m_sCaption;
  int m_nKind = 0;
  double m_fThreshold = 0.0;
  int m_nSecondLength = 0;
  CStringArray m_shapes;
  CStringArray m_makers;
  CString m_nailTypes[8];
  CProbeGridCtrl m_grids[PROBE_KIND_COUNT];
  CBCGPButton m_buttons[6];
  /// Distances kept by resizing: the grids' right and bottom margins, the buttons' bottom one.
  int m_nGridRight = 0;
  int m_nGridBelow = 0;
  int m_nButtonBelow = 0;
};

/// The "Made in" dialog: the maker list in an editable list.
BOOL EditMakerList(CStringArray& makers);
/// The "Nail type" dialog: names 4 to 8 of the eight nail types can be changed.
BOOL EditNailTypeNames(CString (&names)[8]);
