// CDrawSettings: the "DrawSettings" record stored and loaded row by row.
#include "DrawSettings.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <corekit/ICorekit.h>

namespace {

// Lists are an int count and the items. Items are appended one by one, so a damaged count
// never allocates more than the archive holds: the archive throws at its end first.
template <class TArray>
void StoreIntList(CArchive& ar, const TArray& list) {
  ar << static_cast<int>(list.GetSize());
  for (INT_PTR i = 0; i < list.GetSize(); i++) ar << static_cast<int>(list[i]);
}

void StoreByteList(CArchive& ar, const CByteArray& list) {
  ar << static_cast<int>(list.GetSize());
  for (INT_PTR i = 0; i < list.GetSize(); i++) ar << list[i];
}

BOOL LoadIntList(CArchive& ar, CArray<int, int>& list) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0) return FALSE;
  list.RemoveAll();
  for (int i = 0; i < nCount; i++) {
    int n = 0;
    ar >> n;
    list.Add(n);
  }
  return TRUE;
}

BOOL LoadByteList(CArchive& ar, CByteArray& list) {
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0) return FALSE;
  list.RemoveAll();
  for (int i = 0; i < nCount; i++) {
    BYTE by = 0;
    ar >> by;
    list.Add(by);
  }
  return TRUE;
}

void StoreBytes(CArchive& ar, const BYTE* p, int n) {
  for (int i = 0; i < n; i++) ar << p[i];
}

void LoadBytes(CArchive& ar, BYTE* p, int n) {
  for (int i = 0; i < n; i++) ar >> p[i];
}

void StoreInts(CArchive& ar, const int* p, int n) {
  for (int i = 0; i < n; i++) ar << p[i];
}

void LoadInts(CArchive& ar, int* p, int n) {
  for (int i = 0; i < n; i++) ar >> p[i];
}

void StoreColors(CArchive& ar, const COLORREF* p, int n) {
  for (int i = 0; i < n; i++) ar << p[i];
}

void LoadColors(CArchive& ar, COLORREF* p, int n) {
  for (int i = 0; i < n; i++) ar >> p[i];
}

}  // namespace

void CDrawSettings::Store(CArchive& ar) const {
  StoreGeo(ar);
  StoreIct(ar);
}

BOOL CDrawSettings::Load(CArchive& ar) {
  // The first block's step ends before the second opens, so that a failure in the second is
  // not reported inside the first.
  {
    CLoadStep geo(ar, "drawing options");
    if (!LoadGeo(ar)) return FALSE;
    geo.Done();
  }
  CLoadStep ict(ar, "test options");
  if (!LoadIct(ar)) return FALSE;
  ict.Done();
  return TRUE;
}

void CDrawSettings::StoreGeo(CArchive& ar) const {
  UINT nVersion = GEO_VERSION;
  ICorekit::Serialize_Version(ar, GEO_VERSION, nVersion);
  const DRAW_GEO_OPTIONS& g = m_geo;
  ar << g.nLineWidthStyle << g.bPadVisible << g.bLineVisible << g.bPadEditable
     << g.bLineEditable << m_shared.nBrowseMode << m_shared.nBrowseNet;
  StoreByteList(ar, m_shared.browseSet);
  ar << g.bShowBrowseBk << g.crHighlight << g.bDimColors << g.bShowUnitGraphic
     << g.nDrillColorMode << g.nShowMillPath << g.bDrawTransparent << g.bInverseShow
     << g.bColorPrint << g.nReserved << g.nGridStep << g.sFontName;
  StoreIntList(ar, m_shared.millZ);
  StoreByteList(ar, m_shared.millFill);
  StoreIntList(ar, m_shared.millColor);
  ar << g.nMillFillWidth << g.nMillFillSpacing;
  StoreIntList(ar, m_shared.drillSize);
  StoreIntList(ar, m_shared.drillColor);
}

