// IDraw: the drawing engine of a board view. It holds every display option (visibility,
// editability and colours per object kind, line-width style, transparency, browse state),
// draws a board or single features through a view's IZoom, answers point queries, performs
// selections and stores its options as the "DrawSettings" record, alone or as the
// draw-information file that views keep their settings in. The factory makes it
// (ICreateGraphicObj::CreateDraw); the drill-colour table, the mill depth styles, the net
// browse state and the single-key selection rule are shared by every engine of the process.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include "BoardkeepExport.h"

class CArchive;
class CDC;
enum class FileLoadResult;
class IArc;
class IColorLine;
class IDCodeManager;
class IDrlArc;
class IDrlCircle;
class IDrlFeature;
class IDrlHole;
class IDrlLayer;
class IDrlSlot;
class IFeature;
class IGraphicData;
class ILayer;
class ILine;
class IMapLine;
class IMapPt;
class IMillFeature;
class IMillLayer;
class IMillPoly;
class IPackage;
class IPad;
class IProbe;
class IPanel;
class IPanelLayer;
class IPart;
class ISurface;
class ITestPad;
class IText;
class ITransparent;
class IUnit;
class IZoom;

/// A record of the drill-colour table handed to IDraw::SetDrillColorTable.
struct DRILL_COLOR {
  COLORREF crColor;
  int nSize;
};

class IDraw {
public:
  /// The filter of queries and selections: FALSE vetoes the object.
  typedef BOOL (*OBJ_FILTER)(IFeature* pObject, void* pUserData);

  /// The result and options of a point query.
  struct PT_OBJ_INFO {
    /// The object found, null when none.
    IFeature* pObject = nullptr;
    /// Index of its layer in the layer list, -1 when none.
    int nLayer = -1;
    /// Index of its logic layer (graphic layers), -1 otherwise.
    int nSubLayer = -1;
    /// Board units from the object: 0 exact, DISTANCE_INSIDE inside an area, INT_MAX none.
    int nDistance = 0x7FFFFFFF;
    OBJ_FILTER pfnFilter = nullptr;
    void* pUserData = nullptr;
    /// 1: negative logic layers are searched too; 0: positive ones only.
    int bAllPolarity = 1;
  };

  /// The distance of a hit test for a point inside an area.
  static constexpr int DISTANCE_INSIDE = 10000000;

  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  // Geometry display options.
  /// 0 features drawn with their widths, 1 outlines only, 2 thin (one pixel).
  virtual int GetLineWidthStyle() = 0;
  virtual void SetLineWidthStyle(int nStyle) = 0;
  virtual BOOL GetPadVisible() = 0;
  virtual BOOL GetLineVisible() = 0;
  virtual void SetPadVisible(BOOL b) = 0;
  virtual void SetLineVisible(BOOL b) = 0;
  virtual BOOL GetPadEditable() = 0;
  virtual BOOL GetLineEditable() = 0;
  virtual void SetPadEditable(BOOL b) = 0;
  virtual void SetLineEditable(BOOL b) = 0;
  /// Saves the editable flags (one level) and sets all of them to b.
  virtual void PushEditables(BOOL b) = 0;
  /// Restores what the last push saved.
  virtual void PopEditables() = 0;

  // Net browsing (shared by every engine).
  /// 0 off, 1 one net, 2 a set of nets.
  virtual int GetBrowseNetMode() = 0;
  virtual void SetBrowseNetMode(int nMode) = 0;
  virtual int GetBrowseNet() = 0;
  /// Empties the set, marks every listed net and sets mode 2.
  virtual void SetBrowseNets(const CArray<int, int>& nets) = 0;
  /// Sets the net and mode 1.
  virtual void SetBrowseNet(int nNet) = 0;

