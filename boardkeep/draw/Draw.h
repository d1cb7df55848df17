// CDraw: the drawing engine object: the board-geometry engine with the ICT display options
// (probes, wiring map, components, test points), the hidden-name sets, the map-text sections
// and the "DrawSettings" record of both parts with the draw-information file around it.
#pragma once

#include <base/Collections.h>
#include <boardkeep/IDrawInfoKeeper.h>

#include <vector>

#include "DrawBase.h"

class CDrawSettings;
class IDrlLayer;
class IPad;
class IPart;
class IColorLine;
class IMapLine;
class IMapManager;
class IMapPt;
class IMapPtRemark;
class IPartManager;
class IText;
class ITestPart;
class ITestProbe;
class IProbe;
class IProbeList;
struct GRID_SPEC;
struct ICT_PARA;
struct PROBE_TYPE_ENTRY;

class CDraw : public CDrawBase, public IDrawInfoKeeper {
public:
  CDraw();
  ~CDraw() override;

  void PushEditables(BOOL b) override;
  void PopEditables() override;
  BOOL Serialize(CArchive& ar) override;
  BOOL SerializeDrawInfo(CArchive& ar) override;
  FileLoadResult LoadDrawInfo(const CString& sPath, CString& sWhere) override;
  BOOL StoreDrawInfo(const CString& sPath) override;
  BOOL StoreDrawInfoChanges(const CString& sPath, const std::string& kept, DWORD nWaitMs) override;
  /// Components and map points are not drawn as features; probes are drawn as probes.
  void DrawFeature(CDC* pDC, IZoom* pZoom, IFeature* pFeature, IDCodeManager* pDCodes,
                   COLORREF cr) override;
  void DrawObject(CDC* pDC, IZoom* pZoom, IFeature* pFeature, ILayer* pLayer,
                  COLORREF cr) override;
  /// A print without colour prints the ICT colours black.
  void DrawLayers(CDC* pDC, IZoom* pZoom, IGraphicData* pData,
                  ITransparent* pTransparent) override;
  /// The board's extent with the map region and its margin when the map or the grid shows.
  BOOL GetDrawRect(IGraphicData* pData, RECT* pRect) override;

  BOOL GetProbeVisible() override { return m_ict.byProbeVisible; }
  void SetProbeVisible(BOOL b) override { m_ict.byProbeVisible = Low(b); }
  BOOL GetMapVisible() override { return m_ict.byMapVisible; }
  void SetMapVisible(BOOL b) override { m_ict.byMapVisible = Low(b); }
  BOOL GetProbeTypeVisible(int nTestType, BOOL bLine) override;
  void SetProbeTypeVisible(int nTestType, BOOL bLine, BOOL b) override;
  BOOL GetMapOnOtherLayers() override { return m_ict.byMapOnOtherLayers; }
  void SetMapOnOtherLayers(BOOL b) override { m_ict.byMapOnOtherLayers = Low(b); }
  BOOL GetComponentVisible() override { return m_ict.byComponentVisible; }
  void SetComponentVisible(BOOL b) override { m_ict.byComponentVisible = Low(b); }
  BOOL GetPartNameVisible() override { return m_ict.byPartNameVisible; }
  void SetPartNameVisible(BOOL b) override { m_ict.byPartNameVisible = Low(b); }
  BOOL GetPartFootVisible() override { return m_ict.byPartFootVisible; }
  void SetPartFootVisible(BOOL b) override { m_ict.byPartFootVisible = Low(b); }
  BOOL GetMapAssistLinkVisible() override { return m_ict.byAssistLinkVisible; }
  void SetMapAssistLinkVisible(BOOL b) override { m_ict.byAssistLinkVisible = Low(b); }
  BOOL GetGuidePinVisible() override { return m_ict.byGuidePinVisible; }
  void SetGuidePinVisible(BOOL b) override { m_ict.byGuidePinVisible = Low(b); }
  BOOL GetNameVisible(LPCTSTR pszName) override { return NameVisible(0, pszName); }
  void SetNameVisible(LPCTSTR pszName, BOOL b) override { SetNameHidden(0, pszName, !b); }
  BOOL GetNailTextVisible() override { return m_ict.byNailTextVisible; }
  void SetNailTextVisible(BOOL b) override { m_ict.byNailTextVisible = Low(b); }
  BOOL GetBackupNailVisible() override { return m_ict.byBackupNailVisible; }
  void SetBackupNailVisible(BOOL b) override { m_ict.byBackupNailVisible = Low(b); }
  BOOL GetFixtureHolesVisible() override { return m_ict.byFixtureHolesVisible; }
  void SetFixtureHolesVisible(BOOL b) override { m_ict.byFixtureHolesVisible = Low(b); }
  BOOL GetPartExtraVisible() override { return m_ict.byPartExtraVisible; }
  void SetPartExtraVisible(BOOL b) override { m_ict.byPartExtraVisible = Low(b); }
  BOOL GetMapSimpleMode() override { return m_ict.byMapSimpleMode; }
  void SetMapSimpleMode(BOOL b) override { m_ict.byMapSimpleMode = Low(b); }
  BOOL GetBackupTpSignVisible() override { return m_ict.byBackupTpSignVisible; }
  void SetBackupTpSignVisible(BOOL b) override { m_ict.byBackupTpSignVisible = Low(b); }
  BOOL GetGridVisible() override { return m_ict.byGridVisible; }
  void SetGridVisible(BOOL b) override { m_ict.byGridVisible = Low(b); }
  BOOL GetShowRange(int* pFrom, int* pTo) override;
  void SetShowRange(BOOL bOn, int* pFrom, int* pTo) override;

