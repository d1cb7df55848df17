// Property sheets: leaving a page validates it, Apply applies changed pages, OK applies all.
#include "SampleDialog.h"

#include <DialogScript.h>
#include <base/ResourceScope.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs a sheet of one or two pages under a scripted driver and checks when values reach the page
// members. CGridPage holds a number with a range and counts its OnApply calls; CViewPage holds a
// check box and counts its activations. Typing marks the grid page as modified through the message
// map, and leaving that page validates it. The driver and the answer to the range message have to
// be queued before DoModal.
class CGridPage : public CPropertyPage {
public:
  CGridPage() : CPropertyPage(sample::IDD_PAGE_GRID) {}
  int m_nStep = 5;
  int m_nApplied = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 1101, m_nStep);
    // Follows the transfer directly, since it checks the value just read into m_nStep.
    DDV_MinMaxInt(pDX, m_nStep, 1, 100);
  }
  BOOL OnApply() override {
    ++m_nApplied;
    return CPropertyPage::OnApply();
  }
  // Marking the page as modified is what enables the Apply button.
  void OnStepChange() { SetModified(); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGridPage, CPropertyPage)
  ON_EN_CHANGE(1101, OnStepChange)
END_MESSAGE_MAP()

class CViewPage : public CPropertyPage {
public:
  CViewPage() : CPropertyPage(sample::IDD_PAGE_VIEW) {}
  int m_bOrigin = 0;
  int m_nActivations = 0;
  BOOL OnSetActive() override {
    ++m_nActivations;
    return TRUE;
  }
  void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, 1201, m_bOrigin); }
};

TEST(PropertySheet, PageByPageValidationApplyAndOk) {
  CResourceScope scope(sample::Resources());
  CGridPage grid;
  CViewPage view;
  CPropertySheet sheet("Settings");
  sheet.AddPage(&grid);
  sheet.AddPage(&view);
  BOOL stayedOnBadPage = FALSE, applyEnabled = FALSE;
  int appliedByApply = 0;
  // The sheet is expected under id 0, as it has no dialog template of its own.
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
    CDialogDriver page(sheet.GetActivePage());
    page.Type(1101, "500");
    // 500 is over the limit of 100, so the switch is refused and the message is answered by the
    // ExpectMessage queued below.
    sheet.GetTabControl()->Choose(1);  // leaving the page checks it: the range message
    stayedOnBadPage = sheet.GetActiveIndex() == 0;
    page.Type(1101, "25");
    applyEnabled = sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled();
    d.Press(ID_APPLY_NOW);
    appliedByApply = grid.m_nApplied;
    // With 25 in the field the same switch now succeeds.
    sheet.GetTabControl()->Choose(1);
    CDialogDriver(sheet.GetActivePage()).Check(1201);
    d.Press(IDOK);
  }));
  Prompts().ExpectMessage(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  const auto shown = Prompts().GetShown();
  EXPECT_STREQ(shown.back().sText, "Please enter an integer between 1 and 100.");
  EXPECT_TRUE(stayedOnBadPage);
  EXPECT_TRUE(applyEnabled);
  EXPECT_EQ(appliedByApply, 1);
  EXPECT_EQ(grid.m_nStep, 25);
  // Once for Apply and once more for OK, although nothing on the page changed in between.
  EXPECT_EQ(grid.m_nApplied, 2);
  EXPECT_EQ(view.m_bOrigin, 1);
  // The refused switch did not activate the view page; the second one did.
  EXPECT_EQ(view.m_nActivations, 1);
}

TEST(PropertySheet, CancelLeavesMembersAlone) {
  CResourceScope scope(sample::Resources());
  CGridPage grid;
  CPropertySheet sheet("Settings");
  sheet.AddPage(&grid);
  Prompts().ExpectDialog(0, DriveDialog([&](CDialogDriver& d) {
    CDialogDriver(sheet.GetActivePage()).Type(1101, "77");
    d.Press(IDCANCEL);
  }));
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // The typed 77 never leaves the control, so the member keeps its initial 5.
  EXPECT_EQ(grid.m_nStep, 5);
  EXPECT_EQ(grid.m_nApplied, 0);
}

}  // namespace
