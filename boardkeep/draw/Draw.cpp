// CDraw: the ICT options, the hidden-name sets, the map-text sections and the settings record.
#include "Draw.h"

#include <base/Archive.h>
#include <boardkeep/IText.h>

#include <algorithm>

#include "DrawSettings.h"

// Keeps the display options in one options struct and moves them, with the geometry options,
// shared tables and hidden names, to and from an archive. Serialize drives this: Capture copies
// the live state into a CDrawSettings, which is then either stored, or loaded and handed to Apply.
// The accessors check their indexes and ignore or answer zero for those out of range. The section
// ends are derived from the options, so BuildMapTextSections has to run after the section options
// change, as Apply does.
CDraw::CDraw() = default;

CDraw::~CDraw() {
  if (m_pStepText != nullptr) m_pStepText->Release();
}

// Saves the seven flags, then sets them all to b. There is one saved copy, not a stack: a second
// push before the pop overwrites the first values with the pushed ones.
void CDraw::PushEditables(BOOL b) {
  CDrawBase::PushEditables(b);
  for (int i = 0; i < 7; i++) {
    m_bySavedIctEditable[i] = m_ict.byEditable[i];
    m_ict.byEditable[i] = Low(b);
  }
}

void CDraw::PopEditables() {
  CDrawBase::PopEditables();
  for (int i = 0; i < 7; i++) m_ict.byEditable[i] = m_bySavedIctEditable[i];
}

BOOL CDraw::GetProbeTypeVisible(int nTestType, BOOL bLine) {
  if (nTestType < 0 || nTestType >= DRAW_TEST_TYPES) return FALSE;
  return m_ict.byProbeType[nTestType][bLine ? 1 : 0];
}

void CDraw::SetProbeTypeVisible(int nTestType, BOOL bLine, BOOL b) {
  if (nTestType < 0 || nTestType >= DRAW_TEST_TYPES) return;
  m_ict.byProbeType[nTestType][bLine ? 1 : 0] = Low(b);
}

BOOL CDraw::GetShowRange(int* pFrom, int* pTo) {
  if (pFrom != nullptr) *pFrom = m_ict.nShowRange[1];
  if (pTo != nullptr) *pTo = m_ict.nShowRange[2];
  return m_ict.nShowRange[0];
}

// Slot 0 holds the switch, slots 1 and 2 the bounds. A null pointer leaves its bound as it was, so
// the range can be switched without touching the numbers.
void CDraw::SetShowRange(BOOL bOn, int* pFrom, int* pTo) {
  m_ict.nShowRange[0] = bOn;
  if (pFrom != nullptr) m_ict.nShowRange[1] = *pFrom;
  if (pTo != nullptr) m_ict.nShowRange[2] = *pTo;
}

// Size classes 2 to 8 have their own colours for kind 0 only: kind 0 with class 3 reads
// crSizeClass[1], while kind 0 with class 1 falls through to crTestPoint[0]. An unknown kind gives
// 0, which is black.
COLORREF CDraw::GetTestPointColor(int nKind, int nSizeClass) {
  if (nKind == 0 && nSizeClass >= 2 && nSizeClass <= 8) return m_ict.crSizeClass[nSizeClass - 2];
  return nKind >= 0 && nKind < 4 ? m_ict.crTestPoint[nKind] : 0;
}

void CDraw::SetTestPointColor(int nKind, int nSizeClass, COLORREF cr) {
  if (nKind == 0 && nSizeClass >= 2 && nSizeClass <= 8) {
    m_ict.crSizeClass[nSizeClass - 2] = cr;
  } else if (nKind >= 0 && nKind < 4) {
    m_ict.crTestPoint[nKind] = cr;
  }
}

// The sections laid one after another from section 0: where each ends, and the total. The
// section of a number is looked up in these ends, so a huge stored length costs nothing.
void CDraw::BuildMapTextSections() {
  // Zeroed before the early return, so the total is 0 when sections are off or equal; the ends
  // then keep their old values.
  m_nSectionTotal = 0;
  if (!m_ict.nMapTextColorSection || m_ict.nSectionsEqual) return;
  for (int s = 0; s < DRAW_SECTIONS; s++) {
    // Lengths start at slot 1. A negative one counts as 0, so the ends never decrease: lengths
    // 100, -5, 50 give ends 100, 100, 150.
    m_nSectionTotal += std::max(m_ict.nSectionLength[s + 1], 0);
    m_anSectionEnd[s] = m_nSectionTotal;
  }
}

