// CMapLayerEditor: the services every wiring-map command and tool shares: the map manager of
// the work layer, the hit tests on map lines, map points, tips and leader bends, redrawing a
// map line, clearing tips and taking lines and points out of a chain with every change
// recorded for undo. It holds no state; callers make one for one command or mouse event.
#pragma once

#include <base/Array.h>
#include <base/Geometry.h>
#include <base/WinTypes.h>

class CMapUndo;
class IDraw;
class IFunctionModuleInfo;
class IGraphicWnd;
class ILayer;
class ILayerList;
class IMapLine;
class IMapManager;
class IMapPt;
class IZoom;

/// Whether the layer can carry a wiring map: a side layer (Top or Bottom), or a graphic layer
/// of type Document.
BOOL IsMapLayer(ILayer* pLayer);

class CMapLayerEditor {
public:
  virtual ~CMapLayerEditor() = default;

  /// The map manager of the current layer when it is a map layer, else null.
  IMapManager* GetWorkMapManager(IFunctionModuleInfo* pInfo);

  /// The first live, shown map line within 3 pixels of the screen point.
  IMapLine* HitMapLine(IMapManager* pMap, IZoom* pZoom, CPoint point, IDraw* pDraw);
  /// The first live, shown map point whose symbol holds the board point; assist test points
  /// after the test-point map points when bAssist.
  IMapPt* HitMapPt(IMapManager* pMap, IDraw* pDraw, CPoint point, int nUnused, BOOL bAssist);
  /// The first live, shown map point with a tip whose tip box holds the board point.
  IMapPt* HitTip(IMapManager* pMap, IDraw* pDraw, CPoint point, BOOL bAssist);
  /// The first live map point whose tip box (bOnTip) or leader segment (nSegment) is within 3
  /// pixels of the screen point; null and -1 when none.
  IMapPt* HitTipOrLeader(IMapManager* pMap, IZoom* pZoom, CPoint point, int& nSegment, BOOL& bOnTip);
  /// The first live map point with a leader bend within 5 pixels of the screen point.
  IMapPt* HitBendPoint(IMapManager* pMap, IZoom* pZoom, CPoint point, int& nVertex);

  /// The leader segment i (1..n-1, from vertex i-1 to i) strictly within the tolerance; -1 with
  /// bOnTip set when the point lies in the tip box, -1 when nothing matches or there is no tip.
  int HitLeaderOf(IMapPt* pPt, int nTolerance, CPoint point, BOOL& bOnTip);
  /// The first inner leader vertex within the tolerance on both axes (inclusive); -1 else.
  int HitBendOf(IMapPt* pPt, int nTolerance, CPoint point);

  void RedrawMapLine(IGraphicWnd* pWnd, IMapManager* pMap, IMapLine* pLine);
  /// Empties the tip box (recorded when pUndo is given); FALSE when it was empty already.
  BOOL ClearTip(IMapPt* pPt, CMapUndo* pUndo, IGraphicWnd* pWnd);
  /// ClearTip, and with bGroup also the tips and numbers of the owner's assist test points.
  BOOL ClearTipGroup(IMapManager* pMap, IMapPt* pPt, CMapUndo* pUndo, IGraphicWnd* pWnd, BOOL bGroup);

  /// The assist test points (live or not) of the net, or when nNet is -1 of the index.
  int FindAssistPts(IMapManager* pMap, int nNet, int nIndex, CArray<IMapPt*, IMapPt*>& points);
  /// FindAssistPts on the first Top layer's map and then the first Bottom layer's.
  int FindAssistPtsOnSides(ILayerList* pList, int nNet, int nIndex, CArray<IMapPt*, IMapPt*>& points);

  /// Deletes the line; an end left without lines loses its tip group, or is deleted when it is
  /// a free node.
  void RemoveMapLine(IMapLine* pLine, IGraphicWnd* pWnd, IMapManager* pMap, CMapUndo* pUndo);
  /// Takes the point out of its chain, joining its two neighbours with one new line.
  void RemoveFromChain(IFunctionModuleInfo* pInfo, IMapPt* pPt, IGraphicWnd* pWnd, IMapManager* pMap, CMapUndo* pUndo);
};
