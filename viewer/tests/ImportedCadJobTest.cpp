// PADS, GenCAD and extract designs and an ODB++ job imported through their commands, written as
// viewer documents and opened in the viewer: their components keep their pins and packages, and
// under Xvfb a component's pin is queried in a zoomed view of the board and the window is
// screenshotted. A FATF file the board export wrote of the PADS design takes the same road.
#include <IFunctionModule.h>
#include <DialogScript.h>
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
#include <testing/Unpack.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "ViewerIds.h"
#include "ViewerFixture.h"

using vwtest::ID_QUERY;
using vwtest::kPadsDesign;

namespace {

const char kGenCad[] = VIEWER_CORPUS_DIR "/cad/gencad/pic_programmer.cad";
const char kExtract[] = VIEWER_CORPUS_DIR "/cad/allegro-extract/cds2f_issue7732_shape_pads2.txt";
const char kOdbArchive[] = VIEWER_CORPUS_DIR "/odb/sample_design.tgz";
const char kCadif[] = VIEWER_CADIF_BOARD;
// No public PDIF or CR5000 design exists: the readers' own hand-written boards stand in.
const char kPdif[] = VIEWER_CAD_DATA_DIR "/pdif/board.pdf";
const char kCr5000[] = VIEWER_CAD_DATA_DIR "/cr5000/board.ftf";
// Nor does a Unidat or Protel 2.x design: their readers' hand-written boards stand in.
const char kUnidat[] = VIEWER_CAD_DATA_DIR "/unidat/two-boards.uni";
const char kProtel[] = VIEWER_CAD_DATA_DIR "/protel/board-280.pcb";
constexpr UINT kBoardDialog = 14008;
constexpr int kBoardList = 14009;

struct JobShape {
  int nParts = 0;
  int nPins = 0;
  int nPackaged = 0;  // parts whose package has a name
  int nNets = 0;
  bool operator==(const JobShape&) const = default;
};

std::ostream& operator<<(std::ostream& out, const JobShape& s) {
  return out << s.nParts << " parts, " << s.nPins << " pins, " << s.nPackaged << " packaged, " << s.nNets << " nets";
}

JobShape ShapeOf(IGraphicData* pData) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pData);
  IPartManager* pParts = pRoot->GetPartManager();
  JobShape shape;
  shape.nParts = pParts->GetPartCount();
  for (int i = 0; i < shape.nParts; ++i) {
    IPart* pPart = pParts->GetPart(i);
    shape.nPins += pPart->GetPinCount();
    CString sName;
    if (pRoot->GetDecalTable()->GetDecalName(pPart->GetDecal(), &sName) && !sName.IsEmpty()) ++shape.nPackaged;
  }
  shape.nNets = pData->GetNetCount();
  return shape;
}

/// Runs the import command (its file or folder choice already scripted) and writes the job as a
/// viewer document at `path`; the shape of the imported job, nParts -1 when nothing was written.
JobShape WriteImportedDocument(const char* pszCommand, const vwtest::fs::path& path) {
  CSystemManager host(GetICreateGraphicObj());
  CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
  auto* pCommand = dynamic_cast<CThreadFunctionModule*>(module.Get());
  if (pCommand == nullptr) return {-1};
  pCommand->OnThreadCommand(&host);
  CByteArray checks;
  for (int i = 0; i < host.GetGraphicData()->GetLayerList()->GetLayerCount(); ++i) checks.Add(1);
  if (!CFunction_OutputView().WriteViewFile(checks, path.c_str(), &host)) return {-1};
  return ShapeOf(host.GetGraphicData());
}

class ImportedCadJobTest : public vwtest::ViewerFixture {
protected:
  static IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(TheSystemManager().GetGraphicData()); }

  /// Imports with the command, opens the document in the viewer and checks that the viewer
  /// shows the job the import built, components with pins and packages.
  void OpenImported(const char* pszCommand, const vwtest::fs::path& folder) {
    const vwtest::fs::path doc = folder / "import.vvw";
    const JobShape imported = WriteImportedDocument(pszCommand, doc);
    ASSERT_GT(imported.nParts, 0);
    EXPECT_GT(imported.nPins, 0);
    EXPECT_GT(imported.nNets, 0);
    EXPECT_EQ(imported.nPackaged, imported.nParts);
    ASSERT_TRUE(Start({"/nologo", doc.string()}));
    EXPECT_EQ(ShapeOf(Root()), imported);
  }

  /// Imports the design file with the command whose file dialog it answers.
  void OpenDesign(const char* pszCommand, const char* pszFile, const char* pszFolder) {
    vx::test::Prompts().ExpectFileDialog([pszFile](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(pszFile)}};
    });
    OpenImported(pszCommand, vwtest::TempFolder(pszFolder));
  }

  void OpenPads(const char* pszFolder) { OpenDesign("InputPads", kPadsDesign, pszFolder); }

  /// The PDIF board, whose several silkscreen layers the host asks to keep apart.
  void OpenPdif(const char* pszFolder) {
    vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) { return vx::FileAnswer{TRUE, {CString(kPdif)}}; });
    vx::test::Prompts().ExpectMessage(IDNO);
    OpenImported("InputPcadPdif", vwtest::TempFolder(pszFolder));
  }

  /// The Unidat file of two boards, the second chosen in the board dialog.
  void OpenUnidat(const char* pszFolder) {
    vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(kUnidat)}};
    });
    vx::test::Prompts().ExpectDialog(kBoardDialog, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                                       d.Choose(kBoardList, "CONTROL");
                                       d.Press(IDOK);
                                     }));
    OpenImported("InputUnidat", vwtest::TempFolder(pszFolder));
  }

  void OpenOdb(const char* pszFolder) {
    const vwtest::fs::path folder = vwtest::TempFolder(pszFolder);
    ASSERT_TRUE(vx::test::UnpackArchive(kOdbArchive, folder.string()));
    vx::test::Prompts().ExpectFolder((folder / "sample_design").string().c_str());
    OpenImported("InputOdb", folder);
  }
};

