// CDrawSettings: the "DrawSettings" record stored and loaded row by row.
#include "DrawSettings.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <corekit/ICorekit.h>

#include <cstddef>
#include <map>
#include <string>

namespace {

// Lists are an int count and the items. Items are appended one by one, so a damaged count
// never allocates more than the archive holds: the archive throws at its end first.
template <class TArray>
void StoreIntList(CArchive& ar, const TArray& list) {
  // The count comes first because LoadIntList takes its number of reads from it; an empty list is
  // stored as a lone 0.
  ar << static_cast<int>(list.GetSize());
  for (INT_PTR i = 0; i < list.GetSize(); i++) ar << static_cast<int>(list[i]);
}

// Has the layout of StoreIntList except that an item takes one byte, so only LoadByteList can read
// it back: the list {1, 0} becomes the int 2 followed by two bytes.
void StoreByteList(CArchive& ar, const CByteArray& list) {
  ar << static_cast<int>(list.GetSize());
  for (INT_PTR i = 0; i < list.GetSize(); i++) ar << list[i];
}

BOOL LoadIntList(CArchive& ar, CArray<int, int>& list) {
  int nCount = 0;
  ar >> nCount;
  // The check stands before RemoveAll, so a count of -1 returns FALSE and leaves the list as it
  // was, while a count of 0 succeeds with an empty list.
  if (nCount < 0) return FALSE;
  list.RemoveAll();
  for (int i = 0; i < nCount; i++) {
    int n = 0;
    ar >> n;
    list.Add(n);
  }
  return TRUE;
}

// Must consume exactly what StoreByteList wrote. Nothing in the archive marks where a list ends,
// so reading items of another width would shift all values that follow.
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

// The fixed-size helpers write no count. The length is part of the record format, so the loading
// side has to pass the same n, or one chosen by the block's version.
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

// A setting this record holds as it was kept takes the stored value; an array is one setting
// for each of its items.
template <class T>
void TakeIfKept(T& now, const T& kept, const T& stored) {
  // Three-way rule for one value: with kept 500, now 500 and stored 800 the result is 800; with
  // now 600 it stays 600. A value changed and then set back to 500 counts as unchanged.
  if (now == kept) now = stored;
}

template <class T, size_t N>
void TakeIfKept(T (&now)[N], const T (&kept)[N], const T (&stored)[N]) {
  // Items are decided one by one, so an array can end up with a mix of present and stored items. A
  // two-dimensional member such as byProbeType recurses through its rows down to the single bytes.
  for (size_t i = 0; i < N; i++) TakeIfKept(now[i], kept[i], stored[i]);
}

// Applies TakeIfKept to the same member of the three records for each member pointer given. A
// member not listed by the caller is left untouched.
template <class TRecord, class... TMembers>
void TakeMembersIfKept(TRecord& now, const TRecord& kept, const TRecord& stored, TMembers... members) {
  (TakeIfKept(now.*members, kept.*members, stored.*members), ...);
}

template <class TArray>
bool SameList(const TArray& a, const TArray& b) {
  // Order counts: {1, 2} and {2, 1} are different lists, and two empty lists are the same.
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (a[i] != b[i]) return false;
  return true;
}

template <class TArray>
void TakeListIfKept(TArray& now, const TArray& kept, const TArray& stored) {
  // A list is taken whole or not at all, because lists of different lengths have no item-by-item
  // match.
  if (SameList(now, kept)) now.Copy(stored);
}

// A hidden-name set by name: hidden or not, a name missing shown.
std::map<std::string, bool> HiddenByName(const CStringArray& names, const CByteArray& values) {
  // Shown names are entered too, with false, so a caller can tell a name that is listed as shown
  // from one that is not listed, although HiddenIn answers false for both.
  std::map<std::string, bool> hidden;
  // The two arrays run in parallel, so values needs at least as many items as names. If a name
  // occurs twice, the later value wins.
  for (INT_PTR i = 0; i < names.GetSize(); i++) hidden[names[i].GetString()] = values[i] != 0;
  return hidden;
}

bool HiddenIn(const std::map<std::string, bool>& hidden, const std::string& sName) {
  const auto it = hidden.find(sName);
  return it != hidden.end() && it->second;
}

}  // namespace

