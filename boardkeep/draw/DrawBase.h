// CDrawBase: the board-geometry part of the drawing engine: display options, the shared
// tables, feature, layer and board drawing, hit tests, point queries and selection. CDraw adds
// the ICT part; only CDraw is ever made.
#pragma once

#include <boardkeep/IDraw.h>
#include <common/QvUnknown.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ClippedOutline.h"
#include "DrawOptions.h"
#include "WorkCount.h"

class CBrush;
class CFeatureIndex;
class COutlineIndexCache;
class CVoidIndexCache;
class IDib;
class CGdiObject;
class CPen;
class ILayerList;
class IMillZBrushRemark;
class IGraphicFeature;
class ILogicLayer;
class IPhysicLayer;
class ITestLayer;
struct TEXT_ATTR;

class CDrawBase : public IQvUnknownImpl<IDraw> {
public:
  CDrawBase();
  ~CDrawBase() override;

  int GetLineWidthStyle() override { return m_geo.nLineWidthStyle; }
  void SetLineWidthStyle(int nStyle) override { m_geo.nLineWidthStyle = nStyle; }
  BOOL GetPadVisible() override { return m_geo.bPadVisible; }
  BOOL GetLineVisible() override { return m_geo.bLineVisible; }
  void SetPadVisible(BOOL b) override { m_geo.bPadVisible = b; }
  void SetLineVisible(BOOL b) override { m_geo.bLineVisible = b; }
  BOOL GetPadEditable() override { return m_geo.bPadEditable; }
  BOOL GetLineEditable() override { return m_geo.bLineEditable; }
  void SetPadEditable(BOOL b) override { m_geo.bPadEditable = b; }
  void SetLineEditable(BOOL b) override { m_geo.bLineEditable = b; }
  void PushEditables(BOOL b) override;
  void PopEditables() override;

  int GetBrowseNetMode() override { return Shared().nBrowseMode; }
  void SetBrowseNetMode(int nMode) override { Shared().nBrowseMode = nMode; }
  int GetBrowseNet() override { return Shared().nBrowseNet; }
  void SetBrowseNets(const CArray<int, int>& nets) override;
  void SetBrowseNet(int nNet) override;

  void SetShowBrowseBk(BOOL b) override { m_geo.bShowBrowseBk = b; }
  BOOL GetShowBrowseBk() override { return m_geo.bShowBrowseBk; }
  COLORREF GetHighlightColor() override { return m_geo.crHighlight; }
  void SetHighlightColor(COLORREF cr) override { m_geo.crHighlight = cr; }
  BOOL GetDimColors() override { return m_geo.bDimColors; }
  void SetDimColors(BOOL b) override { m_geo.bDimColors = b; }
  BOOL GetDrawTransparent() override { return m_geo.bDrawTransparent; }
  void SetDrawTransparent(BOOL b) override { m_geo.bDrawTransparent = b; }
  BOOL GetShowUnitGraphic() override { return m_geo.bShowUnitGraphic; }
  void SetShowUnitGraphic(BOOL b) override { m_geo.bShowUnitGraphic = b; }
  int GetDrillColorMode() override { return m_geo.nDrillColorMode; }
  void SetDrillColorMode(int nMode) override { m_geo.nDrillColorMode = nMode; }
  int GetReservedOption() override { return 0; }
  void SetReservedOption(int) override {}
  int GetShowMillPath() override { return m_geo.nShowMillPath; }
  void SetShowMillPath(int n) override { m_geo.nShowMillPath = n; }
  BOOL GetInverseShow() override { return m_geo.bInverseShow; }
  void SetInverseShow(BOOL b) override { m_geo.bInverseShow = b; }
  BOOL GetColorPrint() override { return m_geo.bColorPrint; }
  void SetColorPrint(BOOL b) override { m_geo.bColorPrint = b; }

  BOOL LookupMillZStyle(int nZ, BYTE* pFillStyle, COLORREF* pColor) override;
  void GetMillZStyleTable(CArray<int, int>& z, CByteArray& fill,
                          CArray<int, int>& colors) override;
  void SetMillZStyleTable(const CArray<int, int>& z, const CByteArray& fill,
                          const CArray<int, int>& colors) override;

