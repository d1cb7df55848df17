// The RS-274X layer writer and the command "OutputGerber": hand-made golden files of the number
// formats, modal statements, swapped arcs and inverted voids; texts drawn without touching the
// layer; values too wide for the format; files that cannot be made; the settings a temporary
// object leaves alone; the dialog's rules and the files a run writes.
#include <DialogScript.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvRef.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <strakel/Function_OutputGerber.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "DrillOutputHost.h"
#include "output/OutputGerberDlg.h"
#include "res/StrakelResource.h"
#include "BoardLengths.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace fs = std::filesystem;

using sktest::kInch;

namespace {

std::string ReadGerber(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Whether the written text is the golden file: the golden holds its line feeds without the CR that
/// the writer puts before each, and "<k>" for the first inverted-layer number (the next as "<k+1>").
/// A mismatch keeps the text in the golden's form in the build tree and names the first line that
/// differs.
::testing::AssertionResult MatchesGerberGolden(const std::string& sWritten, const char* pszName, int k) {
  std::string text;
  size_t nBareLineFeeds = 0;
  for (size_t i = 0; i < sWritten.size(); ++i) {
    if (sWritten[i] == '\n' && (i == 0 || sWritten[i - 1] != '\r')) ++nBareLineFeeds;
    if (sWritten[i] != '\r' || i + 1 == sWritten.size() || sWritten[i + 1] != '\n') text += sWritten[i];
  }
  for (const int nLayer : {k, k + 1}) {
    const std::string sName = "%LNLayer_p" + std::to_string(nLayer) + "*%";
    const std::string sMark = nLayer == k ? "%LNLayer_p<k>*%" : "%LNLayer_p<k+1>*%";
    for (size_t n = text.find(sName); n != std::string::npos; n = text.find(sName, n + sMark.size()))
      text.replace(n, sName.size(), sMark);
  }
  const ::testing::AssertionResult same =
      vx::test::MatchesGolden(text, fs::path(STRAKEL_TEST_DATA_DIR) / "gerber" / pszName);
  if (!same || nBareLineFeeds == 0) return same;
  return ::testing::AssertionFailure() << pszName << ": " << nBareLineFeeds << " line feeds without CR";
}

int FirstInverseLayer(const std::string& text) {
  std::smatch m;
  return std::regex_search(text, m, std::regex("%LNLayer_p(\\d+)\\*%")) ? std::stoi(m[1]) : 0;
}

fs::path FreshGerberFolder(const char* pszName) {
  const fs::path dir = fs::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "gerberout" / pszName;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void ClearGerberSettings() {
  IReg::RegDeleteKeyTree("Vexa-Cam\\Strakel");
}

class GerberOutputTest : public ::testing::Test {
protected:
  GerberOutputTest() { ClearGerberSettings(); }
  ~GerberOutputTest() override {
    Prompts().CheckAllUsed();
    ClearGerberSettings();
  }

  IPhysicLayer* AddLayer(const char* pszName) {
    IPhysicLayer* pLayer = m_host.m_pFactory->CreatePhysicLayer();
    pLayer->SetName(pszName);
    pLayer->AddLogicLayer()->SetPolarity(1);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  static void Pad(ILogicLayer* pLogic, LONG x, LONG y, int nDCode) {
    pLogic->AddPad()->SetCenterAndDCode({x, y}, nDCode);
  }
  static void Line(ILogicLayer* pLogic, POINT a, POINT b, int nDCode) { pLogic->AddLine()->Set(a, b, nDCode); }
  static void Square(ISurface* pSurface, LONG x, LONG y, LONG n, bool bVoid) {
    const POINT points[] = {{x, y}, {x + n, y}, {x + n, y + n}, {x, y + n}};
    if (bVoid)
      pSurface->AddVoid(points, 3, 0);
    else
      pSurface->SetOutline(points, 4, 0);
  }
  std::string Write(IPhysicLayer* pLayer, _FILE_FORMAT_INFO format, const char* pszName, int nExpected = TRUE) {
    const fs::path path = m_dir / pszName;
    CFunction_OutputGerber writer;
    EXPECT_EQ(writer.Output(pLayer, 0, &format, path.c_str(), &m_host), nExpected);
    return ReadGerber(path);
  }

  drilltest::CDrillOutputHost m_host;
  fs::path m_dir = FreshGerberFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Default settings: 3.3 digits in mm, absolute, leading zeros omitted. Flashes at the same place,
// lines sharing a point, an arc of negative sweep, a region with two voids on a dark logic layer
// and a clear logic layer.
TEST_F(GerberOutputTest, FeaturesInTheDefaultFormat) {
  IPhysicLayer* pLayer = AddLayer("top");
  pLayer->GetDCodeManager()->AddCircle(kInch / 10, 10, 0);
  pLayer->GetDCodeManager()->AddRect(kInch / 5, kInch / 10, 0, 11, 0);
  pLayer->GetDCodeManager()->AddCircle(kInch / 4, 12, 0);  // defined but unused: not written
  ILogicLayer* pLogic = pLayer->GetLogicLayer(0);
  Pad(pLogic, 10000, 10000, 10);
  Pad(pLogic, 10000, 10000, 10);
  Pad(pLogic, 20000, 0, 11);
  Line(pLogic, {0, 0}, {10000, 0}, 10);
  Line(pLogic, {10000, 0}, {10000, 20000}, 10);
  pLogic->AddArc()->Set({0, 0}, 10000, 90, -90, 10);
  ISurface* pSurface = pLogic->AddSurface();
  Square(pSurface, 0, 0, 40000, false);
  Square(pSurface, 5000, 5000, 5000, true);
  Square(pSurface, 20000, 20000, 10000, true);
  ILogicLayer* pClear = pLayer->AddLogicLayer();
  pClear->SetPolarity(0);
  Pad(pClear, 0, 0, 10);
  Pad(pClear, 0, 0, 5);  // no valid aperture: no selection, drawn with the current one
  pClear->GetPad(1)->SetDeleted(TRUE);

  const std::string text = Write(pLayer, kDefaultFileFormat, "features.gbx");
  const int k = FirstInverseLayer(text);
  EXPECT_TRUE(MatchesGerberGolden(text, "features-mm33.gbx", k));
  // The counter goes on from file to file within one run.
  EXPECT_EQ(FirstInverseLayer(Write(pLayer, kDefaultFileFormat, "again.gbx")), k + 2);
}

// Inch 2.4, trailing zeros omitted, incremental: 1.5 inch prints as 015, offsets of arcs stay
// centre minus start.
TEST_F(GerberOutputTest, TrailingZerosInchIncremental) {
  IPhysicLayer* pLayer = AddLayer("inc");
  pLayer->GetDCodeManager()->AddCircle(kInch / 10, 10, 0);
  ILogicLayer* pLogic = pLayer->GetLogicLayer(0);
  Pad(pLogic, 150000, -25000, 10);
  Line(pLogic, {150000, -25000}, {0, 0}, 10);
  pLogic->AddArc()->Set({0, 0}, 25000, 90, -90, 10);
  _FILE_FORMAT_INFO format = {2, 4, 0, 0, 1, 1, 0, 0};
  EXPECT_TRUE(MatchesGerberGolden(Write(pLayer, format, "inc.gbx"), "trailing-inch24-incremental.gbx", 0));
}

// An empty layer holds the header, "X0Y0D02*" and "M02*".
TEST_F(GerberOutputTest, EmptyLayer) {
  CQvRef<IPhysicLayer> layer(m_host.m_pFactory->CreatePhysicLayer());
  const std::string text = Write(layer.Get(), kDefaultFileFormat, "empty.gbx");
  EXPECT_NE(text.find("%IPPOS*%\r\nG75*\r\nX0Y0D02*\r\nM02*\r\n"), std::string::npos) << text;
}

// Texts are stroked with a round aperture of their weight, added to a copy of the table: the
// layer's texts and table stay as they were.
TEST_F(GerberOutputTest, TextsUseARoundApertureOfTheirWeightWithoutChangingTheLayer) {
  m_host.m_pData->GetVectorFont()->Load();
  IPhysicLayer* pLayer = AddLayer("silk");
  pLayer->GetDCodeManager()->AddCircle(kInch / 10, 10, 0);
  IText* pText = pLayer->GetLogicLayer(0)->AddText();
  const POINT at = {0, 0};
  pText->Set("AB", &at, 20000, 1000, 0, 0, 0, 0, 0);
  pText->SetDCode(10);
  const int nCount = pLayer->GetDCodeManager()->GetDCodeCount();

  const std::string text = Write(pLayer, kDefaultFileFormat, "silk.gbx");
  EXPECT_EQ(pText->GetDCode(), 10);
  EXPECT_EQ(pLayer->GetDCodeManager()->GetDCodeCount(), nCount);
  EXPECT_EQ(text.find("%ADD10C"), std::string::npos) << "only the text's own aperture is used";
  EXPECT_NE(text.find("%ADD11C, 0.254000*%"), std::string::npos) << text;
  EXPECT_NE(text.find("D11*\r\n"), std::string::npos);
  EXPECT_NE(text.find("D01*"), std::string::npos) << "the strokes are drawn";
}

// A value wider than the number format fails the file with a message; nothing is written.
TEST_F(GerberOutputTest, ValueWiderThanTheFormatFailsTheFile) {
  IPhysicLayer* pLayer = AddLayer("wide");
  pLayer->GetDCodeManager()->AddCircle(kInch / 10, 10, 0);
  Pad(pLayer->GetLogicLayer(0), 1000 * kInch, 0, 10);  // 25400 mm: 8 digits in a 3.3 format
  Prompts().ExpectMessage(IDOK);
  Write(pLayer, kDefaultFileFormat, "wide.gbx", FALSE);
  EXPECT_FALSE(fs::exists(m_dir / "wide.gbx"));
  const std::string sShown(Prompts().GetShown().back().sText);
  EXPECT_NE(sShown.find("25400000"), std::string::npos) << sShown;
  EXPECT_NE(sShown.find("wide.gbx"), std::string::npos) << sShown;
}

// A temporary object that only calls Output stores nothing; one whose dialog was confirmed does.
TEST_F(GerberOutputTest, OnlyAConfirmedDialogStoresTheSettings) {
  IPhysicLayer* pLayer = AddLayer("top");
  {
    CFunction_OutputGerber writer;
    _FILE_FORMAT_INFO format = {2, 4, 0, 0, 1, 1, 0, 0};
    writer.Output(pLayer, 0, &format, (m_dir / "t.gbx").c_str(), &m_host);
  }
  EXPECT_EQ(IReg::GetRegLoadKey(CFunction_OutputGerber::kRegKey), nullptr);
  const fs::path dir = FreshGerberFolder("store");
  Prompts().ExpectDialog(IDD_OUTPUT_GERBER, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_OUTPUT_FOLDER, dir.c_str());
                           d.Choose(IDC_FILE_FORMAT, 0);
                           d.Press(IDC_ALL_ON);
                           d.Press(IDOK);
                         }));
  {
    CFunction_OutputGerber command;
    command.OnCommand(&m_host);
    // Kept when confirmed, however the program ends later.
    EXPECT_STREQ(CFunction_OutputGerber().m_sCurPath, (dir.string() + "/").c_str());
  }
  CFunction_OutputGerber reloaded;
  EXPECT_STREQ(reloaded.m_sCurPath, (dir.string() + "/").c_str());
}

// OK needs a ticked layer, a folder and the RS-274X format; DPF and Fire 9xxx are refused as not
// supported. Nothing is written.
TEST_F(GerberOutputTest, OkRules) {
  AddLayer("top");
  const fs::path dir = FreshGerberFolder("rules");
  Prompts().ExpectDialog(IDD_OUTPUT_GERBER, DriveDialog([&](CDialogDriver& d) {
                           CString sCaption;
                           d.Dialog()->GetWindowText(sCaption);
                           EXPECT_STREQ(sCaption, "Output Gerber");
                           d.Type(IDC_OUTPUT_FOLDER, "   ");
                           d.Press(IDC_ALL_ON);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "a folder of blanks";
                           d.Type(IDC_OUTPUT_FOLDER, dir.c_str());
                           d.Press(IDC_ALL_OFF);
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended()) << "no layer ticked";
                           d.Press(IDC_ALL_ON);
                           for (int nFormat : {1, 2}) {
                             d.Choose(IDC_FILE_FORMAT, nFormat);
                             Prompts().ExpectMessage(IDOK);
                             d.Press(IDOK);
                             EXPECT_FALSE(d.Ended());
                             EXPECT_STREQ(Prompts().GetShown().back().sText, "This output format is not supported.");
                           }
                           d.Press(IDCANCEL);
                         }));
  CFunction_OutputGerber command;
  command.OnCommand(&m_host);
  EXPECT_TRUE(fs::is_empty(dir));
}

// A run: the folder proposed from job and title, layer names made safe and unique, an existing
// file kept on No, a file that cannot be made reported before the next layer, and with user
// coordinates a copy moved to the user origin, turned, then mirrored; the board unchanged.
TEST_F(GerberOutputTest, RunWritesOneFilePerTickedLayer) {
  const char* names[] = {"a/b", "a:b", "kept", "blocked", "turned"};
  for (const char* pszName : names) {
    IPhysicLayer* pLayer = AddLayer(pszName);
    pLayer->GetDCodeManager()->AddCircle(kInch / 10, 10, 0);
    Pad(pLayer->GetLogicLayer(0), 2 * kInch, kInch, 10);
  }
  m_host.m_pData->SetJobName("job");
  m_host.m_pData->SetOrigin({kInch, 0});
  m_host.m_wnd.m_nXYType = 1;
  const fs::path dir = FreshGerberFolder("run");
  std::ofstream(dir / "kept.gbx") << "kept";
  fs::create_directory(dir / "blocked.gbx");
  Prompts().ExpectDialog(IDD_OUTPUT_GERBER, DriveDialog([&](CDialogDriver& d) {
                           EXPECT_STREQ(d.Text(IDC_OUTPUT_FOLDER), "job/Untitled-gerbers");
                           auto* pDlg = d.As<COutputGerberDlg>();
                           d.Type(IDC_OUTPUT_FOLDER, dir.c_str());
                           d.Press(IDC_ALL_ON);
                           pDlg->m_listLayers.SetItemText(4, 1, "Y");
                           pDlg->m_listLayers.SetItemText(4, 2, "90");
                           d.Press(IDOK);
                         }));
  Prompts().ExpectMessage(IDNO);   // kept.gbx exists
  Prompts().ExpectMessage(IDYES);  // blocked.gbx "exists" as a folder
  Prompts().ExpectMessage(IDOK);   // and cannot be replaced
  CFunction_OutputGerber command;
  command.OnCommand(&m_host);
  EXPECT_TRUE(fs::exists(dir / "a_b.gbx"));
  EXPECT_TRUE(fs::exists(dir / "a_b_2.gbx"));
  EXPECT_EQ(ReadGerber(dir / "kept.gbx"), "kept");
  EXPECT_NE(std::string(Prompts().GetShown().back().sText).find("Fail to open file!--"), std::string::npos);
  // Moved by the user origin (1, 0) inch, 25.4 mm: (2, 1) -> (1, 1) inch.
  EXPECT_NE(ReadGerber(dir / "a_b.gbx").find("X25400Y25400D03*"), std::string::npos);
  // (1, 1) turned by 90 -> (-1, 1), mirrored in Y -> (-1, -1); the other order gives (1, 1).
  EXPECT_NE(ReadGerber(dir / "turned.gbx").find("X-25400Y-25400D03*"), std::string::npos);
  POINT centre;
  static_cast<IPhysicLayer*>(m_host.m_pData->GetLayerList()->GetLayer(4))
      ->GetLogicLayer(0)
      ->GetPad(0)
      ->GetCenter(&centre);
  EXPECT_EQ(centre.x, 2 * kInch);
  EXPECT_EQ(centre.y, kInch);
}

}  // namespace
