// CFunctionE_DeleteFeature ("E_DeleteFeature"): deletes the selected features of every layer
// after the user's OK, as one undo step. The features stay in their layers flagged deleted, so
// undo brings them back. Derived delete tools act on each deleted feature (OnDelete) and may
// make their own record (CreateUndo).
#pragma once

#include "FunctionE_SelectArea.h"

class CUndoAddOrDeleteFeature;

class STRAKEL_API CFunctionE_DeleteFeature : public CFunctionE_SelectArea {
public:
  CFunctionE_DeleteFeature();

  int GetCommandStr(CString& sText) override;
  HICON GetHcursor() override;
  /// Selection and deletion cover every layer.
  int IsWorkLayerOnly() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Called for every deleted feature, after it was flagged.
  virtual void OnDelete(IFeature* pFeature);
  /// The record of one deletion ("Delete feature").
  virtual CUndoAddOrDeleteFeature* CreateUndo();

protected:
  HCURSOR m_hCursor = nullptr;
};