  void DrawPad(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes, COLORREF cr) override;
  void DrawLine(CDC* pDC, IZoom* pZoom, ILine* pLine, IDCodeManager* pDCodes,
                COLORREF cr) override;
  void DrawArc(CDC* pDC, IZoom* pZoom, IArc* pArc, IDCodeManager* pDCodes, COLORREF cr) override;
  void DrawSurface(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr) override;
  void DrawText(CDC* pDC, IZoom* pZoom, IText* pText, COLORREF cr) override;
  void DrawFeature(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pDCodes,
                   COLORREF cr) override;
  void DrawDrlHole(CDC* pDC, IZoom* pZoom, IDrlHole* pHole, IDrlLayer* pLayer,
                   COLORREF cr) override;
  void DrawDrlSlot(CDC* pDC, IZoom* pZoom, IDrlSlot* pSlot, IDrlLayer* pLayer,
                   COLORREF cr) override;
  void DrawDrlCircle(CDC* pDC, IZoom* pZoom, IDrlCircle* pCircle, IDrlLayer* pLayer,
                     COLORREF cr) override;
  void DrawDrlArc(CDC* pDC, IZoom* pZoom, IDrlArc* pArc, IDrlLayer* pLayer, COLORREF cr) override;
  void DrawDrlFeature(CDC* pDC, IZoom* pZoom, IDrlFeature* pFeature, IDrlLayer* pLayer,
                      COLORREF cr) override;
  void DrawPanel(CDC* pDC, IZoom* pZoom, IPanel* pPanel, IPanelLayer* pLayer,
                 COLORREF cr) override;
  void DrawMillPoly(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly, IMillLayer* pLayer,
                    COLORREF cr) override;
  void DrawMillFeature(CDC* pDC, IZoom* pZoom, IMillFeature* pFeature, IMillLayer* pLayer,
                       COLORREF cr) override;
  void DrawTestPad(CDC* pDC, IZoom* pZoom, ITestPad* pPad, IDCodeManager* pDCodes,
                   COLORREF cr) override;
  void DrawColorLine(CDC* pDC, IZoom* pZoom, IColorLine* pLine) override;
  void DrawObject(CDC* pDC, IZoom* pZoom, IFeature* pFeature, ILayer* pLayer,
                  COLORREF cr) override;

  void DrawLayer(CDC* pDC, IZoom* pZoom, ILayer* pLayer) override;
  void DrawLayers(CDC* pDC, IZoom* pZoom, IGraphicData* pData,
                  ITransparent* pTransparent) override;
  void SetDrawUnit(IUnit* pUnit) override { m_pUnit = pUnit; }
  BOOL GetDrawRect(IGraphicData* pData, RECT* pRect) override;
  void DeferIndexes() override { m_bIndexesDeferred = TRUE; }
  int BuildIndexes(IGraphicData* pData) override;

  int PtInPad(POINT* pPt, IPad* pPad, IDCodeManager* pDCodes) override;
  int PtInLine(POINT* pPt, ILine* pLine, IDCodeManager* pDCodes) override;
  int PtInArc(POINT* pPt, IArc* pArc, IDCodeManager* pDCodes) override;
  int PtInSurface(POINT* pPt, ISurface* pSurface) override;
  int PtInText(POINT* pPt, IText* pText) override;
  int PtInFeature(POINT* pPt, IFeature* pFeature, IDCodeManager* pDCodes) override;
  int PtInDrlHole(POINT* pPt, IDrlHole* pHole, IDrlLayer* pLayer) override;
  int PtInDrlCircle(POINT* pPt, IDrlCircle* pCircle, IDrlLayer* pLayer) override;
  int PtInDrlSlot(POINT* pPt, IDrlSlot* pSlot, IDrlLayer* pLayer) override;
  int PtInDrlArc(POINT* pPt, IDrlArc* pArc, IDrlLayer* pLayer) override;
  int PtInDrlFeature(POINT* pPt, IDrlFeature* pFeature, IDrlLayer* pLayer) override;
  int PtInMillPoly(POINT* pPt, IMillPoly* pPoly, IMillLayer* pLayer) override;
  int PtInMillFeature(POINT* pPt, IMillFeature* pFeature, IMillLayer* pLayer) override;
  int PtInPanel(POINT* pPt, IPanel* pPanel) override;
  int PtInTestPad(POINT* pPt, ITestPad* pPad, IDCodeManager* pDCodes) override;
  BOOL PtInLayer(ILayer* pLayer, IGraphicData* pData, POINT* pPt, PT_OBJ_INFO* pInfo) override;
  BOOL QueryPoint(IGraphicData* pData, POINT* pPt, BOOL bWorkLayerOnly,
                  PT_OBJ_INFO* pInfo) override;