// The geometry block has to precede the test block, since Load reads them in this order and
// nothing but the sequence tells them apart.
void CDrawSettings::Store(CArchive& ar) const {
  StoreGeo(ar);
  StoreIct(ar);
}

// Values go straight into the members as they are read, so after FALSE or an exception this object
// may hold a mix of old and loaded values and should be discarded.
BOOL CDrawSettings::Load(CArchive& ar) {
  // The first block's step ends before the second opens, so that a failure in the second is
  // not reported inside the first.
  {
    CLoadStep geo(ar, "drawing options");
    if (!LoadGeo(ar)) return FALSE;
    // Reached only when the whole block was read; a FALSE return or an exception leaves the step
    // without its Done.
    geo.Done();
  }
  CLoadStep ict(ar, "test options");
  if (!LoadIct(ar)) return FALSE;
  ict.Done();
  return TRUE;
}

// The order and width of the writes are the file format, and LoadGeo repeats them one for one. A
// new value needs a higher GEO_VERSION and a version test in LoadGeo, or older records would be
// read out of step.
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
  // The version has to be known before any value is read, because it decides which of the later
  // values the archive contains.
  if (!ICorekit::Serialize_Version(ar, GEO_VERSION, nVersion)) return FALSE;
  DRAW_GEO_OPTIONS& g = m_geo;
  // The stored browse mode is still read, although it is replaced below, to keep the archive
  // position right for the net that follows it.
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
  // Version 1 records have no fill values, and this object may already hold others, so the
  // defaults are set first and overwritten from version 2 on.
  g.nMillFillWidth = 500;
  g.nMillFillSpacing = 2000;
  if (nVersion >= 2) ar >> g.nMillFillWidth >> g.nMillFillSpacing;
  // Cleared outside the version test, so that a version 1 or 2 record ends with empty drill tables
  // and not with those held before the load.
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
    // Any non-zero value is written as 1, so a value of 5 comes back as 1 after a store and a
    // load. The name and its flag alternate, and LoadNames reads them in such pairs.
    ar << names[i] << static_cast<BYTE>(m_hiddenValues[nSet][i] != 0 ? 1 : 0);
  }
}

// Clears the set before reading the count, so unlike the list loaders it leaves the set empty when
// a negative count makes it return FALSE. Names and values are added in pairs, which keeps both
// arrays the same length.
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

// LoadIct mirrors this sequence, so a value can't be moved, dropped or widened without a version
// step there. The bare array lengths below are part of the format as well.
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
  // Two bytes per row, for all rows of the array. LoadIct reads DRAW_TEST_TYPES rows at the
  // current version, so the two numbers have to agree.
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
  // One length more than there are sections, here and in LoadIct.
  StoreInts(ar, t.nSectionLength, DRAW_SECTIONS + 1);
  ar << t.nNailSectionColor;
}

