// CBCGPEditListBox: a captioned list whose items a person adds, renames in place, deletes and
// moves with the small buttons above it; subclasses add buttons of their own and hear every
// change. An item removed to be moved (Up, Down) is told apart from one deleted.
#pragma once

#include <ui/Wnd.h>

#include <memory>
#include <vector>

#include "platform_uiExport.h"

class CBCGPButton;
class CListBox;
class CStatic;

namespace vx::ui {
class CInPlaceEdit;
}

// Standard buttons (SetStandardButtons).
#define BGCEDITLISTBOX_BTN_NEW 0x0001u
#define BGCEDITLISTBOX_BTN_DELETE 0x0002u
#define BGCEDITLISTBOX_BTN_UP 0x0004u
#define BGCEDITLISTBOX_BTN_DOWN 0x0008u
// Their button ids: above 16 bits, so that they never meet a command id.
#define BGCEDITLISTBOX_BTN_NEW_ID 0x10001u
#define BGCEDITLISTBOX_BTN_DELETE_ID 0x10002u
#define BGCEDITLISTBOX_BTN_UP_ID 0x10003u
#define BGCEDITLISTBOX_BTN_DOWN_ID 0x10004u

class PLATFORM_UI_API CBCGPEditListBox : public CWnd {
public:
  CBCGPEditListBox();
  ~CBCGPEditListBox() override;

  /// The caption is the window's text (a dialog's placeholder control may be taken over with
  /// DDX_Control instead).
  BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  /// Shows the standard buttons of the mask, before any of the subclass's own.
  BOOL SetStandardButtons(UINT uiBtns = BGCEDITLISTBOX_BTN_NEW | BGCEDITLISTBOX_BTN_DELETE | BGCEDITLISTBOX_BTN_UP |
                                        BGCEDITLISTBOX_BTN_DOWN);
  /// Adds a button showing bitmap resource uiImageId (its tooltip's first letter when there is
  /// no such bitmap) that reports uiButtonID.
  BOOL AddButton(UINT uiImageId, LPCTSTR lpszTooltip = nullptr, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                 UINT uiButtonID = 0);
  int GetButtonsCount() const { return static_cast<int>(m_buttons.size()); }
  /// The id of button iButton (standard buttons: the BGCEDITLISTBOX_BTN_..._ID values); 0 when
  /// there is none.
  UINT GetButtonID(int iButton) const;
  int GetButtonNum(UINT uiID) const;
  /// Presses button iButton as a person does.
  void ClickButton(int iButton);

  int GetCount() const;
  /// Inserts an item at iIndex (the end for -1); its index, or -1 for a place outside the list.
  int AddItem(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1);
  /// Removes an item: a deletion when IsActualDelete(), else half of a move.
  virtual BOOL RemoveItem(int iIndex);
  CString GetItemText(int iIndex) const;
  BOOL SetItemText(int iIndex, const CString& strText);
  DWORD_PTR GetItemData(int iIndex) const;
  BOOL SetItemData(int iIndex, DWORD_PTR dwData);
  int GetSelItem() const;
  BOOL SelectItem(int iItem);
  /// Starts renaming an item in place; the editor, or null for an item outside the list.
  CWnd* EditItem(int iIndex);
  CWnd* GetInPlaceEditor() const;
  /// Ends renaming: the text is taken with bCommit; an item that stays empty after New is removed.
  void EndEditItem(BOOL bCommit = TRUE);
  /// TRUE while RemoveItem runs for a deletion (Delete), FALSE while it runs for a move.
  BOOL IsActualDelete() const { return m_bIsActualDelete; }

  /// A button was pressed: standard buttons do their work here; subclasses take their own.
  virtual void OnClickButton(int iButton);
  virtual BOOL OnBeforeRemoveItem(int iItem);
  virtual void OnAfterAddItem(int iItem);
  virtual void OnAfterRenameItem(int iItem);
  virtual void OnAfterMoveItemUp(int iItem);
  virtual void OnAfterMoveItemDown(int iItem);
  virtual void OnSelectionChanged();
  /// A double click on an item; renames it.
  virtual void OnDblClkItem(int iItem);

  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
  BOOL m_bIsActualDelete = FALSE;

private:
  BOOL EnsureChildren();
  void AdjustLayout();
  void MoveSelected(int nDelta);
  BOOL AddButtonWithId(UINT uiImageId, LPCTSTR lpszTooltip, UINT uiButtonID, const char* glyph);

  struct Button {
    std::unique_ptr<CBCGPButton> pWnd;
    UINT nId;
  };
  std::unique_ptr<CStatic> m_pCaption;
  std::unique_ptr<CListBox> m_pList;
  std::unique_ptr<vx::ui::CInPlaceEdit> m_pEdit;
  std::vector<Button> m_buttons;
  int m_nEditItem = -1;
  BOOL m_bNewItem = FALSE;  // the item being renamed was just added by New
};
