// The board of the pin-map tests: a board root with a top, a bottom and a misc (Document) layer,
// a probe database with a test-nail type, a guide-pin type and two assistant-hole types, helpers
// that add map points, probes, lines and units, a host whose view hands out a drawing object,
// and the features of a built layer written one per line so tests compare them as text.
#pragma once

#include <DrawBoard.h>
#include <RecordingHost.h>
#include <base/Registry.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvRef.h>
#include <testforge/OutputMap.h>

#include <string>
#include <vector>

namespace pmtest {

constexpr int kNailType = 0;     // SMD nail, size 2000, circle
constexpr int kGuideType = 0;    // guide pin, size 4000, square
constexpr int kSupportType = 0;  // assistant hole, not in the map, size 3000, diamond
constexpr int kJoinedType = 1;   // assistant hole joined to the map

class CPinMapWnd : public CRecordingGraphicWnd {
public:
  IDraw* GetDraw() override { return m_draw.Get(); }
  CString GetTitle() override { return m_sTitle; }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
  CString m_sTitle = "JOB1";
};

/// Removes the settings earlier modules of the test run stored.
inline void ForgetSettings() {
  RegDeleteKey(HKEY_CURRENT_USER, "Software\\Vexa-ICT\\Testforge\\OutputMap");
}

struct CSettingsForgotten {
  CSettingsForgotten() { ForgetSettings(); }
};

/// A command module that starts from the defaults, whatever earlier modules of the run stored.
class CFreshOutputMap : private CSettingsForgotten, public CFunction_OutputMap {};

inline PROBE_TYPE_ENTRY ProbeType(const char* pszName, int nSize, int nShape) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.nSize = nSize;
  entry.nShownSize = nSize;
  entry.nShape = nShape;
  return entry;
}

class CPinMapBoard : public CRecordingHost {
public:
  CPinMapBoard() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pGraphicWnd = &m_wnd;
    m_root->GetVectorFont()->Load();
    ILayerList* pList = m_root->GetLayerList();
    m_pTop = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0xFF, 0xFF00));
    m_pBottom = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_BOTTOM, 0xFF, 0xFF00));
    m_pMisc = static_cast<IIctPhysicLayer*>(bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_DOCUMENT, 0xFF, 0xFF00));
    m_pTop->SetName("TOP");
    m_pBottom->SetName("BOTTOM");
    m_pMisc->SetName("Top_Drill");
    IProbeDB* pDB = m_root->GetProbeDB();
    const PROBE_TYPE_ENTRY nail = ProbeType("N100", 2000, 0);
    pDB->SetProbeType(PROBE_KIND_SMD, kNailType, &nail);
    const PROBE_TYPE_ENTRY guide = ProbeType("G1", 4000, 1);
    pDB->SetProbeType(PROBE_KIND_GUIDE, kGuideType, &guide);
    const PROBE_TYPE_ENTRY support = ProbeType("S1", 3000, 4);
    pDB->SetProbeType(PROBE_KIND_ASSIST, kSupportType, &support);
    PROBE_TYPE_ENTRY joined = ProbeType("J1", 3000, 0);
    joined.bJoinMap = 1;
    pDB->SetProbeType(PROBE_KIND_ASSIST, kJoinedType, &joined);
  }

  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  static IMapManager* Map(IIctPhysicLayer* pLayer) { return pLayer->GetMapManager(); }

  /// A test nail: a pad with its map point and a nail probe of the SMD type, numbered, with a
  /// shown label in a tip rectangle right of it.
  IMapPt* Nail(IIctPhysicLayer* pLayer, POINT c, int nNumber, BOOL bInUnit = FALSE) {
    IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, c, -1);
    pPad->SetTestPoint(&c);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->Init(c, PROBE_KIND_SMD, kNailType);
    pProbe->SetInUnit(static_cast<BYTE>(bInUnit));
    pLayer->GetProbeList()->AddProbe(pProbe);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetTargetObject(pProbe);
    pPt->SetNumber(nNumber);
    pPt->SetSymbolSize(2000);
    Label(pPt, c);
    Map(pLayer)->AddMapPt(pPt);
    return pPt;
  }
  /// A map point without a probe, as misc maps hold them: its own symbol.
  IMapPt* FreePoint(IIctPhysicLayer* pLayer, POINT c, int nNumber, int nStyle, int nSize) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, c, -1);
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    pPt->SetSymbolStyle(nStyle);
    pPt->SetSymbolSize(nSize);
    Label(pPt, c);
    Map(pLayer)->AddMapPt(pPt);
    return pPt;
  }
  static void Label(IMapPt* pPt, POINT c) {
    const RECT tip = {c.x + 3000, c.y - 1000, c.x + 9000, c.y + 1000};
    pPt->SetTipRect(&tip);
    pPt->SetTipHorizontal(1);
    pPt->SetFlag54(1);
    pPt->SetFlag53(0);
  }
  IProbe* FixtureProbe(IIctPhysicLayer* pLayer, int nKind, int nType, POINT c) {
    return pLayer->GetProbeList()->CreateProbe(nKind, nType, c);
  }
  void Line(IIctPhysicLayer* pLayer, IMapPt* pA, IMapPt* pB) {
    IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
    pLine->SetEnds(pA, pB);
    pLine->SetFlag(1);
    Map(pLayer)->AddMapLine(pLine);
  }

  CQvRef<IIctGraphicData> m_root;
  IIctPhysicLayer* m_pTop;
  IIctPhysicLayer* m_pBottom;
  IIctPhysicLayer* m_pMisc;
  CPinMapWnd m_wnd;
};

