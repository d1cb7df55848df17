// CFunction_NetInfoSetting ("NetInfoSetting"): the "Net information setting" sheet. "Special
// net" keeps the board's ground and supply net lists, "Net Name Editor" renames nets in a grid.
// A page refuses OK with a message, and keeps the sheet open, while its input names a net that
// does not exist or gives two nets one name. The changes are one undo step.
#pragma once

#include <FunctionModuleBase.h>
#include <ui/GridCtrl.h>
#include <ui/PropertyPage.h>

#include <vector>

class IFunctionModuleInfo;
class IIctGraphicData;

class CFunction_NetInfoSetting : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

/// Per net, the components (not deleted) with a pin (not deleted) on it, each counted once.
std::vector<int> CountComponentsPerNet(IIctGraphicData* pRoot);
/// The order of the "Component Count" sort: more components first, then lower net numbers.
bool ComesFirstByCount(int nCountA, int nNetA, int nCountB, int nNetB);

class CProppageSpecialNetSetting : public CPropertyPage {
public:
  CProppageSpecialNetSetting();

  IIctGraphicData* m_pRoot = nullptr;
  /// The ground and supply nets; replaced on OK when every entry names a net.
  std::vector<int> m_lists[2];

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnApply() override;

private:
  CString EntryText(int nNet) const;
  void Add(int nList);
  void Remove(int nList);
  BOOL Convert(int nList, std::vector<int>& nets);

  std::vector<int> m_counts;
};

class CProppageNetName : public CPropertyPage {
public:
  CProppageNetName();

  IIctGraphicData* m_pRoot = nullptr;
  /// The names to store, by net number; filled on OK.
  std::vector<CString> m_names;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnApply() override;

private:
  struct ROW {
    int nNet;
    CString sName;
    int nCount;
  };
  std::vector<ROW> ReadRows() const;
  void WriteRows(const std::vector<ROW>& rows);
  void Sort(int nKey);

  CGridCtrl m_grid;
};
