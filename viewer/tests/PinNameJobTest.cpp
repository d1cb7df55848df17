// A corpus PADS design imported through "InputPads": a text layer per side holding each
// component's name at its centre is written, "ClearAllPartNames" empties the names and
// "PartNameFrom" gives every one back; the highest pins of a few components taken away with
// "E_DeleteFoot" and picked back with "E_AddFoot" give the same pins and numbers; the job written
// as a viewer document opens with the names, and under Xvfb the window is screenshotted.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <RecordingHost.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <decalwork/NameCommands.h>
#include <decalwork/PinTools.h>
#include <fixturedesk/IctFunctionModule.h>
#include <strakel/ThreadFunctionModule.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ViewerIds.h"
#include "ViewerFixture.h"

using vwtest::kPadsDesign;

namespace {

// Takes names and pins off an imported design, has the commands restore them and compares the
// result with the state before, first in memory and then after a pass through a viewer document.
// Rework does the first part on a CJob, which holds the host and the view the pin tools query, and
// returns the original names. OpenReworked keeps those names, writes the job and starts the
// viewer, whose own data the tests then compare. Answers to dialogs and messages are queued before
// the command that shows them, and the layer a command is to work on is made current first.
constexpr UINT kReferenceDialog = 14014;
constexpr int kReferenceList = 14028;
constexpr UINT kDeleteDialog = 12001;
constexpr UINT kAddDialog = 12010;

/// A view whose drawing engine answers the tools' point queries, in board units.
class CQueryView : public CRecordingGraphicWnd {
public:
  CQueryView() : m_draw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_draw.Get(); }
  CQvRef<IDraw> m_draw;
};

using PinMap = std::map<int, IFeature*>;

// Keyed by pin number, so two results compare equal whatever the index order, provided each number
// leads to the same pad object. Pins sharing a number would leave one entry, the last one read.
PinMap Pins(IPart* pPart) {
  PinMap pins;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    int nNumber = 0;
    IFeature* pPad = pPart->GetPin(i, &nNumber);
    pins[nNumber] = pPad;
  }
  return pins;
}

class CJob {
public:
  CJob() : m_host(GetICreateGraphicObj()) { m_host.SetGraphicWnd(&m_view); }
  // m_view is declared after m_host and so is destroyed before it; taking the view away here keeps
  // the host from holding a pointer to a dead object.
  ~CJob() { m_host.SetGraphicWnd(nullptr); }
  // The host points at this object's own m_view, so a copy would share the wrong view.
  CJob(const CJob&) = delete;
  CJob& operator=(const CJob&) = delete;

  IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(m_host.GetGraphicData()); }
  IPartManager* Parts() { return Root()->GetPartManager(); }
  ILayerList* Layers() { return Root()->GetLayerList(); }

  // False when the module is not a threaded one or when the import leaves no components.
  bool Import() {
    vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(kPadsDesign)}};
    });
    CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputPads", 1));
    auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
    if (pCommand == nullptr) return false;
    // The worker's body is called directly, so the components can be counted on the next line.
    pCommand->OnThreadCommand(&m_host);
    return Parts()->GetPartCount() > 0;
  }

  void Run(const char* pszCommand) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
    ASSERT_TRUE(module) << pszCommand;
    module->OnCommand(&m_host);
  }

  /// Per side layer holding components, a new layer of texts: each component's name at the
  /// centre of its rectangle. The side layers and their text layers, in pairs.
  std::vector<std::pair<ILayer*, ILayer*>> WriteNameLayers() {
    std::vector<std::pair<ILayer*, ILayer*>> sides;
    for (int i = 0; i < Layers()->GetLayerCount(); ++i) {
      ILayer* pSide = Layers()->GetLayer(i);
      // Layers created in this loop join the list being walked. They hold no components, so this
      // test passes over them and the loop ends.
      if (pSide->GetLayerKind() != LAYER_KIND_GRAPHIC || !Parts()->AnyPartOnLayer(pSide)) continue;
      auto* pNames = static_cast<IPhysicLayer*>(Layers()->CreateLayer(LAYER_KIND_GRAPHIC));
      CString sName;
      pSide->GetName(&sName);
      pNames->SetName("Names " + sName);
      ILogicLayer* pLogic = pNames->AddLogicLayer();
      pLogic->SetPolarity(1);
      for (int k = 0; k < Parts()->GetPartCount(); ++k) {
        IPart* pPart = Parts()->GetPart(k);
        // Deleted components stay in the list and have to be skipped.
        if (pPart->IsDeleted() || !pPart->IsOnLayer(pSide)) continue;
        RECT rect;
        pPart->GetRect(&rect, nullptr);
        const POINT c = CNameReferenceIndex::Centre(rect);
        // The box has a fixed size and shares the component's centre: a centre of (50000, 30000)
        // gives 48000 to 52000 across and 29000 to 31000 down.
        RECT box = {c.x - 2000, c.y - 1000, c.x + 2000, c.y + 1000};
        CString sPart;
        pPart->GetName(&sPart);
        pLogic->AddText()->FitToRect(sPart, &box, 0, 0, FALSE);
      }
      sides.emplace_back(pSide, pNames);
    }
    return sides;
  }

  // Clears the mark on the other layers too, so just one layer is current for the next command.
  void Current(ILayer* pLayer) {
    for (int i = 0; i < Layers()->GetLayerCount(); ++i)
      Layers()->GetLayer(i)->SetCurrent(Layers()->GetLayer(i) == pLayer);
  }

  CSystemManager m_host;
  CQueryView m_view;
};

