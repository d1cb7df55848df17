// CBCGPPropList: a list of named values in groups, with a header, a description area and
// in-place editing; every change a person makes reaches the owner as BCGM_PROPERTY_CHANGED.
#pragma once

#include <ui/ColorProp.h>
#include <ui/Prop.h>
#include <ui/Wnd.h>

#include <memory>
#include <vector>

#include "platform_uiExport.h"

class CComboBox;
class CEdit;
class CScrollBar;

/// Sent to the list's owner after a person changed a value: wParam the list's id, lParam the
/// CBCGPProp*.
inline constexpr UINT BCGM_PROPERTY_CHANGED = 0xC0A1;

class PLATFORM_UI_API CBCGPPropList : public CWnd {
public:
  CBCGPPropList();
  ~CBCGPPropList() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// Takes the row (a group or a value) over; its index, or -1 (the row deleted) for null or a
  /// row placed already.
  int AddProperty(CBCGPProp* pProp, BOOL bRedraw = TRUE, BOOL bAdjustLayout = TRUE);
  /// Deletes a top-level row and sets the pointer to null; FALSE for a row not in the list.
  BOOL DeleteProperty(CBCGPProp*& pProp, BOOL bRedraw = TRUE, BOOL bAdjustLayout = TRUE);
  void RemoveAll();
  int GetPropertyCount() const { return static_cast<int>(m_props.size()); }
  CBCGPProp* GetProperty(int nIndex) const;
  CBCGPProp* FindItemByData(DWORD_PTR dwData, BOOL bSearchSubItems = TRUE) const;
  void ExpandAll(BOOL bExpand = TRUE);

  /// The header over the name and value columns, with its two titles.
  void EnableHeaderCtrl(BOOL bEnable = TRUE, LPCTSTR lpszLeftColumn = "Property", LPCTSTR lpszRightColumn = "Value");
  BOOL IsHeaderCtrl() const { return m_bHeader; }
  const CString& GetHeaderTitle(int nColumn) const { return nColumn == 0 ? m_strLeftTitle : m_strRightTitle; }
  void EnableDescriptionArea(BOOL bEnable = TRUE);
  BOOL IsDescriptionArea() const { return m_bDescription; }
  void SetVSDotNetLook(BOOL bSet = TRUE);
  BOOL IsVSDotNetLook() const { return m_bDotNetLook; }
  void SetLeftColumnWidth(int cx);
  /// Widens the name column, from half the list up to nMaxPercent of it, until the longest name
  /// of the rows shown fits.
  void FitLeftColumn(int nMaxPercent);

  CBCGPProp* GetCurSel() const { return m_pSel; }
  void SetCurSel(CBCGPProp* pProp, BOOL bRedraw = TRUE);
  /// The rows shown, top to bottom (rows of collapsed groups left out).
  std::vector<CBCGPProp*> GetVisibleRows() const;
  CBCGPProp* HitTest(CPoint pt) const;

  /// Starts changing a row's value as a person does: an edit for typed values, a drop list for
  /// options and yes/no, the colour choices for a colour. Returns the editor, or null when
  /// there is none (a colour, chosen at once) or the row cannot be changed (a group, disabled,
  /// not editable without options).
  CWnd* EditItem(CBCGPProp* pProp);
  CWnd* GetInPlaceEditor() const;
  /// Ends the in-place edit; with bUpdateData the editor's text becomes the value when it reads
  /// as the row's type, and OnPropertyChanged follows when the value changed.
  BOOL EndEditItem(BOOL bUpdateData = TRUE);

  /// Tells the owner (the parent when there is none) that a person changed the row's value.
  virtual void OnPropertyChanged(CBCGPProp* pProp) const;

  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CRect ListRect() const;
  int RowHeight() const { return m_nRowHeight; }
  void AdjustLayout();
  void ChooseColor(CBCGPColorProp* pProp);
  void CommitValue(CBCGPProp* pProp, const _variant_t& before);
  void DrawRow(CDC& dc, CBCGPProp* pProp, const CRect& rc);

  std::vector<std::unique_ptr<CBCGPProp>> m_props;
  CBCGPProp* m_pSel = nullptr;
  CBCGPProp* m_pEditing = nullptr;
  BOOL m_bHeader = TRUE;
  BOOL m_bDescription = TRUE;
  BOOL m_bDotNetLook = FALSE;
  CString m_strLeftTitle = "Property";
  CString m_strRightTitle = "Value";
  int m_nLeftColumn = -1;  // the name column's width; -1 half the list
  int m_nRowHeight = 18;
  int m_nTop = 0;  // first visible row
  std::unique_ptr<CEdit> m_pEdit;
  std::unique_ptr<CComboBox> m_pCombo;
  std::unique_ptr<CScrollBar> m_pScroll;
};
