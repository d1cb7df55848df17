// CFunction_CheckNetSpace: the command "CheckNetSpace", a design-rule check that finds where
// copper of two different nets comes closer than a standard distance. It paints every copper
// layer on the net analysis raster with net + 1 per pixel, reduces each tile to its edge pixels
// and searches a disc around each edge pixel for an edge pixel of another net (passing over the
// tiles that can hold no finding); per pair of nets the closest pixel pair is reported at its
// midpoint. The pieces of a split plane take the nets of the plated holes whose rims meet them.
//
// CFunction_CheckMillSpace: the command "CheckMillSpace", the same search over the polygons of
// the working mill layer, where polygons that touch form one group and each group stands for a
// net; optionally polygons of different depths are checked only against their own depth.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Registry.h>
#include <common/QvRef.h>
#include <strakel/Function_AnalyzeNet.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDrlFeature;
class IIndexPainter;
class IMillLayer;
class IUnitInfo;

class STRAKEL_API CFunction_CheckNetSpace : public CFunction_AnalyzeNet {
public:
  /// Settings are kept under "Vexa-Cam\Strakel\" followed by the key name.
  explicit CFunction_CheckNetSpace(const CString& sRegName = "CheckNetSpace");
  ~CFunction_CheckNetSpace() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  DWORD GetNegColor() override;
  void ResetContent() override;
  BOOL Initialize(IFunctionModuleInfo* pInfo, long nPrecision) override;
  void Initialize_DrawOnDib() override;
  /// The number of nets the check works with: the board's.
  virtual int GetNetCount(IFunctionModuleInfo* pInfo);

  /// The closest pixel pair found so far between net nNet and the net of the list it is in.
  struct ERROR_INFO {
    int nNet = 0;
    int nDistance = 0x7FFFFFFF;
    POINT ptFirst = {0, 0};
    POINT ptSecond = {0, 0};
    bool bConverted = false;
  };

  /// The standard distance in board units.
  long m_nStandardDist = 600;
  /// Largest plane bitmap and largest hole-rim bitmap a run may allocate, in bytes.
  static constexpr long long kMaxPlaneBytes = 256LL << 20;
  static constexpr long long kMaxRimBytes = 64LL << 20;
  /// Most nets a run handles.
  static constexpr int kMaxNets = 10000;

protected:
  /// The whole check over every board layer.
  void DoCheck(IFunctionModuleInfo* pInfo);
  /// Whether a tile of the layer can hold a finding: one that paints nothing has no pixel, and
  /// one of plane copper alone none when its outermost pixels take one net.
  virtual bool IsTileSearched(int nLayer, int nRow, int nColumn);
  /// Whether the plane nets give the outermost pixels of a tile of plane copper alone at most
  /// one net (where no hole claimed the plane they are empty).
  bool IsPlaneRingOneNet(int nRow, int nColumn) const;
  /// Searches the current tile; share is the progress this tile is worth.
  void ScanDib(double fShare);
  /// The progress of nRows rows of a tile passed over, as searching them would move it.
  void AdvanceRows(int nRows, double fShare);
  /// The rows searched per progress step in tiles of nHeight rows worth fShare each.
  static int RowsPerStep(int nHeight, double fShare);
  void AddError(int nNetA, int nNetB, int x1, int y1, int x2, int y2);
  /// Board coordinates for the records the current tile found or improved.
  void ConvertErrorXY();
  /// Writes the current layer's records, one line per pair of nets.
  virtual void ReportErrorInfos(IPhysicLayer* pLayer);
  void ResetErrorInfos();
  /// Gives every live feature of the positive logic layers its paint value (net + 1, or -1 for a
  /// feature without a net, which is not painted). FALSE, with the offending net in *pBadNet,
  /// when a net is not below the net count.
  BOOL SetItemDataNet(IPhysicLayer* pLayer, int* pBadNet);
  /// Board units to pixels at the run's precision.
  void FormatValue(long& nValue) const;
  /// The standard distance in pixels, at least 0.
  long RadiusPixels() const;
  /// FALSE, with a message naming its size, when the disc is wider than a tile.
  BOOL CheckDisc();
  BOOL HasPgnLayer();
  void LoadEnvionment(HKEY hKey);
  void SaveEnvionment(COptionValues& options) const;
  /// Stores the distance and precision the user confirmed.
  void StoreConfirmedOptions();
  /// Writes a line to the output pane.
  void Output(const CString& sText);

