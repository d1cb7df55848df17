// The import callback object and the data-input command on a real board: layers adopted from
// sinks, types and drill spans tidied at the end, nets by feature index, the origin question,
// the error report, and what the command does after a finished, cancelled, failed or ODB++
// import.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <corekit/WorkerBusy.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILayerListCallBack.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <gtest/gtest.h>
#include <testing/HangGuard.h>
#include <inlet/IDataInput.h>
#include <strakel/DataInputPara.h>
#include <strakel/Function_DataInput.h>
#include <datainput/IDrlInput.h>
#include <datainput/IImageInput.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>
#include <ui/WinApp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "DrillColourView.h"
#include "NetTestHost.h"
#include "RefusedSavePaths.h"
#include "dialog/ErrorReportDlg.h"
#include "input/DrlInput.h"
#include "input/ImageInput.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Counts announcements of a layer list change. It is a plain local in the tests that use it, so
// each of them takes it off the list again with RemoveCallBack before it goes out of scope.
struct CParaListener : ILayerListCallBack {
  void OnLayerListChange(ILayerList*) override { ++nChanges; }
  int nChanges = 0;
};

// An image with one round pad, adopted under the name with the import type code.
IImageInput* AddImage(IDataInputPara& para, const char* pszName, int nCode, int nPositive = 1,
                      const char* pszStart = "", const char* pszEnd = "") {
  // A null source gives an empty image, so the aperture has to be defined before the pad that
  // refers to it by its code 10.
  IImageInput* pImage = para.CreateIImageInput(nullptr);
  pImage->ApertureDefine_Circle(1000, 10);
  POINT pt = {500, 500};
  pImage->AddPad(&pt, 10, 1);
  CString sName(pszName), sPath = CString("/in/") + pszName;
  // The sink stays usable after adoption: later edits made through the returned pointer, such as
  // OffsetImageInput, change the layer that is now on the board.
  para.CreateLayer(pImage, sName, sPath, nCode, nPositive, pszStart, pszEnd);
  return pImage;
}

// Googletest builds a new fixture for each test, so the host and its board start fresh per test.
// Loops over cases inside one test share that board and clear the list themselves.
class DataInputParaTest : public ::testing::Test {
protected:
  ILayerList* List() { return m_host.GetGraphicData()->GetLayerList(); }
  ILayer* Layer(int i) { return List()->GetLayer(i); }

  nettest::CNetTestHost m_host;
};

