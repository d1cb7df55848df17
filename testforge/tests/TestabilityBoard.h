// The board of the testability report tests: the report board with nets, pads of chosen
// apertures, test points, probes of numbered classes, parts of any class, a progress bar that
// counts its steps, a fixed report clock, and a report module that skips its dialog and keeps
// no settings between tests.
#pragma once

#include <apertory/IDCodeManager.h>
#include <base/Registry.h>
#include <boardkeep/IDraw.h>
#include <strakel/Function_CompareNet.h>
#include <testforge/TestabilityReport.h>

#include <string>
#include <vector>

#include "ReportBoard.h"
#include "WriterBoard.h"

namespace trtest {

/// 14 December 2026 09:05:07.
inline std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 14;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  return t;
}

/// A board view with a drawing object of its own.
class CDrawingWnd : public tftest::CTesterWnd {
public:
  CDrawingWnd() : m_draw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_draw.Get(); }
  CQvRef<IDraw> m_draw;
};

class CTestabilityBoard : public rptest::CReportBoard {
public:
  CTestabilityBoard() {
    CFunction_CompareNet::SetReportClock(FixedTime);
    m_unit.SetUnit(UNIT_MIL);
    m_pGraphicWnd = &m_view;
    m_view.m_sTitle = "JOB7";
  }
  ~CTestabilityBoard() override { CFunction_CompareNet::SetReportClock(nullptr); }
  IProgressBar* GetProgressBar() override { return &m_progress; }

  /// Nets 0 to n-1 with these names ("" for a nameless net).
  void SetNets(const std::vector<const char*>& names) {
    m_root->SetNetCount(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) m_root->SetNetName(static_cast<int>(i), names[i]);
  }
  IIctPhysicLayer* Side(bool bBottom) const { return bBottom ? m_pBottom : m_pTop; }
  /// A round aperture (both sides) of the diameter; its D-code.
  int Round(LONG nDiameter) {
    const int nDCode = m_nNextDCode++;
    for (IIctPhysicLayer* p : {m_pTop, m_pBottom}) p->GetDCodeManager()->AddCircle(nDiameter, nDCode, 0);
    return nDCode;
  }
  /// A rectangular aperture (both sides); its D-code.
  int Rect(LONG w, LONG h, float fAngle = 0.0f) {
    const int nDCode = m_nNextDCode++;
    for (IIctPhysicLayer* p : {m_pTop, m_pBottom}) p->GetDCodeManager()->AddRect(w, h, fAngle, nDCode, 0);
    return nDCode;
  }
  /// A pad of the D-code (10 is round 60 mil) on a side, with a hole when nHole is not 0.
  IPad* Pad(bool bBottom, POINT c, int nNet, int nDCode = 10, int nHole = 0) {
    IPad* pPad = bktest::CDrawBoard::AddPad(Side(bBottom), c, nNet);
    pPad->SetCenterAndDCode(c, nDCode);
    if (nHole) pPad->SetHole(&c, nHole, nHole);
    return pPad;
  }
  static IPad* TestPoint(IPad* pPad, int nRole = 0) {
    POINT c;
    pPad->GetCenter(&c);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(nRole);
    return pPad;
  }
  /// A part of the class with these pads as pins 1, 2 ... on a side.
  IPart* Part(const char* pszName, int nClass, bool bBottom, const std::vector<IPad*>& pins) {
    IPart* pPart = Parts()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetPartClass(nClass);
    for (size_t i = 0; i < pins.size(); ++i) pPart->AddPin(pins[i], static_cast<int>(i) + 1, Side(bBottom));
    pPart->CalcRects();
    return pPart;
  }
  /// Probe type nIndex of class nClass and size nSize, for SMD and hole probes alike.
  void ProbeClass(int nIndex, int nClass, int nSize = 10000) {
    PROBE_TYPE_ENTRY entry;
    entry.sName.Format("P%d", nIndex);
    entry.nSize = nSize;
    entry.nShownSize = nSize;
    entry.nTypeNo = nClass;
    ProbeDB()->SetProbeType(PROBE_KIND_SMD, nIndex, &entry);
    ProbeDB()->SetProbeType(PROBE_KIND_HOLE, nIndex, &entry);
  }
  /// A test-point probe of type nIndex on the pad.
  IProbe* ProbeOn(IPad* pPad, bool bBottom, int nIndex = 0) {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->AttachTo(pPad);
    pProbe->SetTypeIndex(nIndex);
    Side(bBottom)->GetProbeList()->AddProbe(pProbe);
    return pProbe;
  }

  tftest::CCountingProgress m_progress;
  CDrawingWnd m_view;
  int m_nNextDCode = 20;
};

/// The report module with no stored settings and no dialog: the path is given.
class CQuietReport : public CFunction_TestabilityReport {
public:
  CQuietReport() = default;
  static CQvRef<CQuietReport> Fresh() {
    RegDeleteKey(HKEY_CURRENT_USER, (std::string("Software\\") + RegistryKey()).c_str());
    return CQvRef<CQuietReport>(new CQuietReport());
  }
  /// Every sub-section off; the tests switch on what they look at.
  void AllOff() {
    m_bFixtureInfo = m_bNetInfo = m_bPartInfo = 0;
    m_bInaccessNetInfo = m_bAccessNetInfo = m_bNetlist = m_bFootDetail = 0;
    m_bSmallNailNets = m_bNailMissingUnusePin = 0;
  }
  CString m_sPath;

protected:
  BOOL AskSettings(IFunctionModuleInfo*, CString& sPath) override {
    sPath = m_sPath;
    return TRUE;
  }
};

#ifdef TESTFORGE_TEST_DATA
/// A golden file of the testability tests.
inline std::filesystem::path Golden(const char* pszName) {
  return std::filesystem::path(TESTFORGE_TEST_DATA) / "testability" / pszName;
}
#endif

/// The part of the report from the heading of anchor sAnchor to the next rule or the end.
inline std::string Section(const std::string& html, const std::string& sAnchor) {
  const size_t begin = html.find("<A name=" + sAnchor + ">");
  if (begin == std::string::npos) return "";
  const size_t start = html.rfind("<P", begin);
  size_t end = html.find("<HR", begin);
  if (end == std::string::npos) end = html.find("</body>", begin);
  return html.substr(start, end - start);
}

}  // namespace trtest