BOOL CDrawSettings::LoadIct(CArchive& ar) {
  UINT w = 0;
  // From here on w selects the layout. The values added by later versions sit in the middle of the
  // block, so each one has its test at the exact place where StoreIct writes it.
  if (!ICorekit::Serialize_Version(ar, ICT_VERSION, w)) return FALSE;
  // Records before version 5 know five test types; the sixth keeps its value.
  const int nTypes = w >= 5 ? DRAW_TEST_TYPES : DRAW_TEST_TYPES - 1;
  DRAW_ICT_OPTIONS& t = m_ict;
  ar >> t.byProbeVisible >> t.byMapVisible >> t.byMapOnOtherLayers >> t.byComponentVisible >>
      t.byPartNameVisible >> t.byPartFootVisible >> t.byAssistLinkVisible;
  // Reset before the test, so that an older record gives 0 and not the value held before the load;
  // byNailTextDetail below works the same way.
  t.bySecondMapLineVisible = 0;
  if (w >= 4) ar >> t.bySecondMapLineVisible;
  t.byNailTextDetail = 0;
  if (w >= 2) ar >> t.byNailTextDetail;
  ar >> t.byGuidePinVisible;
  if (!LoadNames(ar, 0)) return FALSE;
  // Emptied for all versions: a record before version 8 has no second set, and names left from
  // earlier would pass for loaded ones.
  m_hiddenNames[1].RemoveAll();
  m_hiddenValues[1].RemoveAll();
  if (w >= 8 && !LoadNames(ar, 1)) return FALSE;
  ar >> t.byViewerMode >> t.byNailTextVisible >> t.byBackupNailVisible >>
      t.byFixtureHolesVisible >> t.byPartExtraVisible >> t.byMapSimpleMode >>
      t.byBackupTpSignVisible >> t.bySecondTpVisible >> t.byGridVisible >>
      t.byPressBarSpaceVisible >> t.byShowAllPartBrowseNet >> t.byShapeMarkedVisible >>
      t.bySecondNailDotted >> t.byNailFilled >> t.byProbeSpaceVisible;
  // A version 4 record holds five rows, so ten bytes are read here; reading a sixth row would eat
  // into nShowRange. crMapLine below is cut in the same way.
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
    // Relies on crTestPoint having been read just above. The three stored colours fill indexes 0
    // to 2, and this loop fills 3 to 6.
    for (int i = 3; i < 7; i++) t.crSizeClass[i] = t.crTestPoint[0];
  }
  ar >> t.crAssistLink;
  if (w >= 4) {
    ar >> t.crSecondTpLine;
  } else {
    // The older record draws both lines in one colour, so the copy has to come after crAssistLink
    // is read.
    t.crSecondTpLine = t.crAssistLink;
  }
  LoadBytes(ar, t.byProbeKind, 4);
  if (w >= 3) {
    LoadBytes(ar, t.byProbeSize, 8);
  } else {
    LoadBytes(ar, t.byProbeSize, 4);
    // Records before version 3 hold four sizes; indexes 4 to 7 are set to 1 so that nothing from
    // before the load remains.
    for (int i = 4; i < 8; i++) t.byProbeSize[i] = 1;
  }
  LoadBytes(ar, t.byProbeClass, 5);
  LoadInts(ar, t.nLineWidth, 4);
  ar >> t.nPressCheckGridStep >> t.nPressBarExtraSpaceVisible >> t.nBackupSignSize;
  // Records before version 7 get 1 here, again set ahead of the conditional read.
  t.nRegionInnerFrame = 1;
  if (w >= 7) ar >> t.nRegionInnerFrame;
  ar >> t.nMapTextColorSection >> t.nSectionsEqual;
  LoadInts(ar, t.nSectionLength, DRAW_SECTIONS + 1);
  // There is no default in this case: with a record before version 6 the member keeps the value it
  // had before the load.
  if (w >= 6) ar >> t.nNailSectionColor;
  return TRUE;
}

// Merges three records: this one is the present state, kept the state it is compared with, and
// stored the source of the replacements. Plain members go through TakeMembersIfKept, while tables
// and hidden names have rules of their own.
void CDrawSettings::TakeUnchanged(const CDrawSettings& kept, const CDrawSettings& stored) {
  using G = DRAW_GEO_OPTIONS;
  // This list and the one for T are maintained by hand. A member added to the options but not here
  // would keep its present value even where only the stored record had changed.
  TakeMembersIfKept(m_geo, kept.m_geo, stored.m_geo, &G::nLineWidthStyle, &G::bPadVisible, &G::bLineVisible,
                    &G::bPadEditable, &G::bLineEditable, &G::bShowBrowseBk, &G::crHighlight, &G::bDimColors,
                    &G::bShowUnitGraphic, &G::nDrillColorMode, &G::nShowMillPath, &G::bDrawTransparent,
                    &G::bInverseShow, &G::bColorPrint, &G::nMillFillWidth, &G::nMillFillSpacing, &G::nReserved,
                    &G::nGridStep, &G::sFontName);
  using T = DRAW_ICT_OPTIONS;
  TakeMembersIfKept(
      m_ict, kept.m_ict, stored.m_ict, &T::byProbeVisible, &T::byMapVisible, &T::byMapOnOtherLayers,
      &T::byComponentVisible, &T::byPartNameVisible, &T::byPartFootVisible, &T::byAssistLinkVisible,
      &T::bySecondMapLineVisible, &T::byNailTextDetail, &T::byGuidePinVisible, &T::byViewerMode,
      &T::byNailTextVisible, &T::byBackupNailVisible, &T::byFixtureHolesVisible, &T::byPartExtraVisible,
      &T::byMapSimpleMode, &T::byBackupTpSignVisible, &T::bySecondTpVisible, &T::byGridVisible,
      &T::byPressBarSpaceVisible, &T::byShowAllPartBrowseNet, &T::byShapeMarkedVisible, &T::bySecondNailDotted,
      &T::byNailFilled, &T::byProbeSpaceVisible, &T::byProbeType, &T::nShowRange, &T::byEditable, &T::crReserved,
      &T::crRegionFrame, &T::crMapLine, &T::crMapText, &T::crSection, &T::crAssistTpText, &T::crTextLeader,
      &T::crBackupSign, &T::crUnmapped, &T::crPartBody, &T::crPartFrame, &T::crPartExtra, &T::crPartName,
      &T::crTestPoint, &T::crSizeClass, &T::crAssistLink, &T::crSecondTpLine, &T::byProbeKind, &T::byProbeSize,
      &T::byProbeClass, &T::nLineWidth, &T::nPressCheckGridStep, &T::nPressBarExtraSpaceVisible,
      &T::nBackupSignSize, &T::nRegionInnerFrame, &T::nMapTextColorSection, &T::nSectionsEqual,
      &T::nSectionLength, &T::nNailSectionColor);
  TakeUnchangedShared(kept.m_shared, stored.m_shared);
  for (int nSet = 0; nSet < 2; nSet++) TakeUnchangedNames(nSet, kept, stored);
}