  virtual void SetShowBrowseBk(BOOL b) = 0;
  virtual BOOL GetShowBrowseBk() = 0;
  virtual COLORREF GetHighlightColor() = 0;
  /// Colour of selected features and layer marks; the index painter sets it to a feature's
  /// identifying colour before it paints the feature.
  virtual void SetHighlightColor(COLORREF cr) = 0;
  /// Layer colours halved: ((c >> 1) & 0x7F7F7F).
  virtual BOOL GetDimColors() = 0;
  virtual void SetDimColors(BOOL b) = 0;
  virtual BOOL GetDrawTransparent() = 0;
  virtual void SetDrawTransparent(BOOL b) = 0;
  virtual BOOL GetShowUnitGraphic() = 0;
  virtual void SetShowUnitGraphic(BOOL b) = 0;
  virtual int GetDrillColorMode() = 0;
  virtual void SetDrillColorMode(int nMode) = 0;
  /// Always 0; the setter does nothing.
  virtual int GetReservedOption() = 0;
  virtual void SetReservedOption(int n) = 0;
  virtual int GetShowMillPath() = 0;
  virtual void SetShowMillPath(int n) = 0;
  virtual BOOL GetInverseShow() = 0;
  virtual void SetInverseShow(BOOL b) = 0;
  virtual BOOL GetColorPrint() = 0;
  virtual void SetColorPrint(BOOL b) = 0;

  // Mill depth styles (shared by every engine): ascending depths, fill style and colour.
  virtual BOOL LookupMillZStyle(int nZ, BYTE* pFillStyle, COLORREF* pColor) = 0;
  virtual void GetMillZStyleTable(CArray<int, int>& z, CByteArray& fill,
                                  CArray<int, int>& colors) = 0;
  virtual void SetMillZStyleTable(const CArray<int, int>& z, const CByteArray& fill,
                                  const CArray<int, int>& colors) = 0;

  // Feature drawing: nothing is drawn outside the view; a selected feature takes the
  // highlight colour whatever colour is passed.
  virtual void DrawPad(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                       COLORREF cr) = 0;
  virtual void DrawLine(CDC* pDC, IZoom* pZoom, ILine* pLine, IDCodeManager* pDCodes,
                        COLORREF cr) = 0;
  virtual void DrawArc(CDC* pDC, IZoom* pZoom, IArc* pArc, IDCodeManager* pDCodes,
                       COLORREF cr) = 0;
  virtual void DrawSurface(CDC* pDC, IZoom* pZoom, ISurface* pSurface, COLORREF cr) = 0;
  virtual void DrawText(CDC* pDC, IZoom* pZoom, IText* pText, COLORREF cr) = 0;
  /// By type code: 0 pad, 1 line, 2 arc, 3 surface, 4 text.
  virtual void DrawFeature(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pDCodes,
                           COLORREF cr) = 0;
  /// By family: graphic features with the layer's aperture table.
  // Drill features take their tool sizes from their layer.
  virtual void DrawDrlHole(CDC* pDC, IZoom* pZoom, IDrlHole* pHole, IDrlLayer* pLayer,
                           COLORREF cr) = 0;
  virtual void DrawDrlSlot(CDC* pDC, IZoom* pZoom, IDrlSlot* pSlot, IDrlLayer* pLayer,
                           COLORREF cr) = 0;
  virtual void DrawDrlCircle(CDC* pDC, IZoom* pZoom, IDrlCircle* pCircle, IDrlLayer* pLayer,
                             COLORREF cr) = 0;
  virtual void DrawDrlArc(CDC* pDC, IZoom* pZoom, IDrlArc* pArc, IDrlLayer* pLayer,
                          COLORREF cr) = 0;
  /// By type code: 8 hole, 9 circle, 10 slot, 11 arc.
  virtual void DrawDrlFeature(CDC* pDC, IZoom* pZoom, IDrlFeature* pFeature, IDrlLayer* pLayer,
                              COLORREF cr) = 0;
  /// A mill polygon filled with the DC's brush (the tool paths in the outline styles).
  virtual void DrawMillPoly(CDC* pDC, IZoom* pZoom, IMillPoly* pPoly, IMillLayer* pLayer,
                            COLORREF cr) = 0;
  /// Mill polygons (type 15) only.
  virtual void DrawMillFeature(CDC* pDC, IZoom* pZoom, IMillFeature* pFeature,
                               IMillLayer* pLayer, COLORREF cr) = 0;
  /// The panel's outline, then the panel's layers whose names the panel layer registers.
  virtual void DrawPanel(CDC* pDC, IZoom* pZoom, IPanel* pPanel, IPanelLayer* pLayer,
                         COLORREF cr) = 0;
  /// A test pad's aperture outlined, whatever the width style.
  virtual void DrawTestPad(CDC* pDC, IZoom* pZoom, ITestPad* pPad, IDCodeManager* pDCodes,
                           COLORREF cr) = 0;
  /// In the line's own colour and width (the highlight colour when selected).
  virtual void DrawColorLine(CDC* pDC, IZoom* pZoom, IColorLine* pLine) = 0;
  virtual void DrawObject(CDC* pDC, IZoom* pZoom, IFeature* pFeature, ILayer* pLayer,
                          COLORREF cr) = 0;

