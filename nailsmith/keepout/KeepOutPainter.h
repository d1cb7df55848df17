// CKeepOutPainter: paints the keep-out raster of one board side for one assistant-pin type:
// every cell where the centre of a new pin may not lie is blocked (0), every other cell ends
// free (1). The automatic press-bar and twisted-pair placements search these rasters.
#pragma once

#include <base/Collections.h>
#include <base/WinTypes.h>

#include <cstdint>
#include <vector>

class CCellCanvas;
class IDib;
class IFunctionModuleInfo;
class IIctGraphicData;
class ILayer;
class IPart;
class ISurface;
class IZoom;
struct PROBE_TYPE_ENTRY;

/// What one Paint call is given besides the raster, the transform and the outline.
struct KEEP_OUT_RULES {
  ILayer* pSide = nullptr;
  ILayer* pOtherSide = nullptr;
  int nType = -1;
  const CArray<int, int>* pTypeSpacing = nullptr;
  int nPadClearance = 0;
  int nHoleClearance = 0;
  const CArray<int, int>* pListedParts = nullptr;
  BOOL bIgnoreTestPoints = FALSE;
  BOOL bIgnoreMechanical = FALSE;
  BOOL bIgnoreThroughHole = FALSE;
};

class CKeepOutPainter {
public:
  virtual ~CKeepOutPainter() = default;

  /// Paints the raster afresh; a type that cannot be looked up leaves it as it is.
  void Paint(IDib* pRaster, IZoom* pZoom, ISurface* pOutline, IFunctionModuleInfo* pInfo, const KEEP_OUT_RULES& rules);

private:
  struct CONTEXT;

  static void PaintBoard(CONTEXT& ctx);
  static void PaintProbes(CONTEXT& ctx);
  static void PaintParts(CONTEXT& ctx);
  static void PaintPart(CONTEXT& ctx, IPart* pPart, int nSpacing);
  static void PaintPads(CONTEXT& ctx, IPart* pPart);
  static void PaintOtherSideHoles(CONTEXT& ctx);
  static void PaintListedParts(CONTEXT& ctx);
  static void PaintListedPart(CONTEXT& ctx, int nPart);
};

/// Half the size a pin of this type stands on the board with: the top size of a press bar
/// (assistant type 3) that has one, else the size.
int PinHalfSize(const PROBE_TYPE_ENTRY& type);
/// The diameter the placement steps with: the top size of a press bar that has one, else the size.
int PinDiameter(const PROBE_TYPE_ENTRY& type);
/// A length in cells: the length times the scale plus 0.9, for lengths beyond the 32-bit range too.
int64_t LengthToCells(IZoom* pZoom, int64_t nLength);
