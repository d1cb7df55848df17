// The change dialogs open from their templates in each of the three languages and their grids
// show their text whole; the "Change D-code" and "Change drill size" dialogs are photographed on
// a fresh X server as a person sees them, in each language.
#include <DialogScript.h>
#include <ShotCheck.h>
#include <ShotLanguage.h>
#include <WindowGrab.h>
#include <XvfbRun.h>
#include <apertory/IDCodeManager.h>
#include <base/Language.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IPad.h>
#include <gtest/gtest.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/WinApp.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "dialog/ChangeDialogs.h"
#include "res/StrakelResource.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const LANGID kSwitchedLanguages[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

// A board part for the dialogs: apertures and pads, a drill layer with holes.
class CDialogBoard {
public:
  CDialogBoard() {
    m_pTable->AddCircle(1000, 10, 0);
    m_pTable->AddRect(2000, 800, 0, 11, 0);
    for (int d : {10, 10, 11}) {
      IPad* pPad = m_pFactory->CreatePad();
      pPad->SetCenterAndDCode(POINT{0, 0}, d);
      m_pads.Add(pPad);
    }
    DRL_TOOL tool;
    tool.nSize = 1200;
    m_pDrill->SetTool(1, tool);
    m_pDrill->SetTool(3, tool);
    for (int t : {1, 3}) {
      m_pDrill->AddDrlHole()->Set(POINT{0, 0}, t);
      m_holes.Add(m_pDrill->GetFeature(m_pDrill->GetFeatureCount() - 1));
    }
    m_pData->SetNetCount(3);
    m_pData->SetNetName(0, "GND");
  }
  ~CDialogBoard() {
    for (INT_PTR i = 0; i < m_pads.GetSize(); ++i) static_cast<IPad*>(m_pads[i])->Release();
    m_pTable->Release();
    m_pDrill->Release();
    m_pData->Release();
  }
  CDialogBoard(const CDialogBoard&) = delete;
  CDialogBoard& operator=(const CDialogBoard&) = delete;

  void Prepare(CChangeDCodeDlg& dlg) {
    dlg.m_features.Copy(m_pads);
    dlg.m_pDCodeManager = m_pTable;
    dlg.m_pUnitInfo = &m_unit;
  }
  void Prepare(CChangeNetDlg& dlg) { dlg.m_pGraphicData = m_pData; }
  void Prepare(CChangeDrlSizeDlg& dlg) {
    dlg.m_pDrlLayer = m_pDrill;
    dlg.m_features.Copy(m_holes);
    dlg.m_pUnitInfo = &m_unit;
  }

  CUnitInfo m_unit{nullptr};

private:
  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  IDCodeManager* m_pTable = m_pFactory->CreateDCodeManager();
  IDrlLayer* m_pDrill = m_pFactory->CreateDrlLayer();
  IGraphicData* m_pData = m_pFactory->CreateGraphicData();
  CPtrArray m_pads;
  CPtrArray m_holes;
};

// Opens the dialog on the board, hands it to look and cancels it.
template <class DIALOG>
void Open(CDialogBoard& board, UINT nTemplate, const std::function<void(CDialogDriver&)>& look) {
  DIALOG dlg;
  board.Prepare(dlg);
  Prompts().ExpectDialog(nTemplate, DriveDialog([&](CDialogDriver& d) {
                           look(d);
                           d.Press(IDCANCEL);
                         }));
  dlg.DoModal();
}

// Opens the dialog and hands back its caption.
template <class DIALOG>
CString CaptionOf(CDialogBoard& board, UINT nTemplate) {
  CString sCaption;
  Open<DIALOG>(board, nTemplate, [&](CDialogDriver& d) { d.Dialog()->GetWindowText(sCaption); });
  return sCaption;
}

TEST(ChangeDialogs, OpenInEachLanguage) {
  CDialogBoard board;
  const LCID old = GetThreadLocale();
  std::set<std::string> captions;
  for (LANGID lang : kSwitchedLanguages) {
    SetThreadLocale(lang);
    captions.insert(CaptionOf<CChangeDCodeDlg>(board, IDD_CHANGE_DCODE).GetString());
    captions.insert(CaptionOf<CChangeNetDlg>(board, IDD_CHANGE_NET).GetString());
    captions.insert(CaptionOf<CChangeDrlSizeDlg>(board, IDD_CHANGE_DRILL).GetString());
  }
  SetThreadLocale(old);
  EXPECT_EQ(9u, captions.size()) << "a caption of its own in each language";
  EXPECT_EQ(1u, captions.count("Change D-code"));
}

const char* const kChangeShots[] = {"dcode", "drill"};
const char* const kChangeLanguages[] = {"en", "zh", "tw"};

// In each language the grids of the D-codes and of the drill tools show their headings, shapes,
// sizes and counts whole.
TEST(ChangeDialogs, GridsShowTheirTextWholeInEachLanguage) {
  CDialogBoard board;
  board.m_unit.SetUnit(UNIT_MIL);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kChangeLanguages) {
    SetThreadLocale(vx::test::LocaleOf(pszLanguage));
    auto look = [pszLanguage](CDialogDriver& d) {
      EXPECT_EQ(vx::test::ExpectNoCellCut(d.Dialog(), pszLanguage), 1) << pszLanguage;
    };
    Open<CChangeDCodeDlg>(board, IDD_CHANGE_DCODE, look);
    Open<CChangeDrlSizeDlg>(board, IDD_CHANGE_DRILL, look);
  }
  SetThreadLocale(old);
}

// Runs only as the child of the test below, on the X server it started.
VX_CHILD_TEST(ChangeDialogScreenshotChild, ShowChangeDialogsOnScreen, vx::test::kScreenshotOutVar) {
  const char* out = std::getenv(vx::test::kScreenshotOutVar);
  CDialogBoard board;
  board.m_unit.SetUnit(UNIT_MIL);
  const LCID old = GetThreadLocale();
  for (const char* pszLanguage : kChangeLanguages) {
    SetThreadLocale(vx::test::LocaleOf(pszLanguage));
    auto shoot = [&](const char* pszShot) {
      return [=](CDialogDriver& d) {
        vx::test::ShowAndShootDialogIn(d.Dialog(), vx::test::ShotPath(out, pszShot, pszLanguage),
                                       vx::test::CaptionLanguage(pszLanguage));
      };
    };
    Open<CChangeDCodeDlg>(board, IDD_CHANGE_DCODE, [&](CDialogDriver& d) {
      shoot("dcode")(d);
      if (std::string(pszLanguage) == "en") {
        EXPECT_STREQ(vx::test::ShownTitle(d.Dialog()), "Change D-code");
      }
    });
    Open<CChangeDrlSizeDlg>(board, IDD_CHANGE_DRILL, shoot("drill"));
  }
  SetThreadLocale(old);
}

TEST(ChangeDialogScreenshot, ChangeDialogsUnderXvfb) {
  if (!vx::test::HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed: the real-window screenshots are not taken";
  vx::test::ExpectShotsOnXvfb("ChangeDialogScreenshotChild.*", "change-dialogs", kChangeShots, kChangeLanguages);
}

}  // namespace
