// CMapPt: one nail position of the wiring map (IMapPt, type code 7).
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMapPt.h>

#include <memory>
#include <vector>

#include "model/features/Feature.h"

// Holds a numbered map point that may be tied to an owner feature, a target probe or neither, with
// a tip joined to it by a leader through m_bends. The links decide how the other state is used:
// the symbol's size comes from the target if there is one, and otherwise from the style block.
// SetTarget, SetPosition and SetOwner clear all links and the style block first, so style setters
// and AttachMapLine must be called after them. Owner and target are counted references, while map
// lines are plain pointers that are neither copied nor stored.
class CMapPt : public CFeature<IMapPt> {
public:
  // The layout number Serialize writes. A new field needs a higher number, a version test on
  // reading and a default for older records.
  static constexpr int kVersion = 9;

  CMapPt() = default;
  ~CMapPt() override;

  int GetPropGroupCount() override { return 2; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  BOOL SetPropValue(int nGroup, int nRow, const PROP_ROW& value) override;
  CString* GetTypeName(CString* pName) override;

  int GetTypeCode() override { return OBJ_MAPPT; }
  int GetFeatureClass() override { return FEATURE_OTHER; }
  RECT* GetRect(RECT* pRect, ILayer*) override { return GetSymbolRect(pRect); }
  BOOL IsInRect(const RECT* pArea, BOOL bWhole) override;
  BOOL IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) override;
  void CopyFrom(IFeature* pSource) override;
  IFeature* Clone() override;
  void SetPropContext(ILayer*, IGraphicData*) override {}

  RECT* GetSymbolRect(RECT* pRect) override;
  BOOL Serialize(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion) override;
  int GetVersion() override { return kVersion; }
  void SetTarget(IProbe* pProbe, const POINT& pos, int nIndex) override;
  void SetPosition(const POINT& pos) override;
  void SetOwner(IFeature* pPad, const POINT& pos) override;
  POINT* GetPosition(POINT* pPt) override;
  IFeature* GetOwner() override { return m_pOwner; }
  int GetTargetIndex() override { return m_nTargetIndex; }
  RECT* GetTipRect(RECT* pRect) override;
  void SetTipRect(const RECT* pRect) override;
  int IsTipHorizontal() override { return m_bTipHorizontal; }
  void SetTipHorizontal(BYTE bHorizontal) override { m_bTipHorizontal = static_cast<signed char>(bHorizontal); }
  BOOL AttachMapLine(IMapLine* pLine, BOOL bAttach) override;
  // TRUE reads the first place and FALSE the second. Either can be null, and after a detach the
  // first may be empty while the second is in use.
  IMapLine* GetMapLine(BOOL bFirst) override { return m_apLines[bFirst ? 0 : 1]; }
  // A line that is not attached gets the content of the first place, just as the line in the
  // second place does.
  IMapLine* GetOtherMapLine(IMapLine* pLine) override { return pLine == m_apLines[0] ? m_apLines[1] : m_apLines[0]; }
  int GetNumber() override { return m_nNumber; }
  void SetNumber(int nNumber) override { m_nNumber = nNumber; }
  // Moves the point and keeps its links, style, tip and bends, unlike SetPosition.
  void MoveTo(const POINT& pos) override { m_ptPos = pos; }
  IProbe* GetTarget() override { return m_pTarget; }
  void SetTargetObject(IProbe* pProbe) override;
  void SetSymbolSize(int nSize) override { Style().nSize = nSize; }
  // Reads the default from a temporary STYLE, so asking does not create the block; the other style
  // getters do the same.
  int GetSymbolSize() override { return m_pStyle ? m_pStyle->nSize : STYLE().nSize; }
  void SetColor(COLORREF cr) override { Style().crColor = cr; }
  COLORREF GetColor() override { return m_pStyle ? m_pStyle->crColor : STYLE().crColor; }
  void SetSymbolStyle(int nStyle) override { Style().nStyle = nStyle; }
  int GetSymbolStyle() override { return m_pStyle ? m_pStyle->nStyle : STYLE().nStyle; }
  // Two more than the bends, for the point itself and the end at the tip, which are counted even
  // when the tip is empty.
  int GetVertexCount() override { return static_cast<int>(m_bends.size()) + 2; }
  POINT* GetVertex(POINT* pPt, int i) override;
  int SetVertex(int i, const POINT& pt) override;
  void RemoveAllVertices() override { m_bends.clear(); }
  void RemoveVertex(int i) override;
  void InsertVertex(int i, const POINT& pt) override;
  int GetFlag53() override { return m_bFlag53; }
  void SetFlag53(BYTE bFlag) override { m_bFlag53 = static_cast<signed char>(bFlag); }
  CString* FormatTipText(CString* pText, int nOffset) override;
  // Stores the text untrimmed and leaves the tip rectangle alone; SetPropValue is the path that
  // trims and refits.
  void SetCustomTip(const CString& sTip) override { m_sCustomTip = sTip; }
  int GetKindValue(const int table[MAP_NUMBER_KIND_COUNT]) override;
  int GetNumberKind() override;
  int GetFlag54() override { return m_bFlag54; }
  void SetFlag54(BYTE bFlag) override { m_bFlag54 = static_cast<signed char>(bFlag); }
  void SetOwnerObject(IFeature* pPad) override;
  void SetIndex(int nIndex) override { m_nIndex = nIndex; }
  int GetIndex() override { return m_nIndex; }
  void SetFreeNumberKind(int nKind) override { Style().nFreeKind = nKind; }
  int GetFreeNumberKind() override { return m_pStyle ? m_pStyle->nFreeKind : STYLE().nFreeKind; }
  void SetStyle5(int nValue) override { Style().nStyle5 = nValue; }
  int GetStyle5() override { return m_pStyle ? m_pStyle->nStyle5 : STYLE().nStyle5; }

private:
  /// The symbol settings; absent until one is set.
  struct STYLE {
    int nSize = 2000;
    COLORREF crColor = 0xFF00FF;
    int nStyle = 0;
    // Used only when there is neither owner nor target. With -1, GetKindValue returns 0.
    int nFreeKind = -1;
    int nStyle5 = -1;
  };

  STYLE& Style();
  /// Clears owner, target, style block and line places.
  void ClearLinks();
  BOOL SerializeStyle(CArchive& ar, UINT nVersion);
  BOOL SerializeTarget(CArchive& ar, IIctPhysicLayer* pLayer, UINT nVersion);
  void RefitTip();

  IFeature* m_pOwner = nullptr;
  POINT m_ptPos = {0, 0};
  int m_nNumber = -1;
  CString m_sCustomTip;
  RECT m_rcTip = {0, 0, 0, 0};
  // Nonzero means the text runs along x. Like the two flags below it is a signed char, so a BYTE
  // of 255 reads back as -1.
  signed char m_bTipHorizontal = 1;
  signed char m_bFlag53 = 1;
  signed char m_bFlag54 = 1;
  // Ordered from the point towards the tip; vertex i is element i - 1.
  std::vector<POINT> m_bends;
  std::unique_ptr<STYLE> m_pStyle;
  IMapLine* m_apLines[2] = {nullptr, nullptr};
  IProbe* m_pTarget = nullptr;
  // The chosen sub-hole of the target, or -1 to use the probe as a whole.
  int m_nTargetIndex = -1;
  int m_nIndex = -1;
};