  // Layer and board drawing.
  /// One layer by its kind, then its marks.
  virtual void DrawLayer(CDC* pDC, IZoom* pZoom, ILayer* pLayer) = 0;
  /// The whole board; pTransparent (null: the engine's own) blends the layers.
  virtual void DrawLayers(CDC* pDC, IZoom* pZoom, IGraphicData* pData,
                          ITransparent* pTransparent) = 0;
  /// The step unit through which features are drawn; null for the board itself.
  virtual void SetDrawUnit(IUnit* pUnit) = 0;
  /// The extent of everything drawn; FALSE when nothing is.
  virtual BOOL GetDrawRect(IGraphicData* pData, RECT* pRect) = 0;
  /// Until BuildIndexes, frames leave the spatial indexes that the board's edits made stale
  /// unbuilt and draw those layers feature by feature: the same picture, without waiting for
  /// the indexes (a whole-board view would not use them anyway).
  virtual void DeferIndexes() = 0;
  /// Builds the stale indexes of the board's graphic layers, side by side on the drawing
  /// threads, and ends a deferral; how many it built.
  virtual int BuildIndexes(IGraphicData* pData) = 0;

  // Hit tests: -1 for a miss, else the distance in board units (0 exact).
  virtual int PtInPad(POINT* pPt, IPad* pPad, IDCodeManager* pDCodes) = 0;
  virtual int PtInLine(POINT* pPt, ILine* pLine, IDCodeManager* pDCodes) = 0;
  virtual int PtInArc(POINT* pPt, IArc* pArc, IDCodeManager* pDCodes) = 0;
  virtual int PtInSurface(POINT* pPt, ISurface* pSurface) = 0;
  virtual int PtInText(POINT* pPt, IText* pText) = 0;
  virtual int PtInFeature(POINT* pPt, IFeature* pFeature, IDCodeManager* pDCodes) = 0;
  virtual int PtInDrlHole(POINT* pPt, IDrlHole* pHole, IDrlLayer* pLayer) = 0;
  virtual int PtInDrlCircle(POINT* pPt, IDrlCircle* pCircle, IDrlLayer* pLayer) = 0;
  virtual int PtInDrlSlot(POINT* pPt, IDrlSlot* pSlot, IDrlLayer* pLayer) = 0;
  virtual int PtInDrlArc(POINT* pPt, IDrlArc* pArc, IDrlLayer* pLayer) = 0;
  /// By type code 8-11.
  virtual int PtInDrlFeature(POINT* pPt, IDrlFeature* pFeature, IDrlLayer* pLayer) = 0;
  /// Through the panel's outline surface; -1 without an outline.
  /// Inside the outline polygon: DISTANCE_INSIDE.
  virtual int PtInMillPoly(POINT* pPt, IMillPoly* pPoly, IMillLayer* pLayer) = 0;
  /// Mill polygons (type 15) only.
  virtual int PtInMillFeature(POINT* pPt, IMillFeature* pFeature, IMillLayer* pLayer) = 0;
  virtual int PtInPanel(POINT* pPt, IPanel* pPanel) = 0;
  /// As a pad, relative to the test pad's centre.
  virtual int PtInTestPad(POINT* pPt, ITestPad* pPad, IDCodeManager* pDCodes) = 0;
  virtual BOOL PtInLayer(ILayer* pLayer, IGraphicData* pData, POINT* pPt,
                         PT_OBJ_INFO* pInfo) = 0;
  /// The object under a point: the current layer first, then the others from the last.
  virtual BOOL QueryPoint(IGraphicData* pData, POINT* pPt, BOOL bWorkLayerOnly,
                          PT_OBJ_INFO* pInfo) = 0;