TEST_F(ImportedCadJobTest, PadsDesignArrivesWithItsComponents) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  OpenPads("pads-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{10, 80, 10, 70}));
}

TEST_F(ImportedCadJobTest, GenCadAndExtractDesignsArriveWithTheirComponents) {
  if (!vwtest::fs::exists(kGenCad) || !vwtest::fs::exists(kExtract)) GTEST_SKIP() << "no corpus files";
  OpenDesign("InputGenCAD", kGenCad, "gencad-doc");
  EXPECT_EQ(ShapeOf(Root()).nParts, 63);
  OpenDesign("InputCadence", kExtract, "extract-doc");
  EXPECT_EQ(ShapeOf(Root()).nParts, 2);
}

TEST_F(ImportedCadJobTest, OdbJobArrivesWithItsComponents) {
  if (!vwtest::fs::exists(kOdbArchive)) GTEST_SKIP() << "no corpus file " << kOdbArchive;
  OpenOdb("odb-doc");
}

TEST_F(ImportedCadJobTest, CadifBoardArrivesWithItsComponents) {
  OpenDesign("InputCadif", kCadif, "cadif-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{3, 8, 3, 6}));
}

TEST_F(ImportedCadJobTest, PdifAndCr5000DesignsArriveWithTheirComponents) {
  OpenPdif("pdif-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{3, 6, 3, 3}));
  // Three components and two test pads; x1, whose place the file does not give, is refused.
  OpenDesign("InputCR5000", kCr5000, "cr5000-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{5, 8, 5, 3}));
}

TEST_F(ImportedCadJobTest, UnidatAndProtelDesignsArriveWithTheirComponents) {
  OpenUnidat("unidat-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{3, 8, 3, 4}));
  // The component without pins is left out; the two "NC" pads got nets of their own.
  OpenDesign("InputProtel", kProtel, "protel-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{2, 4, 2, 4}));
}

class ImportedCadJobScreenshotChild : public ImportedCadJobTest {
protected:
  /// Zooms into the component with the most pins, queries its first pin and shoots the window.
  void ShootPinQuery() {
    Frame()->MoveWindow(0, 0, 1024, 768);
    Settle();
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
};

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, PadsPinQuery, vx::test::kScreenshotOutVar) {
  OpenPads("pads-shot");
  ShootPinQuery();
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, GenCadPinQuery, vx::test::kScreenshotOutVar) {
  OpenDesign("InputGenCAD", kGenCad, "gencad-shot");
  ShootPinQuery();
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, ExtractPinQuery, vx::test::kScreenshotOutVar) {
  OpenDesign("InputCadence", kExtract, "extract-shot");
  ShootPinQuery();
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, OdbPinQuery, vx::test::kScreenshotOutVar) {
  OpenOdb("odb-shot");
  ShootPinQuery();
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, CadifPinQuery, vx::test::kScreenshotOutVar) {
  OpenDesign("InputCadif", kCadif, "cadif-shot");
  ShootPinQuery();
}

TEST(ImportedCadJobScreenshot, CadifQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.CadifPinQuery", "vexa-viewer-cadif-import");
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, PdifPinQuery, vx::test::kScreenshotOutVar) {
  OpenPdif("pdif-shot");
  ShootPinQuery();
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, Cr5000PinQuery, vx::test::kScreenshotOutVar) {
  OpenDesign("InputCR5000", kCr5000, "cr5000-shot");
  ShootPinQuery();
}

TEST(ImportedCadJobScreenshot, PdifQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.PdifPinQuery", "vexa-viewer-pdif-import");
}

TEST(ImportedCadJobScreenshot, Cr5000QueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.Cr5000PinQuery", "vexa-viewer-cr5000-import");
}

TEST(ImportedCadJobScreenshot, PadsQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.PadsPinQuery", "vexa-viewer-pads-import");
}

TEST(ImportedCadJobScreenshot, GenCadQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kGenCad)) GTEST_SKIP() << "no corpus file " << kGenCad;
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.GenCadPinQuery", "vexa-viewer-gencad-import");
}

TEST(ImportedCadJobScreenshot, ExtractQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kExtract)) GTEST_SKIP() << "no corpus file " << kExtract;
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.ExtractPinQuery", "vexa-viewer-extract-import");
}

TEST(ImportedCadJobScreenshot, OdbQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kOdbArchive)) GTEST_SKIP() << "no corpus file " << kOdbArchive;
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.OdbPinQuery", "vexa-viewer-odb-import");
}

}  // namespace

