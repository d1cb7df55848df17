// CDrawBase: the geometry options, the push and pop of the editable flags, net browsing and
// the shared tables of mill depth styles and drill colours.
#include "DrawBase.h"

#include <boardkeep/IUnit.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <corekit/IDib.h>
#include <corekit/ITransparent.h>
#include <gdi/Gdi.h>
#include <ui/Wnd.h>

#include <algorithm>
#include <vector>

#include "FeatureIndex.h"

namespace {

// Key state goes through this pointer so that it can be swapped for the whole process; it is never
// null, which lets IsCtrlDown call it unchecked.
SHORT (*g_pfnGetKeyState)(int) = &::GetKeyState;

constexpr int VK_CONTROL_KEY = 0x11;

}  // namespace

// Null puts the system's GetKeyState back.
void SetDrawKeyStateSource(SHORT (*pfnGetKeyState)(int nVirtKey)) {
  g_pfnGetKeyState = pfnGetKeyState != nullptr ? pfnGetKeyState : &::GetKeyState;
}

CDrawBase::CDrawBase() : m_pTransparent(CreateITransparent()) {}

CDrawBase::~CDrawBase() {
  if (m_pTransparent != nullptr) m_pTransparent->Release();
  for (IDib* pCanvas : m_aheadCanvases) pCanvas->Release();
}

// One state for all drawing objects, built on the first call, so a table or browse mode set
// through one object shows in every other.
DRAW_SHARED_STATE& CDrawBase::Shared() {
  static DRAW_SHARED_STATE state;
  return state;
}

// The high bit of the key state means the key is down; the low bit only tells its toggle state and
// is masked out.
BOOL CDrawBase::IsCtrlDown() {
  return (g_pfnGetKeyState(VK_CONTROL_KEY) & 0x8000) != 0;
}

// Keeps a single saved level: a second push before PopEditables overwrites the first saved flags,
// so pairs must not nest.
void CDrawBase::PushEditables(BOOL b) {
  m_bSavedEditable[0] = m_geo.bPadEditable;
  m_bSavedEditable[1] = m_geo.bLineEditable;
  m_geo.bPadEditable = b;
  m_geo.bLineEditable = b;
}

void CDrawBase::PopEditables() {
  m_geo.bPadEditable = m_bSavedEditable[0];
  m_geo.bLineEditable = m_bSavedEditable[1];
}

// The set is an array of flags indexed by net number, not a list: nets 2 and 5 give six entries
// with 1 at 2 and 5. Negative numbers cannot be an index and are skipped. An empty list still
// switches to mode 2, in which InBrowse then refuses every net.
void CDrawBase::SetBrowseNets(const CArray<int, int>& nets) {
  DRAW_SHARED_STATE& s = Shared();
  s.browseSet.RemoveAll();
  for (INT_PTR i = 0; i < nets.GetSize(); i++) {
    if (nets[i] >= 0) s.browseSet.SetAtGrow(nets[i], 1);
  }
  s.nBrowseMode = 2;
}

void CDrawBase::SetBrowseNet(int nNet) {
  Shared().nBrowseNet = nNet;
  Shared().nBrowseMode = 1;
}

// Mode 1 compares with the single net, mode 2 looks up the flags, and any other mode lets every
// net through. Nets beyond the end of the flags count as not browsed.
BOOL CDrawBase::InBrowse(int nNet) {
  const DRAW_SHARED_STATE& s = Shared();
  if (s.nBrowseMode == 1) return nNet == s.nBrowseNet;
  if (s.nBrowseMode != 2) return TRUE;
  return nNet >= 0 && nNet < s.browseSet.GetSize() && s.browseSet[nNet] != 0;
}

COLORREF CDrawBase::LayerColor(COLORREF cr) const {
  return m_geo.bDimColors ? Halved(cr) : cr;
}

void CDrawBase::UnitPoint(POINT* pPt) const {
  if (m_pUnit != nullptr) m_pUnit->TransformPoint(pPt);
}

void CDrawBase::UnitRect(RECT* pRect) const {
  if (m_pUnit != nullptr) m_pUnit->TransformRect(pRect);
}