/// The features of a layer, one line each in walk order: "L x,y x,y", "A x,y r start sweep",
/// "T text angle mirror".
inline std::vector<std::string> Features(IPhysicLayer* pLayer) {
  std::vector<std::string> out;
  for (int k = 0; k < pLayer->GetLogicLayerCount(); ++k) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(k);
    FEATURE_POS pos;
    pLogic->GetHeadPosition(&pos);
    while (pos.nIndex != -1) {
      IFeature* pFeature = pLogic->GetNext(&pos);
      if (pFeature == nullptr) continue;
      char buffer[256] = "";
      if (auto* pLine = dynamic_cast<ILine*>(pFeature)) {
        POINT a;
        POINT b;
        pLine->GetBegin(&a);
        pLine->GetEnd(&b);
        snprintf(buffer, sizeof buffer, "L %d,%d %d,%d", a.x, a.y, b.x, b.y);
      } else if (auto* pArc = dynamic_cast<IArc*>(pFeature)) {
        POINT c;
        pArc->GetCenter(&c);
        snprintf(buffer, sizeof buffer, "A %d,%d %d %g %g", c.x, c.y, pArc->GetRadius(), pArc->GetStartAngle(),
                 pArc->GetSweepAngle());
      } else if (auto* pText = dynamic_cast<IText*>(pFeature)) {
        TEXT_ATTR attr;
        pText->GetAttr(&attr);
        snprintf(buffer, sizeof buffer, "T %s %d %d", attr.sText.GetString(), attr.nAngle, attr.byMirror);
      } else {
        snprintf(buffer, sizeof buffer, "? %d", pFeature->GetTypeCode());
      }
      out.emplace_back(buffer);
    }
  }
  return out;
}

/// How many features of the layer begin with the prefix ("L", "A", "T").
inline int Count(const std::vector<std::string>& features, const char* pszPrefix) {
  int n = 0;
  for (const auto& s : features) n += s.rfind(pszPrefix, 0) == 0 ? 1 : 0;
  return n;
}

/// The names of a layer set, in order.
inline std::vector<std::string> Names(const CPtrArray& layers) {
  std::vector<std::string> names;
  for (int i = 0; i < layers.GetSize(); ++i) {
    CString s;
    static_cast<ILayer*>(layers[i])->GetName(&s);
    names.emplace_back(s.GetString());
  }
  return names;
}

/// Releases the layers of a set and empties it.
inline void ReleaseLayers(CPtrArray& layers) {
  for (int i = 0; i < layers.GetSize(); ++i) static_cast<ILayer*>(layers[i])->Release();
  layers.RemoveAll();
}

/// The layer of the set with that name; null when absent.
inline IPhysicLayer* Named(const CPtrArray& layers, const char* pszName) {
  for (int i = 0; i < layers.GetSize(); ++i) {
    CString s;
    static_cast<ILayer*>(layers[i])->GetName(&s);
    if (s == pszName) return static_cast<IPhysicLayer*>(layers[i]);
  }
  return nullptr;
}

}  // namespace pmtest
