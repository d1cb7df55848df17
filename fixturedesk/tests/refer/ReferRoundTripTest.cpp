// End to end: a small job with components, test points of every kind, probes and a numbered map
// written by the tester output's basic lists, read back by the test-file import, and taken into
// the stripped board again by the reference test: components, test points, kinds, probe types
// and nail numbers come back as they were. The same lists also build a board of their own.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <gtest/gtest.h>
#include <testforge/BasicOptions.h>
#include <testforge/OutputBasicAsc.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "ReferBoard.h"
#include "refertest/Function_ReferTest.h"
#include "res/FixturedeskResource.h"
#include "testimport/Function_InputTest.h"
#include "testimport/Function_InputTestAsPcb.h"

namespace {

namespace fs = std::filesystem;
using vx::test::Prompts;

/// What the references give back, per pad: test-point kind, probe type and nail number; per
/// component: angle and pin pads.
struct STATE {
  std::map<IPad*, std::tuple<int, int, int>> testPoints;
  std::map<std::string, std::pair<int, std::vector<IFeature*>>> parts;
  /// One line per test point (by its pad's centre) and per component.
  std::string Text() const {
    std::string s;
    for (const auto& [pPad, values] : testPoints) {
      POINT c{};
      pPad->GetCenter(&c);
      const auto [nKind, nType, nNail] = values;
      s += std::to_string(c.x) + "," + std::to_string(c.y) + " kind " + std::to_string(nKind) + " type " +
           std::to_string(nType) + " nail " + std::to_string(nNail) + "\n";
    }
    for (const auto& [sName, part] : parts)
      s += sName + " angle " + std::to_string(part.first) + " pins " + std::to_string(part.second.size()) + "\n";
    return s;
  }
};

class CRoundTripJob : public CReferBoard {
public:
  CRoundTripJob() {
    IIctGraphicData* pRoot = host.Root();
    const char* const names[] = {"GND", "VCC", "SIG", "CLK"};
    for (int n = 0; n < 4; ++n) pRoot->SetNetName(n, names[n]);
    pRoot->SetNetCount(4);
    // SMD types: nail type 2 on part pins, 1 elsewhere; one hole type.
    const struct { int nRow, nColumn, nNailType, nUsage; } types[] = {{0, 0, 1, 1}, {0, 1, 2, 0}, {1, 0, 3, 0}};
    for (const auto& t : types) {
      PROBE_TYPE_ENTRY entry;
      entry.sName.Format("T%d", t.nNailType);
      entry.nTypeNo = t.nNailType;
      entry.nUsage = t.nUsage;
      entry.nSize = 1000;
      pRoot->GetProbeDB()->SetProbeType(t.nRow, t.nColumn, &entry);
    }
    // The reference takes the nails of plain pads before those of part pins: in GND the via's
    // nail 3 makes the first test point and R1's pin 1 the second.
    IPad* pR1a = TestPoint(AddPad(m_pTop, {10000, 10000}, 0, 11), 1, 2, 1);
    IPad* pR1b = TestPoint(AddPad(m_pTop, {20000, 10000}, 1, 11), 2, 0, 1);
    TestPoint(AddPad(m_pTop, {40000, 10000}, 0), 3, 0, 0);
    TestPoint(AddPad(m_pTop, {60000, 10000}, 2), 32000, 3, 0);
    IPad* pU2a = TestPoint(AddPad(m_pBottom, {10000, 30000}, 2, 11), 7, 0, 1);
    IPad* pU2b = AddPad(m_pBottom, {20000, 30000}, 3, 11);
    TestPoint(AddPad(m_pBottom, {40000, 30000}, 3), 8, 0, 0);
    Part("R1", 90, m_pTop, {pR1a, pR1b});
    Part("U2", 180, m_pBottom, {pU2a, pU2b});
  }

