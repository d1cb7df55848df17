// CMillShowByZDlg: "Mill show by z": one row per depth of a mill layer's live features, each
// with its shown mark, fill pattern and colour, and the hatch line width and spacing of the
// drawing engine. OK stores the rows in the layer's Z table and the hatch lines in the engine.
#pragma once

#include <strakel/FillStyleCheckListBox.h>
#include <ui/BCGPButton.h>
#include <ui/BCGPColorButton.h>
#include <ui/ComboBox.h>

#include <vector>

#include "dialog/StrakelDialog.h"

class IDraw;
class IMillLayer;
class IUnitInfo;

/// One depth of a mill layer with the number of live features milled to it.
struct MILL_DEPTH {
  int nZ = 0;
  int nCount = 0;
};

/// The distinct depths of the layer's features that are not deleted, ascending.
std::vector<MILL_DEPTH> MillDepths(IMillLayer* pLayer);

class CMillShowByZDlg : public CStrakelDialog {
public:
  static constexpr int ITEM_HEIGHT = 30;
  /// The colours given in turn to depths that no table styles.
  static constexpr COLORREF DEFAULT_COLORS[24] = {0x0000FF, 0x5BADFF, 0x32CD32, 0x71B33C, 0xCCCC33, 0xC09E7D,
                                                  0x800080, 0x7F7F7F, 0x00008B, 0x2068FF, 0x008B8B, 0x009300,
                                                  0x8E8E38, 0xFF0000, 0xC07B7B, 0x666666, 0xCBC0FF, 0x00D7FF,
                                                  0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x6680EA, 0xC0C0C0};
  static constexpr int HATCH_COUNT = 6;

  CMillShowByZDlg(IMillLayer* pLayer, IUnitInfo* pUnitInfo, IDraw* pDraw, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  /// Refused without a message while a line value is negative or beyond the board's range.
  void OnOK() override;

  double m_fLineWidth = 0;
  double m_fLineSpacing = 0;

private:
  void FillRows();
  /// The row's style: the layer's table, else the engine's default table, else the next of
  /// the built-in patterns and colours (nNext counts those).
  void StyleOf(int nZ, BYTE& bShown, BYTE& nFillType, COLORREF& crColor, int& nNext);
  /// A board length as the unit information prints it (current unit, its own decimals).
  CString LengthText(int nBoard);
  CString LabelOf(int nZ);
  void OnSelectRow();
  void OnStyleChosen();
  void CheckAll(int nCheck);
  /// Gives every row the engine's default style of its depth; names those it has none for.
  void SetAsDefault();
  /// "Default setting": the engine's default style per depth.
  void EditDefaults();
  /// The board value of a typed line length; false when negative or beyond the board.
  bool BoardLength(double fValue, int& nBoard);

  IMillLayer* m_pLayer;
  IUnitInfo* m_pUnitInfo;
  IDraw* m_pDraw;
  /// The depths the rows were made from, in row order.
  std::vector<MILL_DEPTH> m_depths;
  int m_nSelected = -1;
  CFillStyleCheckListBox m_listDepths;
  CComboBox m_comboFill;
  CBCGPColorButton m_btnColor;
  CBCGPButton m_btnAllOn;
  CBCGPButton m_btnAllOff;
};
