// CBoardImportSink: the host side of the CAD readers' callbacks. A run prepares 300 graphic and
// 300 drill layers indexed by the reader's layer id; features, custom pad shapes, nets, parts,
// package shapes, progress and messages go into them and into the live board's part list,
// decal table and net names. The layers stay the sink's until the command hands the used ones
// to the board. Every callback takes what any reader may pass: null pointers, ids outside the
// prepared range, negative counts and sizes and extreme angles are refused or brought into
// range.
#pragma once

#include <boardfeed/IBoardImportSink.h>
#include <common/QvRef.h>

#include <base/String.h>

#include <array>
#include <map>
#include <vector>

class ICreateGraphicObj;
class IDCodeManager;
class IDecalTable;
class IDrlLayer;
class IFunctionModuleInfo;
class ILayer;
class IOutputWnd;
class IPartManager;
class IPhysicLayer;
class IProgressBar;
class ISurface;

class CBoardImportSink : public IBoardImportSink {
public:
  /// Prepared layers of each kind; reader layer ids run from 0 to one below.
  static constexpr int LAYER_COUNT = 300;

  CBoardImportSink();
  CBoardImportSink(const CBoardImportSink&) = delete;
  CBoardImportSink& operator=(const CBoardImportSink&) = delete;
  virtual ~CBoardImportSink();

  /// Readies a run for the host: fresh layers, the board's part list and decal table emptied,
  /// progress shown at 0, output pane cleared, custom tables and shape layers dropped, no
  /// source path.
  void PrepareImport(IFunctionModuleInfo* pInfo);
  /// Releases every layer, custom table and shape layer still held.
  void ReleaseImport();
  /// Leaves the board as the run found it after a refused or failed reading: no layer is handed
  /// over, the part list and package-shape table are emptied as the run began, the nets the run
  /// found are put back and the job keeps its name.
  void DiscardImport();
  /// The job name the reader gave, taken by the board once the reading succeeded.
  void NameJob();
  /// Names the board's nets that share a name, as the reader spelled each: the board keeps
  /// names in upper case, so nets a file tells apart by letter case alone end under one name.
  void TellSharedNetNames();
  const CString& GetSourcePath() const { return m_sSourcePath; }
  /// The prepared layer of the id in the drill or the graphic array, of whatever kind it has
  /// become; null outside the prepared range.
  ILayer* GetImportLayer(int nLayer, BOOL bDrill) const;

  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) override;
  void AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer, int nNet) override;
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer, int nNet) override;
  IPad* AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) override;
  IPad* AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) override;
  IPad* AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) override;
  IPad* AddPadDCode(POINT* pPos, float fAngle, BOOL bMirror, int nDCode, int nLayer, int nNet) override;
  BOOL AddPadThermal(POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nLayer, int nNet) override;
  void AddDrlHole(POINT* pPos, LONG nDiameter, int nLayer, int nNet) override;
  void AddDrlSlot(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) override;
  void AddDrlCircle(POINT* pCentre, LONG nDiameter, LONG nToolSize, int nLayer, int nNet) override;
  void AddSurface(POINT* pPoints, int nCount, LONG nWidth, int nLayer, int nNet) override;
  BOOL AddSurfaceHole(POINT* pPoints, int nCount, int nLayer) override;
  void AddTextBox(LPCSTR pszText, RECT* pBox, int nAngle, BOOL bMirror, int nLayer) override;
  void AddText(LPCSTR pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, BOOL bMirror, int nHorzJust,
               int nVertJust, int nLayer) override;
  IPart* AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                 CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) override;
  void SetPartPackage(IPart* pPart, int nPackage) override;
  BOOL BeginCustomPad(int nLayer) override;
  void AddCustomCircle(POINT* pCentre, LONG nDiameter, int nExposure) override;
  void AddCustomRect(POINT* pCentre, LONG nWidth, LONG nHeight, float fAngle, int nExposure) override;
  void AddCustomLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) override;
  void AddCustomArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, int nIgnored, LONG nWidth, int nExposure) override;
  void AddCustomArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nExposure) override;
  void AddCustomPolygon(POINT* pPoints, int nCount, int nExposure) override;
  int EndCustomPad() override;
  void StepProgress() override;
  void SetProgressPos(int nPos) override;
  void SetProgressText(LPCSTR pszText) override;
  double GetUnitScale(int nUnit) override;
  void SetLayer(int nLayer, LPCSTR pszName, int nType, BOOL bDrill, int nSpanFrom, int nSpanTo) override;
  void SetNetName(int nNet, LPCSTR pszName) override;
  void SetNetCount(int nCount) override;
  void SetPadHole(int nLayer, IPad* pPad, POINT* pCentre, LONG nDiameter, BOOL bPlated) override;
  void SetPadMaskFeature(int nLayer, IPad* pPad, int nMaskLayer, IFeature* pMask) override;
  void SetPadMaskOpening(int nLayer, IPad* pPad, RECT* pOpening) override;
  void SetJobName(LPCSTR pszName) override;
  void SetPartInfo(IPart* pPart, LPCSTR pszValue, LPCSTR pszDescription, LPCSTR pszTolPlus,
                   LPCSTR pszTolMinus) override;
  void BeginPartShape() override;
  void AddPartShapeLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nShapeLayer) override;
  void AddPartShapeArc(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth,
                       int nShapeLayer) override;
  /// The arc as a chain of lines, one every 4 degrees.
  void AddPartShapeArcSweep(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                            int nShapeLayer) override;
  void PlacePartShape(IPart* pPart, int nAngle, BOOL bMirror) override;
  int CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) override;
  void SetSourcePath(LPCSTR pszPath) override;
  void ReportMessage(LPCSTR pszText, POINT* pPos) override;
  BOOL IsCancelled() override;