// The three arrays run in parallel, so the index found in the depths also picks the style and
// colour. On FALSE neither output is written.
BOOL CDrawBase::LookupMillZStyle(int nZ, BYTE* pFillStyle, COLORREF* pColor) {
  const DRAW_SHARED_STATE& s = Shared();
  const int i = ICorekit::FindInSortArray(s.millZ, nZ);
  if (i < 0 || i >= s.millFill.GetSize() || i >= s.millColor.GetSize()) return FALSE;
  if (pFillStyle != nullptr) *pFillStyle = s.millFill[i];
  if (pColor != nullptr) *pColor = static_cast<COLORREF>(s.millColor[i]);
  return TRUE;
}

void CDrawBase::GetMillZStyleTable(CArray<int, int>& z, CByteArray& fill,
                                   CArray<int, int>& colors) {
  z.Copy(Shared().millZ);
  fill.Copy(Shared().millFill);
  colors.Copy(Shared().millColor);
}

// The depths must come in already sorted, with fill and colours in the same order: they are copied
// as they are and searched as a sorted array.
void CDrawBase::SetMillZStyleTable(const CArray<int, int>& z, const CByteArray& fill,
                                   const CArray<int, int>& colors) {
  Shared().millZ.Copy(z);
  Shared().millFill.Copy(fill);
  Shared().millColor.Copy(colors);
}

void CDrawBase::SetFontName(const CString& sName) {
  if (!sName.IsEmpty()) m_geo.sFontName = sName;
}

void CDrawBase::SetMillFillLine(int nWidth, int nSpacing) {
  m_geo.nMillFillWidth = nWidth;
  m_geo.nMillFillSpacing = nSpacing;
}

void CDrawBase::GetMillFillLine(int* pWidth, int* pSpacing) {
  if (pWidth != nullptr) *pWidth = m_geo.nMillFillWidth;
  if (pSpacing != nullptr) *pSpacing = m_geo.nMillFillSpacing;
}

// The size rounded to whole steps of 5 micrometres (200 to the millimetre), in board units.
int CDrawBase::DrillColorKey(int nDrillSize) {
  // For example 0.302 mm is 60.4 steps, rounded to 60, and comes back as 0.300 mm; 0.299 mm is
  // 59.8 steps and gets the same key.
  return IMath::Long(IMath::Long(nDrillSize * (200 * MM_PER_INCH / UNITS_PER_INCH)) * (UNITS_PER_MM / 200));
}

// The size is rounded like the stored ones, so drills within the same step share a colour. Unlike
// in LookupMillZStyle, pColor must not be null.
BOOL CDrawBase::LookupDrillColor(int nDrillSize, COLORREF* pColor) {
  const DRAW_SHARED_STATE& s = Shared();
  const int i = ICorekit::FindInSortArray(s.drillSize, DrillColorKey(nDrillSize));
  if (i < 0 || i >= s.drillColor.GetSize()) return FALSE;
  *pColor = static_cast<COLORREF>(s.drillColor[i]);
  return TRUE;
}

// The sizes handed out are the rounded keys, in ascending order, not the sizes first passed in.
void CDrawBase::GetDrillColorTable(CArray<int, int>& sizes, CArray<int, int>& colors) {
  sizes.Copy(Shared().drillSize);
  colors.Copy(Shared().drillColor);
}

// Replaces the whole table; null records or a count of zero leave it empty.
void CDrawBase::SetDrillColorTable(const DRILL_COLOR* pRecords, int nCount) {
  std::vector<DRILL_COLOR> records;
  for (int i = 0; i < nCount && pRecords != nullptr; i++) {
    records.push_back({pRecords[i].crColor, DrillColorKey(pRecords[i].nSize)});
  }
  // LookupDrillColor needs ascending keys. Sizes that round to the same key all stay in the table,
  // in the order given.
  std::stable_sort(records.begin(), records.end(),
                   [](const DRILL_COLOR& a, const DRILL_COLOR& b) { return a.nSize < b.nSize; });
  DRAW_SHARED_STATE& s = Shared();
  s.drillSize.RemoveAll();
  s.drillColor.RemoveAll();
  for (const DRILL_COLOR& r : records) {
    s.drillSize.Add(r.nSize);
    s.drillColor.Add(static_cast<int>(r.crColor));
  }
}
