// COutputLayerListCtrl: the layer list of the output dialogs: one row per layer with a check
// box and the columns "Layer", "Mirror" and "Rotation"; a click in a Mirror or Rotation cell
// opens that column's popup menu for the row.
#pragma once

#include <base/Collections.h>
#include <ui/ListCtrl.h>

#include "StrakelExport.h"

class CCmdUI;

class STRAKEL_API COutputLayerListCtrl : public CListCtrl {
public:
  /// Columns and one unticked row per layer (ILayer*), Mirror and Rotation empty.
  void Create(CPtrArray& layers);
  void AllCheck(bool bCheck);
  /// Per row: the check, the mirror code (1 X, 2 Y, 3 both) and the rotation of ticked rows;
  /// entries of unticked rows keep their value (new ones 0). TRUE when any row is ticked.
  BOOL GetListCheck(CByteArray& checks, CArray<int, int>& mirrors, CArray<int, int>& rotations);

  /// The row whose Mirror or Rotation cell was clicked last; -1 before.
  int GetCurrentRow() const { return m_nCurrentRow; }

  static int MirrorCode(const CString& sText);
  static CString MirrorText(int nCode);

protected:
  void OnClick(NMHDR* pHdr, LRESULT* pResult);
  void OnMirrorX();
  void OnMirrorY();
  void OnMirrorXAll();
  void OnMirrorYAll();
  void OnRotate(UINT nId);
  void OnUpdateMirror(CCmdUI* pCmdUI);
  void OnUpdateRotate(CCmdUI* pCmdUI);

  static const vx::MsgMap* GetThisMessageMap();
  const vx::MsgMap* GetMessageMap() const override;

private:
  void ToggleMirror(int nRow, int nBit);
  void SetRotation(int nRow, int nAngle);

  int m_nCurrentRow = -1;
};
