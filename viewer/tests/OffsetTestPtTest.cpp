// The test position offset from command to viewer: OffsetTestPt run through its dialog on a
// board whose SMD pins carry test points, the board written as a viewer document and opened in
// the viewer, where every test point sits halfway between its pad's centre and outer end. Under
// Xvfb a picture of the parts is taken to look at. The PADS design of the corpus takes the same
// road after its import through "InputPads" and the automatic package setting.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <IFunctionModule.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <strakel/ThreadFunctionModule.h>
#include <testforge/OffsetTestPt.h>
#include <ui/ListBox.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ViewerIds.h"
#include "SmdBoard.h"
#include "ViewerFixture.h"

using tftest::CSmdBoard;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

using vwtest::kPadsDesign;

namespace {

// The offset dialog of the tester-output library and its controls.
constexpr UINT IDD_OFFSET_TEST_PT = 10005;
constexpr int IDC_OFFSET_PACKAGES = 14031;
constexpr int IDC_OFFSET_TABLE = 10035;

struct PLACED {
  const char* pszName;
  int nKind;
  tftest::Layout layout;
  int nTurn;
  POINT c;
  bool bBottom;
};

const PLACED kParts[] = {
    {"U1", SMD_PACKAGE_SOIC, tftest::Soic8(), 0, {10000, 10000}, false},
    {"U2", SMD_PACKAGE_SOIC, tftest::Soic8(), 30, {22000, 10000}, false},
    {"U3", SMD_PACKAGE_QFP, tftest::Quad(5000, 2000, 4), 0, {38000, 10000}, false},
    {"Q1", SMD_PACKAGE_SOT23, tftest::Sot23Three(), 90, {10000, 24000}, false},
    {"U4", SMD_PACKAGE_SOIC, tftest::Soic8(), 270, {22000, 24000}, true},
    {"U5", SMD_PACKAGE_PLCC, tftest::Quad(3000, 1200, 3), 0, {38000, 24000}, false},
};

// The command run through its dialog with the table "50%" and every package type ticked.
void OffsetEveryType(IFunctionModuleInfo* pHost) {
  CFunction_OffsetTestPt command;
  Prompts().ExpectDialog(IDD_OFFSET_TEST_PT, DriveDialog([](CDialogDriver& d) {
                           auto* pList = static_cast<CCheckListBox*>(d.Item(IDC_OFFSET_PACKAGES));
                           for (int i = 0; i < pList->GetCount(); ++i) pList->SetCheck(i, BST_CHECKED);
                           d.Type(IDC_OFFSET_TABLE, "50%");
                           d.Press(IDOK);
                         }));
  command.OnCommand(pHost);
}

bool WriteEveryLayer(const vwtest::fs::path& path, CSystemManager& host) {
  CByteArray checks;
  for (int i = 0; i < host.GetGraphicData()->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  return CFunction_OutputView().WriteViewFile(checks, path.c_str(), &host) != FALSE;
}

// The board with every part's test points moved by the command and written as a viewer document.
bool WriteOffsetDocument(const vwtest::fs::path& path) {
  CSystemManager host(GetICreateGraphicObj());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  CSmdBoard board(CQvRef<IIctGraphicData>::Share(pRoot));
  for (const PLACED& p : kParts) board.AddPart(p.pszName, p.nKind, p.layout, p.nTurn, p.c, p.bBottom);
  OffsetEveryType(&host);
  return WriteEveryLayer(path, host);
}

class OffsetTestPtViewerTest : public vwtest::ViewerFixture {
protected:
  IPartManager* Parts() const {
    return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData())->GetPartManager();
  }
};

TEST_F(OffsetTestPtViewerTest, MovedTestPointsArriveInTheViewerDocument) {
  const vwtest::fs::path doc = vwtest::TempFolder("offset") / "offset.vvw";
  ASSERT_TRUE(WriteOffsetDocument(doc));
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  ASSERT_EQ(Parts()->GetPartCount(), static_cast<int>(std::size(kParts)));
  for (int k = 0; k < Parts()->GetPartCount(); ++k) {
    const PLACED& p = kParts[k];
    IPart* pPart = Parts()->GetPart(Parts()->FindPart(p.pszName));
    SCOPED_TRACE(p.pszName);
    ASSERT_EQ(pPart->GetPinCount(), static_cast<int>(p.layout.size()));
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      POINT pt{};
      ASSERT_TRUE(static_cast<IPad*>(pPart->GetPin(i, nullptr))->GetTestPoint(&pt));
      const POINT wanted = CSmdBoard::Expected(p.layout[static_cast<size_t>(i)], 50, p.nTurn, p.c);
      EXPECT_LE(std::labs(pt.x - wanted.x), 2) << i;
      EXPECT_LE(std::labs(pt.y - wanted.y), 2) << i;
    }
  }
}

class OffsetTestPtScreenshotChild : public vwtest::ViewerFixture {};