namespace {

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, UnidatPinQuery, vx::test::kScreenshotOutVar) {
  OpenUnidat("unidat-shot");
  ShootPinQuery();
}

VX_CHILD_TEST_F(ImportedCadJobScreenshotChild, ProtelPinQuery, vx::test::kScreenshotOutVar) {
  OpenDesign("InputProtel", kProtel, "protel-shot");
  ShootPinQuery();
}

TEST(ImportedCadJobScreenshot, UnidatQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.UnidatPinQuery", "vexa-viewer-unidat-import");
}

TEST(ImportedCadJobScreenshot, ProtelQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedCadJobScreenshotChild.ProtelPinQuery", "vexa-viewer-protel-import");
}

}  // namespace

namespace {

/// No public FATF design exists: the corpus PADS design written by the board export, into a file
/// in the folder; its path.
vwtest::fs::path ExportFab(const char* pszFolder) {
  const vwtest::fs::path file = vwtest::TempFolder(pszFolder) / "ClaySight_MK2.fab";
  CSystemManager host(GetICreateGraphicObj());
  vx::test::Prompts().ExpectFileDialog([](const vx::FilePrompt&) {
    return vx::FileAnswer{TRUE, {CString(kPadsDesign)}};
  });
  CQvRef<IFunctionModule> input(CreateIctFunctionModule("InputPads", 1));
  dynamic_cast<CThreadFunctionModule*>(input.Get())->OnThreadCommand(&host);
  vx::test::Prompts().ExpectFileSave(file.c_str());
  CQvRef<IFunctionModule> output(CreateIctFunctionModule("OutputFab", 1));
  dynamic_cast<CThreadFunctionModule*>(output.Get())->OnThreadCommand(&host);
  return file;
}

class ImportedFabJobTest : public ImportedCadJobScreenshotChild {
protected:
  /// The exported file read through "InputFAB"; the export's assembly layers make several
  /// silkscreen layers, which the user keeps apart.
  void OpenFab(const char* pszFolder) {
    const vwtest::fs::path file = ExportFab(pszFolder);
    ASSERT_TRUE(vwtest::fs::exists(file));
    vx::test::Prompts().ExpectFileDialog([file](const vx::FilePrompt&) {
      return vx::FileAnswer{TRUE, {CString(file.c_str())}};
    });
    vx::test::Prompts().ExpectMessage(IDNO);
    OpenImported("InputFAB", file.parent_path());
  }
};

TEST_F(ImportedFabJobTest, ExportedFabFileArrivesWithItsComponents) {
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  OpenFab("fab-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{10, 80, 10, 70}));
}

VX_CHILD_TEST_F(ImportedFabJobTest, FabPinQuery, vx::test::kScreenshotOutVar) {
  OpenFab("fab-shot");
  ShootPinQuery();
}

TEST(ImportedCadJobScreenshot, FabQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  if (!vwtest::fs::exists(kPadsDesign)) GTEST_SKIP() << "no corpus file " << kPadsDesign;
  vx::test::ExpectScreenshotOnXvfb("ImportedFabJobTest.FabPinQuery", "vexa-viewer-fab-import");
}

// No public Boardstation folder exists: the reader's hand-written comp and net folder stands in.
const char kMentorFolder[] = VIEWER_CAD_DATA_DIR "/boardstation/compnet";

class ImportedMentorJobTest : public ImportedCadJobScreenshotChild {
protected:
  void OpenMentor(const char* pszFolder) {
    vx::test::Prompts().ExpectFolder(kMentorFolder);
    OpenImported("InputMentor", vwtest::TempFolder(pszFolder));
  }
};

TEST_F(ImportedMentorJobTest, BoardstationFolderArrivesWithItsComponents) {
  OpenMentor("mentor-doc");
  EXPECT_EQ(ShapeOf(Root()), (JobShape{2, 4, 2, 4}));
}

VX_CHILD_TEST_F(ImportedMentorJobTest, MentorPinQuery, vx::test::kScreenshotOutVar) {
  OpenMentor("mentor-shot");
  ShootPinQuery();
}

TEST(ImportedCadJobScreenshot, MentorQueryUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshot is not taken";
  vx::test::ExpectScreenshotOnXvfb("ImportedMentorJobTest.MentorPinQuery", "vexa-viewer-mentor-import");
}

}  // namespace
