// The job information file written by the tester output and read back by the document-
// information import into a fresh job: test parts with their feet, via test pads, assistant
// test probes, net names and chosen layers; the framing bytes of a file with layers only; a
// board without a bottom layer; and a save that fails.
#include <IFunctionModuleInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/MemFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <corekit/ICorekit.h>
#include <gtest/gtest.h>
#include <testforge/OutputDocInfo.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "testimport/Function_InputDocInfo.h"

using importtest::CImportHost;
using vx::test::Prompts;
namespace fs = std::filesystem;

namespace {

// Defines the circle code 10 that Pad gives to its pads, so a pad made by that helper belongs on a
// layer made here.
IIctPhysicLayer* Copper(CImportHost& host, int nType, const char* pszName) {
  auto* pLayer = dynamic_cast<IIctPhysicLayer*>(host.Layers()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  pLayer->SetName(pszName);
  pLayer->GetDCodeManager()->AddCircle(6000, 10, 0);
  return pLayer;
}

// Uses the layer's first logic layer and adds one only when there is none, so repeated calls put
// their pads in the same place. The net is an index into the names set by CDocBoard.
IPad* Pad(IPhysicLayer* pLayer, POINT c, int nNet) {
  ILogicLayer* pLogic = pLayer->GetLogicLayerCount() > 0 ? pLayer->GetLogicLayer(0) : pLayer->AddLogicLayer();
  pLogic->SetPolarity(1);
  IPad* pPad = pLogic->AddPad();
  pPad->SetCenterAndDCode(c, 10);
  pPad->SetNet(nNet);
  return pPad;
}

// Ties a numbered map point to a pad. The number goes in unchecked, which lets the board hold a
// value that the output has to turn away.
IMapPt* Nail(IIctPhysicLayer* pLayer, IFeature* pPad, int nNumber) {
  IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
  pPoint->SetOwner(pPad, {0, 0});
  pPoint->SetNumber(nNumber);
  pLayer->GetMapManager()->AddMapPt(pPoint);
  return pPoint;
}

// Two sides with components (one on each side, one of them with a pin on the other side), vias,
// nails, probe codes, assistant pins of three types and a silkscreen layer to copy.
struct CDocBoard {
  // Without a bottom, the parts, nails and probes that need one are left out, and the second pin
  // of R1 moves to the top.
  explicit CDocBoard(bool bBottom = true) {
    m_pTop = Copper(host, LAYER_TYPE_TOP, "TOP");
    if (bBottom) m_pBottom = Copper(host, LAYER_TYPE_BOTTOM, "BOTTOM");
    // Created after the copper layers, so it is layer 2 on a board with both sides. The tests pass
    // that index when they choose a layer to write.
    m_pSilk = host.Layers()->CreateLayer(LAYER_KIND_GRAPHIC);
    m_pSilk->SetLayerType(LAYER_TYPE_TOP + 5);
    m_pSilk->SetName("Silk");
    IIctGraphicData* pRoot = host.Root();
    pRoot->SetNetCount(3);
    pRoot->SetNetName(0, "GND");
    pRoot->SetNetName(1, "VCC");
    pRoot->SetNetName(2, "SIG");
    IProbeDB* pDatabase = pRoot->GetProbeDB();
    PROBE_TYPE_ENTRY entry;
    // The entry is reused below, where only name and size change. Type number 7 is what the tests
    // expect as pad type for a pin that has both a nail and a probe.
    entry.nTypeNo = 7;
    pDatabase->SetProbeType(PROBE_KIND_SMD, 0, &entry);
    // Gives AS0 with size 1000, AS1 with 1001 and AS5 with 1005, so a probe read back shows which
    // entry it was written from.
    for (int i : {0, 1, 5}) {
      entry.sName.Format("AS%d", i);
      entry.nSize = 1000 + i;
      pDatabase->SetProbeType(PROBE_KIND_ASSIST, i, &entry);
    }
    IPhysicLayer* pOther = bBottom ? static_cast<IPhysicLayer*>(m_pBottom) : m_pTop;
    // The order of these calls fixes the indexes in m_pins: R1 takes 0 and 1, and U1 takes 2 when
    // there is a bottom.
    IPart* pR1 = Component("R1", {{m_pTop, {0, 0}, 0}, {pOther, {1000, 0}, 1}});
    if (bBottom) Component("U1", {{m_pBottom, {5000, 0}, 1}});
    // Deleting the component leaves its pad on the top layer, and the output is expected to write
    // that pad as a via.
    Component("X9", {{m_pTop, {9000, 9000}, 2}})->SetDeleted(TRUE);
    // The pins cover three combinations: pin 0 has a probe but no nail, pin 1 has nail 13 and a
    // probe, and pin 2 has nail 12 but no probe.
    TestPointProbe(m_pTop, m_pins[0]);
    if (bBottom) {
      Nail(m_pBottom, m_pins[1], 13);
      TestPointProbe(m_pBottom, m_pins[1]);
      Nail(m_pBottom, m_pins[2], 12);
    }
    IPad* pVia = Pad(m_pTop, {3000, 3000}, 2);
    pVia->SetHole(&kHoleAt, 400, 400);
    pVia->SetMask(TRUE);
    // 0xFFFFF is 1048575, twenty bits all set. The test expects this nail to come back without a
    // number and the value to be named in the output pane.
    Nail(m_pTop, pVia, 0xFFFFF);
    if (bBottom) Nail(m_pBottom, Pad(m_pBottom, {4000, 4000}, 0), 20);
    // The one assistant probe with a component, an angle and a map point numbered 30, so a full
    // set of fields can be checked after reading back.
    IProbe* pMapped = m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, {7000, 0});
    pMapped->SetRelateComponent("R1");
    pMapped->SetAngle(45.0f);
    IMapPt* pPoint = GetICreateGraphicObj()->CreateMapPt();
    pPoint->SetTarget(pMapped, {7000, 0}, 0);
    pPoint->SetNumber(30);
    m_pTop->GetMapManager()->AddMapPt(pPoint);
    // Has the ticked type 0 but no map point, so it is expected with number -1. The probes of
    // types 1 and 5 after it lie beyond a tick array made for type 0 and must not be written.
    m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, {8000, 0});
    m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 1, {8000, 1000});
    m_pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 5, {8000, 2000});
    (void)pR1;
  }
  // Places a probe of SMD code 0, the entry with type number 7, at the pad's centre and attaches
  // it to the pad. It adds no nail; that is a separate call.
  static void TestPointProbe(IIctPhysicLayer* pLayer, IPad* pPad) {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    POINT c;
    pPad->GetCenter(&c);
    pProbe->Init(c, PROBE_KIND_SMD, 0);
    pProbe->SetAttachedObject(pPad);
    pLayer->GetProbeList()->AddProbe(pProbe);
  }
  struct PIN {
    IPhysicLayer* pLayer;
    POINT c;
    int nNet;
  };
  // Feet are numbered from 1 in the order of the pins, and the pads are also appended to m_pins.
  // The rectangles are calculated last, when the pins are in place.
  IPart* Component(const char* pszName, std::initializer_list<PIN> pins) {
    IPart* pPart = host.Root()->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    int nFoot = 0;
    for (const PIN& pin : pins) {
      IPad* pPad = Pad(pin.pLayer, pin.c, pin.nNet);
      pPart->AddPin(pPad, ++nFoot, pin.pLayer);
      m_pins.push_back(pPad);
    }
    pPart->CalcRects();
    return pPart;
  }

  static constexpr POINT kHoleAt = {3000, 3000};
  CImportHost host;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  ILayer* m_pSilk = nullptr;
  std::vector<IPad*> m_pins;
};