VX_CHILD_TEST_F(OffsetTestPtScreenshotChild, PartsInTheViewer, vx::test::kScreenshotOutVar) {
  const char* pszOut = std::getenv(vx::test::kScreenshotOutVar);
  const vwtest::fs::path doc = vwtest::TempFolder("offset-shot") / "offset.vvw";
  ASSERT_TRUE(WriteOffsetDocument(doc));
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  RECT area = {2000, 2000, 46000, 32000};
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), pszOut);
  Stop();
}

TEST(OffsetTestPtScreenshot, PartsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("OffsetTestPtScreenshotChild.PartsInTheViewer", "vexa-viewer-offset");
}

// The PADS design of the corpus (kPadsDesign): its components typed by the automatic package
// setting, a test point at the centre of every pin of its SMD components, as the selection makes
// them, and the command run as above.

bool RunThreadCommand(const char* pszName, IFunctionModuleInfo* pHost) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszName, 1));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  if (pCommand == nullptr) return false;
  pCommand->OnThreadCommand(pHost);
  return true;
}

IPad* PinPad(IPart* pPart, int i) {
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(i, nullptr));
  return pPad == nullptr || pPad->IsDeleted() ? nullptr : pPad;
}

void TestPointsAtPadCentres(IPartManager* pParts) {
  for (int k = 0; k < pParts->GetPartCount(); ++k) {
    IPart* pPart = pParts->GetPart(k);
    for (int i = 0; pPart->IsSMD() && i < pPart->GetPinCount(); ++i) {
      IPad* pPad = PinPad(pPart, i);
      POINT c;
      if (pPad != nullptr) pPad->SetTestPoint(pPad->GetCenter(&c));
    }
  }
}

// The test points of each component's pins, by component name.
using CTestPoints = std::map<std::string, std::vector<POINT>>;

CTestPoints TestPointsOf(IPartManager* pParts) {
  CTestPoints points;
  for (int k = 0; k < pParts->GetPartCount(); ++k) {
    IPart* pPart = pParts->GetPart(k);
    CString sName;
    std::vector<POINT>& pins = points[std::string(*pPart->GetName(&sName))];
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      POINT pt = {BOARD_UNSET, BOARD_UNSET};
      if (IPad* pPad = PinPad(pPart, i)) pPad->GetTestPoint(&pt);
      pins.push_back(pt);
    }
  }
  return points;
}

struct OFFSET_FIGURES {
  int nSmdParts = 0;  // SMD components of the four package types
  int nSmdPins = 0;   // their pins with a test point
  int nMovedParts = 0;
  int nMovedPins = 0;
  int nOtherPins = 0;  // test points of other components, which stay at their pads' centres
  CString sWidest;     // the component with the most moved pins
  int nWidest = 0;
};

std::ostream& operator<<(std::ostream& out, const OFFSET_FIGURES& f) {
  return out << f.nSmdParts << " SMD parts of the four types with " << f.nSmdPins << " pins, " << f.nMovedParts
             << " parts with " << f.nMovedPins << " pins moved, " << f.nOtherPins << " other test points";
}

// Where a moved test point may lie: inside its pad, further out from the middle of the
// component's pins than the pad's centre, and on a component turned by a right angle along one
// axis, halfway from the centre to the outer end but at least 100 from the centre (the outer end
// itself on a pad shorter than 200).
void ExpectMovedOutwards(IPart* pPart, int i, const POINT& ptMiddle, const POINT& pt) {
  IPad* pPad = PinPad(pPart, i);
  POINT c;
  pPad->GetCenter(&c);
  RECT rc;
  pPad->GetRect(&rc, pPart->GetPinLayer(i));
  EXPECT_TRUE(pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom) << "pin " << i;
  const double fOut =
      static_cast<double>(pt.x - c.x) * (c.x - ptMiddle.x) + static_cast<double>(pt.y - c.y) * (c.y - ptMiddle.y);
  EXPECT_GT(fOut, 0.0) << "pin " << i << " moves outwards";
  if (pPart->GetAngle() % 90 != 0) return;
  const bool bAcross = pt.x != c.x;
  EXPECT_TRUE(bAcross != (pt.y != c.y)) << "pin " << i << " moves along one axis";
  const LONG nHalf = bAcross ? (rc.right - rc.left) / 2 : (rc.bottom - rc.top) / 2;
  const LONG nReach = nHalf <= 100 ? nHalf : std::max<LONG>(nHalf / 2, 100);
  EXPECT_LE(std::labs(std::labs(bAcross ? pt.x - c.x : pt.y - c.y) - nReach), 1) << "pin " << i;
}