BOOL CDrawSettings::LoadGeo(CArchive& ar) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, GEO_VERSION, nVersion)) return FALSE;
  DRAW_GEO_OPTIONS& g = m_geo;
  ar >> g.nLineWidthStyle >> g.bPadVisible >> g.bLineVisible >> g.bPadEditable >>
      g.bLineEditable >> m_shared.nBrowseMode >> m_shared.nBrowseNet;
  // A loaded record never starts in net browsing; the net and the set stay as stored.
  m_shared.nBrowseMode = 0;
  if (!LoadByteList(ar, m_shared.browseSet)) return FALSE;
  ar >> g.bShowBrowseBk >> g.crHighlight >> g.bDimColors >> g.bShowUnitGraphic >>
      g.nDrillColorMode >> g.nShowMillPath >> g.bDrawTransparent >> g.bInverseShow >>
      g.bColorPrint >> g.nReserved >> g.nGridStep >> g.sFontName;
  if (!LoadIntList(ar, m_shared.millZ) || !LoadByteList(ar, m_shared.millFill) ||
      !LoadIntList(ar, m_shared.millColor)) {
    return FALSE;
  }
  g.nMillFillWidth = 500;
  g.nMillFillSpacing = 2000;
  if (nVersion >= 2) ar >> g.nMillFillWidth >> g.nMillFillSpacing;
  m_shared.drillSize.RemoveAll();
  m_shared.drillColor.RemoveAll();
  if (nVersion >= 3) {
    return LoadIntList(ar, m_shared.drillSize) && LoadIntList(ar, m_shared.drillColor);
  }
  return TRUE;
}

void CDrawSettings::StoreNames(CArchive& ar, int nSet) const {
  const CStringArray& names = m_hiddenNames[nSet];
  ar << static_cast<int>(names.GetSize());
  for (INT_PTR i = 0; i < names.GetSize(); i++) {
    ar << names[i] << static_cast<BYTE>(m_hiddenValues[nSet][i] != 0 ? 1 : 0);
  }
}

BOOL CDrawSettings::LoadNames(CArchive& ar, int nSet) {
  m_hiddenNames[nSet].RemoveAll();
  m_hiddenValues[nSet].RemoveAll();
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0) return FALSE;
  for (int i = 0; i < nCount; i++) {
    CString sName;
    BYTE byHidden = 0;
    ar >> sName >> byHidden;
    m_hiddenNames[nSet].Add(sName);
    m_hiddenValues[nSet].Add(byHidden);
  }
  return TRUE;
}

void CDrawSettings::StoreIct(CArchive& ar) const {
  UINT nVersion = ICT_VERSION;
  ICorekit::Serialize_Version(ar, ICT_VERSION, nVersion);
  const DRAW_ICT_OPTIONS& t = m_ict;
  ar << t.byProbeVisible << t.byMapVisible << t.byMapOnOtherLayers << t.byComponentVisible
     << t.byPartNameVisible << t.byPartFootVisible << t.byAssistLinkVisible
     << t.bySecondMapLineVisible << t.byNailTextDetail << t.byGuidePinVisible;
  StoreNames(ar, 0);
  StoreNames(ar, 1);
  ar << t.byViewerMode << t.byNailTextVisible << t.byBackupNailVisible
     << t.byFixtureHolesVisible << t.byPartExtraVisible << t.byMapSimpleMode
     << t.byBackupTpSignVisible << t.bySecondTpVisible << t.byGridVisible
     << t.byPressBarSpaceVisible << t.byShowAllPartBrowseNet << t.byShapeMarkedVisible
     << t.bySecondNailDotted << t.byNailFilled << t.byProbeSpaceVisible;
  for (const BYTE* pRow : t.byProbeType) StoreBytes(ar, pRow, 2);
  StoreInts(ar, t.nShowRange, 3);
  StoreBytes(ar, t.byEditable, 7);
  ar << t.crReserved << t.crRegionFrame;
  StoreColors(ar, t.crMapLine, DRAW_TEST_TYPES);
  ar << t.crMapText;
  StoreColors(ar, t.crSection, DRAW_SECTIONS);
  ar << t.crAssistTpText << t.crTextLeader << t.crBackupSign << t.crUnmapped << t.crPartBody
     << t.crPartFrame << t.crPartExtra << t.crPartName;
  StoreColors(ar, t.crTestPoint, 4);
  StoreColors(ar, t.crSizeClass, 7);
  ar << t.crAssistLink << t.crSecondTpLine;
  StoreBytes(ar, t.byProbeKind, 4);
  StoreBytes(ar, t.byProbeSize, 8);
  StoreBytes(ar, t.byProbeClass, 5);
  StoreInts(ar, t.nLineWidth, 4);
  ar << t.nPressCheckGridStep << t.nPressBarExtraSpaceVisible << t.nBackupSignSize
     << t.nRegionInnerFrame << t.nMapTextColorSection << t.nSectionsEqual;
  StoreInts(ar, t.nSectionLength, DRAW_SECTIONS + 1);
  ar << t.nNailSectionColor;
}

