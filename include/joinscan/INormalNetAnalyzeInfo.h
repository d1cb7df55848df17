// INormalNetAnalyzeInfo: the analyser callback for one graphic layer. It tiles the layer at a
// resolution, draws each tile with the index painter and writes the nets found into the
// features' item data (net + 1, -1 for none). In colour mode 1 it is a plain tile renderer that
// paints each feature with its item data.
#pragma once

#include <joinscan/INetAnalyzeInfo.h>

#include "JoinscanExport.h"

class ICreateGraphicObj;
class IDib;
class IPhysicLayer;
class IProgressBar;
class IZoom;

class INormalNetAnalyzeInfo : public INetAnalyzeInfo {
public:
  /// Binds a layer: the area (null: the layer's bounding rectangle), board units per pixel,
  /// colour mode 0 (feature numbers) or 1 (item data). FALSE when a drawing object or the
  /// canvas cannot be made, or the layer has no extent.
  virtual BOOL Create(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, const RECT* pArea, int nResolution,
                      int nColorMode, IProgressBar* pProgressBar) = 0;
  /// One more than the last net count reported, 0 before any.
  virtual int GetNetCount() = 0;
  /// Whether lines, arcs, surfaces and texts (first) and pads (second) are counted and drawn.
  virtual void SetCountFlags(int nOtherFeatures, int nPads) = 0;
  /// Pads drawn as one pixel at their centre.
  virtual void SetDrawFlag(int nPadsAsPoints) = 0;
  /// The canvas and transform of the last tile drawn; no reference is added.
  virtual IDib* GetDib() = 0;
  virtual IZoom* GetZoom() = 0;
};

/// A new, unbound layer callback (count 1); null when memory runs out.
JOINSCAN_API INormalNetAnalyzeInfo* CreateINormalNetAnalyzeInfo();
