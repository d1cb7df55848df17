// CDrawSettings: the "DrawSettings" record of the drawing engine: block A with the geometry
// options and the shared tables (version 3), block B with the ICT options (version 8). A load
// reads the whole record into this object; the engine applies it only when the read succeeded.
#pragma once

#include <base/Collections.h>

#include "DrawOptions.h"

class CArchive;

class CDrawSettings {
public:
  static constexpr UINT GEO_VERSION = 3;
  static constexpr UINT ICT_VERSION = 8;

  /// Writes both blocks at their current versions.
  void Store(CArchive& ar) const;
  /// Reads both blocks over the values this object holds (values an older record lacks keep
  /// them or take their upgrade rule). FALSE for a newer version or a negative count; the
  /// archive throws when the data ends early.
  BOOL Load(CArchive& ar);
  /// This record with every setting it holds as `kept` holds it taken from `stored`: a setting
  /// changed since `kept` stays, every other is the stored one. A hidden name is one setting,
  /// the browsed set, the mill depth styles and the drill colours one each.
  void TakeUnchanged(const CDrawSettings& kept, const CDrawSettings& stored);

  DRAW_GEO_OPTIONS m_geo;
  DRAW_ICT_OPTIONS m_ict;
  DRAW_SHARED_STATE m_shared;
  /// The two hidden-name sets in their map's order: name and stored value (non-zero hidden).
  CStringArray m_hiddenNames[2];
  CByteArray m_hiddenValues[2];

private:
  void StoreGeo(CArchive& ar) const;
  void StoreIct(CArchive& ar) const;
  BOOL LoadGeo(CArchive& ar);
  BOOL LoadIct(CArchive& ar);
  void StoreNames(CArchive& ar, int nSet) const;
  BOOL LoadNames(CArchive& ar, int nSet);
  void TakeUnchangedShared(const DRAW_SHARED_STATE& kept, const DRAW_SHARED_STATE& stored);
  void TakeUnchangedNames(int nSet, const CDrawSettings& kept, const CDrawSettings& stored);
};
