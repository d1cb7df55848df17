// A PADS design imported through the InputPads command, written as a viewer document and opened
// in the viewer: its components keep their pins and packages, and under Xvfb a component's pin
// is queried in a zoomed view of the board and the window is screenshotted.
#include <IFunctionModule.h>
#include <MouseScript.h>
#include <ShotCheck.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IZoom.h>
#include <fixturedesk/IctFunctionModule.h>
#include <strakel/ThreadFunctionModule.h>

#include <cstdlib>
#include <string>

#include "ViewerFixture.h"

namespace {

constexpr UINT ID_QUERY = 33202;
const char kDesign[] = VIEWER_CORPUS_DIR "/cad/pads/ClaySight_MK2.asc";

/// The design imported by the InputPads command and written as a viewer document at `path`.
bool WriteImportedDocument(const vwtest::fs::path& path) {
  CSystemManager host(GetICreateGraphicObj());
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputPads", 1));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  if (pCommand == nullptr) return false;
  vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) { return vx::FileAnswer{TRUE, {CString(kDesign)}}; });
  pCommand->OnThreadCommand(&host);
  CByteArray checks;
  for (int i = 0; i < host.GetGraphicData()->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  return CFunction_OutputView().WriteViewFile(checks, path.c_str(), &host) != FALSE;
}

class ImportedCadJobTest : public vwtest::ViewerFixture {
protected:
  static IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData()); }

  /// The package name of a part, empty when it has none.
  static CString PackageOf(IPart* pPart) {
    CString sName;
    Root()->GetDecalTable()->GetDecalName(pPart->GetDecal(), &sName);
    return sName;
  }

  /// Opens the imported design in the viewer.
  void OpenImported(const char* pszFolder) {
    const vwtest::fs::path doc = vwtest::TempFolder(pszFolder) / "pads-import.vvw";
    ASSERT_TRUE(WriteImportedDocument(doc));
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
  }
};

TEST_F(ImportedCadJobTest, ComponentsArriveWithTheirPinsAndPackages) {
  if (!vwtest::fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  OpenImported("pads-doc");
  IPartManager* pParts = Root()->GetPartManager();
  ASSERT_EQ(pParts->GetPartCount(), 10);
  int nPins = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    CString sName;
    SCOPED_TRACE(static_cast<const char*>(*pPart->GetName(&sName)));
    EXPECT_FALSE(PackageOf(pPart).IsEmpty());
    nPins += pPart->GetPinCount();
  }
  EXPECT_EQ(nPins, 80);
  EXPECT_EQ(Root()->GetNetCount(), 70);
}

class ImportedCadJobScreenshotChild : public ImportedCadJobTest {};

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, QueryAPin, vx::test::kScreenshotOutVar) {
  OpenImported("pads-shot");
  Frame()->MoveWindow(0, 0, 1024, 768);
  Settle();
  // The first pin of the component with the most pins, zoomed into.
  IPartManager* pParts = Root()->GetPartManager();
  IPart* pPart = pParts->GetPart(0);
  for (int i = 1; i < pParts->GetPartCount(); ++i)
    if (pParts->GetPart(i)->GetPinCount() > pPart->GetPinCount()) pPart = pParts->GetPart(i);
  ASSERT_GT(pPart->GetPinCount(), 0);
  const int nLayer = Layers()->IndexOf(dynamic_cast<ILayer*>(pPart->GetPinLayer(0)));
  ASSERT_GE(nLayer, 0);
  Layers()->SetCurrentLayer(nLayer);
  POINT centre{};
  pPart->GetCenter(&centre);
  RECT area = {centre.x - 200000, centre.y - 150000, centre.x + 200000, centre.y + 150000};
  IZoom* pZoom = View()->GetZoom();
  pZoom->SetViewRect(&area);
  View()->Invalidate(nullptr, FALSE);
  Settle();

  POINT pin{};
  static_cast<IPad*>(pPart->GetPin(0, nullptr))->GetCenter(&pin);
  pZoom->LPtoDP(&pin);
  Frame()->SendMessage(WM_COMMAND, ID_QUERY);
  vx::test::CMouseScript(View(), Frame()).MoveTo(CPoint(pin)).LeftClick();
  Settle();
  vx::test::ShootWindow(Frame(), std::getenv(vx::test::kScreenshotOutVar));
  Stop();
}

TEST(ImportedCadJobScreenshot, QueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kDesign)) GTEST_SKIP() << "no corpus file " << kDesign;
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.*", "vexa-viewer-pads-import");
}

}  // namespace