// Feeds import codes through AddImage and checks the layer types that End leaves. Two or more
// copper layers get a top and a bottom, and a mask code resolves to its upper or lower type by its
// place before or after the bottom.
TEST_F(DataInputParaTest, CopperIsTidiedTopToBottomAndMasksBelowTheBottomFlip) {
  struct Case {
    const char* pszWhat;
    std::vector<std::pair<int, int>> layers;  // import code, positive
    std::vector<int> expected;
    int nMessages;
  };
  // In the first case four inner layers (code 1) become 1, 3, 3, 2: the first turns into the top
  // and the last into the bottom. In the third, code 3 gives 5 before the bottom and 6 after it,
  // and code 5 gives 7 and then 8. A negative inner layer becomes 4, while a negative bottom stays
  // 2 and is reported.
  const Case cases[] = {
      {"four inner copper layers", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {1, 3, 3, 2}, 0},
      {"negative bottom is reported", {{0, 1}, {1, 0}, {2, 0}}, {1, 4, 2}, 1},
      {"masks before and after the bottom",
       {{3, 1}, {0, 1}, {5, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}},
       {5, 1, 7, 2, 6, 10, 8},
       0},
      {"one copper layer flips nothing", {{0, 1}, {3, 1}}, {1, 5}, 0},
      {"document and kept types stay", {{8, 1}, {-1, 1}, {0, 1}}, {0, 0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // The cases share one board, so layers of the case before would otherwise take part in this
    // tidying.
    List()->RemoveAll();
    {
      CDataInputPara para(&m_host, 0, 1);
      // The digit records the import position, L0 for the first layer, so the types can be matched
      // to the expected list after the layers have been sorted. One digit is enough for the seven
      // layers of the longest case.
      char name[] = "L0";
      for (const auto& [nCode, nPositive] : c.layers) {
        AddImage(para, name, nCode, nPositive);
        ++name[1];
      }
      // The answer must be queued before End, because End itself opens the report when there are
      // messages.
      if (c.nMessages > 0) Prompts().ExpectDialog(IDD_ERROR_REPORT, IDCANCEL);
      para.End();
      EXPECT_EQ(para.GetMessages().GetSize(), c.nMessages);
      if (c.nMessages > 0) {
        EXPECT_STREQ(para.GetMessages()[0], "Top or bottom can not set as negative:L2");
      }
    }
    // The default order has run: read the types in the order the layers were imported.
    std::vector<int> byName(static_cast<size_t>(List()->GetLayerCount()));
    for (int i = 0; i < List()->GetLayerCount(); ++i) {
      CString sName;
      Layer(i)->GetName(&sName);
      // Turns the digit of the name back into an index: L2 fills entry 2 wherever the sort has put
      // that layer.
      byName[static_cast<size_t>(sName[1] - '0')] = Layer(i)->GetLayerType();
    }
    EXPECT_EQ(byName, c.expected);
  }
}

// Adopts an image twice, a drill sink once and logs one message directly, then checks the results
// without calling End. The layers are therefore read in the order of adoption and no report has to
// be answered.
TEST_F(DataInputParaTest, AdoptionNamesColoursAndKeepsTheSinksMessages) {
  CDataInputPara para(&m_host, 0, 0);
  IImageInput* pImage = para.CreateIImageInput(nullptr);
  pImage->InputErrorLog("Warning: first");
  CString sName("top.gbr"), sPath("/in/top.gbr");
  para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
  para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
  IDrlInput* pDrill = para.CreateIDrlInput();
  pDrill->InputErrorLog("Error: drill");
  CString sDrill("holes.drl");
  para.CreateLayer2(pDrill, sDrill, sPath);
  // A message logged on the import object itself joins the same list as those of the sinks. It
  // comes last here because both sinks were adopted earlier.
  para.InputErrorLog("Error: unreadable.gbr");

  ASSERT_EQ(List()->GetLayerCount(), 2) << "a second adoption of one image adds nothing";
  CString s;
  EXPECT_STREQ(*Layer(0)->GetName(&s), "top.gbr");
  EXPECT_STREQ(*Layer(0)->GetInitName(&s), "top.gbr");
  EXPECT_STREQ(*Layer(0)->GetInitPath(&s), "/in/top.gbr");
  // Lines and pads of one layer share a colour, while the next layer gets a different one.
  EXPECT_EQ(Layer(0)->GetLineColor(), Layer(0)->GetPadColor());
  EXPECT_NE(Layer(0)->GetLineColor(), Layer(1)->GetLineColor());
  EXPECT_EQ(Layer(1)->GetLayerKind(), 1);
  // Three messages, one from each source: the second adoption of the image must not collect its
  // warning again.
  ASSERT_EQ(para.GetMessages().GetSize(), 3);
  EXPECT_STREQ(para.GetMessages()[0], "Warning: first");
  EXPECT_STREQ(para.GetMessages()[2], "Error: unreadable.gbr");
  EXPECT_EQ(para.GetAddedLayerCount(), 2);
}

// Drill layers join the board in the view's drill colours: the drill sink's layer when it is
// adopted and a drill file imported as graphics once the end converts it. Sizes the view has
// no colour for keep the layer's own.
TEST_F(DataInputParaTest, DrillLayersTakeTheViewsDrillColours) {
  constexpr COLORREF crTable = RGB(1, 2, 3);
  // The view knows a colour for size 1000 only, so tool 1 finds an entry and tool 2, of size 1500,
  // does not.
  nettest::CDrillColourView view({{crTable, 1000}});
  m_host.m_pGraphicWnd = &view;
  CDataInputPara para(&m_host, 0, 0);
  IDrlInput* pDrill = para.CreateIDrlInput();
  POINT pt = {0, 0};
  pDrill->DefineTool(1, 1000, -1, -1, -1, -1, 0);
  pDrill->DefineTool(2, 1500, -1, -1, -1, -1, 0);
  pDrill->AddDrl(&pt, 1);
  pDrill->AddDrl(&pt, 2);
  DRL_TOOL own;
  // The layer's own colour for tool 2 is read before adoption, so that the check after the import
  // has an untouched value to compare with.
  static_cast<CDrlInput*>(pDrill)->GetDrlLayer()->GetTool(2, &own);
  CString sDrill("holes.drl"), sPath("/in/holes.drl");
  para.CreateLayer2(pDrill, sDrill, sPath);
  AddImage(para, "holes.gbr", 6);  // one pad of diameter 1000
  para.End();

  ASSERT_EQ(List()->GetLayerCount(), 2);
  auto* pAdopted = static_cast<IDrlLayer*>(Layer(0));
  DRL_TOOL tool;
  ASSERT_TRUE(pAdopted->GetTool(1, &tool));
  EXPECT_EQ(tool.crColor, crTable);
  ASSERT_TRUE(pAdopted->GetTool(2, &tool));
  EXPECT_EQ(tool.crColor, own.crColor);
  ASSERT_EQ(Layer(1)->GetLayerKind(), 1) << "the graphic drill file is converted at the end";
  ASSERT_TRUE(static_cast<IDrlLayer*>(Layer(1))->GetTool(1, &tool));
  // The pad's aperture diameter has become the tool size, and that size is what finds the colour
  // in the view's table.
  EXPECT_EQ(tool.nSize, 1000);
  EXPECT_EQ(tool.crColor, crTable);
}

// A sink counts as known only to the import object that created it. Null and a sink made by
// another object are both ignored, whether they are the source or the target of an edit.
TEST_F(DataInputParaTest, CallsWithSinksOfNoImportChangeNothing) {
  CDataInputPara para(&m_host, 1, 0);
  CDataInputPara other(&m_host, 1, 0);
  IImageInput* pForeign = other.CreateIImageInput(nullptr);
  IDrlInput* pForeignDrill = other.CreateIDrlInput();
  IImageInput* pOwn = para.CreateIImageInput(nullptr);
  CString sName("x"), sPath;
  POINT centre = {0, 0};
  for (IImageInput* pImage : {static_cast<IImageInput*>(nullptr), pForeign}) {
    para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
    para.CopyWheel(pImage, pOwn);
    para.CopyWheel(pOwn, pImage);
    para.OffsetImageInput(pImage, 10, 10);
    para.RotateImageInput(pImage, 90.0f, &centre);
    para.MirrorImageInput(pImage, 1, 0, &centre);
    para.CopyImageInput(pOwn, pImage, 0, 0);
    para.CopyImageInput(pImage, pOwn, 5, 5);
  }
  // The sink is a known one here, but a turn without a centre has to be ignored as well.
  para.RotateImageInput(pOwn, 90.0f, nullptr);
  para.CreateLayer2(nullptr, sName, sPath);
  para.CreateLayer2(pForeignDrill, sName, sPath);
  EXPECT_EQ(List()->GetLayerCount(), 0);
  // Feature 0 of layer 0 does not exist, as none of the calls above adopted a layer.
  EXPECT_EQ(para.SetFeatureNet(0, 0, 1), 0);
  const size_t nShown = Prompts().GetShown().size();
  // End showing no report proves that the ignored calls left no message behind either.
  para.End();
  EXPECT_EQ(Prompts().GetShown().size(), nShown);
}

// The colour position is shared by all callers of the static RandColor, so the test cannot assume
// where the cycle stands. It first steps on until red comes up and counts from there.
TEST_F(DataInputParaTest, LayerColoursCycleThroughTwentyFourRedFirst) {
  COLORREF cr = CFunction_DataInput::RandColor();
  for (int i = 0; i < 24 && cr != RGB(255, 0, 0); ++i) cr = CFunction_DataInput::RandColor();
  ASSERT_EQ(cr, RGB(255, 0, 0));
  EXPECT_EQ(CFunction_DataInput::RandColor(), RGB(255, 173, 91));
  // Red was the first colour and the one checked above the second. These 21 calls use up the third
  // to the 23rd, so the next call returns the 24th.
  for (int i = 0; i < 21; ++i) CFunction_DataInput::RandColor();
  EXPECT_EQ(CFunction_DataInput::RandColor(), RGB(192, 192, 192));
  EXPECT_EQ(CFunction_DataInput::RandColor(), RGB(255, 0, 0)) << "the 25th colour is red again";
}

// Net numbers are set by layer index and feature index. Three layers are adopted: index 0 with one
// pad, index 1 with no features and index 2 with one drill hit.
TEST_F(DataInputParaTest, FeatureNetsOnlyWithKeptFeaturesAndInRange) {
  CDataInputPara odb(&m_host, 1, 1);
  AddImage(odb, "top", 0);
  IImageInput* pWheel = odb.CreateIImageInput(nullptr);
  // Made from an image without features and given none, so layer 1 stays empty and even its
  // feature 0 must be refused.
  IImageInput* pFromWheel = odb.CreateIImageInput(pWheel);
  CString sName("copy"), sPath;
  odb.CreateLayer(pFromWheel, sName, sPath, -1, 1, "", "");
  IDrlInput* pDrill = odb.CreateIDrlInput();
  POINT pt = {0, 0};
  pDrill->DefineTool(1, 1000, -1, -1, -1, -1, 0);
  pDrill->AddDrl(&pt, 1);
  CString sDrill("drill");
  odb.CreateLayer2(pDrill, sDrill, sPath);

  EXPECT_EQ(odb.SetFeatureNet(0, 0, 7), 1);
  EXPECT_EQ(static_cast<IPhysicLayer*>(Layer(0))->GetLogicLayer(0)->GetPad(0)->GetNet(), 7);
  EXPECT_EQ(odb.SetFeatureNet(2, 0, 8), 1);
  // The refused pairs are a layer below and one above the range, a feature above and one below the
  // range of layer 0, and feature 0 of the empty layer 1.
  const struct { int nLayer, nFeature; } refused[] = {{-1, 0}, {3, 0}, {0, 1}, {0, -1}, {1, 0}};
  for (const auto& r : refused) EXPECT_EQ(odb.SetFeatureNet(r.nLayer, r.nFeature, 9), 0) << r.nLayer << r.nFeature;

  CDataInputPara gerber(&m_host, 0, 0);
  AddImage(gerber, "bottom", 0);
  EXPECT_EQ(gerber.SetFeatureNet(0, 0, 7), 0) << "a photoplot import keeps no features";
}

// Images imported with code 6 are turned into drill layers by End, each at its own list index. The
// start and end names given on adoption are resolved to layer indices for the span.
TEST_F(DataInputParaTest, DrillCandidatesBecomeDrillLayersInPlaceAndTakeTheirSpan) {
  {
    CDataInputPara para(&m_host, 0, 0);
    AddImage(para, "mask", 3);
    AddImage(para, "top", 0);
    AddImage(para, "inner", 1);
    AddImage(para, "bottom", 2);
    AddImage(para, "plated", 6);
    // Layer "inner" has index 2. With no end name given, the span runs on to the bottom at index
    // 3.
    AddImage(para, "blind", 6, 1, "inner", "");
    // The mask at index 0 is not copper, so the span starts at the top copper layer, index 1, and
    // ends at "inner", index 2.
    AddImage(para, "frommask", 6, 1, "mask", "inner");
    AddImage(para, "unknown", 6, 1, "nowhere", "");
    IImageInput* pText = para.CreateIImageInput(nullptr);
    POINT pt = {0, 0};
    // A text cannot become a drill hit, so this candidate fails to convert and produces the one
    // message checked below.
    pText->AddText("T", &pt, 5000, 500, 0, 0, 0, 0, 1);
    CString sName("text"), sPath;
    para.CreateLayer(pText, sName, sPath, 6, 1, "", "");
    Prompts().ExpectDialog(IDD_ERROR_REPORT, IDCANCEL);
    para.End();
    ASSERT_EQ(para.GetMessages().GetSize(), 1);
    EXPECT_STREQ(para.GetMessages()[0], "Fail to convert to drill-layer:text");
  }
  ASSERT_EQ(List()->GetLayerCount(), 9);
  const struct {
    int nIndex, nType, nFrom, nTo;
  } drills[] = {{4, 11, -1, -1}, {5, 11, 2, 3}, {6, 11, 1, 2}, {7, 11, -1, -1}};
  for (const auto& d : drills) {
    SCOPED_TRACE(d.nIndex);
    ASSERT_EQ(Layer(d.nIndex)->GetLayerKind(), 1);
    auto* pDrill = static_cast<IDrlLayer*>(Layer(d.nIndex));
    EXPECT_EQ(pDrill->GetLayerType(), d.nType);
    EXPECT_EQ(pDrill->GetFeatureCount(), 1);
    // A from index of -1 in the table means that the span is not checked for this layer. It is not
    // a value expected from GetFromLayer.
    if (d.nFrom < 0) continue;
    EXPECT_EQ(pDrill->GetFromLayer(), d.nFrom);
    EXPECT_EQ(pDrill->GetToLayer(), d.nTo);
  }
  EXPECT_EQ(Layer(8)->GetLayerKind(), 0) << "an unconvertible candidate stays a graphic layer";
  EXPECT_EQ(Layer(8)->GetLayerType(), 0);
}

// The question needs both conditions: user coordinates switched on and an origin other than (0,
// 0). Only the answer yes moves the import, taking the pad from x 500 to 500 + 300 = 800.
TEST_F(DataInputParaTest, TheOriginIsOfferedOnlyWithUserCoordinatesAndAnOrigin) {
  struct Case {
    UINT nXY;
    POINT origin;
    int nAnswer;  // 0: no question
    LONG nExpectedX;
  };
  const Case cases[] = {
      {0, {300, 400}, 0, 500}, {1, {0, 0}, 0, 500}, {1, {300, 400}, IDNO, 500}, {1, {300, 400}, IDYES, 800}};
  for (const Case& c : cases) {
    List()->RemoveAll();
    m_host.view.SetAbsUserXY(c.nXY);
    m_host.GetGraphicData()->SetOrigin(c.origin);
    // The record of shown prompts grows over all the cases, so each case compares its length
    // before and after.
    const size_t nShown = Prompts().GetShown().size();
    if (c.nAnswer != 0) Prompts().ExpectMessage(c.nAnswer);
    {
      CDataInputPara para(&m_host, 0, 0);
      AddImage(para, "top", 0);
      para.End();
    }
    EXPECT_EQ(Prompts().GetShown().size() - nShown, c.nAnswer != 0 ? 1u : 0u);
    POINT pt = {};
    static_cast<IPhysicLayer*>(Layer(0))->GetLogicLayer(0)->GetPad(0)->GetCenter(&pt);
    EXPECT_EQ(pt.x, c.nExpectedX);
  }
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Set input origin as user current origin?");
}

// Edits the layer through its sink after adoption and follows the pad at (500, 500) through each
// step: moved by 100 in x, turned a quarter, mirrored, then copied twice.
TEST_F(DataInputParaTest, ImageEditsMoveTurnMirrorAndCopyTheImageLayer) {
  CDataInputPara para(&m_host, 0, 0);
  IImageInput* pImage = AddImage(para, "a", 0);
  // The target is not adopted until both copies are in it, so a sink can be filled from another
  // one before it becomes a layer.
  IImageInput* pTarget = para.CreateIImageInput(nullptr);
  para.OffsetImageInput(pImage, 100, 0);
  POINT centre = {0, 0};
  para.RotateImageInput(pImage, 90.0f, &centre);
  // The two flags choose the coordinates to flip. The 5 shows that any value other than zero
  // counts as set, so y changes sign and x stays.
  para.MirrorImageInput(pImage, 0, 5, &centre);
  para.CopyImageInput(pTarget, pImage, 0, 0);
  para.CopyImageInput(pTarget, pImage, 10, 20);
  POINT pt = {};
  static_cast<IPhysicLayer*>(Layer(0))->GetLogicLayer(0)->GetPad(0)->GetCenter(&pt);
  EXPECT_EQ(pt.x, -500);
  EXPECT_EQ(pt.y, -600) << "(600, 500) turned to (-500, 600), then mirrored in y";
  CString sName("b"), sPath;
  para.CreateLayer(pTarget, sName, sPath, -1, 1, "", "");
  ILogicLayer* pCopies = static_cast<IPhysicLayer*>(Layer(1))->GetLogicLayer(0);
  ASSERT_EQ(pCopies->GetPadCount(), 2);
  // The second copy was placed with an offset of (10, 20), so its pad lies at (-500 + 10, -600 +
  // 20).
  pCopies->GetPad(1)->GetCenter(&pt);
  EXPECT_EQ(pt.x, -490);
  EXPECT_EQ(pt.y, -580);
  static_cast<IPhysicLayer*>(Layer(0))->GetLogicLayer(0)->GetPad(0)->GetCenter(&pt);
  EXPECT_EQ(pt.x, -500) << "the source is unchanged";
}

CRect ClientRectOf(CDialogDriver& d, int nId) {
  CRect rc;
  // GetWindowRect answers in screen coordinates. They are converted to the dialog's client area,
  // so the result does not depend on where the dialog stands.
  d.Item(nId)->GetWindowRect(&rc);
  d.Dialog()->ScreenToClient(&rc);
  return rc;
}

// A client area of 400 x 300: the list fills it but for the margins and the button band, and
// the buttons stand 10 pixels either side of the middle, 10 above the bottom.
void CheckLayout(CDialogDriver& d) {
  // The handler is called directly with the wanted size, so the layout can be checked without
  // resizing the dialog window.
  d.As<CErrorReportDlg>()->OnSize(0, 400, 300);
  EXPECT_EQ(ClientRectOf(d, IDC_ERROR_REPORT_LIST), CRect(10, 10, 390, 250));
  const CRect rcClose = ClientRectOf(d, IDCANCEL);
  const CRect rcSave = ClientRectOf(d, IDC_ERROR_REPORT_SAVE);
  EXPECT_EQ(rcClose.right, 190);
  EXPECT_EQ(rcSave.left, 210);
  EXPECT_EQ(rcClose.bottom, 290);
  EXPECT_EQ(rcSave.bottom, 290);
}

// The report keeps its long lines cut, saves them, and names a path no report can be saved at,
// with why, staying open for another try.
TEST_F(DataInputParaTest, ErrorReportCutsLinesAndSavesThem) {
  const std::string sLong(150, 'x');
  const vx::test::CRefusedSavePaths places("strakel-error-report");
  const std::string sFile = places.In("report.txt");
  CString sShown;
  int nExtent = 0;
  std::vector<std::string> refused;
  // The script runs while End holds the dialog open. What it reads is stored in the locals above
  // and checked once End has returned.
  Prompts().ExpectDialog(IDD_ERROR_REPORT, DriveDialog([&](CDialogDriver& d) {
                           auto* pList = dynamic_cast<CListBox*>(d.Item(IDC_ERROR_REPORT_LIST));
                           ASSERT_NE(pList, nullptr);
                           ASSERT_EQ(pList->GetCount(), 2);
                           pList->GetText(0, sShown);
                           nExtent = pList->GetHorizontalExtent();
                           CheckLayout(d);
                           // Queued before the button is pressed, since pressing Save asks for the
                           // file name at once.
                           Prompts().ExpectFileSave(sFile.c_str());
                           d.Press(IDC_ERROR_REPORT_SAVE);
                           refused = vx::test::SaveEachRefused(d, IDC_ERROR_REPORT_SAVE, places.Paths());
                           d.Press(IDCANCEL);
                         }));
  CDataInputPara para(&m_host, 0, 0);
  para.InputErrorLog(sLong.c_str());
  para.InputErrorLog("short");
  para.End();

  EXPECT_EQ(std::string(sShown), std::string(100, 'x'));
  EXPECT_EQ(nExtent, 800);
  std::ifstream in(sFile);
  std::stringstream saved;
  saved << in.rdbuf();
  // The file holds the line as the list shows it, cut from 150 to 100 characters, and not the full
  // message.
  EXPECT_EQ(saved.str(), std::string(100, 'x') + "\nshort\n");
  EXPECT_FALSE(std::filesystem::exists(sFile + ".tmp"));
  places.ExpectRefused(refused);
}

TEST_F(DataInputParaTest, NoMessagesNoReport) {
  CDataInputPara para(&m_host, 0, 0);
  AddImage(para, "top", 0);
  const size_t nShown = Prompts().GetShown().size();
  para.End();
  EXPECT_EQ(Prompts().GetShown().size(), nShown);
}

// Without a host there is no factory: the reader's calls are answered and nothing is built.
TEST(DataInputParaNoHostTest, ReaderCallsAreAnsweredAndBuildNoLayer) {
  // With a null host the sinks still exist, so a reader needs no null checks: defining an aperture
  // answers -1, while adding a pad or a drill hit reports success and stores nothing.
  CDataInputPara para(nullptr, 1, 0);
  IImageInput* pImage = para.CreateIImageInput(nullptr);
  ASSERT_NE(pImage, nullptr);
  POINT pt = {500, 500};
  EXPECT_EQ(pImage->ApertureDefine_Circle(1000, 10), -1);
  EXPECT_EQ(pImage->AddPad(&pt, 10, 1), 1);
  IDrlInput* pDrill = para.CreateIDrlInput();
  ASSERT_NE(pDrill, nullptr);
  EXPECT_EQ(pDrill->AddDrl(&pt, 1), 1);
  CString sName("top"), sPath("/in/top");
  para.CreateLayer(pImage, sName, sPath, 0, 1, "", "");
  para.CreateLayer2(pDrill, sName, sPath);
  para.OffsetImageInput(pImage, 10, 10);
  // Creating an image from a source and copying between the two must also cope when neither has a
  // layer behind it.
  para.CopyImageInput(para.CreateIImageInput(pImage), pImage, 5, 5);
  EXPECT_EQ(para.SetFeatureNet(0, 0, 1), 0);
  para.End();
  EXPECT_EQ(para.GetAddedLayerCount(), 0);
}

// An import object that runs a scripted import.
class CFakeDataInput : public IDataInput {
public:
  // The object lives on the test's stack, so Release only counts down and never deletes. The count
  // starts at 1 for the test itself and must be back at 1 when the command is done.
  LONG AddRef() override { return ++m_nRefs; }
  LONG Release() override { return --m_nRefs; }
  LONG GetRefCount() override { return m_nRefs; }
  CString GetBrowsePath() override { return "/boards/job"; }
  BOOL InputGerberDrill(IDataInputPara* pPara) override { return Run(pPara); }
  BOOL InputOdb(IDataInputPara* pPara) override { return Run(pPara); }

  // The script that stands for reading files. It may be left empty, in which case the import adds
  // nothing and just returns the result.
  std::function<void(IDataInputPara*)> m_import;
  // Returned after the script has run, so FALSE plays an import that was cancelled but may already
  // have adopted layers.
  BOOL m_bResult = TRUE;
  LONG m_nRefs = 1;

private:
  BOOL Run(IDataInputPara* pPara) {
    if (m_import) m_import(pPara);
    return m_bResult;
  }
};

// Runs the real command with the fake import object in place of a created one. A null object plays
// a creation that failed.
class CScriptedDataInput : public CFunction_DataInput {
public:
  CScriptedDataInput(UINT nKind, CFakeDataInput* pInput) : CFunction_DataInput(nKind, 0), m_pInput(pInput) {}

protected:
  IDataInput* CreateDataInput() override {
    // Adds the reference that the command gives back when it finishes, leaving the test's own in
    // place.
    if (m_pInput != nullptr) m_pInput->AddRef();
    return m_pInput;
  }

private:
  CFakeDataInput* m_pInput;
};

// The script always offers a net count of 12. The table shows that only a successful ODB++ import
// takes it over, that the job name follows any success, and that the document is marked modified
// whenever a layer was added, even after a cancel.
TEST_F(DataInputParaTest, CommandSetsNetsAndJobNameOnlyAfterItsKindOfSuccess) {
  struct Case {
    const char* pszWhat;
    UINT nKind;
    BOOL bResult;
    bool bAddLayer;
    int nNetCount, nNotifies;
    bool bModified;
    const char* pszJob;
  };
  const Case cases[] = {
      {"photoplot import", 0, TRUE, true, 5, 1, true, "/boards/job"},
      {"ODB++ import (colours announced too)", 1, TRUE, true, 12, 2, true, "/boards/job"},
      {"cancelled with layers", 0, FALSE, true, 5, 1, true, "old"},
      {"cancelled with none", 1, FALSE, false, 5, 0, false, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    List()->RemoveAll();
    m_host.GetGraphicData()->SetNetCount(5);
    m_host.GetGraphicData()->SetJobName("old");
    m_host.view.SetModifiedFlag(FALSE);
    m_host.output.lines.clear();
    CParaListener listener;
    // Registered after the list has been cleared, so the clearing is not counted as one of the
    // import's announcements.
    List()->AddCallBack(&listener);
    CFakeDataInput input;
    input.m_bResult = c.bResult;
    input.m_import = [&](IDataInputPara* pPara) {
      pPara->SetNetCount(12);
      if (c.bAddLayer) AddImage(*pPara, "top", 0);
    };
    CScriptedDataInput command(c.nKind, &input);
    // Calls the worker's part directly on this thread, so everything is finished when it returns
    // and no messages need to be pumped.
    command.OnThreadCommand(&m_host);
    List()->RemoveCallBack(&listener);

    EXPECT_EQ(m_host.GetGraphicData()->GetNetCount(), c.nNetCount);
    EXPECT_EQ(listener.nChanges, c.nNotifies);
    EXPECT_EQ(m_host.view.m_bModified.load() != FALSE, c.bModified);
    CString sJob;
    EXPECT_STREQ(*m_host.GetGraphicData()->GetJobName(&sJob), c.pszJob);
    ASSERT_GE(m_host.output.lines.size(), 2u);
    // The last output line is the same for a finished and for a cancelled import.
    EXPECT_EQ(m_host.output.lines.back(), "Done");
    EXPECT_EQ(input.m_nRefs, 1) << "the import object is released";
  }
}

// The script adopts one layer and then throws. The exception must not leave the worker: the layer
// is kept and announced, the progress display is closed and the import object is released.
TEST_F(DataInputParaTest, AnImportThatRunsOutOfMemoryEndsAsACancelledOneAndSaysSo) {
  CParaListener listener;
  List()->AddCallBack(&listener);
  CFakeDataInput input;
  input.m_import = [](IDataInputPara* pPara) {
    AddImage(*pPara, "top", 0);
    throw std::bad_alloc();  // as the allocation for a huge file does
  };
  CScriptedDataInput command(0, &input);
  // The wait below ends as soon as any prompt has been shown, so the record has to be empty before
  // the command starts.
  Prompts().Reset();
  Prompts().ExpectMessage(IDOK);
  // Goes through OnCommand and a real worker, unlike the tests that call OnThreadCommand, because
  // the message is served by this thread while the worker runs.
  command.OnCommand(&m_host);
  ASSERT_TRUE(AfxPumpMessagesUntil([] { return !Prompts().GetShown().empty(); }, vx::test::kHangGuardMs));
  List()->RemoveCallBack(&listener);

  EXPECT_STREQ(Prompts().GetShown().back().sText, "Fail to do!");
  // The wait ends on the message alone, so the busy mark must already be down when the message
  // appears.
  EXPECT_FALSE(CWorkerBusy::IsBusy());
  ASSERT_EQ(List()->GetLayerCount(), 1) << "the adopted layer stays";
  EXPECT_EQ(listener.nChanges, 1) << "and is announced";
  EXPECT_TRUE(m_host.view.m_bModified.load());
  EXPECT_EQ(m_host.progress.shows, (std::vector<BOOL>{TRUE, FALSE}));
  EXPECT_EQ(m_host.output.Count("Done"), 0);
  EXPECT_EQ(input.m_nRefs, 1) << "the import object is released";
  Prompts().Reset();
}

// Runs the same ODB++ import with and without net analysis. Both images have their pad at (500,
// 500), so the drill hit made from the second lies in the middle of the top pad, and only the
// analysis run may give that pad a hole.
TEST_F(DataInputParaTest, OdbImportForNetAnalysisGivesTopPadsTheirHoles) {
  for (int bAnalyzeNet : {0, 1}) {
    SCOPED_TRACE(bAnalyzeNet);
    List()->RemoveAll();
    CFakeDataInput input;
    input.m_import = [](IDataInputPara* pPara) {
      AddImage(*pPara, "top", 0);
      AddImage(*pPara, "holes", 6);
    };
    class CAnalyzingImport : public CScriptedDataInput {
    public:
      CAnalyzingImport(CFakeDataInput* pInput, int bAnalyze) : CScriptedDataInput(1, pInput) {
        // The flag is a protected member of the command, so a small derived class is needed to set
        // it.
        m_bAnalyzeNet = bAnalyze;
      }
    } command(&input, bAnalyzeNet);
    command.OnThreadCommand(&m_host);
    ASSERT_EQ(List()->GetLayerCount(), 2);
    ASSERT_EQ(Layer(0)->GetLayerType(), LAYER_TYPE_TOP);
    POINT centre{};
    int cx = 0, cy = 0;
    const BOOL bHole = static_cast<IPhysicLayer*>(Layer(0))->GetLogicLayer(0)->GetPad(0)->GetHole(&centre, &cx, &cy);
    EXPECT_EQ(bHole != FALSE, bAnalyzeNet != 0);
  }
}

// When no import object can be created, the command says so and stops before the progress display
// is ever shown.
TEST_F(DataInputParaTest, CommandWithoutImportObjectSaysSo) {
  CScriptedDataInput command(0, nullptr);
  Prompts().ExpectMessage(IDOK);
  command.OnThreadCommand(&m_host);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Can't Create IDataInput!");
  EXPECT_TRUE(m_host.progress.shows.empty());
  CString s;
  command.GetDoingDescription(s);
  EXPECT_STREQ(s, "Auto input gerber");
  // The description depends on the kind alone, so it can be asked of a command that has no import
  // object.
  CScriptedDataInput(1, nullptr).GetDoingDescription(s);
  EXPECT_STREQ(s, "Input odb++");
}

// A view that counts File New and grants it as told.
struct CNewDocumentView : CRecordingGraphicWnd {
  BOOL OnNewDocument() override {
    ++nNewDocuments;
    return bGrant;
  }
  int nNewDocuments = 0;
  BOOL bGrant = FALSE;
};

// Checks two ways in which the ODB++ command must not start: the view refuses File New, or a
// worker is already running.
TEST_F(DataInputParaTest, OdbCommandNeedsANewDocumentAndNeverStartsOneWhileAWorkerRuns) {
  CNewDocumentView view;
  m_host.m_pGraphicWnd = &view;
  CFakeDataInput input;
  CScriptedDataInput command(1, &input);
  command.OnCommand(&m_host);
  CString s;
  EXPECT_EQ(view.nNewDocuments, 1);
  EXPECT_EQ(command.IsDoing(s), 0) << "the view refused File New: no worker starts";

  // Raising the mark by hand plays the running worker, so the second command finds the board taken
  // without a real thread.
  ASSERT_TRUE(CWorkerBusy::TryRaise());
  // File New would now be granted, so only the busy mark can stop the command. The count staying
  // at 1 shows that the view was not even asked.
  view.bGrant = TRUE;
  command.OnCommand(&m_host);
  CWorkerBusy::Lower();
  EXPECT_EQ(view.nNewDocuments, 1) << "another worker owns the board";
  // The view is a local while the host belongs to the fixture and outlives it, so the host is
  // pointed back at its own view.
  m_host.m_pGraphicWnd = &m_host.view;
}

}  // namespace

// An image made from a source image starts as a copy of it; every feature added later lands in
// its own layer, on top of the copy. The copy replaces the logic layer the sink took first, so a
// sink still calling that one shows here (and under ASan as a use after free).
TEST_F(DataInputParaTest, ImageMadeFromASourceTakesEveryFeatureKindAfterTheCopy) {
  CDataInputPara para(&m_host, 1, 1);
  IImageInput* pSource = para.CreateIImageInput(nullptr);
  pSource->ApertureDefine_Circle(1000, 10);
  POINT a = {0, 0}, b = {1000, 0}, c = {500, 500};
  pSource->AddPad(&a, 10, 1);
  // The two pads have opposite polarity, so the copy has to carry over both kinds.
  pSource->AddPad(&b, 10, 0);

  IImageInput* pImage = para.CreateIImageInput(pSource);
  POINT square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  POINT hole[] = {{10, 10}, {20, 10}, {20, 20}};
  EXPECT_EQ(pImage->AddPad(&c, 10, 1), 1);
  EXPECT_EQ(pImage->AddLine(&a, &b, 10, 1), 1);
  EXPECT_EQ(pImage->AddArc(&c, 200, 0.0f, 90.0f, 10, 1), 1);
  EXPECT_EQ(pImage->AddArc(&c, &a, &b, 10, 1, 1), 1);
  EXPECT_EQ(pImage->AddSurface(square, 4, 0, 1), 1);
  // A void belongs to the surface added just before it, so this order matters. It also adds no
  // feature of its own to the counts below.
  EXPECT_EQ(pImage->AddSurfaceVoid(hole, 3, 0), 1);
  EXPECT_EQ(pImage->AddText("X", &a, 5000, 500, 0, 0, 0, 0, 1), 1);
  EXPECT_EQ(pImage->AddPad(&c, 10, 0), 1);

  // The layer is read from the sink itself, as the image is never adopted. The cast is needed to
  // reach GetPhysicLayer on the concrete class.
  auto* pLayer = static_cast<IPhysicLayer*>(static_cast<CImageInput*>(pImage)->GetPhysicLayer());
  int nPads = 0, nOthers = 0;
  // Features are spread over several logic layers according to polarity and order, so the counts
  // are summed over all of them.
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    nPads += pLogic->GetPadCount();
    nOthers += pLogic->GetLineCount() + pLogic->GetArcCount() + pLogic->GetSurfaceCount() + pLogic->GetTextCount();
  }
  EXPECT_EQ(nPads, 4) << "the two copied pads and the two added";
  // The five are one line, two arcs, one surface and one text.
  EXPECT_EQ(nOthers, 5);
  // The last pad was added with polarity 0, so it must have ended up in the topmost logic layer,
  // above everything copied.
  EXPECT_EQ(pLayer->GetLogicLayer(pLayer->GetLogicLayerCount() - 1)->GetPolarity(), 0);
  EXPECT_TRUE(pLayer->GetDCodeManager()->IsDCodeDefined(10)) << "the apertures are copied too";
}

// An image copied onto itself holds each feature twice, in both polarities, and the copy ends.
TEST_F(DataInputParaTest, ImageCopiedOntoItselfDoublesOnce) {
  CDataInputPara para(&m_host, 0, 1);
  IImageInput* pImage = para.CreateIImageInput(nullptr);
  pImage->ApertureDefine_Circle(1000, 10);
  POINT a = {0, 0}, b = {1000, 0};
  pImage->AddPad(&a, 10, 1);
  pImage->AddLine(&a, &b, 10, 0);
  // Source and target are the same layer, so the copy must be limited to the features present at
  // its start. Otherwise it would keep meeting those it has just added.
  para.CopyImageInput(pImage, pImage, 0, 0);

  auto* pLayer = static_cast<CImageInput*>(pImage)->GetPhysicLayer();
  int nPads = 0, nLines = 0;
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    nPads += pLayer->GetLogicLayer(i)->GetPadCount();
    nLines += pLayer->GetLogicLayer(i)->GetLineCount();
  }
  // One pad and one line went in, so two of each show that both polarities were copied exactly
  // once.
  EXPECT_EQ(nPads, 2);
  EXPECT_EQ(nLines, 2);
}