void CDraw::SetLineWidth(int i, int n) {
  if (i >= 0 && i < 4) m_ict.nLineWidth[i] = n;
}

BOOL CDraw::GetProbeSizeVisible(int nClass) {
  return nClass >= 1 && nClass <= 8 ? m_ict.byProbeSize[nClass - 1] : FALSE;
}

void CDraw::SetProbeSizeVisible(int nClass, BOOL b) {
  if (nClass >= 1 && nClass <= 8) m_ict.byProbeSize[nClass - 1] = Low(b);
}

// A name is visible when it is missing from the set or stored with 0.
BOOL CDraw::NameVisible(int nSet, LPCTSTR pszName) const {
  BYTE byHidden = 0;
  return !m_hidden[nSet].Lookup(pszName, byHidden) || byHidden == 0;
}

void CDraw::SetNameHidden(int nSet, LPCTSTR pszName, BOOL bHidden) {
  // Showing a name stores 0 rather than removing it, so the entry stays and Capture still writes
  // it out.
  m_hidden[nSet].SetAt(pszName, bHidden ? 1 : 0);
}

void CDraw::Capture(CDrawSettings& settings) const {
  settings.m_geo = m_geo;
  settings.m_ict = m_ict;
  const DRAW_SHARED_STATE& shared = Shared();
  settings.m_shared.nBrowseMode = shared.nBrowseMode;
  settings.m_shared.nBrowseNet = shared.nBrowseNet;
  settings.m_shared.browseSet.Copy(shared.browseSet);
  settings.m_shared.bSingleKeySelect = shared.bSingleKeySelect;
  settings.m_shared.millZ.Copy(shared.millZ);
  settings.m_shared.millFill.Copy(shared.millFill);
  settings.m_shared.millColor.Copy(shared.millColor);
  settings.m_shared.drillSize.Copy(shared.drillSize);
  settings.m_shared.drillColor.Copy(shared.drillColor);
  for (int nSet = 0; nSet < 2; nSet++) {
    POSITION pos = m_hidden[nSet].GetStartPosition();
    while (pos != nullptr) {
      CString sName;
      BYTE byValue = 0;
      m_hidden[nSet].GetNextAssoc(pos, sName, byValue);
      // Names and values are appended in step, so index i pairs them; settings must come in with
      // empty lists or the old entries would remain.
      settings.m_hiddenNames[nSet].Add(sName);
      settings.m_hiddenValues[nSet].Add(byValue);
    }
  }
}

void CDraw::Apply(const CDrawSettings& settings) {
  // The touch option is held back because the next line overwrites the whole struct; a loaded
  // record doesn't change it.
  const BOOL bSelectTouch = m_geo.bSelectTouch;
  m_geo = settings.m_geo;
  m_geo.bSelectTouch = bSelectTouch;
  m_ict = settings.m_ict;
  DRAW_SHARED_STATE& shared = Shared();
  shared.nBrowseMode = settings.m_shared.nBrowseMode;
  shared.nBrowseNet = settings.m_shared.nBrowseNet;
  shared.browseSet.Copy(settings.m_shared.browseSet);
  shared.millZ.Copy(settings.m_shared.millZ);
  shared.millFill.Copy(settings.m_shared.millFill);
  shared.millColor.Copy(settings.m_shared.millColor);
  shared.drillSize.Copy(settings.m_shared.drillSize);
  shared.drillColor.Copy(settings.m_shared.drillColor);
  for (int nSet = 0; nSet < 2; nSet++) {
    // Emptied first, so a name hidden before but absent from the record becomes visible again.
    m_hidden[nSet].RemoveAll();
    for (INT_PTR i = 0; i < settings.m_hiddenNames[nSet].GetSize(); i++) {
      m_hidden[nSet].SetAt(settings.m_hiddenNames[nSet][i], settings.m_hiddenValues[nSet][i]);
    }
  }
  // Must follow the copy of m_ict, whose lengths and switches it reads.
  BuildMapTextSections();
}

BOOL CDraw::Serialize(CArchive& ar) {
  CDrawSettings settings;
  Capture(settings);
  if (ar.IsStoring()) {
    settings.Store(ar);
    return TRUE;
  }
  // The record is read whole before anything changes: a record that fails in its second
  // block, or ends early, leaves every option and shared table as it was.
  if (!settings.Load(ar)) return FALSE;
  Apply(settings);
  return TRUE;
}