  BOOL SelectAtPoint(IGraphicData* pData, POINT pt, OBJ_FILTER pfnFilter, void* pUserData,
                     BOOL bWorkLayerOnly, BOOL bSameCode, RECT* pDirty) override;
  BOOL SelectInRect(IGraphicData* pData, RECT rect, OBJ_FILTER pfnFilter, void* pUserData,
                    BOOL bWorkLayerOnly, RECT* pDirty) override;
  BOOL SelectNet(IGraphicData* pData, int nNet, OBJ_FILTER pfnFilter, void* pUserData,
                 BOOL bWorkLayerOnly, RECT* pDirty) override;
  BOOL SelectNetAtPoint(IGraphicData* pData, POINT pt, OBJ_FILTER pfnFilter, void* pUserData,
                        BOOL bWorkLayerOnly, RECT* pDirty) override;
  BOOL SelectInPolygon(IGraphicData* pData, const POINT* pPts, int nCount, OBJ_FILTER pfnFilter,
                       void* pUserData, BOOL bWorkLayerOnly, RECT* pDirty) override;
  BOOL GetSelectedFeatures(IGraphicData* pData, BOOL bWorkLayerOnly, CPtrArray* pFeatures,
                           RECT* pExtent, int* pCount, CPtrArray* pLayers) override;
  BOOL ClearSelection(IGraphicData* pData, RECT* pDirty) override;
  BOOL SelectByDCode(IGraphicData* pData, int nDCode, OBJ_FILTER pfnFilter, void* pUserData,
                     RECT* pDirty) override;
  BOOL GetSelectTouch() override { return m_geo.bSelectTouch; }
  void SetSelectTouch(BOOL b) override { m_geo.bSelectTouch = b; }
  BOOL GetSingleKeySelect() override { return Shared().bSingleKeySelect; }
  void SetSingleKeySelect(BOOL b) override { Shared().bSingleKeySelect = b; }

  int PtInObjOutline(POINT* pPt, IFeature* pObject) override;
  int PtInComponent(POINT* pPt, IPart* pPart) override;

  int GetGridStep() override { return m_geo.nGridStep; }
  void SetGridStep(int nStep) override { m_geo.nGridStep = nStep; }
  CString GetFontName() override { return m_geo.sFontName; }
  void SetFontName(const CString& sName) override;

  void SetMillFillLine(int nWidth, int nSpacing) override;
  void GetMillFillLine(int* pWidth, int* pSpacing) override;

  BOOL LookupDrillColor(int nDrillSize, COLORREF* pColor) override;
  void GetDrillColorTable(CArray<int, int>& sizes, CArray<int, int>& colors) override;
  void SetDrillColorTable(const DRILL_COLOR* pRecords, int nCount) override;

  /// The key of the drill-colour table for a drill size: the size snapped to 0.005 mm.
  static int DrillColorKey(int nDrillSize);
  /// The state every engine of the process shares.
  static DRAW_SHARED_STATE& Shared();
  /// Whether Ctrl is held, through the host's key-state source.
  static BOOL IsCtrlDown();
  /// Whether the layer drawing has a one-pixel pen and the brush (solid when bFill, else
  /// hollow) of the colour selected into the DC.
  BOOL ToolsReady(CDC* pDC, COLORREF cr, BOOL bFill) const;
  /// While the layer drawing has its tools of colour cr in the DC, a solid pen of that colour
  /// and width, kept from one drawing call to the next; null when it is already lent out.
  static CPen* LendPen(CDC* pDC, COLORREF cr, int nWidth);
  /// Takes back the pen of LendPen once it left the DC.
  static void ReturnPen();
  /// Selects the one-pixel pen and the brush of a colour that single features then share.
  static void SelectReady(CDC* pDC, COLORREF cr, BOOL bFill);
  /// Gives the shared pen and brush, and the pen lent out, another colour in place, for a
  /// painter whose features each have a colour of their own.
  static void RecolorReady(COLORREF cr);
  static void ReleaseReady(CDC* pDC);
  /// Files the edges of outlines with many points, drawn into targets much smaller than them, in
  /// the cache (null: none), so that each drawing converts and hands on only the edges that can
  /// show. The board's outlines must not change while the cache is set.
  void SetOutlineCache(COutlineIndexCache* pCache) { m_pOutlineCache = pCache; }
  /// Files the voids of surfaces drawn through it by their rectangles in the cache (null: none),
  /// so that a drawing looks only at the voids near its clip. The board's surfaces must not
  /// change while the cache is set.
  void SetVoidCache(CVoidIndexCache* pCache) { m_pVoidCache = pCache; }
  /// The voids whose rectangles the surfaces' drawings have looked at since the engine was made.
  long long GetVoidTestCount() const { return m_nVoidTests.Get(); }
  /// The points converted to a target and the edges handed to the fill or the pen in drawing
  /// surfaces since the engine was made.
  void GetPaintWork(long long* pPoints, long long* pEdges) const;
  /// The work of finding what shows in a target since the engine was made: the cells of outline
  /// indexes walked (and the rows of winding read there), the edges they handed over (once for
  /// each cell that held one), and the chords of arcs stroked (and pieces of arcs looked at).
  void GetIndexWork(long long* pCells, long long* pEdges, long long* pChords) const;