  BOOL GetProbeEditable() override { return m_ict.byEditable[0]; }
  void SetProbeEditable(BOOL b) override { m_ict.byEditable[0] = Low(b); }
  BOOL GetGuidePinEditable() override { return m_ict.byEditable[1]; }
  void SetGuidePinEditable(BOOL b) override { m_ict.byEditable[1] = Low(b); }
  BOOL GetAssistHoleEditable() override { return m_ict.byEditable[2]; }
  void SetAssistHoleEditable(BOOL b) override { m_ict.byEditable[2] = Low(b); }
  BOOL GetMapEditable() override { return m_ict.byEditable[3]; }
  void SetMapEditable(BOOL b) override { m_ict.byEditable[3] = Low(b); }
  BOOL GetComponentEditable() override { return m_ict.byEditable[4]; }
  void SetComponentEditable(BOOL b) override { m_ict.byEditable[4] = Low(b); }
  BOOL GetMapLineEditable() override { return m_ict.byEditable[5]; }
  void SetMapLineEditable(BOOL b) override { m_ict.byEditable[5] = Low(b); }
  BOOL GetMapTextEditable() override { return m_ict.byEditable[6]; }
  void SetMapTextEditable(BOOL b) override { m_ict.byEditable[6] = Low(b); }

  COLORREF GetTestPointColor(int nKind, int nSizeClass) override;
  void SetTestPointColor(int nKind, int nSizeClass, COLORREF cr) override;
  COLORREF GetPartColor() override { return m_ict.crPartBody; }
  void SetPartColor(COLORREF cr) override { m_ict.crPartBody = cr; }
  COLORREF GetPartNameColor() override { return m_ict.crPartName; }
  void SetPartNameColor(COLORREF cr) override { m_ict.crPartName = cr; }
  COLORREF GetPartFrameColor() override { return m_ict.crPartFrame; }
  void SetPartFrameColor(COLORREF cr) override { m_ict.crPartFrame = cr; }
  COLORREF GetPartExtraColor() override { return m_ict.crPartExtra; }
  void SetPartExtraColor(COLORREF cr) override { m_ict.crPartExtra = cr; }
  COLORREF GetRegionFrameColor() override { return m_ict.crRegionFrame; }
  void SetRegionFrameColor(COLORREF cr) override { m_ict.crRegionFrame = cr; }
  COLORREF GetMapAssistLinkColor() override { return m_ict.crAssistLink; }
  void SetMapAssistLinkColor(COLORREF cr) override { m_ict.crAssistLink = cr; }
  COLORREF GetMapLineColor(int i) override { return m_ict.crMapLine[i]; }
  void SetMapLineColor(int i, COLORREF cr) override { m_ict.crMapLine[i] = cr; }
  COLORREF GetMapTextColor() override { return m_ict.crMapText; }
  void SetMapTextColor(COLORREF cr) override { m_ict.crMapText = cr; }
  COLORREF GetMapSecondTextColor() override { return m_ict.crAssistTpText; }
  void SetMapSecondTextColor(COLORREF cr) override { m_ict.crAssistTpText = cr; }
  COLORREF GetMapTextLineColor() override { return m_ict.crTextLeader; }
  void SetMapTextLineColor(COLORREF cr) override { m_ict.crTextLeader = cr; }
  COLORREF GetBackupSignColor() override { return m_ict.crBackupSign; }
  void SetBackupSignColor(COLORREF cr) override { m_ict.crBackupSign = cr; }
  COLORREF GetUnMapPtColor() override { return m_ict.crUnmapped; }
  void SetUnMapPtColor(COLORREF cr) override { m_ict.crUnmapped = cr; }
  COLORREF GetMapTextSectionColor(int i) override { return m_ict.crSection[i]; }
  void SetMapTextSectionColor(int i, COLORREF cr) override { m_ict.crSection[i] = cr; }

