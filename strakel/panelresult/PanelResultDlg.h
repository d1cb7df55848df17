// CPanelResultDlg: "Panel->result": the result layers a panel layer can give, one row per
// distinct layer name and kind of its entries, each with the fixture hole layer ("around
// holes") to add; and the offset of the result, computed from the panel and the top map region
// and fine-tuned by eye with "Adjust position".
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/Geometry.h>
#include <ui/ComboBox.h>
#include <ui/ListCtrl.h>

#include <vector>

#include "dialog/StrakelDialog.h"

class ICreateGraphicObj;
class IDrlLayer;
class IGraphicData;
class IPanelLayer;
class IUnitInfo;

class CPanelResultDlg : public CStrakelDialog {
public:
  explicit CPanelResultDlg(CWnd* pParent = nullptr);

  // Set by the command.
  IPanelLayer* m_pPanelLayer = nullptr;
  IGraphicData* m_pGraphicData = nullptr;
  ICreateGraphicObj* m_pCreateGraphicObj = nullptr;
  IUnitInfo* m_pUnitInfo = nullptr;
  /// Name and LAYER_KIND of each result row.
  CStringArray m_arLayerNames;
  CDWordArray m_arLayerKinds;
  /// After OK: 1 for each row to create, and its hole layer (IDrlLayer*) or null.
  CByteArray m_arChecked;
  CPtrArray m_arAroundLayers;
  /// After OK: the offset of the result layers, board units.
  CPoint m_ptPanelOffset{0, 0};
  /// Step of "Adjust position", board units; preset by the command.
  int m_nStep = 10000;
  CListCtrl m_list;
  CComboBox m_comboSources;
  CComboBox m_comboAround;
  BOOL m_bAddAroundHoles = FALSE;
  BOOL m_bComposeTool = FALSE;
  int m_nAroundSel = -1;
  /// The hole layers offered: top fixture setting first, then bottom.
  CStringArray m_arAroundNames;
  CPtrArray m_arAroundLayerList;
  /// Per result row, "entry.layer" of each entry that gives it.
  std::vector<std::vector<CString>> m_arSources;
  int m_nCurItem = -1;
  /// The adjustment made with "Adjust position", board units.
  CPoint m_ptAdjust{0, 0};

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnOK() override;

  /// The centre of the panel layer's extent minus that of the top map region, halves truncated;
  /// (0, 0) when either is missing or empty.
  static CPoint AutoOffset(IGraphicData* pData, IPanelLayer* pPanel);

private:
  void CollectAroundLayers();
  void CollectRows();
  void FillList();
  void ShowAdjustment();
  void EnableAroundControls();
  void OnRowFocus(int nRow);
  void OnAroundChange();
  void OnAdjustPosition();
  /// The first offered hole layer of that exact name, or null.
  IDrlLayer* FindAroundLayer(const CString& sName) const;
  /// A copy of a side's current hole layer moved by the offset, coloured, with the fixture
  /// rectangle round the centre when one is given; null without a current layer.
  IDrlLayer* CopyFixtureLayer(BOOL bTop, COLORREF crColor, const POINT* pCentre);
};
