// CFunctionE_OffsetFeature ("E_OffsetFeature"): moves the selected features by a vector. A right
// click picks the selection up at the cursor, a rubber rectangle follows the mouse, Enter turns
// it a quarter, X and Y mirror it, Space keeps the cursor orthogonal to the pick-up point, and a
// left click (or the modeless "Move" dialog) drops it: turn, mirror, then move, one undo step.
#pragma once

#include <base/Collections.h>
#include <common/QvRef.h>

#include <vector>

#include "FunctionE_SelectArea.h"

class CMoveDlg;
class CRotateMirrorState;
class IGraphicEdit;
class ILayer;

class STRAKEL_API CFunctionE_OffsetFeature : public CFunctionE_SelectArea {
public:
  /// One move: offset, angle in degrees (0, 90, 180, 270), mirror in x and y, reference point.
  /// Turn about the reference point, then mirror about it (x, then y), then move.
  struct OFFSET_PARA {
    int nOffsetX;
    int nOffsetY;
    int nAngle;
    int bMirrorX;
    int bMirrorY;
    int nRefX;
    int nRefY;
  };

  CFunctionE_OffsetFeature();
  ~CFunctionE_OffsetFeature() override;
  CFunctionE_OffsetFeature(const CFunctionE_OffsetFeature&) = delete;
  CFunctionE_OffsetFeature& operator=(const CFunctionE_OffsetFeature&) = delete;

  /// Starts the tool and shows the Move dialog (made on first use).
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Selects while nothing is picked up; otherwise drops the pick-up at the cursor.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Hides the Move dialog and drops the pick-up.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  /// Enter turns, X and Y mirror, Space switches the orthogonal constraint; 0 for other keys.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  HICON GetHcursor() override;
  int GetCommandStr(CString& sText) override;
  /// The base feedback, then the rubber rectangle of the pick-up.
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  int IsWorkLayerOnly() override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Picks the selection up at the cursor; 0 with nothing selected or already picked up.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Drops the pick-up moved by sz with the composed turn and mirror; 0 with nothing picked up
  /// or when the move would carry a coordinate outside the board range (a message says so).
  virtual int Offset(const CSize& sz);
  /// Forgets the pick-up and the composed turn and mirror.
  virtual void ResetOffset();
  /// Transforms one feature (its layer gives the aperture table of pads and test pads).
  virtual void DoOffset_Feature(IFeature* pFeature, ILayer* pLayer, OFFSET_PARA& para, IGraphicEdit* pEdit);
  /// Transforms the picked-up features and records the step; 0 with nothing picked up.
  virtual int DoOffset(IFunctionModuleInfo* pInfo, OFFSET_PARA& para);

  /// The features the tool can move: graphic, drill and mill features, test pads, Z remarks,
  /// panels and colour lines.
  static BOOL OffsetFeature_CanSelect(IFeature* pFeature, void* pParam);
  /// The parameters that undo para exactly.
  static OFFSET_PARA InverseOf(const OFFSET_PARA& para);
  /// Remembers the layers of the picked-up features and the layers involved, in list order.
  void SetFeatureLayers(IFunctionModuleInfo* pInfo, CPtrArray& layers);

protected:
  /// The cursor point, orthogonal to the reference point when that is on.
  CPoint CursorPoint();
  /// The rubber rectangle of the extent turned and mirrored by the state about the reference.
  CRect TurnedExtent() const;

  POINT m_ptRef = {kUnset, kUnset};
  CRect m_rcExtent;
  std::vector<CQvRef<IFeature>> m_features;
  CPtrArray m_featureLayers;  ///< the layer of each feature, by index
  std::vector<CQvRef<ILayer>> m_layers;
  HICON m_hCursor = nullptr;
  CRotateMirrorState* m_pState;
  IFunctionModuleInfo* m_pInfo = nullptr;
  int m_bResetAfterOffset = 1;
  int m_bOrthogonal = 0;
  CMoveDlg* m_pMoveDlg = nullptr;
};
