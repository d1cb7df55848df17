// The board of the report tests: a top and a bottom copper layer, decals with outlines, parts
// placed with pins (drilled or not), a probe database with probe types of every kind and probes
// on both sides, and host services with a titled view, an output pane that keeps its lines and
// a display unit.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <stagehand/UnitInfo.h>

#include <vector>

#include "TesterHost.h"

namespace rptest {

/// One pin: its pad centre and, when above 0, the diameter of its drilled hole.
struct PIN {
  POINT c;
  int nHole = 0;
};

/// The display unit (mil at the start) with an optional user origin.
class CReportUnits : public CUnitInfo {
public:
  CReportUnits() : CUnitInfo(nullptr) {}
  void AbsToUserXY(POINT* pPt) override {
    if (!m_bUser) return;
    pPt->x -= m_origin.x;
    pPt->y -= m_origin.y;
  }
  void UserToAbsXY(POINT* pPt) override {
    if (!m_bUser) return;
    pPt->x += m_origin.x;
    pPt->y += m_origin.y;
  }
  bool m_bUser = false;
  POINT m_origin = {0, 0};
};

class CReportBoard : public CRecordingHost {
public:
  CReportBoard() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pGraphicWnd = &m_wnd;
    m_wnd.m_sTitle = "BRD 7";
    ILayerList* pList = m_root->GetLayerList();
    m_pTop = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0xFF, 0xFF));
    m_pBottom = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_BOTTOM, 0xFF, 0xFF));
    m_pTop->SetName("TOP");
    m_pBottom->SetName("BOTTOM");
  }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }

  IDecalTable* Decals() { return m_root->GetDecalTable(); }
  IPartManager* Parts() { return m_root->GetPartManager(); }
  IProbeDB* ProbeDB() { return m_root->GetProbeDB(); }

  /// A decal with an outline (and voids), its index.
  int Decal(const char* pszName, const std::vector<POINT>& outline, const std::vector<std::vector<POINT>>& voids = {}) {
    const int nDecal = Decals()->AddDecal(pszName);
    CQvRef<ISurface> surface(GetICreateGraphicObj()->CreateSurface());
    surface->SetOutline(outline.data(), static_cast<int>(outline.size()), 0);
    for (const auto& v : voids) surface->AddVoid(v.data(), static_cast<int>(v.size()), 0);
    Decals()->SetDecalSurface(nDecal, surface.Get());
    return nDecal;
  }
  /// A part at the centre with its pins on one side.
  IPart* Part(const char* pszName, int nDecal, int nHeight, POINT centre, int nAngle, bool bBottom,
              const std::vector<PIN>& pins = {}) {
    IPhysicLayer* pLayer = bBottom ? m_pBottom : m_pTop;
    IPart* pPart = Parts()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetDecal(nDecal);
    pPart->SetHeight(nHeight);
    pPart->SetAngle(nAngle);
    for (size_t i = 0; i < pins.size(); ++i) {
      IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, pins[i].c);
      if (pins[i].nHole > 0) pPad->SetHole(&pins[i].c, pins[i].nHole, pins[i].nHole);
      pPart->AddPin(pPad, static_cast<int>(i) + 1, pLayer);
    }
    pPart->CalcRects();
    pPart->Offset(centre);
    return pPart;
  }
  void ProbeType(int nKind, int nIndex, const char* pszName, int nSize, int nAssist = 0) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = pszName;
    entry.nSize = nSize;
    entry.nShownSize = nSize;
    entry.nAssistTestType = static_cast<BYTE>(nAssist);
    ProbeDB()->SetProbeType(nKind, nIndex, &entry);
  }
  /// A probe of any kind on a side: test-point kinds join the first array, others the second.
  IProbe* Probe(bool bBottom, int nKind, int nType, POINT c) {
    IProbeList* pList = (bBottom ? m_pBottom : m_pTop)->GetProbeList();
    if (nKind > PROBE_KIND_HOLE) return pList->CreateProbe(nKind, nType, c);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->Init(c, nKind, nType);
    pList->AddProbe(pProbe);
    return pProbe;
  }

  CQvRef<IIctGraphicData> m_root;
  IIctPhysicLayer* m_pTop;
  IIctPhysicLayer* m_pBottom;
  tftest::CTesterWnd m_wnd;
  tftest::CLinesOutputWnd m_output;
  CReportUnits m_unit;
};

#ifdef TESTFORGE_TEST_DATA
/// A golden file of the report tests.
inline std::filesystem::path Golden(const char* pszName) {
  return std::filesystem::path(TESTFORGE_TEST_DATA) / "report" / pszName;
}
#endif

}  // namespace rptest