  // Per-kind layer routines.
  virtual void DrawGraphicLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer);
  virtual void DrawDrlLayer(CDC* pDC, IZoom* pZoom, IDrlLayer* pLayer);
  virtual void DrawMillLayer(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer);
  virtual void DrawPanelLayer(CDC* pDC, IZoom* pZoom, IPanelLayer* pLayer);
  virtual void DrawTestLayer(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer);
  virtual BOOL GetLayerDrawRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect,
                                BOOL bFeatures);
  virtual int PtInFeatureRect(POINT* pPt, IFeature* pFeature);
  virtual BOOL QueryGraphicLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo);
  virtual BOOL QueryDrlLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo);
  virtual BOOL QueryMillLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo);
  virtual BOOL QueryPanelLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo);
  virtual BOOL QueryTestLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo);
  /// Runs a selection operation on a graphic layer; the changed area joins *pDirty.
  virtual BOOL SelectGraphicLayer(ILayer* pLayer, int nOperation, RECT* pDirty);
  virtual BOOL SelectDrlLayer(ILayer* pLayer, int nOperation, RECT* pDirty);
  virtual BOOL SelectMillLayer(ILayer* pLayer, int nOperation, RECT* pDirty);
  virtual BOOL SelectPanelLayer(ILayer* pLayer, int nOperation, RECT* pDirty);
  virtual BOOL SelectTestLayer(ILayer* pLayer, int nOperation, RECT* pDirty);
  /// After a same-code point selection: selects on the object's layer every object that
  /// shares its D-code or tool.
  virtual BOOL SelectObjectAt(IFeature* pObject, ILayer* pLayer, RECT* pDirty);

  /// Called after each layer of the board is drawn, on the layer's own canvas.
  virtual void DrawOnLayerCanvas(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer);
  /// Called after each layer of the board is drawn and merged: on screen with the blending
  /// object (fresh canvases come from it), when printing with the printer DC alone.
  virtual void DrawAfterLayer(CDC* pPrinter, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer,
                              ITransparent* pBlend, COLORREF crBack);
  /// Called after each Document layer of the board is drawn, on the layer's own canvas.
  virtual void DrawOtherLayerMap(CDC* pDC, IZoom* pZoom, ILayer* pLayer);
  /// Called once the layers and the unit outlines are drawn, as DrawAfterLayer is.
  virtual void DrawOverBoard(CDC* pPrinter, IZoom* pZoom, IGraphicData* pData,
                             ITransparent* pBlend, COLORREF crBack);
  /// Whether a graphic layer is drawn with its lines and pads hidden, for what else it holds.
  virtual BOOL KeepsHiddenGraphicLayers() const { return FALSE; }