  // Selection; the rectangle to repaint comes back in *pDirty, the result is TRUE when any.
  virtual BOOL SelectAtPoint(IGraphicData* pData, POINT pt, OBJ_FILTER pfnFilter,
                             void* pUserData, BOOL bWorkLayerOnly, BOOL bSameCode,
                             RECT* pDirty) = 0;
  virtual BOOL SelectInRect(IGraphicData* pData, RECT rect, OBJ_FILTER pfnFilter,
                            void* pUserData, BOOL bWorkLayerOnly, RECT* pDirty) = 0;
  virtual BOOL SelectNet(IGraphicData* pData, int nNet, OBJ_FILTER pfnFilter, void* pUserData,
                         BOOL bWorkLayerOnly, RECT* pDirty) = 0;
  virtual BOOL SelectNetAtPoint(IGraphicData* pData, POINT pt, OBJ_FILTER pfnFilter,
                                void* pUserData, BOOL bWorkLayerOnly, RECT* pDirty) = 0;
  virtual BOOL SelectInPolygon(IGraphicData* pData, const POINT* pPts, int nCount,
                               OBJ_FILTER pfnFilter, void* pUserData, BOOL bWorkLayerOnly,
                               RECT* pDirty) = 0;
  /// The selected features (and their layers when pLayers is given), their extent and count.
  virtual BOOL GetSelectedFeatures(IGraphicData* pData, BOOL bWorkLayerOnly,
                                   CPtrArray* pFeatures, RECT* pExtent, int* pCount,
                                   CPtrArray* pLayers) = 0;
  virtual BOOL ClearSelection(IGraphicData* pData, RECT* pDirty) = 0;
  /// TRUE: an area picks a feature only when all its defining points lie in it.
  virtual BOOL GetSelectTouch() = 0;
  virtual void SetSelectTouch(BOOL b) = 0;
  /// Shared by every engine: a click without Ctrl replaces the selection.
  virtual BOOL GetSingleKeySelect() = 0;
  virtual void SetSingleKeySelect(BOOL b) = 0;

  virtual int GetGridStep() = 0;
  virtual void SetGridStep(int nStep) = 0;
  virtual CString GetFontName() = 0;
  /// An empty name keeps "Arial".
  virtual void SetFontName(const CString& sName) = 0;

  /// Stores or loads the "DrawSettings" record; a load that fails changes nothing.
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// The draw-information file: the header "Vexa-ICT Draw information", then the "DrawSettings"
  /// record. A load whose header differs, or that fails, changes nothing.
  virtual BOOL SerializeDrawInfo(CArchive& ar) = 0;
  /// Reads a draw-information file whole or not at all; on Failed, sWhere names the file, the
  /// record and the byte where the read stopped.
  virtual FileLoadResult LoadDrawInfo(const CString& sPath, CString& sWhere) = 0;
  /// Writes a draw-information file whole under its lock (CFileLock::ForSave), or leaves the one
  /// there as it was and returns FALSE, also when the lock cannot be had.
  virtual BOOL StoreDrawInfo(const CString& sPath) = 0;
  /// Selects every feature of the current layer with the D-code.
  virtual BOOL SelectByDCode(IGraphicData* pData, int nDCode, OBJ_FILTER pfnFilter,
                             void* pUserData, RECT* pDirty) = 0;
  virtual void SetMillFillLine(int nWidth, int nSpacing) = 0;
  virtual void GetMillFillLine(int* pWidth, int* pSpacing) = 0;

  // Drill-colour table (shared by every engine), keyed by the size snapped to 0.005 mm.
  /// FALSE (and *pColor unchanged) when the table has no entry for the size's key.
  virtual BOOL LookupDrillColor(int nDrillSize, COLORREF* pColor) = 0;
  virtual void GetDrillColorTable(CArray<int, int>& sizes, CArray<int, int>& colors) = 0;
  /// Replaces the table: sizes snapped, records sorted by size.
  virtual void SetDrillColorTable(const DRILL_COLOR* pRecords, int nCount) = 0;

