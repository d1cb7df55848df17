// CFunctionE_Query ("E_Query"): a click makes the object under the mouse the view's focus and
// shows it in the property pane; clicking the same spot again reaches the object below it; a
// double click selects the features that share the object's aperture, and on a text opens the
// "Text option" dialog. The hooks let a host prepare features, add information rows, choose the
// property view, widen the same-aperture selection and take over the double click.
#pragma once

#include <boardkeep/IDraw.h>

#include "EditFunctionModuleObj.h"

class IGraphicData;
class ILayer;
class IObjExtraInfo;
class IPropertyObjView;

class STRAKEL_API CFunctionE_Query : public CEditFunctionModuleObj {
public:
  CFunctionE_Query();
  CFunctionE_Query(const CFunctionE_Query&) = delete;
  CFunctionE_Query& operator=(const CFunctionE_Query&) = delete;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Clears a same-aperture selection and the view's focus; pDC may be null.
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  void OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  HICON GetHcursor() override { return m_hCursor; }
  int GetCommandStr(CString& sText) override;

  /// Prepares a feature before its properties are shown: its property context, and the class
  /// context of a test pad.
  virtual void PreFeatureQuery(IGraphicData* pData, ILayer* pLayer, IFeature* pFeature);
  /// Whether a double click also selects the features with the same aperture: graphic and
  /// drill features other than texts.
  virtual bool NeedSelectSames(IFeature* pFeature);
  /// Extra rows for the property pane (a new object the pane takes over); none by default.
  virtual IObjExtraInfo* GetObjExtraInfo(IFunctionModuleInfo* pInfo);
  /// The property view of the feature (count 1; the pane takes it over); null without memory.
  virtual IPropertyObjView* CreateFeaturePropertyObjView(IFunctionModuleInfo* pInfo, ILayer* pLayer,
                                                         IFeature* pFeature);
  /// The double click on the focus object: a text opens "Text option". True when handled.
  virtual bool OnFeatureDbClk(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt);

  /// Shows the feature in the property pane.
  void ShowFeatureProperty(IFunctionModuleInfo* pInfo, ILayer* pLayer, IFeature* pFeature);

protected:
  /// The object under the point over all searched layers; with bSameCode the features of its
  /// layer with the same aperture are selected too. Non-zero when an object was found.
  int DoQuery(IDraw* pDraw, IGraphicData* pData, POINT pt, IDraw::PT_OBJ_INFO* pQuery, BOOL bSameCode, RECT* pDirty,
              BOOL* pSelected);

private:
  void EditText(IFunctionModuleInfo* pInfo, IFeature* pText);

  int m_bSelectSames = 0;
  HICON m_hCursor;
};
