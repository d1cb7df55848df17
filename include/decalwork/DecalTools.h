// The outline tools of the component outline editor: the node tool moves or deletes the corner
// points of the current outline's surface, "E_AddRectDecalOutline" and
// "E_AddCircleDecalOutline" replace the surface by a dragged rectangle or a 24-point circle.
// Outside the editor the two exported tools have no outline table and change nothing.
#pragma once

#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_AddCircle.h>
#include <strakel/FunctionE_ModifySurface.h>
#include <strakel/FunctionE_ZoomArea.h>

#include "DecalworkExport.h"

class IDecalTable;

/// Told by the tools around every change of the current outline's surface.
class IDecalEditNotify {
public:
  /// Records the current surface for undo.
  virtual void BeforeEdit() = 0;
  /// Takes up the changed surface.
  virtual void AfterEdit() = 0;

protected:
  virtual ~IDecalEditNotify() = default;
};

class DECALWORK_API CDecalNodeTool : public CFunctionE_ModifySurface {
public:
  /// nMode 0 moves nodes, 1 deletes them.
  explicit CDecalNodeTool(int nMode) : CFunctionE_ModifySurface(nMode) {}
  ~CDecalNodeTool() override;
  CDecalNodeTool(const CDecalNodeTool&) = delete;
  CDecalNodeTool& operator=(const CDecalNodeTool&) = delete;

  /// Holds a reference on the surface (null: none).
  void SetSurface(ISurface* pSurface);
  ISurface* GetSurface() const { return m_pSurface.Get(); }
  void SetNotify(IDecalEditNotify* pNotify) { m_pNotify = pNotify; }

  IFeature* PtInFeature(IFunctionModuleInfo* pInfo, POINT pt, LONG nTolerance, BOOL bEdges, int& nKind, int& nIndex,
                        ILayer*& pLayer) override;
  int DeleteNodesInRect(IFunctionModuleInfo* pInfo, const CRect& rect, BOOL bDo) override;
  void PreEdit(IFeature* pFeature, ILayer* pLayer) override;
  void OnEdit(IFeature* pFeature, ILayer* pLayer) override;

private:
  CQvRef<ISurface> m_pSurface;
  IDecalEditNotify* m_pNotify = nullptr;
};

/// What the two shape tools share: the outline they replace.
struct DECAL_TOOL_TARGET {
  int nDecal = -1;
  IDecalTable* pTable = nullptr;
  IDecalEditNotify* pNotify = nullptr;
};

class DECALWORK_API CFunctionE_AddRectDecalOutline : public CFunctionE_ZoomArea {
public:
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;
  DECAL_TOOL_TARGET m_target;
};

class DECALWORK_API CFunctionE_AddCircleDecalOutline : public CFunctionE_AddCircle {
public:
  void DoAddCircle(IFunctionModuleInfo* pInfo, LONG cx, LONG cy, LONG r) override;
  DECAL_TOOL_TARGET m_target;
};

/// The 24 corners of a circle, the first at (cx + r, cy).
DECALWORK_API void CircleOutline(LONG cx, LONG cy, LONG r, POINT (&points)[24]);
/// The rectangle's edges with a square of side 2c centred on each corner: 20 points.
DECALWORK_API void CornerBlockOutline(const RECT& rect, LONG c, POINT (&points)[20]);
