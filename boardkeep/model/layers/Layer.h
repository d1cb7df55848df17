// CLayer: the members and operations that every layer kind shares, written once over the kind's
// interface and its LAYER_KIND constant. Each kind supplies its type name, type rule, features
// (selection, rectangle, purge, presence) and extends the archive record and the copy.
#pragma once

#include <base/Archive.h>
#include <base/Collections.h>
#include <common/QvUnknown.h>
#include <corekit/ICorekit.h>

#include "model/layers/LayerRows.h"

// Holds the state that layers of different kinds have in common and answers the shared part of the
// interface from it. KIND is fixed at compile time, while the type within a kind changes at run
// time and passes through the kind's own IsLayerTypeValid. Property calls go to CLayerRows with
// the layer itself as argument, so a kind can override them to add groups. On/off states share one
// flag word. A derived kind calls SerializeCommon and CopyCommonFrom from its own archive and copy
// code, since both are protected and cover only the members declared here.
template <class TInterface, int KIND>
class CLayer : public IQvUnknownImpl<TInterface> {
public:
  enum { COMMON_VERSION = 1 };

  int GetPropGroupCount() override { return CLayerRows::GROUP_COUNT; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override { CLayerRows::FillGroup(nGroup, pGroup); }
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override { CLayerRows::FillRow(this, nGroup, nRow, pRow); }
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override {
    return CLayerRows::Apply(this, nGroup, nRow, value);
  }

  CString SetName(LPCSTR pszName) override {
    m_sName = pszName;
    return m_sName;
  }
  CString* GetName(CString* pName) override { return Out(pName, m_sName); }
  void SetInitName(LPCSTR pszName) override { m_sInitName = pszName; }
  CString* GetInitName(CString* pName) override { return Out(pName, m_sInitName); }
  void SetInitPath(LPCSTR pszPath) override { m_sInitPath = pszPath; }
  CString* GetInitPath(CString* pPath) override { return Out(pPath, m_sInitPath); }

  // The kind decides which types it accepts; a refused type leaves the old one in place. The call
  // needs this-> because the base class depends on a template parameter.
  BOOL SetLayerType(int nType) override {
    if (!this->IsLayerTypeValid(nType)) return FALSE;
    m_nType = nType;
    return TRUE;
  }
  int GetLayerType() override { return m_nType; }
  void GetLayerTypeNames(CStringArray* pNames) override {
    pNames->RemoveAll();
    for (UINT nType = 0; nType < LAYER_TYPE_COUNT; ++nType) pNames->Add(CLayerRows::TypeName(nType));
  }
  // Compares the whole name exactly. On a miss *pType is left untouched, so callers must test the
  // result before they use it.
  BOOL FindLayerTypeName(LPCSTR pszName, UINT* pType) override {
    for (UINT nType = 0; nType < LAYER_TYPE_COUNT; ++nType) {
      if (CLayerRows::TypeName(nType) == pszName) {
        *pType = nType;
        return TRUE;
      }
    }
    return FALSE;
  }
  void GetLayerTypeName(UINT nType, CString* pName) override { *pName = CLayerRows::TypeName(nType); }

  // Setters return the whole flag word after the change, not the previous state of their bit.
  DWORD SetVisible(BOOL bSet) override { return SetFlag(LAYER_FLAG_VISIBLE, bSet); }
  // The query returns the bit in its own position, not 1, so test it against zero. CopyCommonFrom
  // relies on this to combine the answers.
  DWORD IsVisible() override { return m_dwFlags & LAYER_FLAG_VISIBLE; }
  DWORD SetHasSelection(BOOL bSet) override { return SetFlag(LAYER_FLAG_SELECTION, bSet); }
  DWORD HasSelection() override { return m_dwFlags & LAYER_FLAG_SELECTION; }
  DWORD SetCurrent(BOOL bSet) override { return SetFlag(LAYER_FLAG_CURRENT, bSet); }
  DWORD IsCurrent() override { return m_dwFlags & LAYER_FLAG_CURRENT; }
  DWORD SetLocked(BOOL bSet) override { return SetFlag(LAYER_FLAG_LOCKED, bSet); }
  DWORD IsLocked() override { return m_dwFlags & LAYER_FLAG_LOCKED; }
  DWORD SetLinesVisible(BOOL bSet) override { return SetFlag(LAYER_FLAG_LINES, bSet); }
  DWORD IsLinesVisible() override { return m_dwFlags & LAYER_FLAG_LINES; }
  DWORD SetPadsVisible(BOOL bSet) override { return SetFlag(LAYER_FLAG_PADS, bSet); }
  DWORD IsPadsVisible() override { return m_dwFlags & LAYER_FLAG_PADS; }

  // Returns the colour that was replaced, so a caller can restore it later.
  COLORREF SetPadColor(COLORREF cr) override { return Exchange(m_crPad, cr); }
  COLORREF GetPadColor() override { return m_crPad; }
  COLORREF SetLineColor(COLORREF cr) override { return Exchange(m_crLine, cr); }
  COLORREF GetLineColor() override { return m_crLine; }
  void SetChecked(int nChecked) override { m_nChecked = nChecked; }
  int IsChecked() override { return m_nChecked; }

  // CLayerList writes this value ahead of each layer record and creates the layer from it on load.
  int GetLayerKind() override { return KIND; }

  void AddMark(const POINT& pt) override { m_aMarks.Add(pt); }
  int GetMarkCount() override { return static_cast<int>(m_aMarks.GetSize()); }
  POINT* GetMark(POINT* pPt, int nIndex) override {
    *pPt = m_aMarks[nIndex];
    return pPt;
  }
  void RemoveAllMarks() override { m_aMarks.RemoveAll(); }

protected:
  /// The common block of the archive record: version word 1, names, path, type, colours.
  BOOL SerializeCommon(CArchive& ar) {
    UINT nVersion = COMMON_VERSION;
    if (!ICorekit::Serialize_Version(ar, COMMON_VERSION, nVersion)) return FALSE;
    if (ar.IsStoring()) {
      // The load branch must read in this same order. Flags, marks and the checked state are not
      // part of this block.
      ar << m_sName << m_sInitName << m_sInitPath << m_nType << m_crPad << m_crLine;
      return TRUE;
    }
    ar >> m_sName >> m_sInitName;
    // A version 0 record has no path between the initial name and the type. Reading one would take
    // the type's bytes as a string, so the path keeps its present value.
    if (nVersion >= 1) ar >> m_sInitPath;
    ar >> m_nType >> m_crPad >> m_crLine;
    return TRUE;
  }

  /// The common part of a copy: names, type, colours, flags and checked mark; never current.
  void CopyCommonFrom(ILayer* pSource) {
    pSource->GetName(&m_sName);
    pSource->GetInitName(&m_sInitName);
    pSource->GetInitPath(&m_sInitPath);
    m_nType = pSource->GetLayerType();
    m_crPad = pSource->GetPadColor();
    m_crLine = pSource->GetLineColor();
    // Each query yields just its own bit, so OR-ing the six answers rebuilds the flag word.
    m_dwFlags = pSource->IsVisible() | pSource->IsCurrent() | pSource->IsLocked() | pSource->HasSelection() |
                pSource->IsLinesVisible() | pSource->IsPadsVisible();
    m_nChecked = pSource->IsChecked();
    // The source's current bit came along above. Two current layers in one list would make
    // CLayerList::GetCurrentLayerIndex report whichever comes first.
    SetCurrent(FALSE);
  }

private:
  static CString* Out(CString* pOut, const CString& sValue) {
    *pOut = sValue;
    return pOut;
  }
  static COLORREF Exchange(COLORREF& crMember, COLORREF cr) {
    const COLORREF crOld = crMember;
    crMember = cr;
    return crOld;
  }
  DWORD SetFlag(DWORD dwBit, BOOL bSet) {
    m_dwFlags = bSet ? (m_dwFlags | dwBit) : (m_dwFlags & ~dwBit);
    return m_dwFlags;
  }

  CString m_sName;
  CString m_sInitName;
  CString m_sInitPath;
  int m_nType = LAYER_TYPE_DOCUMENT;
  // A new layer starts hidden, unlocked and not current, but with lines and pads switched on for
  // when it is shown.
  DWORD m_dwFlags = LAYER_FLAG_LINES | LAYER_FLAG_PADS;
  // COLORREF keeps red in the low byte, so pads start red and lines green.
  COLORREF m_crPad = 0x0000FF;
  COLORREF m_crLine = 0x00FF00;
  // Marks are neither archived nor copied by the common code.
  CArray<POINT, const POINT&> m_aMarks;
  int m_nChecked = 0;
};