  /// A test point of the kind with its probe of that type and its nail.
  IPad* TestPoint(IPad* pPad, int nNail, int nKind, int nProbeType) {
    POINT c{};
    pPad->GetCenter(&c);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(nKind);
    IIctPhysicLayer* pLayer = c.y < 20000 ? m_pTop : m_pBottom;
    m_nails.push_back({pPad, pLayer, nNail, nProbeType});
    return pPad;
  }
  void Part(const char* pszName, int nAngle, IIctPhysicLayer* pLayer, std::vector<IPad*> pins) {
    IPart* pPart = host.Root()->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetAngle(nAngle);
    for (size_t i = 0; i < pins.size(); ++i) pPart->AddPin(pins[i], static_cast<int>(i) + 1, pLayer);
  }
  /// Probes and map points of the test points, as a probe assignment and a map would leave them.
  void Equip() {
    for (IIctPhysicLayer* pLayer : {m_pTop, m_pBottom}) {
      pLayer->GetProbeList()->SyncTestPointProbes(pLayer, FALSE);
      pLayer->GetMapManager()->CheckTargets(pLayer, FALSE, nullptr, 1, 0);
    }
    for (const NAIL& nail : m_nails) {
      IProbeList* pProbes = nail.pLayer->GetProbeList();
      for (int i = 0; i < pProbes->GetProbeCount(); ++i)
        if (pProbes->GetProbe(i)->GetAttached() == nail.pPad) pProbes->GetProbe(i)->SetTypeIndex(nail.nProbeType);
      IMapManager* pMap = nail.pLayer->GetMapManager();
      for (int i = 0; i < pMap->GetMapPtCount(); ++i)
        if (pMap->GetMapPt(i)->GetOwner() == nail.pPad) pMap->GetMapPt(i)->SetNumber(nail.nNumber);
    }
  }
  STATE State() {
    STATE state;
    for (IIctPhysicLayer* pLayer : {m_pTop, m_pBottom}) {
      IProbeList* pProbes = pLayer->GetProbeList();
      for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
        auto* pPad = static_cast<IPad*>(pProbes->GetProbe(i)->GetAttached());
        std::get<1>(state.testPoints[pPad]) = pProbes->GetProbe(i)->GetTypeIndex();
      }
      IMapManager* pMap = pLayer->GetMapManager();
      for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
        auto* pPad = static_cast<IPad*>(pMap->GetMapPt(i)->GetOwner());
        if (pPad != nullptr) std::get<2>(state.testPoints[pPad]) = pMap->GetMapPt(i)->GetNumber();
      }
    }
    for (auto& [pPad, values] : state.testPoints)
      std::get<0>(values) = pPad->GetTestPoint(nullptr) ? pPad->GetExtInt() : -1;
    IPartManager* pParts = host.Root()->GetPartManager();
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      CString sName;
      auto& entry = state.parts[pPart->GetName(&sName)->GetString()];
      entry.first = pPart->GetAngle();
      for (int p = 0; p < pPart->GetPinCount(); ++p) entry.second.push_back(pPart->GetPin(p, nullptr));
    }
    return state;
  }
  /// Test points, probes, map and components gone, as on a board that has only its copper.
  void Strip() {
    for (const NAIL& nail : m_nails) nail.pPad->SetTestPoint(nullptr);
    for (IIctPhysicLayer* pLayer : {m_pTop, m_pBottom}) {
      pLayer->GetProbeList()->RemoveAll();
      pLayer->GetMapManager()->RemoveAll();
    }
    host.Root()->GetPartManager()->RemoveAll();
  }

private:
  struct NAIL {
    IPad* pPad;
    IIctPhysicLayer* pLayer;
    int nNumber;
    int nProbeType;
  };
  std::vector<NAIL> m_nails;
};

TEST(ReferRoundTrip, TheBasicListsReadBackReferTheJobAsItWas) {
  const fs::path dir = fs::temp_directory_path() / ("refer-roundtrip-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  CRoundTripJob job;
  job.Equip();
  const STATE original = job.State();
  ASSERT_EQ(original.testPoints.size(), 6u);
  BasicOptions options;
  options.bIncludeBackupTP = TRUE;
  COutputBasicAsc writer(FALSE, &options);
  ASSERT_TRUE(writer.PrepareOutput(&job.host));
  CQvRef<IIctNetInfo> netInfo(writer.CreateNetInfo(&job.host));
  const CString sNails = (dir / "Nails.asc").c_str();
  const CString sParts = (dir / "Parts.asc").c_str();
  const CString sPins = (dir / "Pins.asc").c_str();
  ASSERT_TRUE(writer.WriteNailsList(sNails, &job.host, FALSE, netInfo.Get()));
  ASSERT_TRUE(writer.WritePartsList(sParts, &job.host));
  ASSERT_TRUE(writer.WritePinsList(sPins, &job.host));

  job.Strip();
  ILayerList* pLayers = job.host.Layers();
  const int nBefore = pLayers->GetLayerCount();
  CFunction_InputTest input;
  input.m_bReadNails = input.m_bReadParts = TRUE;
  input.m_sNailsPath = sNails;
  input.m_sPartsPath = sParts;
  input.m_sPinsPath = sPins;
  ASSERT_TRUE(input.RunImport(&job.host));
  ASSERT_EQ(pLayers->GetLayerCount(), nBefore + 2);
  CFunction_ReferTest refer;
  refer.LoadEnvionment(nullptr);
  refer.m_bNailMaskOverlap = refer.m_bNailCollision = FALSE;
  refer.RunStages(&job.host, nBefore, nBefore + 1, CStringArray());
  EXPECT_EQ(job.State().Text(), original.Text());
  EXPECT_TRUE(job.State().parts == original.parts) << "the components stand on the same pads";
  for (const std::string& sLine : job.Lines()) EXPECT_EQ(sLine.find("ignored"), std::string::npos) << sLine;

  importtest::CImportHost board;
  CFunction_InputTestAsPcb aspcb;
  aspcb.m_bReadNails = aspcb.m_bReadParts = TRUE;
  aspcb.m_sNailsPath = sNails;
  aspcb.m_sPartsPath = sParts;
  aspcb.m_sPinsPath = sPins;
  Prompts().ExpectDialog(IDD_INPUT_AS_PCB, IDOK);
  EXPECT_TRUE(aspcb.RunImport(&board));
  Prompts().Reset();
  EXPECT_EQ(board.Root()->GetPartManager()->GetPartCount(), 2);
  fs::remove_all(dir);
}

}  // namespace