// Checks every test point of the board after the command; the figures.
OFFSET_FIGURES CheckPadsOffsets(IPartManager* pParts) {
  OFFSET_FIGURES figures;
  for (int k = 0; k < pParts->GetPartCount(); ++k) {
    IPart* pPart = pParts->GetPart(k);
    CString sName;
    SCOPED_TRACE(static_cast<const char*>(*pPart->GetName(&sName)));
    const bool bTyped = pPart->IsSMD() && pPart->GetKind() >= SMD_PACKAGE_SOT23 && pPart->GetKind() <= SMD_PACKAGE_PLCC;
    RECT middle = BOARD_EMPTY_EXTENT;
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      POINT c;
      if (IPad* pPad = PinPad(pPart, i)) IMath::RectOrPt(&middle, pPad->GetCenter(&c));
    }
    const POINT ptMiddle = {Midpoint(middle.left, middle.right), Midpoint(middle.top, middle.bottom)};
    int nMoved = 0;
    for (int i = 0; i < pPart->GetPinCount(); ++i) {
      IPad* pPad = PinPad(pPart, i);
      POINT pt, c;
      if (pPad == nullptr || !pPad->GetTestPoint(&pt)) continue;
      pPad->GetCenter(&c);
      const bool bMoved = pt.x != c.x || pt.y != c.y;
      figures.nSmdPins += bTyped ? 1 : 0;
      figures.nOtherPins += bTyped ? 0 : 1;
      EXPECT_TRUE(bTyped || !bMoved) << "pin " << i << " of a component of kind " << pPart->GetKind() << " moved";
      if (!bTyped || !bMoved) continue;
      ++nMoved;
      ExpectMovedOutwards(pPart, i, ptMiddle, pt);
    }
    figures.nSmdParts += bTyped ? 1 : 0;
    figures.nMovedParts += nMoved > 0 ? 1 : 0;
    figures.nMovedPins += nMoved;
    if (nMoved <= figures.nWidest) continue;
    figures.nWidest = nMoved;
    figures.sWidest = sName;
  }
  return figures;
}

struct PADS_OFFSET {
  OFFSET_FIGURES figures;
  CTestPoints points;
};

// The design imported, typed, given test points, offset and written as a viewer document.
PADS_OFFSET WritePadsOffsetDocument(const vwtest::fs::path& path) {
  Prompts().ExpectFileDialog([](const vx::FilePrompt&) { return vx::FileAnswer{TRUE, {CString(kPadsDesign)}}; });
  CSystemManager host(GetICreateGraphicObj());
  PADS_OFFSET result;
  if (!RunThreadCommand("InputPads", &host) || !RunThreadCommand("AutoSetPackage", &host)) return result;
  IPartManager* pParts = dynamic_cast<IIctGraphicData*>(host.GetGraphicData())->GetPartManager();
  TestPointsAtPadCentres(pParts);
  OffsetEveryType(&host);
  result.figures = CheckPadsOffsets(pParts);
  result.points = TestPointsOf(pParts);
  EXPECT_TRUE(WriteEveryLayer(path, host));
  return result;
}

TEST_F(OffsetTestPtViewerTest, TestPointsOfAPadsDesignMoveOutwardsAndArriveInTheViewer) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  const vwtest::fs::path doc = vwtest::TempFolder("offset-pads") / "offset.vvw";
  const PADS_OFFSET written = WritePadsOffsetDocument(doc);
  const OFFSET_FIGURES& f = written.figures;
  RecordProperty("figures", ::testing::PrintToString(f));
  std::cout << f << "\n";
  // Every pin of the design's SMD components of those types moves.
  EXPECT_GE(f.nMovedParts, 2) << f;
  EXPECT_EQ(f.nMovedPins, f.nSmdPins) << f;
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  EXPECT_EQ(TestPointsOf(Parts()).size(), written.points.size());
  for (const auto& [sName, pins] : TestPointsOf(Parts())) {
    SCOPED_TRACE(sName);
    const auto found = written.points.find(sName);
    ASSERT_NE(found, written.points.end());
    ASSERT_EQ(pins.size(), found->second.size());
    for (size_t i = 0; i < pins.size(); ++i) {
      EXPECT_LE(std::labs(pins[i].x - found->second[i].x), 2) << i;
      EXPECT_LE(std::labs(pins[i].y - found->second[i].y), 2) << i;
    }
  }
}

// The component with the most moved pins and its neighbours, on its side alone.
VX_CHILD_TEST_F(OffsetTestPtScreenshotChild, PadsPartsInTheViewer, vx::test::kScreenshotOutVar) {
  const vwtest::fs::path doc = vwtest::TempFolder("offset-pads-shot") / "offset.vvw";
  const PADS_OFFSET written = WritePadsOffsetDocument(doc);
  ASSERT_TRUE(Start({"/nologo", doc.string()}));
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  IPartManager* pParts = dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData())->GetPartManager();
  const int nPart = pParts->FindPart(written.figures.sWidest);
  ASSERT_GE(nPart, 0);
  IPart* pPart = pParts->GetPart(nPart);
  const int nSide = pPart->GetPinLayer(0) == nullptr ? -1 : Layers()->IndexOf(pPart->GetPinLayer(0));
  for (int i = 0; i < Layers()->GetLayerCount(); ++i) Layers()->GetLayer(i)->SetVisible(i == nSide);
  RECT area;
  pPart->GetRect(&area, nullptr);
  InflateRect(&area, (area.right - area.left) / 2, (area.bottom - area.top) / 2);
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(OffsetTestPtScreenshot, PadsPartsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("OffsetTestPtScreenshotChild.PadsPartsInTheViewer", "vexa-viewer-offset-pads");
}

}  // namespace