  int GetMapTextColorSection() override { return m_ict.nMapTextColorSection; }
  void SetMapTextColorSection(int n) override { m_ict.nMapTextColorSection = n; }
  int GetMapTextSectionEqual() override { return m_ict.nSectionsEqual; }
  void SetMapTextSectionEqual(int n) override { m_ict.nSectionsEqual = n; }
  int GetMapTextSectionLength(int i) override { return m_ict.nSectionLength[i + 1]; }
  void SetMapTextSectionLength(int i, int n) override { m_ict.nSectionLength[i + 1] = n; }
  void BuildMapTextSections() override;

  int GetLineWidth(int i) override { return i >= 0 && i < 4 ? m_ict.nLineWidth[i] : 0; }
  void SetLineWidth(int i, int n) override;
  int GetPressCheckGridStep() override { return m_ict.nPressCheckGridStep; }
  void SetPressCheckGridStep(int n) override { m_ict.nPressCheckGridStep = n; }

  BOOL GetPressBarSpaceVisible() override { return m_ict.byPressBarSpaceVisible; }
  void SetPressBarSpaceVisible(BOOL b) override { m_ict.byPressBarSpaceVisible = Low(b); }
  int GetPressBarExtraSpaceVisible() override { return m_ict.nPressBarExtraSpaceVisible; }
  void SetPressBarExtraSpaceVisible(int n) override { m_ict.nPressBarExtraSpaceVisible = n; }
  BOOL GetShowAllPartBrowseNet() override { return m_ict.byShowAllPartBrowseNet; }
  void SetShowAllPartBrowseNet(BOOL b) override { m_ict.byShowAllPartBrowseNet = Low(b); }
  BOOL GetShapeMarkedVisible() override { return m_ict.byShapeMarkedVisible; }
  void SetShapeMarkedVisible(BOOL b) override { m_ict.byShapeMarkedVisible = Low(b); }
  BOOL GetSecondNailDotted() override { return m_ict.bySecondNailDotted; }
  void SetSecondNailDotted(BOOL b) override { m_ict.bySecondNailDotted = Low(b); }
  int GetBackupTpSignSize() override { return m_ict.nBackupSignSize; }
  void SetBackupTpSignSize(int n) override { m_ict.nBackupSignSize = n; }
  BOOL GetNailFilled() override { return m_ict.byNailFilled; }
  void SetNailFilled(BOOL b) override { m_ict.byNailFilled = Low(b); }
  BOOL GetProbeSpaceVisible() override { return m_ict.byProbeSpaceVisible; }
  void SetProbeSpaceVisible(BOOL b) override { m_ict.byProbeSpaceVisible = Low(b); }
  BOOL GetSecondTpVisible() override { return m_ict.bySecondTpVisible; }
  void SetSecondTpVisible(BOOL b) override { m_ict.bySecondTpVisible = Low(b); }
  BOOL GetSmdProbeVisible() override { return m_ict.byProbeKind[0]; }
  void SetSmdProbeVisible(BOOL b) override { m_ict.byProbeKind[0] = Low(b); }
  BOOL GetHoleProbeVisible() override { return m_ict.byProbeKind[1]; }
  void SetHoleProbeVisible(BOOL b) override { m_ict.byProbeKind[1] = Low(b); }
  BOOL GetGuidePinProbeVisible() override { return m_ict.byProbeKind[2]; }
  void SetGuidePinProbeVisible(BOOL b) override { m_ict.byProbeKind[2] = Low(b); }
  BOOL GetAssistPinVisible() override { return m_ict.byProbeKind[3]; }
  void SetAssistPinVisible(BOOL b) override { m_ict.byProbeKind[3] = Low(b); }
  BOOL GetProbeSizeVisible(int nClass) override;
  void SetProbeSizeVisible(int nClass, BOOL b) override;
  BOOL GetPressBarProbeVisible() override { return m_ict.byProbeClass[0]; }
  void SetPressBarProbeVisible(BOOL b) override { m_ict.byProbeClass[0] = Low(b); }
  BOOL GetEcProbeVisible() override { return m_ict.byProbeClass[1]; }
  void SetEcProbeVisible(BOOL b) override { m_ict.byProbeClass[1] = Low(b); }
  BOOL GetSwProbeVisible() override { return m_ict.byProbeClass[2]; }
  void SetSwProbeVisible(BOOL b) override { m_ict.byProbeClass[2] = Low(b); }
  BOOL GetTransProbeVisible() override { return m_ict.byProbeClass[3]; }
  void SetTransProbeVisible(BOOL b) override { m_ict.byProbeClass[3] = Low(b); }
  BOOL GetOtherProbeVisible() override { return m_ict.byProbeClass[4]; }
  void SetOtherProbeVisible(BOOL b) override { m_ict.byProbeClass[4] = Low(b); }
  BOOL GetViewerMode() override { return m_ict.byViewerMode; }
  void SetViewerMode(BOOL b) override { m_ict.byViewerMode = Low(b); }
  BOOL GetNailTextDetail() override { return m_ict.byNailTextDetail; }
  void SetNailTextDetail(BOOL b) override { m_ict.byNailTextDetail = Low(b); }
  BOOL GetSecondMapLineVisible() override { return m_ict.bySecondMapLineVisible; }
  void SetSecondMapLineVisible(BOOL b) override { m_ict.bySecondMapLineVisible = Low(b); }
  COLORREF GetSecondTpLineColor() override { return m_ict.crSecondTpLine; }
  void SetSecondTpLineColor(COLORREF cr) override { m_ict.crSecondTpLine = cr; }
  int GetNailSectionColor() override { return m_ict.nNailSectionColor; }
  void SetNailSectionColor(int n) override { m_ict.nNailSectionColor = n; }
  int GetRegionInnerFrame() override { return m_ict.nRegionInnerFrame; }
  void SetRegionInnerFrame(int n) override { m_ict.nRegionInnerFrame = n; }
  BOOL GetNameVisible2(LPCTSTR pszName) override { return NameVisible(1, pszName); }
  void SetNameVisible2(LPCTSTR pszName, BOOL b) override { SetNameHidden(1, pszName, !b); }

