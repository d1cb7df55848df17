// CPartClassSettingDlg: "Component class setting": one row per component class with its name
// headers, value, tolerances and type, edited through the fields below the statistics; part
// class files loaded and saved; the job's components classed by name; and a count of the
// components by name header or by class, which can be saved as a text report.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/Time.h>
#include <ui/Dialog.h>

#include <functional>
#include <memory>
#include <vector>

class CBCGPButton;
class CListCtrl;
class COutputText;
class ICreateGraphicObj;
class IFunctionModuleInfo;
class IPartClassTable;
class IPartManager;
struct PART_CLASS;

class CPartClassSettingDlg : public CDialog {
public:
  CPartClassSettingDlg(IPartClassTable* pClasses, ICreateGraphicObj* pFactory, IPartManager* pParts,
                       IFunctionModuleInfo* pInfo);
  ~CPartClassSettingDlg() override;

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnOK() override;

  /// One row per class, by type code, from the table's records.
  void FillClassList(IPartClassTable* pTable);
  /// Every row's record into the table, under the row's class.
  void ReadClassList(IPartClassTable* pTable);
  void RefreshStatistics();
  /// The statistics report: job title, time, the captions and the rows of the statistics list.
  void WriteStatistics(COutputText& out);

  void OnLoad();
  void OnSave();
  void OnUpdateClass();
  /// Whether both tolerance fields of the selected class are numbers or empty; the first that
  /// is not is refused with the platform's message and focused.
  BOOL TolerancesRead();
  void OnSaveStatistics();

  /// The clock of the statistics report.
  std::function<CTime()> m_clock = [] { return CTime::GetCurrentTime(); };
  /// The class row whose fields are shown; -1 for none.
  int m_nSelected = -1;

private:
  CListCtrl* ClassList();
  CListCtrl* StatList();
  void SelectClassRow(int nRow);
  void SelectStatRow(int nRow);
  void OnFieldChange(int nId);
  void SetField(int nId, const CString& sText);
  void AddStatColumn(UINT nCaption, int nWidth);
  void FillByName();
  void FillByClass();
  CString NameHeaderOf(const CString& sName);

  IPartClassTable* m_pClasses;
  ICreateGraphicObj* m_pFactory;
  IPartManager* m_pParts;
  IFunctionModuleInfo* m_pInfo;
  std::vector<std::unique_ptr<CBCGPButton>> m_imageButtons;
  std::vector<CString> m_statCaptions;
  /// Set while the fields are filled from a row, so that filling them writes nothing back.
  bool m_bFilling = false;
};

/// The name headers of a typed text: pieces between ",", "|", ";", blanks and tabs.
void SplitNameHeaders(const CString& sText, CStringArray* pHeaders);
/// The largest tolerance a class takes, in percent.
constexpr int kMostPercent = 100;
/// A tolerance field as the list shows it: empty, or its whole number of percent from 0 to 100
/// with "%"; FALSE for any other field ("abc", "5x", "150", "5.9"), which is never clamped or cut.
BOOL PercentText(const CString& sField, CString& sPercent);