void CDrawSettings::TakeUnchangedShared(const DRAW_SHARED_STATE& kept, const DRAW_SHARED_STATE& stored) {
  DRAW_SHARED_STATE& now = m_shared;
  TakeMembersIfKept(now, kept, stored, &DRAW_SHARED_STATE::nBrowseMode, &DRAW_SHARED_STATE::nBrowseNet);
  TakeListIfKept(now.browseSet, kept.browseSet, stored.browseSet);
  // A depth's fill and colour belong to its depth, a drill colour to its size.
  if (SameList(now.millZ, kept.millZ) && SameList(now.millFill, kept.millFill) &&
      SameList(now.millColor, kept.millColor)) {
    // All three lists move together or none does. If one colour was changed here, the present
    // depths, fills and colours all stay, since stored lists may have other depths or another
    // length.
    now.millZ.Copy(stored.millZ);
    now.millFill.Copy(stored.millFill);
    now.millColor.Copy(stored.millColor);
  }
  if (SameList(now.drillSize, kept.drillSize) && SameList(now.drillColor, kept.drillColor)) {
    now.drillSize.Copy(stored.drillSize);
    now.drillColor.Copy(stored.drillColor);
  }
}

// Compares by name and not by index, because the three records may list different names in a
// different order.
void CDrawSettings::TakeUnchangedNames(int nSet, const CDrawSettings& kept, const CDrawSettings& stored) {
  const auto keptHidden = HiddenByName(kept.m_hiddenNames[nSet], kept.m_hiddenValues[nSet]);
  const auto nowHidden = HiddenByName(m_hiddenNames[nSet], m_hiddenValues[nSet]);
  const auto storedHidden = HiddenByName(stored.m_hiddenNames[nSet], stored.m_hiddenValues[nSet]);
  CStringArray names;
  CByteArray values;
  const auto take = [&](const CString& sName) {
    const std::string sKey = sName.GetString();
    const bool bNow = HiddenIn(nowHidden, sKey);
    // With a name shown in kept and now but hidden in stored, the result is hidden. With a name
    // hidden in kept and shown now, it stays shown whatever stored says.
    const bool bHidden = bNow == HiddenIn(keptHidden, sKey) ? HiddenIn(storedHidden, sKey) : bNow;
    names.Add(sName);
    values.Add(bHidden ? 1 : 0);
  };
  // Present names come first and keep their order. The results go into separate arrays because
  // m_hiddenNames is still being walked.
  for (INT_PTR i = 0; i < m_hiddenNames[nSet].GetSize(); i++) take(m_hiddenNames[nSet][i]);
  // Adds the names that only the stored record lists, in the map's sorted order. They count as
  // shown now, so one that kept had hidden is added with 0. A name found only in kept is dropped,
  // which reads as shown.
  for (const auto& entry : storedHidden)
    if (nowHidden.count(entry.first) == 0) take(CString(entry.first.c_str()));
  m_hiddenNames[nSet].Copy(names);
  m_hiddenValues[nSet].Copy(values);
}
