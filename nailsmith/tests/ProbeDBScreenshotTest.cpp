// The probe database editor's grids and its nail type names, the fixture setting editor, the around-hole and
// special-hole dialogs with a corpus drill file, and the hole offset dialog of "AdjustFixAround", in the three
// languages: every grid and list shows its text whole, and screenshots on Xvfb.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <XvfbRun.h>
#include <base/Language.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IIctGraphicData.h>
#include <gtest/gtest.h>
#include <nailsmith/FixAround.h>
#include <nailsmith/ProbeDB.h>
#include <testing/PromptScript.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "PlacementBoard.h"
#include "ProbeEditBoard.h"
#include "fixture/AroundDrlDlg.h"
#include "fixture/SpecialDrlDlg.h"
#include "probedb/FixtureSettingDlg.h"
#include "probedb/ProbeDBDlg.h"
#include "res/NailsmithResource.h"

using nstest::CEditHost;
using nstest::CScaleUnits;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const char* const kProbeDBShots[] = {"probedb", "assist", "nailtype", "fixture", "around", "special", "offset"};
const char* const kProbeDBLanguages[] = {"en", "zh", "zh-tw"};
constexpr UINT kImportFormatDialog = 11000;
constexpr UINT kHoleOffsetDialog = 10052;
// The corpus file's number format: inch, two integer and four decimal digits.
constexpr _FILE_FORMAT_INFO kInch24 = {2, 4, 0, 1, 0, 1, 0, 0};
const std::string kDrill = std::string(NAILSMITH_CORPUS_DIR) + "/boards/diptrace/keyboard.drl";

void AddShotPlate(IFixtureSetting* pSetting, const char* pszName, IDrlLayer* pLayer = nullptr) {
  auto* pItem = new FIXTURE_ITEM;
  pItem->sText1 = pszName;
  pItem->sText2 = CString("_") + pszName;
  pItem->pLayer = pLayer;
  pSetting->AddItem(pItem);
}

/// A ring of holes round the board, as a fixture plate's around holes.
IDrlLayer* Ring() {
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 12500;
  pLayer->SetTool(1, tool);
  const POINT at[] = {{-20000, -20000}, {120000, -20000}, {120000, 120000}, {-20000, 120000}, {50000, -20000}};
  for (const POINT& pt : at) {
    IDrlHole* pHole = pLayer->AddDrlHole();
    pHole->SetTool(1);
    pHole->SetCenter(pt);
  }
  return pLayer;
}

void PopulateProbeDB(nstest::CPlacementBoard& board) {
  const char* const names[] = {"SMD-100", "SMD-75", "SMD-50"};
  for (int i = 0; i < 3; ++i) {
    PROBE_TYPE_ENTRY entry = nstest::Type(names[i], 10000 - 2500 * i, 5000);
    entry.crColor = RGB(200, 40 * i, 80);
    entry.nCost = 150 + i;
    entry.topTools.Add({i + 1, 3000});
    board.SetType(PROBE_KIND_SMD, i, entry);
  }
  board.SetAssist(0, "Press-bar 5mm", 20000, 10000, 0, 20000, 3);
  IIctGraphicData* pRoot = board.Root();
  AddShotPlate(pRoot->GetFixtureSetting(TRUE), "Probe plate", Ring());
  AddShotPlate(pRoot->GetFixtureSetting(TRUE), "Top plate");
  AddShotPlate(pRoot->GetFixtureSetting(FALSE), "Bottom plate");
  pRoot->GetFixtureSetting(TRUE)->SetOrigin({160000, 160000});
  pRoot->GetFixtureSetting(TRUE)->SetName("TopFixtureSetting");
  pRoot->UpdateMapRegions();
}

/// What a test does with each dialog open, named by its shot.
using EditorLook = std::function<void(CDialogDriver&, const char* pszShot)>;