BOOL CDrawSettings::LoadIct(CArchive& ar) {
  UINT w = 0;
  if (!ICorekit::Serialize_Version(ar, ICT_VERSION, w)) return FALSE;
  // Records before version 5 know five test types; the sixth keeps its value.
  const int nTypes = w >= 5 ? DRAW_TEST_TYPES : DRAW_TEST_TYPES - 1;
  DRAW_ICT_OPTIONS& t = m_ict;
  ar >> t.byProbeVisible >> t.byMapVisible >> t.byMapOnOtherLayers >> t.byComponentVisible >>
      t.byPartNameVisible >> t.byPartFootVisible >> t.byAssistLinkVisible;
  t.bySecondMapLineVisible = 0;
  if (w >= 4) ar >> t.bySecondMapLineVisible;
  t.byNailTextDetail = 0;
  if (w >= 2) ar >> t.byNailTextDetail;
  ar >> t.byGuidePinVisible;
  if (!LoadNames(ar, 0)) return FALSE;
  m_hiddenNames[1].RemoveAll();
  m_hiddenValues[1].RemoveAll();
  if (w >= 8 && !LoadNames(ar, 1)) return FALSE;
  ar >> t.byViewerMode >> t.byNailTextVisible >> t.byBackupNailVisible >>
      t.byFixtureHolesVisible >> t.byPartExtraVisible >> t.byMapSimpleMode >>
      t.byBackupTpSignVisible >> t.bySecondTpVisible >> t.byGridVisible >>
      t.byPressBarSpaceVisible >> t.byShowAllPartBrowseNet >> t.byShapeMarkedVisible >>
      t.bySecondNailDotted >> t.byNailFilled >> t.byProbeSpaceVisible;
  for (int i = 0; i < nTypes; i++) LoadBytes(ar, t.byProbeType[i], 2);
  LoadInts(ar, t.nShowRange, 3);
  LoadBytes(ar, t.byEditable, 7);
  ar >> t.crReserved >> t.crRegionFrame;
  LoadColors(ar, t.crMapLine, nTypes);
  ar >> t.crMapText;
  LoadColors(ar, t.crSection, DRAW_SECTIONS);
  ar >> t.crAssistTpText >> t.crTextLeader >> t.crBackupSign >> t.crUnmapped >> t.crPartBody >>
      t.crPartFrame >> t.crPartExtra >> t.crPartName;
  LoadColors(ar, t.crTestPoint, 4);
  if (w >= 3) {
    LoadColors(ar, t.crSizeClass, 7);
  } else {
    // Older records colour size classes 2-4 only; 5-8 take the first test-point colour.
    LoadColors(ar, t.crSizeClass, 3);
    for (int i = 3; i < 7; i++) t.crSizeClass[i] = t.crTestPoint[0];
  }
  ar >> t.crAssistLink;
  if (w >= 4) {
    ar >> t.crSecondTpLine;
  } else {
    t.crSecondTpLine = t.crAssistLink;
  }
  LoadBytes(ar, t.byProbeKind, 4);
  if (w >= 3) {
    LoadBytes(ar, t.byProbeSize, 8);
  } else {
    LoadBytes(ar, t.byProbeSize, 4);
    for (int i = 4; i < 8; i++) t.byProbeSize[i] = 1;
  }
  LoadBytes(ar, t.byProbeClass, 5);
  LoadInts(ar, t.nLineWidth, 4);
  ar >> t.nPressCheckGridStep >> t.nPressBarExtraSpaceVisible >> t.nBackupSignSize;
  t.nRegionInnerFrame = 1;
  if (w >= 7) ar >> t.nRegionInnerFrame;
  ar >> t.nMapTextColorSection >> t.nSectionsEqual;
  LoadInts(ar, t.nSectionLength, DRAW_SECTIONS + 1);
  if (w >= 6) ar >> t.nNailSectionColor;
  return TRUE;
}
