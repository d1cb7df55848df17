// A small fixture job for the step-list tests: the writer board with nails on both sides' wiring
// maps, second-nail pads, special probes of the probe database's assistant row related to parts
// by name, an output pane that keeps the layer and feature each line leads to, and a vendor
// writer that logs every step, pin-nail step, switch step and the start of the special steps.
#pragma once

#include <IOutputWnd.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <testforge/OutputIctStep.h>

#include <string>
#include <vector>

#include "WriterBoard.h"

namespace tftest {

/// Output lines with what they lead to.
class CLeadOutputWnd : public CLinesOutputWnd {
public:
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    CLinesOutputWnd::OutputText(pszText, pLayer, pFeature);
    m_leads.push_back({pLayer, pFeature});
  }
  struct LEAD {
    ILayer* pLayer;
    IFeature* pFeature;
  };
  std::vector<LEAD> m_leads;
};

class CStepBoard : public CWriterBoard {
public:
  IOutputWnd* GetOutputWnd() override { return &m_leadOutput; }

  IIctPhysicLayer* Side(bool bBottom) { return static_cast<IIctPhysicLayer*>(bBottom ? m_pBottom : m_pTop); }
  /// A nail numbered n on the pad, in the side's first (or second) point list.
  IMapPt* Nail(IFeature* pPad, int nNumber, bool bBottom = false, bool bSecondList = false) {
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, POINT{0, 0});
    pPt->SetNumber(nNumber);
    if (bSecondList)
      Side(bBottom)->GetMapManager()->AddMapPt2(pPt);
    else
      Side(bBottom)->GetMapManager()->AddMapPt(pPt);
    return pPt;
  }
  /// Assistant probe type nType of the special kind, with or without the component flag.
  void ProbeType(int nType, int nKind, bool bComponent = true) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = "SP";
    entry.nSize = 2000;
    entry.nAssistTestType = static_cast<BYTE>(nKind);
    entry.bConnectedComponent = bComponent ? 1 : 0;
    m_root->GetProbeDB()->SetProbeType(PROBE_KIND_ASSIST, nType, &entry);
  }
  /// A special probe of the type, related to the part name, with nails of these numbers.
  IProbe* SpecialProbe(int nType, const char* pszPart, const std::vector<int>& nails, bool bBottom = false) {
    IProbe* pProbe = Side(bBottom)->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, nType, POINT{0, 0});
    pProbe->SetRelateComponent(pszPart);
    for (int n : nails) {
      IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
      pPt->SetTarget(pProbe, POINT{0, 0}, 0);
      pPt->SetNumber(n);
      Side(bBottom)->GetMapManager()->AddMapPt(pPt);
    }
    return pProbe;
  }
  /// Makes the pad a second-nail pad (test point, nail role 2).
  static IPad* SecondNailPad(IFeature* pFeature) {
    auto* pPad = dynamic_cast<IPad*>(pFeature);
    POINT c;
    pPad->GetCenter(&c);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(2);
    return pPad;
  }
  static IPad* Pin(IPart* pPart, int nPos) { return dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr)); }

  CLeadOutputWnd m_leadOutput;
};

/// Logs each step as "part index node1 node2 [pins]" (" G" for an IC ground step), with the
/// special steps as "PIN part pin nail node", "SWITCH part nail nail" and "BEGIN".
class CStepRecorder : public COutputIctStep {
public:
  explicit CStepRecorder(BOOL bOutputBySelect = FALSE) : COutputIctStep(bOutputBySelect) { m_sExtension = ".stp"; }
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override {
    Log(file, "%s %d %s %s%s%s%s", Name(pPart), nIndex, sNode1.GetString(), sNode2.GetString(),
        sPinText.IsEmpty() ? "" : " ", sPinText.GetString(), bIcGround ? " G" : "");
  }
  void GetPinText(CString& sText, IPart*, int nPin1, int nPin2, int, BOOL) override {
    sText.Format("[%d-%d]", nPin1, nPin2);
  }
  void BeginSpecialSteps(COutputText& file, IFunctionModuleInfo*) override { Log(file, "BEGIN"); }
  void WritePinNailStep(COutputText& file, IPart* pPart, int nPin, int nNail, int nNode) override {
    Log(file, "PIN %s %d %d %d", Name(pPart), nPin, nNail, nNode);
  }
  void WriteSwitchStep(COutputText& file, IPart* pPart, int nNail1, int nNail2) override {
    Log(file, "SWITCH %s %d %d", Name(pPart), nNail1, nNail2);
  }

  std::vector<std::string> m_log;

private:
  static CString Name(IPart* pPart) {
    CString s;
    pPart->GetName(&s);
    return s;
  }
  template <class... Args>
  void Log(COutputText& file, vx::FormatString<Args...> format, const Args&... args) {
    CString sLine;
    sLine.Format(format, args...);
    m_log.emplace_back(sLine.GetString());
    file.Line(sLine);
  }
};

}  // namespace tftest
