// The tools that edit the wiring map's chains by hand: "E_AddMapLine" draws chains,
// "E_InsertMapLine" puts nails into a line or bend points into a tip's leader,
// "E_DeleteMapLine" and "E_DeleteMapPt" take lines and nails out, and "E_ExchangeMapLine"
// reverses a stretch of a chain. Every change to the chains is one undo step.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Geometry.h>
#include <common/QvRef.h>
#include <strakel/FunctionE_ZoomArea.h>

#include <vector>

#include "WireweaveExport.h"

class CMapUndo;
class IMapLine;
class IMapManager;
class IMapPt;

class WIREWEAVE_API CFunctionE_AddMapLine : public CFunctionE_ZoomArea {
public:
  /// Sets the orientation option to 1, then loads it from "Vexa-ICT\Wireweave\AddMapLine".
  CFunctionE_AddMapLine();
  /// Stores the option there.
  ~CFunctionE_AddMapLine() override;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// The base's feedback; with SHIFT held, each position is a point action on existing nails.
  void OnMouseMove(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;

  /// One click (bClick) or SHIFT-move at the board point.
  virtual void PointAction(IFunctionModuleInfo* pInfo, POINT pt, BOOL bClick);
  /// The action on a finished rectangle.
  virtual void RectAction(IFunctionModuleInfo* pInfo, const CRect& rect);

  POINT GetStart() const { return m_ptStart; }

  /// The map point at the far end of the chain that the point ends (the point itself when it
  /// has no line); a ring of an old job ends where the walk comes round.
  static IMapPt* FarEnd(IMapPt* pPt);
  /// Orders the points seen from the start, asking "Map orient" while the option is set and
  /// storing the option the user confirms there; FALSE when the user cancels.
  BOOL OrderPoints(std::vector<IMapPt*>& points, POINT ptStart);
  /// Joins pFrom through the points with new lines recorded in the undo record; the last point.
  static IMapPt* Connect(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPt* pFrom,
                         const std::vector<IMapPt*>& points, CMapUndo* pUndo);

protected:
  /// Whether a click works on a rectangle now.
  virtual bool IsAreaMode(IFunctionModuleInfo* pInfo);
  /// The live map point whose square holds the start and that has fewer than two lines.
  IMapPt* StartPoint(IMapManager* pMap);
  /// The live shown map points of the first list inside the rectangle that have no line and
  /// are none of the excluded; with bChainEnd a chain end found first is taken alone.
  static std::vector<IMapPt*> Collect(IFunctionModuleInfo* pInfo, IMapManager* pMap, const CRect& rect,
                                      const std::vector<IMapPt*>& excluded, bool bChainEnd);
  /// Hands the record over, repaints and marks the document.
  static void Commit(IFunctionModuleInfo* pInfo, CMapUndo* pUndo, const RECT& rcDirty);

  POINT m_ptStart = {kUnset, kUnset};
  /// Set while the base closes a finished rectangle: only the rectangle is dropped then, the
  /// start and the selection stay.
  bool m_bClosingRect = false;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

class WIREWEAVE_API CFunctionE_InsertMapLine : public CFunctionE_AddMapLine {
public:
  ~CFunctionE_InsertMapLine() override;

  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  int ResetContent(IFunctionModuleInfo* pInfo) override;
  void PointAction(IFunctionModuleInfo* pInfo, POINT pt, BOOL bClick) override;
  void RectAction(IFunctionModuleInfo* pInfo, const CRect& rect) override;

  IMapLine* GetSelectedLine() const { return m_pLine.Get(); }
  /// The end of the line on the side of the lower owner number (walking the chain outwards),
  /// the first end on a tie.
  static IMapPt* LowEnd(IMapLine* pLine);

protected:
  bool IsAreaMode(IFunctionModuleInfo* pInfo) override;

private:
  void Select(IMapLine* pLine, IMapPt* pLeader, int nSegment);
  void InsertInto(IFunctionModuleInfo* pInfo, IMapManager* pMap, const std::vector<IMapPt*>& points, CMapUndo* pUndo);
  void InsertBend(IFunctionModuleInfo* pInfo, POINT pt);

  CQvRef<IMapLine> m_pLine;
  CQvRef<IMapPt> m_pLeader;
  int m_nSegment = -1;
};

class WIREWEAVE_API CFunctionE_DeleteMapLine : public CFunctionE_ZoomArea {
public:
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;
};

class WIREWEAVE_API CFunctionE_DeleteMapPt : public CFunctionE_ZoomArea {
public:
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  void TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) override;
};

class WIREWEAVE_API CFunctionE_ExchangeMapLine : public CEditFunctionModuleObj {
public:
  ~CFunctionE_ExchangeMapLine() override;

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Drops the first point; handled when there was one.
  int OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;
  void OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int GetCommandStr(CString& sText) override;

  IMapPt* GetFirst() const { return m_pFirst.Get(); }
  /// Reverses the stretch from A to B of their chain and swaps their numbers; FALSE, with
  /// nothing changed, when B is not on A's chain or A and B are the two ends.
  static BOOL Exchange(IFunctionModuleInfo* pInfo, IMapManager* pMap, IMapPt* pA, IMapPt* pB);

private:
  BOOL Drop(IFunctionModuleInfo* pInfo);

  CQvRef<IMapPt> m_pFirst;
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_AddMapLine();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_InsertMapLine();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_DeleteMapLine();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_DeleteMapPt();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunctionE_ExchangeMapLine();