// Each test writes a board to a file in the scratch directory and reads it into a second, empty
// host, so what it checks can have come only from the file.
class DocInfoOutputTest : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    Prompts().CheckAllUsed();
    fs::remove_all(m_dir);
  }
  std::string Path(const char* pszName) const { return (m_dir / pszName).string(); }
  // Sets the options as plain fields, and the tests then call WriteDocInfoFile themselves, so no
  // options dialog has to be scripted.
  static CQvRef<CFunction_OutputDocInfo> Module(BOOL bAssist, BOOL bPart, BOOL bVia) {
    CQvRef<CFunction_OutputDocInfo> module(new CFunction_OutputDocInfo());
    module->m_bAssist = bAssist;
    module->m_bPart = bPart;
    module->m_bVia = bVia;
    return module;
  }
  // The cast gives null when the layer found is not a test layer, so a non-null result confirms
  // its kind as well as its name.
  static ITestLayer* Test(CImportHost& host, const char* pszName) {
    return dynamic_cast<ITestLayer*>(host.LayerNamed(pszName));
  }

  fs::path m_dir = fs::temp_directory_path() / ("docinfo-out-" + std::to_string(::getpid()));
};

// The type is the index and 1 marks it as ticked. {0, 5} gives six entries with 0 and 5 set; {0}
// gives one entry, so types from 1 up lie outside the array. The array only grows, which keeps
// earlier ticks whatever the order.
CByteArray Ticked(std::initializer_list<int> types) {
  CByteArray ticks;
  for (int i : types) {
    if (ticks.GetSize() <= i) ticks.SetSize(i + 1);
    ticks[i] = 1;
  }
  return ticks;
}