protected:
  /// Shape layers 0 and 1 hold a package's body outline, shape layer 2 its pins.
  static constexpr int SHAPE_LAYER_COUNT = 3;

  ICreateGraphicObj* Factory() const;
  /// The graphic-array entry of the id while it is a graphic layer; null otherwise.
  IPhysicLayer* GraphicLayer(int nLayer) const;
  /// The drill-array entry of the id; null outside the prepared range.
  IDrlLayer* DrillLayer(int nLayer) const;
  IPhysicLayer* BodyShapeLayer(int nShapeLayer) const;
  void ReleaseShapeLayers();
  void ReleaseCustomTables();
  void OutputLine(const CString& sText);

  IFunctionModuleInfo* m_pHost = nullptr;
  /// Graphic layers by id; an entry SetLayer turned into a rout layer holds that drill layer.
  std::vector<CQvRef<ILayer>> m_layers;
  std::vector<CQvRef<IDrlLayer>> m_drillLayers;
  /// Graphic layers a rout conversion replaced, kept alive until the run ends.
  std::vector<CQvRef<ILayer>> m_retiredLayers;
  IPartManager* m_pPartManager = nullptr;
  IDecalTable* m_pDecalTable = nullptr;
  ISurface* m_pLastSurface = nullptr;
  int m_nLastSurfaceLayer = -1;
  IProgressBar* m_pProgressBar = nullptr;
  IOutputWnd* m_pOutput = nullptr;
  /// Custom pad tables by id, made on the first BeginCustomPad of the id.
  std::vector<CQvRef<IDCodeManager>> m_customTables;
  /// The table of the custom pad being built; null outside BeginCustomPad ... EndCustomPad.
  IDCodeManager* m_pCustomTable = nullptr;
  std::array<CQvRef<IPhysicLayer>, SHAPE_LAYER_COUNT> m_shapeLayers;
  CString m_sSourcePath;
  /// The name the reader gave each net of the run, as it spelled it.
  std::map<int, CString> m_netSpellings;
  /// The board's net names as the run found them.
  std::vector<CString> m_netsBefore;
  /// The job name the reader gave, and whether it gave one.
  CString m_sJobName;
  bool m_bJobNamed = false;
};
