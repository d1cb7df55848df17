// COutputListBox: the lines of the output pane, drawn by the list itself, with what each line
// points at and the three browsing options that decide how a move treats the other layers, the
// zoom and the highlighting.
#pragma once

#include <base/WinTypes.h>
#include <ui/ListBox.h>

class CFont;
class IFeature;
class IFunctionModuleInfo;
class IGraphicWnd;
class ILayer;
class ILayerList;

enum OUTPUT_KIND { OUTPUT_FEATURE = 0, OUTPUT_NET = 1, OUTPUT_POSITION = 2 };

/// What a line points at; the layer and the feature are referenced while the line lives.
struct OUTPUT_ITEM {
  int nKind = OUTPUT_FEATURE;
  int nNet = -1;
  ILayer* pLayer = nullptr;
  IFeature* pFeature = nullptr;
  POINT pt = {0, 0};
};

/// A target of a feature, taking references on both; a target of a position, referencing the
/// layer when there is one; a target of a net.
OUTPUT_ITEM* NewFeatureTarget(ILayer* pLayer, IFeature* pFeature);
OUTPUT_ITEM* NewPositionTarget(ILayer* pLayer, const POINT& pt);
OUTPUT_ITEM* NewNetTarget(int nNet);
/// Releases what the target holds and frees it; null does nothing.
void FreeTarget(OUTPUT_ITEM* pItem);
/// A feature target is usable while something besides the line still holds the feature.
BOOL IsUsableFeature(const OUTPUT_ITEM* pItem);

class COutputListBox : public CListBox {
public:
  COutputListBox() = default;
  ~COutputListBox() override = default;

  /// Creates the list with fixed-height owner-drawn rows that keep their strings.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  void SetFunctionModuleInfo(IFunctionModuleInfo* pInfo) { m_pInfo = pInfo; }
  void SetTextFont(CFont* pFont) { m_pFont = pFont; }

  /// Appends a line, taking the target over; its index.
  int AddLine(const char* pszText, OUTPUT_ITEM* pItem);
  OUTPUT_ITEM* GetTarget(int nIndex) const;
  /// Frees the line's target and removes the line.
  void DeleteLine(int nIndex);
  /// Frees every target and removes every line.
  void DeleteAllLines();
  /// The colour the line's text is drawn in when the list is enabled and the line not selected.
  COLORREF GetLineColor(int nIndex) const;

  /// Moves the board view to the line's target.
  void GoToLine(int nIndex);
  /// Shows and makes current pLayer (and hides every other layer with bCloseOther); FALSE when
  /// the layer is not in the list.
  static BOOL ActivateLayer(ILayerList* pLayers, IGraphicWnd* pView, ILayer* pLayer, BOOL bCloseOther);
  /// -1 in a flag takes the list's own option.
  void MoveToFeature(ILayerList* pLayers, IGraphicWnd* pView, int bCloseOther, ILayer* pLayer, IFeature* pFeature,
                     int bSetFocus, int bPanOnly);
  void MoveToNet(int nNet);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;

  BOOL m_bCloseOtherLayer = FALSE;
  BOOL m_bSetFocusFeature = FALSE;
  BOOL m_bPanOnly = TRUE;

private:
  ILayerList* GetLayerList() const;
  void GoToPosition(const OUTPUT_ITEM& item);

  IFunctionModuleInfo* m_pInfo = nullptr;
  CFont* m_pFont = nullptr;
};