  // ICT visibility.
  virtual BOOL GetProbeVisible() = 0;
  virtual void SetProbeVisible(BOOL b) = 0;
  virtual BOOL GetMapVisible() = 0;
  virtual void SetMapVisible(BOOL b) = 0;
  /// Test types 0 Test, 1 EC, 2 Press, 3 Trans, 4 SW, 5 TJET; bLine picks the map-line flag.
  virtual BOOL GetProbeTypeVisible(int nTestType, BOOL bLine) = 0;
  virtual void SetProbeTypeVisible(int nTestType, BOOL bLine, BOOL b) = 0;
  virtual BOOL GetMapOnOtherLayers() = 0;
  virtual void SetMapOnOtherLayers(BOOL b) = 0;
  virtual BOOL GetComponentVisible() = 0;
  virtual void SetComponentVisible(BOOL b) = 0;
  virtual BOOL GetPartNameVisible() = 0;
  virtual void SetPartNameVisible(BOOL b) = 0;
  virtual BOOL GetPartFootVisible() = 0;
  virtual void SetPartFootVisible(BOOL b) = 0;
  virtual BOOL GetMapAssistLinkVisible() = 0;
  virtual void SetMapAssistLinkVisible(BOOL b) = 0;
  virtual BOOL GetGuidePinVisible() = 0;
  virtual void SetGuidePinVisible(BOOL b) = 0;
  /// TRUE when the name is absent or stored as 0.
  virtual BOOL GetNameVisible(LPCTSTR pszName) = 0;
  virtual void SetNameVisible(LPCTSTR pszName, BOOL bVisible) = 0;
  virtual BOOL GetNailTextVisible() = 0;
  virtual void SetNailTextVisible(BOOL b) = 0;
  virtual BOOL GetBackupNailVisible() = 0;
  virtual void SetBackupNailVisible(BOOL b) = 0;
  virtual BOOL GetFixtureHolesVisible() = 0;
  virtual void SetFixtureHolesVisible(BOOL b) = 0;
  virtual BOOL GetPartExtraVisible() = 0;
  virtual void SetPartExtraVisible(BOOL b) = 0;
  virtual BOOL GetMapSimpleMode() = 0;
  virtual void SetMapSimpleMode(BOOL b) = 0;
  virtual BOOL GetBackupTpSignVisible() = 0;
  virtual void SetBackupTpSignVisible(BOOL b) = 0;
  virtual BOOL GetGridVisible() = 0;
  virtual void SetGridVisible(BOOL b) = 0;
  /// Whether the probe-number filter is on; null pointers are skipped.
  virtual BOOL GetShowRange(int* pFrom, int* pTo) = 0;
  /// A null pointer leaves that bound.
  virtual void SetShowRange(BOOL bOn, int* pFrom, int* pTo) = 0;
  /// Whether a map point's nail shows: its test type's nail flag, the show range, and while a
  /// unit is drawn a target probe in units.
  virtual BOOL IsProbeShown(IMapPt* pPt, BOOL bUnitDrawn) = 0;
  /// Whether a map line shows: both flags of its test type, both end numbers in the show range,
  /// and while a unit is drawn both ends' targets in units; gives the line's colour and test type.
  virtual BOOL IsMapLineShown(IMapLine* pLine, BOOL bUnitDrawn, COLORREF* pColor,
                              int* pTestType) = 0;

  // ICT editability.
  virtual BOOL GetProbeEditable() = 0;
  virtual void SetProbeEditable(BOOL b) = 0;
  virtual BOOL GetGuidePinEditable() = 0;
  virtual void SetGuidePinEditable(BOOL b) = 0;
  virtual BOOL GetAssistHoleEditable() = 0;
  virtual void SetAssistHoleEditable(BOOL b) = 0;
  virtual BOOL GetMapEditable() = 0;
  virtual void SetMapEditable(BOOL b) = 0;
  virtual BOOL GetComponentEditable() = 0;
  virtual void SetComponentEditable(BOOL b) = 0;