  // The plane nets of a Power ground layer.
  CSize GetMaxDrlSize();
  /// Paints plane layer i into the 1-bit plane bitmap: copper 1, clearances 0.
  void DrawNegLayerOnDIB(int nLayer);
  /// Claims the plane regions that the rims of the holes with a net meet, first hole first,
  /// and keeps each region's net as runs of pixels for the tiles to look up.
  void FillDrlNetOnDIB(int nLayer, double fShare);
  /// Draws one hole's rim (a slot's whole body) into the rim bitmap; FALSE when it has none.
  BOOL DrawDrl(IDrlFeature* pFeature, IDrlLayer* pDrill);
  void FillDrlNetOnDIB_ByDrlDib(long w, long h, long x0, long y0, int nValue);
  /// Scan-line flood fill of the plane bits joined edge to edge from (x, y).
  void DoFillDrlNetOnDIB(int x, int y, int nValue);
  /// Gives the current tile's plane edge pixels (row, column) their region's net; plane copper
  /// no hole claimed becomes empty.
  void ApplyPlaneNets(int nRow, int nColumn);
  /// The plane bitmap's row that the first pixel row of a tile in tile row nRow shows. Both are
  /// drawn with the board's Y upwards, so the plane's first row is the board's top and a tile
  /// row further up the board lies higher in it.
  int PlaneRowOfTile(int nRow) const;
  /// The plane objects for a run with a Power ground layer; FALSE (with a message naming the
  /// size when it is too large) when they cannot be made.
  BOOL InitializePlane();

  /// The explicit stack of the flood fill: grows by nGrowBy points when full.
  struct POINT_STACK {
    int nTop = -1;
    std::vector<POINT> points;
    int nSize = 10000;
    int nGrowBy = 10000;
    void Push(POINT pt);
    POINT Pop() { return points[static_cast<size_t>(nTop--)]; }
    bool IsEmpty() const { return nTop < 0; }
  };
  /// A run of plane pixels [x0, x1) of a raster row given a net value.
  struct PLANE_RUN {
    int y;
    int x0;
    int x1;
    int nValue;
  };

  /// A run of equal set pixels [x0, x1) of a row of the tile.
  struct PIXEL_RUN {
    int x0;
    int x1;
    std::uint32_t nValue;
  };
  /// Lists the tile's set pixels as runs, row by row.
  void ListPixelRuns(const std::uint32_t* pBits, int w, int h);

  // The disc: the half after the centre in scan order (the earlier half meets the same pairs
  // from the other side), as the largest dx of each row dy; row 0 holds only dx > 0.
  std::vector<int> m_discReach;
  std::vector<PIXEL_RUN> m_pixelRuns;
  std::vector<size_t> m_pixelRowStart;
  CQvRef<IDib> m_pNegDib;
  CQvRef<IZoom> m_pNegZoom;
  CQvRef<IIndexPainter> m_pNegDrawOnDib;
  CQvRef<IDib> m_pDrlDib;
  POINT_STACK* m_pFillStack = nullptr;
  std::vector<PLANE_RUN> m_planeRuns;
  std::vector<size_t> m_planeRowStart;
  int m_nNetNum = 0;
  std::vector<std::vector<ERROR_INFO>> m_errorInfos;
  std::unordered_map<std::uint64_t, int> m_pairIndex;
  std::vector<std::pair<int, int>> m_unconverted;
  IUnitInfo* m_pUnitInfo = nullptr;
  CString m_sRegName;
  /// Layers whose search is skipped, with the line that says why.
  std::vector<CString> m_notChecked;
  int m_nRowsDone = 0;
  int m_nFillValue = 0;
  int m_nFillRuns = 0;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

class STRAKEL_API CFunction_CheckMillSpace : public CFunction_CheckNetSpace {
public:
  CFunction_CheckMillSpace();
  ~CFunction_CheckMillSpace() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;
  void Initialize_Layers() override;
  int GetNetCount(IFunctionModuleInfo* pInfo) override;

  /// The working mill layer: the current layer when it is a mill layer, otherwise null.
  static IMillLayer* GetWorkMillLayer(IFunctionModuleInfo* pInfo);
  /// Copies the live mill polygons, with their voids, as surfaces of a new logic layer.
  static void ConvertMillToGraphic(IMillLayer* pMill, IPhysicLayer* pLayer);

  /// Polygons of different depths are checked against each other.
  BOOL m_bCheckDiffZ = TRUE;

protected:
  /// Numbers the groups of touching surfaces and gives them nets above those handed out so far;
  /// FALSE when the grouping failed.
  BOOL AnalyzeLayerNet(IPhysicLayer* pLayer, ICreateGraphicObj* pFactory, IProgressBar* pProgress);
  /// Converts, groups and appends one temporary layer named after the mill layer it copies.
  void AddMillLayer(IMillLayer* pMill);
  void LoadEnvionment_CheckMillSpace(HKEY hKey);
  void SaveEnvionment_CheckMillSpace(COptionValues& options) const;

  int m_nMillNetCount = 0;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
