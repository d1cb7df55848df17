// ISurface: a filled outline with voids on a graphic layer. The outline is implicitly closed;
// each void is a hole (background) or an island (filled again inside a hole). Surfaces also
// serve as outlines of panel entries, test parts and nets.
#pragma once

#include <boardkeep/IGraphicFeature.h>

class ISurface : public IGraphicFeature {
public:
  virtual int GetPointCount() = 0;
  /// The outline, owned by the surface; null when empty.
  virtual const POINT* GetPoints() = 0;
  virtual int GetLineWidth() = 0;
  virtual int GetVoidCount() = 0;
  /// Island flag of void i (i below GetVoidCount, not checked).
  virtual int IsVoidIsland(int i) = 0;
  virtual int GetVoidPointCount(int i) = 0;
  virtual const POINT* GetVoidPoints(int i) = 0;
  /// Drops outline and voids; with at least 3 points copies them and the line width, else
  /// leaves an empty surface with line width 0.
  virtual void SetOutline(const POINT* pPoints, int nCount, int nLineWidth) = 0;
  /// Appends a void; FALSE without outline or with fewer than 3 points.
  virtual BOOL AddVoid(const POINT* pPoints, int nCount, int nIsland) = 0;
  virtual void SetLineWidth(int nWidth) = 0;
  /// Offsets the outline by nDistance; the voids are dropped. When the offset splits the
  /// outline into several rings, the largest ring is kept as the outline.
  virtual void Inflate(int nDistance) = 0;
  /// Replaces the outline only; fewer than 3 points empty it.
  virtual void SetOutlinePoints(const POINT* pPoints, int nCount) = 0;
  /// Drops void i; an index out of range is ignored.
  virtual void RemoveVoid(int i) = 0;
  /// Replaces the vertices of void i, keeping its island flag; fewer than 3 points leave it
  /// without vertices; an index out of range is ignored.
  virtual void SetVoidPoints(int i, const POINT* pPoints, int nCount) = 0;
};
