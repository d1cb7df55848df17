// IDecalTable: the decals of a board, the named outline records that components refer to by
// index: per decal its normalised name, up to three shape layers, an outline surface, a growth
// value and a reference point. Removing a decal leaves its entry empty, so indexes stay valid.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IPhysicLayer;
class ISurface;

/// The three shape layers of a decal as they cross the interface; each may be null. The third
/// layer holds the decal's pads.
struct DECAL_SHAPES {
  IPhysicLayer* pLayers[3] = {nullptr, nullptr, nullptr};
};

class IDecalTable {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Entries, removed ones included.
  virtual int GetDecalCount() = 0;
  /// Appends a decal with the normalised name; equal names are not merged. Returns its index.
  virtual int AddDecal(const char* sName) = 0;
  virtual void SetDecalName(int i, const char* sName) = 0;
  /// FALSE for an index out of range or a removed decal.
  virtual BOOL GetDecalName(int i, CString* pName) = 0;
  /// Replaces the shapes by copies of the given layers (null drops them).
  virtual void SetDecalShapes(int i, const DECAL_SHAPES* pShapes) = 0;
  /// The table's own layers (no reference added); FALSE without shapes.
  virtual BOOL GetDecalShapes(int i, DECAL_SHAPES* pShapes) = 0;
  /// Rebuilds the outline surface from the shape layers (only the third with bThirdOnly).
  virtual void BuildDecalSurface(int i, BOOL bThirdOnly) = 0;
  /// Copies the surface into the decal's own; null drops it.
  virtual void SetDecalSurface(int i, ISurface* pSurface) = 0;
  /// The decal's own surface (no reference added), or null.
  virtual ISurface* GetDecalSurface(int i) = 0;
  /// Index of the first decal whose name equals the normalised text; -1 when none.
  virtual int FindDecal(const char* sName) = 0;
  virtual BOOL Serialize(CArchive& ar) = 0;
  virtual void RemoveAll() = 0;
  virtual void SetDecalValue(int i, int nValue) = 0;
  /// 0 when out of range or removed.
  virtual int GetDecalValue(int i) = 0;
  /// Frees decal i and leaves its entry empty.
  virtual void RemoveDecal(int i) = 0;
  /// Copies shapes, surface, value and position of decal nSource into decal nDest.
  virtual void CopyDecal(int nDest, int nSource) = 0;
  /// Whether the given pads (each with the aperture table of the layer at the same place in
  /// pLayers) are the decal's pads within 100 units.
  virtual BOOL MatchDecalPads(int i, CPtrArray* pPads, CPtrArray* pLayers) = 0;
  /// Whether two decals have the same pads within 100 units.
  virtual BOOL CompareDecalPads(int i, int j) = 0;
  /// Replaces only the third shape layer by a copy of the given one (null drops it).
  virtual void SetDecalShape3(int i, IPhysicLayer* pLayer) = 0;
  virtual int GetDecalPadCount(int i) = 0;
  virtual void SetDecalPos(int i, const POINT& pt) = 0;
  /// (0x80000001, 0x80000001) when out of range, removed or unset.
  virtual POINT* GetDecalPos(POINT* pPt, int i) = 0;

  virtual ~IDecalTable() = default;
};