/// The names of the live components in list order.
std::vector<std::string> Names(IPartManager* pParts) {
  // List order is kept, so comparing two results also shows a name that went to the wrong
  // component.
  std::vector<std::string> names;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    CString s;
    if (!pParts->GetPart(i)->IsDeleted()) names.emplace_back(pParts->GetPart(i)->GetName(&s)->GetString());
  }
  return names;
}

/// The pairs of components on one side whose rectangles overlap.
void ListOverlaps(IPartManager* pParts) {
  // Only prints; an overlap does not fail the test. Starting j after i lists each pair once.
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    for (int j = i + 1; j < pParts->GetPartCount(); ++j) {
      IPart* a = pParts->GetPart(i);
      IPart* b = pParts->GetPart(j);
      if (a->IsOnBottom() != b->IsOnBottom()) continue;
      RECT ra, rb;
      a->GetRect(&ra, nullptr);
      b->GetRect(&rb, nullptr);
      // Strict comparisons leave out rectangles that merely touch: spans 0 to 100 and 100 to 200
      // fail at 100 < 100.
      if (ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom) {
        CString sa, sb;
        std::cout << "overlapping rectangles: " << a->GetName(&sa)->GetString() << " " << b->GetName(&sb)->GetString()
                  << "\n";
      }
    }
  }
}