CArray<int, int> Layers(std::initializer_list<int> indexes) {
  CArray<int, int> layers;
  for (int i : indexes) layers.Add(i);
  return layers;
}

}  // namespace

TEST_F(DocInfoOutputTest, AFreshJobReadsBackPartsViasProbesNetNamesAndLayers) {
  CDocBoard board;
  auto module = Module(TRUE, TRUE, TRUE);
  ASSERT_TRUE(module->WriteDocInfoFile(&board.host, Path("job.vdi").c_str(), Ticked({0}), Layers({2})));
  CImportHost fresh;
  ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(Path("job.vdi").c_str(), &fresh));

  // Two test layers and the one chosen layer; the copper layers themselves are not written.
  ASSERT_EQ(fresh.Layers()->GetLayerCount(), 3);
  ITestLayer* pTop = Test(fresh, "TopTest");
  ITestLayer* pBottom = Test(fresh, "BotTest");
  ASSERT_NE(pTop, nullptr);
  ASSERT_NE(pBottom, nullptr);
  ILayer* pSilk = fresh.LayerNamed("Silk");
  ASSERT_NE(pSilk, nullptr);
  EXPECT_EQ(pSilk->GetLayerType(), LAYER_TYPE_DOCUMENT);

  // Takes the values that mean "no number" and "no type" from a new pad, so the checks follow the
  // model's defaults and do not repeat them as constants.
  CQvRef<ITestLayer> blank(GetICreateGraphicObj()->CreateTestLayer());
  const int nNoNumber = blank->CreateTestPad()->GetNo();
  const int nNoType = blank->CreateTestPad()->GetPadType();

  ASSERT_EQ(pTop->GetTestPartCount(), 1);
  ITestPart* pR1 = pTop->GetTestPart(0);
  CString sName;
  EXPECT_STREQ(*pR1->GetName(&sName), "R1");
  ASSERT_EQ(pR1->GetFootCount(), 2);
  EXPECT_FALSE(pR1->GetFoot(0)->IsOtherSide());
  // The second pin of R1 is on the bottom, yet it stays a foot of the part on the top layer and is
  // marked as being on the other side.
  EXPECT_TRUE(pR1->GetFoot(1)->IsOtherSide());
  EXPECT_EQ(pR1->GetFoot(0)->GetNo(), nNoNumber) << "a probe code without a nail gives neither";
  EXPECT_EQ(pR1->GetFoot(0)->GetPadType(), nNoType);
  EXPECT_EQ(pR1->GetFoot(1)->GetNo(), 13);
  EXPECT_EQ(pR1->GetFoot(1)->GetPadType(), 7);
  EXPECT_EQ(pR1->GetFoot(1)->GetFootNo(), 2);
  ASSERT_EQ(pBottom->GetTestPartCount(), 1);
  ITestPart* pU1 = pBottom->GetTestPart(0);
  EXPECT_STREQ(*pU1->GetName(&sName), "U1");
  // U1 is gathered into the bottom test layer, where its own pin counts as being on the same side.
  EXPECT_FALSE(pU1->GetFoot(0)->IsOtherSide());
  EXPECT_EQ(pU1->GetFoot(0)->GetNo(), 12);
  EXPECT_EQ(pU1->GetFoot(0)->GetPadType(), 0) << "a nail without a probe code gives type 0";

  ASSERT_EQ(pTop->GetTestPadCount(), 2) << "the pin of the deleted component is a via as well";
  // The pad of the deleted X9 comes first, so the real via is at index 1.
  ITestPad* pVia = pTop->GetTestPad(1);
  EXPECT_EQ(pVia->GetNo(), nNoNumber) << "a nail number beyond 20 bits is written as none";
  EXPECT_EQ(pVia->IsMask(), 1);
  SIZE hole = {0, 0};
  EXPECT_EQ(pVia->GetHoleSize(&hole)->cx, 400);
  EXPECT_EQ(pTop->GetLinkedObject()->GetName(pVia->GetNet()), "SIG");
  ASSERT_EQ(pBottom->GetTestPadCount(), 1);
  EXPECT_EQ(pBottom->GetTestPad(0)->GetNo(), 20);
  EXPECT_EQ(pBottom->GetLinkedObject()->GetName(pBottom->GetTestPad(0)->GetNet()), "GND");
  bool bLine = false;
  // Looks in the pane of the board that was written, not in that of the fresh host, for the
  // refused nail number in decimal.
  for (const std::string& line : board.host.output.lines) bLine = bLine || line.find("1048575") != std::string::npos;
  EXPECT_TRUE(bLine);

  ASSERT_EQ(pTop->GetTestProbeCount(), 2) << "only ticked types inside the ticks";
  ITestProbe* pMapped = pTop->GetTestProbe(0);
  EXPECT_EQ(pMapped->GetNumber(), 30);
  EXPECT_STREQ(*pMapped->GetName(&sName), "AS0");
  EXPECT_STREQ(*pMapped->GetRelatePart(&sName), "R1");
  EXPECT_EQ(pMapped->GetAngle(), 45.0f);
  EXPECT_EQ(pMapped->GetSize(), 1000);
  // Probes keep the order in which they were created, so index 1 is the type 0 probe without a map
  // point.
  EXPECT_EQ(pTop->GetTestProbe(1)->GetNumber(), -1);
  EXPECT_EQ(pBottom->GetTestProbeCount(), 0);
}