protected:
  /// Selection operations of the per-layer routines.
  enum SELECT_OP { OP_RECT = 0, OP_NET = 1, OP_POLYGON = 2, OP_DCODE = 3, OP_COLLECT = 4,
                   OP_CLEAR = 5 };

  /// Sets a layer's has-selection flag from what is selected on it.
  virtual void UpdateLayerSelection(ILayer* pLayer);
  /// A "+" of a pixels to each side of c, both ends drawn, in the DC's pen.
  static void DrawPlus(CDC* pDC, POINT c, int a);
  /// The layer a unit shows in the place of pLayer: the opposite side's for a mirrored unit
  /// (the layer itself when it has none).
  static ILayer* UnitLayer(ILayerList* pList, IUnit* pUnit, ILayer* pLayer);
  /// Widens *pInto to hold r.
  static void JoinRect(RECT* pInto, const RECT& r);
  /// r moved by (dx, dy) and grown by fBy on every side, held in the 32-bit range: far
  /// coordinates and huge apertures of a damaged job must not wrap round.
  static RECT MovedRect(const RECT& r, double dx, double dy, double fBy = 0.0);
  /// Each channel of a colour halved.
  static COLORREF Halved(COLORREF cr) { return (cr >> 1) & 0x7F7F7F; }
  /// Whether a net belongs to the browse.
  static BOOL InBrowse(int nNet);
  /// A layer colour, halved when colours are dimmed.
  COLORREF LayerColor(COLORREF cr) const;
  /// Feature points, rectangles and angles through the current step unit.
  void UnitPoint(POINT* pPt) const;
  void UnitRect(RECT* pRect) const;

  /// A text centred in a screen rectangle at an angle (multiples of 90, else 0) in the
  /// engine's font, at nPercent of the height that fits; nothing below 3 pixels. With
  /// bTurnFree another angle is kept: the text is fitted upright and turned about the centre.
  void DrawFittedText(CDC* pDC, const CString& sText, const RECT& rect, int nAngle,
                      int nPercent, BOOL bTurnFree = FALSE);
  /// Runs draw on a fresh canvas of the blending object, merged afterwards; when printing
  /// (no blending object) straight on the printer DC.
  void OnFreshCanvas(CDC* pPrinter, ITransparent* pBlend, COLORREF crBack,
                     const std::function<void(CDC*)>& draw);
  /// Points through the unit and the view, less a pixel origin.
  void ToScreen(IZoom* pZoom, const POINT* pPoints, int nCount, const POINT& origin,
                std::vector<POINT>* pOut) const;

  /// The outline of a round-ended track u pixels wide between two screen points.
  static void DrawTrackOutline(CDC* pDC, const POINT& sa, const POINT& sb, int u);
  /// The indexes of the pads of a logic layer that may show in the view, ascending.
  void PadsInView(IZoom* pZoom, IPhysicLayer* pLayer, ILogicLayer* pLogic,
                  std::vector<int>* pOut);

  DRAW_GEO_OPTIONS m_geo;
  IUnit* m_pUnit = nullptr;
  /// Runs a selection operation on one object of a layer; nNet and nCode are its net and its
  /// D-code or tool.
  BOOL SelectFeature(IFeature* pFeature, int nNet, int nCode, ILayer* pLayer, int nOperation,
                     RECT* pDirty);
  /// The board of the selection under way.
  IGraphicData* m_pSelectData = nullptr;
  /// A test pad's aperture drawn by the aperture table in cr, filled (bFill) or as its thin
  /// outline with the hollow brush; nothing without a table, for an unknown D-code or off view.
  void DrawTestShape(CDC* pDC, IZoom* pZoom, ITestPad* pPad, IDCodeManager* pDCodes,
                     COLORREF cr, BOOL bFill);
  /// An aperture drawn by its table at a board point, through the unit and the view's mirror.
  void DrawApertureAt(CDC* pDC, IZoom* pZoom, POINT center, int nDCode, IDCodeManager* pDCodes,
                      BOOL bOutline, COLORREF cr);
  /// The aperture table's hit test of a point relative to an aperture's centre.
  static int HitAperture(POINT* pPt, POINT center, int nDCode, IDCodeManager* pDCodes);
  /// The distance of a point from a colour line when below its width (a line without width
  /// is hit within 1000 units); -1 otherwise.
  static int PtInColorLine(POINT* pPt, IColorLine* pLine);
  /// Takes a hit into a query record when its distance is not -1, strictly below the best so
  /// far and the filter consents.
  static BOOL ConsiderHit(IFeature* pObject, int nDistance, int nLayer, PT_OBJ_INFO* pInfo);