  void DrawProbe(CDC* pDC, IZoom* pZoom, IProbe* pProbe) override;
  void DrawProbeSpace(CDC* pDC, IZoom* pZoom, IProbe* pProbe) override;
  BOOL IsProbeShown(IMapPt* pPt, BOOL bUnitDrawn) override;
  BOOL IsMapLineShown(IMapLine* pLine, BOOL bUnitDrawn, COLORREF* pColor,
                      int* pTestType) override;
  void SetStepPartNumber(const CString& sPartNumber) override { m_sStepPartNumber = sPartNumber; }
  void DrawFootprint(CDC* pDC, IZoom* pZoom, IPackage* pPackage, COLORREF crPad,
                     COLORREF crOutline, COLORREF crText) override;
  /// The test pads, then the test feet, test parts and test probes of a test layer.
  void DrawTestLayer(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer) override;
  /// Test probes first, then test pads, test feet and the test parts' bodies.
  BOOL QueryTestLayer(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo) override;
  BOOL SelectTestLayer(ILayer* pLayer, int nOperation, RECT* pDirty) override;

private:
  /// The probe's type record: the one of the last board root built, or the default of a probe
  /// without a type; FALSE when the database lacks it.
  BOOL ProbeRecord(IProbe* pProbe, PROBE_TYPE_ENTRY* pEntry);
  /// A nail shape by its code round c, a pixels the half size, in the pen already selected.
  /// A probe with its own mark loses the built-in crosses and gets a "+" of half length a/2.
  void DrawNailShape(CDC* pDC, POINT c, int a, int nCode, COLORREF cr, BOOL bOwnMark = FALSE);
  /// The class of a probe's record (1 SW, 2 EC, 3 press bar, 4 transition); 0 for other
  /// probes and for probes that are not assistant pins.
  static int ProbeClass(IProbe* pProbe, const PROBE_TYPE_ENTRY& entry);
  /// The drill layer a record's shape is made of; null for a plain nail.
  static IDrlLayer* ShapeOf(const PROBE_TYPE_ENTRY& entry);
  /// The diameter a plain nail is drawn and hit with.
  static int NailDiameter(const PROBE_TYPE_ENTRY& entry);
  /// The points of the backup signs of an assistant pin: its flagged shape elements, or the
  /// probe itself when it has no shape and carries its own mark.
  void AssistBackupPoints(IProbe* pProbe, std::vector<POINT>* pOut);
  /// How far a shape reaches from the probe at any angle.
  static LONG ShapeReach(IDrlLayer* pShape, const RECT& frame);
  /// A point of a probe's shape turned by the probe angle and moved to the probe.
  static POINT ShapePoint(IProbe* pProbe, POINT pt);
  /// The elements of a probe's shape with its frame, in the 3-pixel pen of the colour.
  void DrawProbeShape(CDC* pDC, IZoom* pZoom, IProbe* pProbe, IDrlLayer* pShape,
                      const RECT& frame, COLORREF cr);
  /// The safety rings of a probe (one per shape element): spacing nSpacing (the record's when
  /// -1), with the two extra radii of assistant pins when bExtraRadii.
  void DrawSafetyRings(CDC* pDC, IZoom* pZoom, IProbe* pProbe, const PROBE_TYPE_ENTRY& entry,
                       BOOL bExtraRadii, int nSpacing);
  /// The probe filter of the display options.
  BOOL ProbeShown(IProbe* pProbe);
  BOOL TestPointProbeShown(IProbe* pProbe);
  /// Whether every test-point probe flag (kinds, second and backup, size classes) is on.
  BOOL AllTestPointProbesShown();
  /// The probes of a side layer that pass the filter, test-point probes first.
  void DrawProbes(CDC* pDC, IZoom* pZoom, ILayer* pLayer);
  /// The wiring map of a side layer: nails, map lines and labels.
  void DrawMap(CDC* pDC, IZoom* pZoom, ILayer* pLayer);
  /// One map point's nail; bSecond for points of the second list.
  void DrawMapNail(CDC* pDC, IZoom* pZoom, IMapPt* pPt, BOOL bSecond);
  /// The map lines that show, between their end points; an unfinished one dotted and one
  /// pixel wide on screen, left off paper.
  void DrawMapLines(CDC* pDC, IZoom* pZoom, IMapManager* pMap);
  /// A map point's label in its tip rectangle with the leader from the nail; grey while the
  /// tip is unfinished, its number moved on by the unit copy's offset of its kind.
  void DrawMapLabel(CDC* pDC, IZoom* pZoom, IMapPt* pPt, BOOL bSecond);
  /// The leader from the nail through the bend points to the tip; an unfinished one dotted and
  /// one pixel wide on screen, left off paper.
  void DrawLeader(CDC* pDC, IZoom* pZoom, IMapPt* pPt, COLORREF cr);
  /// The colour of the map-text section a number falls in; FALSE for no number or no sections.
  BOOL SectionColor(int nNumber, COLORREF* pColor) const;
  /// One-pixel links to the first test point of the same net: from every second-list point
  /// (bAssist), or from every first-list point on a second test point.
  void DrawMapLinks(CDC* pDC, IZoom* pZoom, IMapManager* pMap, BOOL bAssist);
  /// A "+" of the backup sign size at every probe on a backup test point.
  void DrawBackupSigns(CDC* pDC, IZoom* pZoom, IProbeList* pProbes);
  /// The guide pins and assistant probes drawn with the map: guide pins when shown, assistant
  /// probes without a shape when their name is not hidden, other kinds always.
  void DrawMapFixtureProbes(CDC* pDC, IZoom* pZoom, IProbeList* pProbes);
  /// The map's step texts with their fields filled, its colour lines and its remarks (no unit
  /// drawn).
  void DrawMapExtras(CDC* pDC, IZoom* pZoom, IMapManager* pMap, BOOL bBottom);
  /// Whether a number passes the show range (always when the range is off).
  BOOL InShowRange(int nNumber) const;
  /// The map of a side layer with the side's fixture region.
  void DrawSideMap(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer);
  /// With unit graphics on, the map of a side once more in every step unit (the other side's
  /// in a mirrored one), its numbers running on by the board's counts per number kind.
  void DrawMapUnitCopies(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer);
  /// The legend blocks of a map: per entry its sample nail and its text.
  void DrawMapRemark(CDC* pDC, IZoom* pZoom, IMapPtRemark* pRemark);
  /// A legend's sample nail round the screen point c.
  void DrawRemarkSample(CDC* pDC, IZoom* pZoom, IMapPt* pSample, POINT c, BOOL bSelected);
  /// The side's fixture region (fixture holes shown, no unit): its holes and its plate, moved
  /// by the user's shift, in the region frame colour.
  void DrawFixtureRegion(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer);
  /// The fixture region of a side layer: its hole layer (null when none), its plate rectangle
  /// and the user's shift; FALSE when the layer is no side or the board has no ICT part.
  static BOOL FixtureRegionOf(IGraphicData* pData, ILayer* pLayer, IDrlLayer** ppHoles,
                              RECT* pPlate, POINT* pShift);
  /// The map of a graphic layer (null when none), and the same only when the map takes part in
  /// drawing and picking: a side's map when the map is shown, a Document layer's with the map
  /// on other layers.
  static IMapManager* MapOf(ILayer* pLayer);
  IMapManager* ShownMapOf(ILayer* pLayer) const;
  /// Byte flags keep the low byte of what is set.
  BOOL PtInLayer(ILayer* pLayer, IGraphicData* pData, POINT* pPt, PT_OBJ_INFO* pInfo) override;
  BOOL SelectGraphicLayer(ILayer* pLayer, int nOperation, RECT* pDirty) override;
  BOOL GetLayerDrawRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect,
                        BOOL bFeatures) override;
  /// Whether a layer is a graphic layer of type Top or Bottom.
  static BOOL IsSideLayer(ILayer* pLayer);
  /// The probe under a point on a side layer (probes shown; a shaped probe through its shape).
  BOOL QueryProbes(ILayer* pLayer, int nLayer, POINT* pPt, PT_OBJ_INFO* pInfo);
  /// Whether a point hits a probe: its shape's drill features, turned with the probe, or the
  /// disc of its nail.
  BOOL PtInProbe(POINT* pPt, IProbe* pProbe);
  /// Whether the selection may take a probe of the probe list (bFixtureList for the guide and
  /// assistant pins' list) by its kind's editable flag.
  BOOL ProbeSelectable(IProbe* pProbe, BOOL bFixtureList);
  BOOL SelectObjectAt(IFeature* pObject, ILayer* pLayer, RECT* pDirty) override;
  /// The map object under a point: map points, step texts, colour lines, remarks.
  BOOL QueryMapObjects(ILayer* pLayer, IGraphicData* pData, int nLayer, POINT* pPt,
                       PT_OBJ_INFO* pInfo);
  /// The side's fixture region under a point.
  BOOL QueryFixtureRegion(ILayer* pLayer, IGraphicData* pData, int nLayer, POINT* pPt,
                          PT_OBJ_INFO* pInfo);
  /// A selection operation on the components, probes and map objects of a layer.
  BOOL SelectComponents(ILayer* pLayer, int nOperation, RECT* pDirty);
  BOOL SelectProbes(ILayer* pLayer, int nOperation, RECT* pDirty);
  BOOL SelectMapObjects(ILayer* pLayer, int nOperation, RECT* pDirty);
  /// The extents of a layer's components, probes and map (with its probes and region).
  BOOL ComponentsRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect);
  BOOL ProbesRect(ILayer* pLayer, RECT* pRect);
  BOOL MapRect(ILayer* pLayer, IGraphicData* pData, RECT* pRect);
  /// Features of the layer or, on a graphic layer, its components, probes and map objects.
  void UpdateLayerSelection(ILayer* pLayer) override;
  BOOL IctObjectSelected(ILayer* pLayer);
  /// The part list of an ICT board root; null for other roots.
  static IPartManager* PartsOf(IGraphicData* pData);
  /// The first live component on a side layer whose outline holds the point.
  BOOL QueryComponents(ILayer* pLayer, IGraphicData* pData, POINT* pPt, PT_OBJ_INFO* pInfo);
  void DrawOnLayerCanvas(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer) override;
  /// The test points of a side layer, kind by kind.
  void DrawSideTestPoints(CDC* pDC, IZoom* pZoom, ILayer* pLayer);
  /// The pads of one test-point kind on a side layer with their marks, in a colour.
  void DrawTestPoints(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer, int nKind, COLORREF cr,
                      const std::vector<IPad*>& pads);
  /// The first test points again for each probe size class 2-8 whose colour differs from the
  /// first test points' colour: those whose probe has that class, in that colour.
  void DrawSizeClassTestPoints(CDC* pDC, IZoom* pZoom, IPhysicLayer* pLayer,
                               const std::vector<IPad*>& firsts);
  /// The test points and probes of a side layer once more in every step unit (with unit
  /// graphics on).
  void DrawSideUnitCopies(CDC* pDC, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer);
  void DrawAfterLayer(CDC* pPrinter, IZoom* pZoom, IGraphicData* pData, ILayer* pLayer,
                      ITransparent* pBlend, COLORREF crBack) override;
  /// Whether a component is drawn with a side layer: live, on the layer, and while browsing
  /// with a pin in the browse (or any, when all parts of browsed nets are shown).
  BOOL ComponentShown(IPart* pPart, ILayer* pLayer) const;
  /// Bodies, selected pins, outlines and centre marks of the components on a side layer.
  void DrawComponents(CDC* pDC, IZoom* pZoom, IPartManager* pParts, IPhysicLayer* pLayer);
  void DrawComponentMark(CDC* pDC, IZoom* pZoom, IPart* pPart, COLORREF cr);
  /// The "+" at the package's mark point, a pixels to each side; nothing at a pixel or less.
  void DrawDecalMark(CDC* pDC, IZoom* pZoom, IPart* pPart, int a);
  /// Each pin's number fitted into its pad on the layer.
  void DrawPinNumbers(CDC* pDC, IZoom* pZoom, IPart* pPart, IPhysicLayer* pLayer);
  /// The extra outlines of the shown components as closed polylines.
  void DrawComponentExtras(CDC* pDC, IZoom* pZoom, const std::vector<IPart*>& parts);
  /// A text fitted into a pad's aperture rectangle as pin numbers are.
  void DrawPadLabel(CDC* pDC, IZoom* pZoom, IPad* pPad, IDCodeManager* pDCodes,
                    const CString& sText);
  /// The components' names fitted into their rectangles.
  void DrawComponentNames(CDC* pDC, IZoom* pZoom, IPartManager* pParts, ILayer* pLayer);

  /// The feet of the live test parts in the pad colour (highlight when the foot or its part
  /// is selected), filled in width style 0.
  void DrawTestFeet(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer);
  /// Each live test part's outline (or rectangle) with a 2-pixel pen and its name fitted in.
  void DrawTestParts(CDC* pDC, IZoom* pZoom, ITestLayer* pLayer);
  /// A test probe as a nail of its shape code, size and colour, when its tip shows.
  void DrawTestProbe(CDC* pDC, IZoom* pZoom, ITestProbe* pProbe);
  /// Through the part's outline when it has one, else DISTANCE_INSIDE in its rectangle.
  int PtInTestPart(POINT* pPt, ITestPart* pPart);
  /// Whether a live foot of the part is on a browsed net.
  static BOOL TestPartInBrowse(ITestPart* pPart);
  static BYTE Low(BOOL b) { return static_cast<BYTE>(b & 0xFF); }
  BOOL NameVisible(int nSet, LPCTSTR pszName) const;
  void SetNameHidden(int nSet, LPCTSTR pszName, BOOL bHidden);
  void Capture(CDrawSettings& settings) const;
  void Apply(const CDrawSettings& settings);

  DRAW_ICT_OPTIONS m_ict;
  BYTE m_bySavedIctEditable[7] = {1, 1, 1, 1, 1, 1, 1};
  /// Hidden names: a non-zero value hides the name.
  CMap<CString, LPCTSTR, BYTE, BYTE> m_hidden[2];
  /// The map-text sections laid end to end: the end of each (64 bits: 20 lengths of any size
  /// add up without overflow) and their total.
  long long m_anSectionEnd[DRAW_SECTIONS] = {};
  long long m_nSectionTotal = 0;
  CString m_sStepPartNumber;
  /// Added to the numbers shown per number kind: zero for the board, running on per unit.
  int m_mapNumberOffset[7] = {};
  /// The text object step texts are filled into; made on first use.
  IText* m_pStepText = nullptr;

  // The board-level part of the ICT drawing: grids over the board and maps of other layers.
  BOOL KeepsHiddenGraphicLayers() const override;
  void DrawOtherLayerMap(CDC* pDC, IZoom* pZoom, ILayer* pLayer) override;
  void DrawOverBoard(CDC* pPrinter, IZoom* pZoom, IGraphicData* pData, ITransparent* pBlend,
                     COLORREF crBack) override;
  /// The map region grid of the ICT parameters, with its copies in the units that carry it.
  void DrawRegionGrids(CDC* pDC, IZoom* pZoom, IGraphicData* pData, const ICT_PARA& para);
  /// The region grid and the press-check grid as the ICT parameters and options lay them out.
  GRID_SPEC RegionGridSpec(const ICT_PARA& para) const;
  GRID_SPEC PressCheckGridSpec(const ICT_PARA& para) const;
  /// The colours a print without colour makes black.
  static std::vector<COLORREF*> MonochromeColors(DRAW_ICT_OPTIONS* pOptions);
};