TEST_F(DocInfoOutputTest, LayersOnlyWriteTheFramingByHandAndTheLayerAsDocument) {
  CDocBoard board;
  auto module = Module(FALSE, FALSE, FALSE);
  ASSERT_TRUE(module->WriteDocInfoFile(&board.host, Path("layers.vdi").c_str(), CByteArray(), Layers({2})));
  CString sHeader = "Vexa-Document-Info files.";
  // Encrypts the text in place, so the bytes appended below are the encrypted ones. The length
  // byte before them still has to match.
  ICorekit::EncryptString(sHeader);
  std::string expected;
  expected += static_cast<char>(25);
  expected += sHeader.GetString();
  // The explicit length is needed because the bytes contain zeros, at which a plain literal would
  // end. The number is stored with its lowest byte first, so this is version 3.
  expected += std::string("\x03\x00\x00\x00", 4);
  expected += std::string("\x00", 1);
  // One further layer was chosen, so the count is 1. The four bytes after it are the layer's kind,
  // which stands directly before its record.
  expected += std::string("\x01\x00\x00\x00", 4);
  expected += std::string("\x00\x00\x00\x00", 4);
  // Builds the expected record from a copy, since the type has to become document while the
  // board's own silk layer keeps its type.
  CQvRef<ILayer> copy(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC));
  copy->CopyFrom(board.m_pSilk);
  copy->SetLayerType(LAYER_TYPE_DOCUMENT);
  CMemFile body;
  {
    CArchive ar(&body, CArchive::store);
    copy->Serialize(ar, nullptr, nullptr);
    // Closing flushes the archive's buffer into the memory file; the length read below would
    // otherwise miss bytes.
    ar.Close();
  }
  // The length is taken first because Detach empties the memory file. From then on the buffer
  // belongs to the test, which releases it with free.
  const auto nBody = static_cast<size_t>(body.GetLength());
  BYTE* pBody = body.Detach();
  expected.append(reinterpret_cast<const char*>(pBody), nBody);
  free(pBody);
  std::ifstream in(Path("layers.vdi"), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Compares the whole file, so an extra byte at the end fails as surely as a wrong one in the
  // framing.
  EXPECT_EQ(written, expected);

  CImportHost fresh;
  ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(Path("layers.vdi").c_str(), &fresh));
  // A single layer also shows that no empty test layers are added when the three options are off.
  ASSERT_EQ(fresh.Layers()->GetLayerCount(), 1);
  EXPECT_EQ(fresh.Layers()->GetLayer(0)->GetLayerType(), LAYER_TYPE_DOCUMENT);
}