  // ICT colours.
  /// Kind 0 first, 1 assistant, 2 second, 3 backup; kind 0 with a size class 2-8 gives the
  /// colour of that class.
  virtual COLORREF GetTestPointColor(int nKind, int nSizeClass) = 0;
  virtual void SetTestPointColor(int nKind, int nSizeClass, COLORREF cr) = 0;
  virtual COLORREF GetPartColor() = 0;
  virtual void SetPartColor(COLORREF cr) = 0;
  virtual COLORREF GetPartNameColor() = 0;
  virtual void SetPartNameColor(COLORREF cr) = 0;
  virtual COLORREF GetPartFrameColor() = 0;
  virtual void SetPartFrameColor(COLORREF cr) = 0;
  virtual COLORREF GetPartExtraColor() = 0;
  virtual void SetPartExtraColor(COLORREF cr) = 0;
  virtual COLORREF GetRegionFrameColor() = 0;
  virtual void SetRegionFrameColor(COLORREF cr) = 0;
  virtual COLORREF GetMapAssistLinkColor() = 0;
  virtual void SetMapAssistLinkColor(COLORREF cr) = 0;
  /// i 0-5; callers keep it in range.
  virtual COLORREF GetMapLineColor(int i) = 0;
  virtual void SetMapLineColor(int i, COLORREF cr) = 0;
  virtual COLORREF GetMapTextColor() = 0;
  virtual void SetMapTextColor(COLORREF cr) = 0;
  virtual COLORREF GetMapSecondTextColor() = 0;
  virtual void SetMapSecondTextColor(COLORREF cr) = 0;
  virtual COLORREF GetMapTextLineColor() = 0;
  virtual void SetMapTextLineColor(COLORREF cr) = 0;
  virtual COLORREF GetBackupSignColor() = 0;
  virtual void SetBackupSignColor(COLORREF cr) = 0;
  virtual COLORREF GetUnMapPtColor() = 0;
  virtual void SetUnMapPtColor(COLORREF cr) = 0;
  /// i 0-19; callers keep it in range.
  virtual COLORREF GetMapTextSectionColor(int i) = 0;
  virtual void SetMapTextSectionColor(int i, COLORREF cr) = 0;

  // Map text sections.
  virtual int GetMapTextColorSection() = 0;
  virtual void SetMapTextColorSection(int n) = 0;
  virtual int GetMapTextSectionEqual() = 0;
  virtual void SetMapTextSectionEqual(int n) = 0;
  /// i -1 the common length, 0-19 a section; callers keep it in range.
  virtual int GetMapTextSectionLength(int i) = 0;
  virtual void SetMapTextSectionLength(int i, int nLength) = 0;
  /// Rebuilds the table that gives the section of every map number.
  virtual void BuildMapTextSections() = 0;

  /// 0 map line, 1 text leader, 2 nail shape, 3 frame; any other index gives 0.
  virtual int GetLineWidth(int i) = 0;
  virtual void SetLineWidth(int i, int nWidth) = 0;
  virtual int GetPressCheckGridStep() = 0;
  virtual void SetPressCheckGridStep(int nStep) = 0;

  /// Through the object's outline surface (10000000 inside); -1 without one.
  virtual int PtInObjOutline(POINT* pPt, IFeature* pObject) = 0;
  /// Through the component's outline when it has one, else its rectangle.
  virtual int PtInComponent(POINT* pPt, IPart* pPart) = 0;

  // ICT drawing.
  /// One probe: its nail shape (or the default for a probe without a type) in its type's
  /// colour, the highlight colour when selected, then its safety rings when they are shown.
  /// Nothing is drawn for a probe whose type the probe database lacks.
  virtual void DrawProbe(CDC* pDC, IZoom* pZoom, IProbe* pProbe) = 0;
  /// The text put in for "<PN>" in step texts.
  virtual void SetStepPartNumber(const CString& sPartNumber) = 0;
  /// A package's pins in the pad colour with their numbers (and names in "[" "]"), then its
  /// outline with a 2-pixel pen in the outline colour.
  virtual void DrawFootprint(CDC* pDC, IZoom* pZoom, IPackage* pPackage, COLORREF crPad,
                             COLORREF crOutline, COLORREF crText) = 0;
  /// The safety rings of one probe: a dotted ring half the probe spacing outside its nail.
  virtual void DrawProbeSpace(CDC* pDC, IZoom* pZoom, IProbe* pProbe) = 0;

