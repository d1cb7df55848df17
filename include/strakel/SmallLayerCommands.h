// Small commands on the view and the work layer: "AbsXY" and "UserXY" switch the coordinate
// display; "AddLayer" adds an empty layer or a copy of one; "AdjustPadCenter" centres every macro
// aperture of the work layer on its origin and moves its pads so that nothing moves on the board;
// "BrowseFeature" steps the view to the next selected feature, or to the next pad of the browsed
// net, and shows it in the property pane. Adding a layer and centring pads keep no undo record.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Collections.h>
#include <common/QvRef.h>

#include "StrakelExport.h"

class CFunctionE_Query;
class IFeature;
class IPhysicLayer;

class STRAKEL_API CFunction_AbsUserXY : public CFunctionModuleBase {
public:
  /// 0 for absolute coordinates ("AbsXY"), 1 for user coordinates ("UserXY").
  explicit CFunction_AbsUserXY(UINT nMode) : m_nMode(nMode) {}

  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Checked exactly when the view shows this command's coordinates.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;

private:
  UINT Mode() const { return m_nMode != 0 ? 1 : 0; }

  UINT m_nMode;
};

class STRAKEL_API CFunction_AddLayer : public CFunctionModuleBase {
public:
  /// The "Add Layer" dialog; after OK the new layer (a copy when asked) joins the end of the list
  /// as a Document layer with the name given.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

class STRAKEL_API CFunction_AdjustPadCenter : public CFunctionModuleBase {
public:
  /// Asks, then centres the work layer's macro apertures.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Moves every macro aperture (D10 on) whose extent is not centred on its origin by minus its
  /// centre, and every pad that uses it by the centre, on every logic layer; tells the count of
  /// live pads moved. A D-code whose pads the move would take beyond the board's range is left
  /// as it is, with a line. Returns the count.
  int DoAdjust(IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);
};

class STRAKEL_API CFunction_BrowseFeature : public CFunctionModuleBase {
public:
  /// Takes over the query tool that shows the features in the property pane.
  explicit CFunction_BrowseFeature(CQvRef<CFunctionE_Query> query);
  ~CFunction_BrowseFeature() override;
  CFunction_BrowseFeature(const CFunction_BrowseFeature&) = delete;
  CFunction_BrowseFeature& operator=(const CFunction_BrowseFeature&) = delete;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The live pads of the positive logic layers with the net, in logic-layer and pad order.
  static void GetNetPads(IPhysicLayer* pLayer, int nNet, CPtrArray& pads);

private:
  /// The candidate after the focus; the first, after "Passed the end", after the last one.
  static IFeature* NextCandidate(const CPtrArray& candidates, IFeature* pFocus);

  CQvRef<CFunctionE_Query> m_pQuery;
};