// Opens each editor in turn, filled, and hands it to look.
void OpenEditors(CEditHost& host, const EditorLook& look) {
  IIctGraphicData* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  Prompts().ExpectDialog(IDD_PROBE_DB, DriveDialog([&](CDialogDriver& d) {
                           look(d, "probedb");
                           d.As<CProbeDBDlg>()->SelectKind(PROBE_KIND_ASSIST);
                           look(d, "assist");
                           Prompts().ExpectDialog(IDD_NAIL_TYPE, DriveDialog([&](CDialogDriver& names) {
                                                    look(names, "nailtype");
                                                    names.Press(IDCANCEL);
                                                  }));
                           d.Press(IDC_PDB_NAIL_TYPE);
                           d.Press(IDCANCEL);
                         }));
  CFunction_ProbeDB().OnCommand(&host);

  CFixtureSettingDlg fixture;
  fixture.m_pSetting = pRoot->GetFixtureSetting(TRUE);
  fixture.m_pFactory = GetICreateGraphicObj();
  fixture.m_pUnits = host.GetUnitInfo();
  Prompts().ExpectDialog(IDD_FIXTURE_SETTING, DriveDialog([&](CDialogDriver& d) {
                           look(d, "fixture");
                           d.Press(IDCANCEL);
                         }));
  {
    CResourceScope scope(NailsmithResources());
    fixture.DoModal();
  }

  CAroundDrlDlg around;
  around.m_pFactory = GetICreateGraphicObj();
  around.m_pUnits = host.GetUnitInfo();
  around.m_sName = "keyboard";
  around.m_format.m_info = kInch24;
  Prompts().ExpectDialog(IDD_AROUND_DRL, DriveDialog([&](CDialogDriver& d) {
                           Prompts().ExpectFileOpen(kDrill.c_str()).ExpectDialog(kImportFormatDialog, IDOK);
                           d.Press(IDC_DRL_INPUT);
                           look(d, "around");
                           d.Press(IDCANCEL);
                         }));
  {
    CResourceScope scope(NailsmithResources());
    around.DoModal();
  }

  CSpecialDrlDlg special;
  special.m_pFactory = GetICreateGraphicObj();
  special.m_pUnits = host.GetUnitInfo();
  special.m_pTop = pRoot->GetFixtureSetting(TRUE);
  special.m_pBottom = pRoot->GetFixtureSetting(FALSE);
  special.m_format.m_info = kInch24;
  Prompts().ExpectDialog(IDD_SPECIAL_DRL, DriveDialog([&](CDialogDriver& d) {
                           Prompts().ExpectFileOpen(kDrill.c_str()).ExpectDialog(kImportFormatDialog, IDOK);
                           d.Press(IDC_DRL_INPUT);
                           d.Type(IDC_DRL_FRAME_LEFT, "150");
                           d.Type(IDC_DRL_FRAME_LEFT + 1, "1300");
                           d.Type(IDC_DRL_FRAME_LEFT + 2, "2900");
                           d.Type(IDC_DRL_FRAME_LEFT + 3, "2000");
                           look(d, "special");
                           d.Press(IDCANCEL);
                         }));
  {
    CResourceScope scope(NailsmithResources());
    special.DoModal();
  }

  Prompts().ExpectDialog(kHoleOffsetDialog, DriveDialog([&](CDialogDriver& d) {
                           d.Press(14079);
                           look(d, "offset");
                           d.Press(IDCANCEL);
                         }));
  CFunction_AdjustFixAround().OnCommand(&host);
}

// The board of the editors: three SMD types, a press-bar, plates with around holes.
class CEditorsBoard {
public:
  CEditorsBoard() {
    PopulateProbeDB(m_board);
    m_host.m_pUnits = &m_units;
  }

  CEditHost& Host() { return m_host; }

private:
  nstest::CPlacementBoard m_board{RECT{0, 0, 100000, 100000}};
  CScaleUnits m_units{100.0};
  CEditHost m_host{m_board};
};

const LCID kEditorLocales[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

// In each language every grid and list of the editors shows its text whole: probe and tool
// columns, plate names, drill sizes and counts as wide as their longest text, headings included.
TEST(ProbeDBEditors, GridsAndListsShowTheirTextWholeInEachLanguage) {
  CEditorsBoard board;
  const LCID old = GetThreadLocale();
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kEditorLocales[i]);
    std::string sShots;
    OpenEditors(board.Host(), [&](CDialogDriver& d, const char* pszShot) {
      const int nLooked = vx::test::ExpectNoCellCut(d.Dialog(), std::string(pszShot) + "-" + kProbeDBLanguages[i]);
      sShots += std::string(pszShot) + ":" + std::to_string(nLooked) + " ";
    });
    EXPECT_EQ(sShots, "probedb:1 assist:1 nailtype:1 fixture:1 around:1 special:1 offset:0 ") << kProbeDBLanguages[i];
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ProbeDBScreenshotChild, ShowEditorsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CEditorsBoard board;
  const LCID old = GetThreadLocale();
  for (int i = 0; i < 3; ++i) {
    SetThreadLocale(kEditorLocales[i]);
    OpenEditors(board.Host(), [&](CDialogDriver& d, const char* pszShot) {
      vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, kProbeDBLanguages[i]),
                                     i == 0 ? "en" : "zh");
    });
  }
  SetThreadLocale(old);
}

TEST(ProbeDBScreenshot, EditorsUnderXvfbInThreeLanguages) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ProbeDBScreenshotChild.*", "vexa-probedb", kProbeDBShots, kProbeDBLanguages);
}

}  // namespace