/// Imports the design and puts it through the name and pin commands; the names it had.
std::vector<std::string> Rework(CJob& job) {
  // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
  // return the names.
  EXPECT_TRUE(job.Import());
  const std::vector<std::string> original = Names(job.Parts());
  ListOverlaps(job.Parts());
  const auto sides = job.WriteNameLayers();
  EXPECT_FALSE(sides.empty());

  vx::test::Prompts().ExpectMessage(IDYES);
  job.Run("ClearAllPartNames");
  for (const std::string& s : Names(job.Parts())) EXPECT_EQ(s, "");
  for (const auto& [pSide, pNames] : sides) {
    // Each run takes its names from one text layer, so every side is made current and paired with
    // its own text layer in turn.
    job.Current(pSide);
    CString sNames;
    pNames->GetName(&sNames);
    // The name is captured by value because the script runs later, inside Run.
    vx::test::Prompts().ExpectDialog(kReferenceDialog, vx::test::DriveDialog([sNames](vx::test::CDialogDriver& d) {
                                       d.Choose(kReferenceList, sNames);
                                       d.Press(IDOK);
                                     }));
    vx::test::Prompts().ExpectMessage([](const vx::MessagePrompt& m) {
      std::cout << m.sText.GetString() << "\n";
      // Both counts must be zero: no component left without a name and no text left unused.
      EXPECT_NE(m.sText.Find("Component count (no name): 0, Name count (unrefered): 0."), -1);
      return IDOK;
    });
    job.Run("PartNameFrom");
  }
  EXPECT_EQ(Names(job.Parts()), original);

  // The two highest pins of the first three components of three pins or more leave and come back.
  int nDone = 0;
  for (int i = 0; i < job.Parts()->GetPartCount() && nDone < 3; ++i) {
    IPart* pPart = job.Parts()->GetPart(i);
    // With at least three pins, one is still on the component after two are taken, and the right
    // click below needs it.
    if (pPart->IsDeleted() || pPart->GetPinCount() < 3) continue;
    ++nDone;
    const PinMap before = Pins(pPart);
    auto* pLayer = pPart->GetPinLayer(0);
    job.Current(pLayer);
    CFunctionE_DeleteFoot remove;
    remove.BeginSelect(&job.m_host);
    // The map is sorted by number, so pins 1 to 8 give 7 and then 8. Picking them again in this
    // order lets them get their old numbers back.
    std::vector<IFeature*> taken = {std::prev(before.end(), 2)->second, std::prev(before.end())->second};
    for (IFeature* pPad : taken) pPad->SetSelected(TRUE);
    vx::test::Prompts().ExpectDialog(kDeleteDialog, IDOK).ExpectMessage(IDNO);
    EXPECT_EQ(remove.DoFunction(&job.m_host, nullptr, CPoint(0, 0)), 1);
    // The pads themselves outlive the deletion; their pointers are picked again below and compared
    // in the end.
    EXPECT_EQ(pPart->GetPinCount(), static_cast<int>(before.size()) - 2);

    CFunctionE_AddFoot add;
    for (IFeature* pPad : taken) add.Pick(&job.m_host, pPad, pLayer);
    POINT ptAt;
    static_cast<IPad*>(before.begin()->second)->GetCenter(&ptAt);
    vx::test::Prompts().ExpectDialog(kAddDialog, IDOK).ExpectMessage(IDNO);
    // The click falls on the lowest-numbered pin, which was not among those taken.
    EXPECT_EQ(add.OnRButtonDown(&job.m_host, nullptr, CPoint(ptAt)), 1);
    // Number and pad object must both match, so two pins that came back swapped would fail.
    EXPECT_EQ(Pins(pPart), before) << i;
  }
  // Fails when the design has fewer than three components fit for the pin test.
  EXPECT_EQ(nDone, 3);
  return original;
}

class PinNameJobTest : public vwtest::ViewerFixture {
protected:
  // The viewer's own data, not that of the CJob, which is gone by the time this is used.
  static IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData()); }

  void OpenReworked(const char* pszFolder) {
    const vwtest::fs::path doc = vwtest::TempFolder(pszFolder) / "names.vvw";
    {
      // The job ends with this block, before the viewer starts; m_names holds plain strings and
      // outlives it.
      CJob job;
      m_names = Rework(job);
      CByteArray checks;
      for (int i = 0; i < job.Layers()->GetLayerCount(); ++i) checks.Add(1);
      ASSERT_TRUE(CFunction_OutputView().WriteViewFile(checks, doc.c_str(), &job.m_host));
    }
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
  }

  std::vector<std::string> m_names;
};

TEST_F(PinNameJobTest, NamesComeBackFromTheirTextsAndPinsFromTheirPads) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  OpenReworked("pin-name-doc");
  EXPECT_EQ(Names(Root()->GetPartManager()), m_names);
}

class PinNameJobScreenshotChild : public PinNameJobTest {};

VX_CHILD_TEST_F(PinNameJobScreenshotChild, NamedParts, vx::test::kScreenshotOutVar) {
  OpenReworked("pin-name-shot");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  // The components' area with a margin.
  IPartManager* pParts = Root()->GetPartManager();
  // Starts inside out so that the first component sets all four edges: one spanning 100000 to
  // 140000 across gives 80000 to 160000 with the margin.
  RECT area = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    RECT r;
    pParts->GetPart(i)->GetRect(&r, nullptr);
    area = {std::min(area.left, r.left - 20000), std::min(area.top, r.top - 20000),
            std::max(area.right, r.right + 20000), std::max(area.bottom, r.bottom + 20000)};
  }
  // The zoom is set directly, so the view is told to repaint before the shot is taken.
  View()->GetZoom()->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();
  const vx::test::CShot shot = vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  ASSERT_FALSE(shot.IsEmpty());
  EXPECT_EQ(Names(Root()->GetPartManager()), m_names);
  Stop();
}

TEST(PinNameJobScreenshot, NamedPartsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  // The filter has to match the child's class and test name exactly.
  vx::test::ExpectScreenshotOnXvfb("PinNameJobScreenshotChild.NamedParts", "vexa-viewer-pin-names");
}

}  // namespace