private:
  struct SELECT_PARAMS {
    OBJ_FILTER pfnFilter = nullptr;
    void* pUserData = nullptr;
    RECT rect = {0, 0, 0, 0};
    int nNet = -1;
    const POINT* pPolygon = nullptr;
    int nPolygon = 0;
    int nDCode = -1;
    CPtrArray* pFeatures = nullptr;
    CPtrArray* pLayers = nullptr;
    BOOL bCtrl = FALSE;
  };

  /// The pen and brush that single features share while a logic layer is drawn; one set per
  /// thread, as layers are drawn side by side.
  struct READY_TOOLS {
    CDC* pDC = nullptr;
    COLORREF cr = 0;
    BOOL bFill = FALSE;
    std::unique_ptr<CPen> pPen;
    std::unique_ptr<CBrush> pBrush;
    CPen* pOldPen = nullptr;
    CGdiObject* pOldBrush = nullptr;
    /// The pen lent to drawing calls, nLentWidth pixels wide.
    std::unique_ptr<CPen> pLentPen;
    int nLentWidth = 0;
    BOOL bLent = FALSE;
  };
  static READY_TOOLS& Ready();

  /// A layer drawn ahead on a canvas of its own, on a worker thread.
  struct DRAWN_LAYER {
    ILayer* pLayer = nullptr;
    IDib* pCanvas = nullptr;
    CDC* pDC = nullptr;
    /// Which of m_aheadCanvases it is, or ON_PICTURE.
    size_t nCanvas = 0;
  };
  /// The canvas of a layer drawn ahead straight on the picture, as the first of a frame is.
  static constexpr size_t ON_PICTURE = static_cast<size_t>(-1);
  /// No pixel of a 32-bit canvas: the background of a canvas not known to be clear.
  static constexpr DWORD NO_BACKGROUND = 0xFFFFFFFF;

  void DrawDonut(CDC* pDC, IZoom* pZoom, const RECT& rect, LONG nInner, COLORREF cr);
  /// The pixel width of an axis-parallel round track, with its screen ends moved onto the
  /// middle of its two converted edges.
  static int EqualAxisWidth(IZoom* pZoom, const POINT& a, const POINT& b, LONG w, POINT* pSa,
                            POINT* pSb);
  /// Outline and voids as one-pixel polygons with the hollow brush.
  void DrawSurfaceOutlines(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr);
  /// Fills the outline with the voids over it in their order, each over the ones before it: in one
  /// pass where a cut-out is among them, else the outline and the islands one after another.
  void DrawSurfaceFilled(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr, int nEdge,
                         const std::vector<int>& voids);
  /// Fills a closed outline of board points with the brush of cr and strokes it with a round
  /// pen of nPen pixels, in screen points less origin.
  void DrawOutline(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount, const POINT& origin, COLORREF cr,
                   int nPen);
  /// DrawOutline through the outline cache, of the edges that can show in the DC's clip; FALSE
  /// when the outline is to be drawn whole.
  BOOL DrawOutlineClipped(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount, const POINT& origin,
                          int nPen);
  /// What of an outline of many points can show in the DC's clip, through the outline cache: Whole
  /// where it is to be drawn whole.
  CClippedOutline::EResult ClipOutline(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount, const POINT& origin,
                                       int nPen, CClippedOutline* pClipped);
  /// Fills the outline of a surface with the DC's brush and strokes it with its round pen of nPen
  /// pixels, with the voids (each with a one-pixel edge) over it in their order, in one pass: a
  /// cut-out is cut out of what lies before it, an island painted over it.
  void DrawCutOutline(CDC* pDC, IZoom* pZoom, ISurface* pSurface, int nPen, const std::vector<int>& voids);
  /// Whether a void of a surface may reach the DC's clip.
  BOOL VoidMeetsClip(CDC* pDC, IZoom* pZoom, ISurface* pSurface, int nVoid) const;
  /// The voids of three points or more that may reach the DC's clip, ascending: those the void
  /// cache finds near the clip, else every void looked at. Each void looked at counts as tested.
  /// Returns the last cut-out of few points found that the clip lies inside, -1 for none; the
  /// cut-outs found may stop at one that comes after every island near the clip.
  int VoidsNearClip(CDC* pDC, IZoom* pZoom, ISurface* pSurface, std::vector<int>* pVoids) const;
  /// The surface's rectangle, as GetRectByDCode gives it, from the outline's index when it has one.
  void SurfaceRect(ISurface* pSurface, RECT* pRect) const;
  /// Whether a surface of the rectangle rect and an edge pen of nEdge pixels surely paints nothing
  /// in the DC's clip, of the voids near the clip and the last cut-out found that the clip lies
  /// inside (-1 for none).
  BOOL NothingShowsInClip(CDC* pDC, IZoom* pZoom, ISurface* pSurface, const RECT& rect, int nEdge,
                          const std::vector<int>& voids, int nHoldingCutOut) const;
  /// Paints through an off-screen bitmap over the visible part of a world rectangle (nMargin
  /// pixels wider on every side) within the target's clip, filled with crKey and copied back
  /// without the key colour, so that what lies below shows wherever the painter leaves the key.
  /// The painter draws in screen points less the origin it is given. FALSE when the bitmap cannot be made.
  BOOL DrawKeyed(CDC* pDC, IZoom* pZoom, const RECT& rect, COLORREF crKey, int nMargin,
                 const std::function<void(CDC*, const POINT&)>& paint);
  /// A text's position, angle and mirror through the current step unit.
  void UnitTextAttr(TEXT_ATTR* pAttr) const;
  /// Stroke polylines with pen-up marks, in a pen of the stroke width in filled style.
  void DrawStrokes(CDC* pDC, IZoom* pZoom, const std::vector<POINT>& strokes, int nWeight,
                   COLORREF cr);
  /// Graphic and drilled arcs alike, with a pen of the width w.
  template <class TArc>
  void DrawArcWidth(CDC* pDC, IZoom* pZoom, TArc* pArc, LONG w, COLORREF cr);
  void DrawLogicLayer(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, ILogicLayer* pLogic,
                      COLORREF crLine, COLORREF crPad, int nBrowse, BOOL bLines, BOOL bPads);
  /// A pad's flash: its aperture and its rectangle on the board, through the step unit.
  struct PAD_FLASH {
    int nDCode = 0;
    int nShape = 0;
    LONG nExtra = 0;
    float fAngle = 0.0f;
    POINT center = {0, 0};
    RECT rect = {0, 0, 0, 0};
  };
  /// The flash of a pad in view; FALSE when the pad draws nothing (no table, an unknown
  /// D-code, out of view).
  BOOL PadFlash(IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes, PAD_FLASH* pFlash) const;
  /// Draws a pad's flash in cr, or in the highlight colour when the pad is selected.
  void DrawFlash(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                 const PAD_FLASH& flash, COLORREF cr);
  /// Round pads of one colour met one after another in a layer's pad loop, drawn together.
  struct ROUND_PADS {
    std::vector<RECT> boxes;  // screen boxes, as Ellipse takes them
    COLORREF cr = 0;
  };
  /// Draws a pad of a layer's pad loop: a plain round one joins the run (drawn first when it
  /// is of another colour), anything else is drawn after the run.
  void DrawPadInRun(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes, COLORREF cr,
                    ROUND_PADS* pRun);
  /// Draws the run's pads, each pixel once where they overlap, and empties it.
  void FlushRoundPads(CDC* pDC, ROUND_PADS* pRun);
  /// Whether a layer's own features can be drawn off the calling thread: a graphic layer of
  /// pads, lines and arcs only, not shown inverse.
  BOOL DrawsAhead(ILayer* pLayer) const;
  /// Draws a wave of layers from order[nFrom] on: the features of the next layers that can be,
  /// as many as there are threads, each on a canvas of its own filled with the background,
  /// side by side on the worker pool, into their places in *pDrawn; the others keep no canvas.
  /// Returns where the next wave begins: the end of the order when none can be drawn ahead.
  size_t DrawAhead(const std::vector<ILayer*>& order, size_t nFrom, IZoom* pZoom, ITransparent* pBlend,
                   COLORREF crBack, std::vector<DRAWN_LAYER>* pDrawn);
  /// Gives each layer of a wave its canvas and context: the picture's own for the first layer of
  /// the frame, a canvas of its own for the others. FALSE, with none given, when one can't be.
  BOOL GiveCanvases(const std::vector<ILayer*>& order, const std::vector<size_t>& ahead, ITransparent* pBlend,
                    std::vector<DRAWN_LAYER>* pDrawn);
  /// Draws a layer that could be drawn ahead on the first canvas of its own, on the calling
  /// thread, and merges it straight away: the merge leaves that canvas background in the same
  /// pass, where the layer canvas of the blending object would need a pass of its own to be
  /// cleared. FALSE, with nothing drawn, when the layer goes the common way.
  BOOL DrawOnOwnCanvas(ILayer* pLayer, IZoom* pZoom, IGraphicData* pData, ILayerList* pList,
                       ITransparent* pBlend, COLORREF crBack);
  /// How layers merge: halves of each when drawn transparent, else the later one replaces.
  int MergeMode() const { return m_geo.bDrawTransparent ? 1 : 0; }
  /// Merges the pending canvases, in their order, before anything else reaches the picture.
  void MergePending(ITransparent* pBlend, COLORREF crBack);
  /// The i-th canvas for layers drawn ahead, of the size and 32 bits; null when it can't be made.
  IDib* AheadCanvas(size_t i, const SIZE& size);
  /// The rest of a layer drawn ahead: its marks, step-unit copies and what the engine adds.
  void FinishDrawnLayer(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayerList* pList,
                        ILayer* pLayer);
  void DrawLayerMarks(CDC* pDC, IZoom* pZoom, ILayer* pLayer);
  /// The outlines of the non-deleted step units, thin, each with its label "F2", "F3"...
  void DrawUnitOutlines(CDC* pDC, IZoom* pZoom, ILayerList* pList);
  /// The first non-deleted step unit whose outline holds the point and passes the filter.
  BOOL QueryUnits(ILayerList* pList, POINT* pPt, PT_OBJ_INFO* pInfo);
  /// One layer of the board with its inverse display and its step-unit copies.
  void DrawBoardLayer(CDC* pDC, IZoom* pZoom, ILayerList* pList, ILayer* pLayer);
  /// The step-unit copies of a board layer (or, with units hidden, the note that their
  /// outlines are due).
  void DrawUnitCopies(CDC* pDC, IZoom* pZoom, ILayerList* pList, ILayer* pLayer);
  /// The visible layers in drawing order: list order, or with bOrdered the others, then the
  /// current layer, then the Drill-type drill layers.
  std::vector<ILayer*> LayerOrder(ILayerList* pList, BOOL bOrdered) const;
  /// Whether the board drawing leaves a layer out: a graphic layer with lines and pads hidden.
  BOOL LayerSkipped(ILayer* pLayer) const;
  void PruneIndexes(ILayerList* pList);
  /// The spatial index of a logic layer, rebuilt when the board changed since it was made.
  CFeatureIndex* IndexOf(IPhysicLayer* pLayer, ILogicLayer* pLogic);
  /// The index a frame draws a logic layer through: null while a stale one is deferred.
  CFeatureIndex* DrawingIndexOf(ILogicLayer* pLogic);
  /// The index of a logic layer as it is, made empty on first use.
  CFeatureIndex* IndexEntry(ILogicLayer* pLogic);
  BOOL FeatureShown(IFeature* pFeature, BOOL bLines, BOOL bPads) const;
  BOOL QueryLogicLayer(IPhysicLayer* pLayer, ILogicLayer* pLogic, POINT* pPt, BOOL bLines,
                       BOOL bPads, PT_OBJ_INFO* pBest);
  /// The largest reach of any aperture of a table about its centre.
  static LONG LargestApertureOf(IDCodeManager* pDCodes);
  BOOL SelectFeature(IGraphicFeature* pFeature, ILayer* pLayer, int nOperation, RECT* pDirty);
  /// The live drill features of a layer in the browse, of one tool (all when nTool is -1):
  /// holes and circles in crPad, slots and arcs in crLine.
  void DrawDrlFeatures(CDC* pDC, IZoom* pZoom, IDrlLayer* pLayer, COLORREF crPad,
                       COLORREF crLine, int nTool);
  // Mill layers.
  /// Draws a printed mill layer through a white 32-bit bitmap of the client size, leaving the
  /// paper white wherever the layer draws nothing.
  void PrintMillLayer(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer);
  /// The polygons of one depth in its style, then that depth's box in every depth legend.
  void DrawMillDepth(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer,
                     const std::vector<IMillPoly*>& polys, int nPos, int nZ, int nFill,
                     COLORREF cr);
  /// The tool paths of a polygon in the outline styles.
  void DrawMillPaths(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly, IMillLayer* pLayer, COLORREF cr);
  /// A path with pen-up marks in the DC's current pen.
  void DrawPenUpPath(CDC* pDC, IZoom* pZoom, const POINT* pPoints, int nCount);
  /// Outline and voids with the current pen and brush of pTools: voids in the key colour, the
  /// outline of a selected polygon in a 2-pixel highlight pen.
  void FillMillPoly(CDC* pDC, CDC* pTools, IZoom* pZoom, IMillPoly* pPoly, const POINT& origin,
                    COLORREF crKey);
  void DrawMillOutlines(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly);
  /// The box and label of one depth in a depth legend.
  void DrawMillLegendEntry(CDC* pDC, IZoom* pZoom, IMillZBrushRemark* pRemark, int nPos, int nZ,
                           COLORREF cr);
  /// Texts, colour lines and the frames of selected legends.
  void DrawMillRemarks(CDC* pDC, IZoom* pZoom, IMillLayer* pLayer);
  BOOL RunSelection(IGraphicData* pData, int nOperation, BOOL bWorkLayerOnly, RECT* pDirty);
  BOOL SelectLayer(ILayer* pLayer, int nOperation, RECT* pDirty);

  ITransparent* m_pTransparent = nullptr;
  /// The canvases of the layers drawn ahead, kept from frame to frame.
  std::vector<IDib*> m_aheadCanvases;
  /// The background each of them is all of, or NO_BACKGROUND.
  std::vector<DWORD> m_aheadBackgrounds;
  /// Those drawn and finished but not yet merged: consecutive layers merge in one pass.
  std::vector<size_t> m_pendingCanvases;
  BOOL m_bUnitOutlines = FALSE;
  BOOL m_bSavedEditable[2] = {TRUE, TRUE};
  SELECT_PARAMS m_select;
  std::map<ILogicLayer*, std::unique_ptr<CFeatureIndex>> m_indexes;
  BOOL m_bIndexesDeferred = FALSE;
  COutlineIndexCache* m_pOutlineCache = nullptr;
  CVoidIndexCache* m_pVoidCache = nullptr;
  // The work counts: the layers drawn side by side add to them from several threads.
  mutable CWorkCount m_nVoidTests;
  /// The work of GetPaintWork.
  mutable CWorkCount m_nPaintPoints;
  CWorkCount m_nPaintEdges;
  /// The work of GetIndexWork.
  CWorkCount m_nIndexCells;
  CWorkCount m_nIndexEdges;
  CWorkCount m_nArcChords;
};