  virtual BOOL GetPressBarSpaceVisible() = 0;
  virtual void SetPressBarSpaceVisible(BOOL b) = 0;
  virtual int GetPressBarExtraSpaceVisible() = 0;
  virtual void SetPressBarExtraSpaceVisible(int n) = 0;
  virtual BOOL GetShowAllPartBrowseNet() = 0;
  virtual void SetShowAllPartBrowseNet(BOOL b) = 0;
  virtual BOOL GetShapeMarkedVisible() = 0;
  virtual void SetShapeMarkedVisible(BOOL b) = 0;
  virtual BOOL GetSecondNailDotted() = 0;
  virtual void SetSecondNailDotted(BOOL b) = 0;
  virtual int GetBackupTpSignSize() = 0;
  virtual void SetBackupTpSignSize(int n) = 0;
  virtual BOOL GetNailFilled() = 0;
  virtual void SetNailFilled(BOOL b) = 0;
  virtual BOOL GetProbeSpaceVisible() = 0;
  virtual void SetProbeSpaceVisible(BOOL b) = 0;
  virtual BOOL GetMapLineEditable() = 0;
  virtual void SetMapLineEditable(BOOL b) = 0;
  virtual BOOL GetMapTextEditable() = 0;
  virtual void SetMapTextEditable(BOOL b) = 0;
  virtual BOOL GetSecondTpVisible() = 0;
  virtual void SetSecondTpVisible(BOOL b) = 0;
  virtual BOOL GetSmdProbeVisible() = 0;
  virtual void SetSmdProbeVisible(BOOL b) = 0;
  virtual BOOL GetHoleProbeVisible() = 0;
  virtual void SetHoleProbeVisible(BOOL b) = 0;
  virtual BOOL GetGuidePinProbeVisible() = 0;
  virtual void SetGuidePinProbeVisible(BOOL b) = 0;
  virtual BOOL GetAssistPinVisible() = 0;
  virtual void SetAssistPinVisible(BOOL b) = 0;
  /// Size classes 1-8; other classes are FALSE and cannot be set.
  virtual BOOL GetProbeSizeVisible(int nClass) = 0;
  virtual void SetProbeSizeVisible(int nClass, BOOL b) = 0;
  virtual BOOL GetPressBarProbeVisible() = 0;
  virtual void SetPressBarProbeVisible(BOOL b) = 0;
  virtual BOOL GetSwProbeVisible() = 0;
  virtual void SetSwProbeVisible(BOOL b) = 0;
  virtual BOOL GetEcProbeVisible() = 0;
  virtual void SetEcProbeVisible(BOOL b) = 0;
  virtual BOOL GetTransProbeVisible() = 0;
  virtual void SetTransProbeVisible(BOOL b) = 0;
  virtual BOOL GetOtherProbeVisible() = 0;
  virtual void SetOtherProbeVisible(BOOL b) = 0;
  virtual BOOL GetViewerMode() = 0;
  virtual void SetViewerMode(BOOL b) = 0;
  virtual BOOL GetNailTextDetail() = 0;
  virtual void SetNailTextDetail(BOOL b) = 0;
  virtual BOOL GetSecondMapLineVisible() = 0;
  virtual void SetSecondMapLineVisible(BOOL b) = 0;
  virtual COLORREF GetSecondTpLineColor() = 0;
  virtual void SetSecondTpLineColor(COLORREF cr) = 0;
  virtual int GetNailSectionColor() = 0;
  virtual void SetNailSectionColor(int n) = 0;
  virtual int GetRegionInnerFrame() = 0;
  virtual void SetRegionInnerFrame(int n) = 0;
  /// The second hidden-name set, same rules as GetNameVisible.
  virtual BOOL GetNameVisible2(LPCTSTR pszName) = 0;
  virtual void SetNameVisible2(LPCTSTR pszName, BOOL bVisible) = 0;

  virtual ~IDraw() = default;
};

/// Where the engines read whether Ctrl is held when a selection starts: the window layer's
/// GetKeyState unless a test hands in its own source; null goes back to GetKeyState.
BOARDKEEP_API void SetDrawKeyStateSource(SHORT (*pfnGetKeyState)(int nVirtKey));