TEST_F(DocInfoOutputTest, ABoardWithoutBottomGathersTheTopAndOptionsWithNothingWriteNoTestLayers) {
  CDocBoard board(false);
  auto module = Module(TRUE, TRUE, TRUE);
  ASSERT_TRUE(module->WriteDocInfoFile(&board.host, Path("top.vdi").c_str(), Ticked({0}), Layers({})));
  CImportHost fresh;
  ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(Path("top.vdi").c_str(), &fresh));
  ITestLayer* pTop = Test(fresh, "TopTest");
  ASSERT_NE(pTop, nullptr);
  ASSERT_EQ(pTop->GetTestPartCount(), 1);
  // With no bottom layer, both pins of R1 lie on the top and must still be gathered into one part.
  EXPECT_EQ(pTop->GetTestPart(0)->GetFootCount(), 2);

  CImportHost empty;
  // A board with bare copper: the options are on but find no parts, vias or probes. The chosen
  // copper layer is then the one layer in the file.
  Copper(empty, LAYER_TYPE_TOP, "TOP");
  ASSERT_TRUE(module->WriteDocInfoFile(&empty, Path("empty.vdi").c_str(), Ticked({0}), Layers({0})));
  CImportHost emptyRead;
  ASSERT_TRUE(CFunction_InputDocInfo::ImportFile(Path("empty.vdi").c_str(), &emptyRead));
  ASSERT_EQ(emptyRead.Layers()->GetLayerCount(), 1) << "no test layer when nothing was gathered";
}

TEST_F(DocInfoOutputTest, AFailedSaveKeepsTheOldFileAndNamesIt) {
  CDocBoard board;
  // A directory already stands at the target path, so no file can be put there and the save has to
  // fail.
  fs::create_directories(m_dir / "busy.vdi");
  auto module = Module(TRUE, TRUE, TRUE);
  CString sShown;
  Prompts().ExpectMessage([&sShown](const vx::MessagePrompt& p) {
    sShown = p.sText;
    return IDOK;
  });
  EXPECT_FALSE(module->WriteDocInfoFile(&board.host, Path("busy.vdi").c_str(), Ticked({0}), Layers({2})));
  // The user must be able to see which file failed, so the box has to contain its name.
  EXPECT_NE(sShown.Find("busy.vdi"), -1);
  // The failed save must not remove or replace what was at the path before it.
  EXPECT_TRUE(fs::is_directory(m_dir / "busy.vdi"));
}
