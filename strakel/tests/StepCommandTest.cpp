// The rotate-mirror state's composition and the "Step repeat" dialog's OK rule.
#include <DialogScript.h>
#include <gtest/gtest.h>
#include <strakel/RotateMirrorState.h>
#include <testing/PromptScript.h>

#include <climits>
#include <vector>

#include "res/StrakelResource.h"
#include "step/StepMatrixDlg.h"

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// The three values of a rotate-mirror state in a form that can be compared as a whole; the
// defaulted operator compares them member by member.
struct Orientation {
  int nAngle;
  BOOL bMirrorX;
  BOOL bMirrorY;
  bool operator==(const Orientation&) const = default;
};

// Applies the steps in order to a fresh state, which starts with no turn and no mirror.
Orientation Compose(const std::vector<int>& steps) {
  CRotateMirrorState state;
  for (int nStep : steps) state.Apply(nStep);
  return {state.m_nAngle, state.m_bMirrorX, state.m_bMirrorY};
}

TEST(RotateMirrorState, StepsComposeIntoTheCanonicalForm) {
  // The steps are a vector: a list's array would end with the statement that builds the table.
  struct Case {
    std::vector<int> steps;
    Orientation expected;
  };
  // Step 0 is a quarter turn, 1 mirrors X and 2 mirrors Y. The angle stays 0 or 90, so a half turn
  // is written as both mirrors. A turn also swaps the mirrors: mirror X and then turn gives 90
  // with mirror Y, while the other order keeps mirror X. Steps such as 3 and -1 change nothing.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, {0, FALSE, FALSE}}, {{0, 0}, {0, TRUE, TRUE}},   {{0, 0, 0}, {90, TRUE, TRUE}},
      {{0}, {90, FALSE, FALSE}},         {{1, 1}, {0, FALSE, FALSE}}, {{2, 2}, {0, FALSE, FALSE}},
      {{1, 2}, {0, TRUE, TRUE}},         {{0, 1}, {90, TRUE, FALSE}}, {{1, 0}, {90, FALSE, TRUE}},
      {{0, 3}, {90, FALSE, FALSE}},      {{3}, {0, FALSE, FALSE}},    {{1, -1}, {0, TRUE, FALSE}},
  };
  for (const Case& c : cases) EXPECT_EQ(Compose(c.steps), c.expected) << "steps: " << c.steps.size();
}

TEST(RotateMirrorState, EveryStateIsOneOfTheEightAndFourTurnsComeBack) {
  // From each of the eight orientations, four quarter turns and two equal mirrors return to it.
  for (int nAngle : {0, 90})
    for (BOOL bX : {FALSE, TRUE})
      for (BOOL bY : {FALSE, TRUE}) {
        CRotateMirrorState state;
        // The fields are set directly, so each of the eight states is a starting point without
        // relying on the steps under test.
        state.m_nAngle = nAngle;
        state.m_bMirrorX = bX;
        state.m_bMirrorY = bY;
        for (int i = 0; i < 4; ++i) state.Apply(0);
        state.Apply(1);
        state.Apply(1);
        EXPECT_EQ((Orientation{state.m_nAngle, state.m_bMirrorX, state.m_bMirrorY}), (Orientation{nAngle, bX, bY}));
      }
}

TEST(StepMatrixDlg, OkRuleTable) {
  struct Case {
    int nColumns, nRows;
    double dColumn, dRow;
    bool bCloses;
  };
  // A single cell is refused, as are counts below one. An offset must be non-zero only in a
  // direction with more than one cell, and it may be negative. The number of cells must fit an
  // int: 65536 by 32768 is one too many, 46341 squared is 2147488281 and too large, and 46340
  // squared is 2147395600 and fits.
  const Case cases[] = {
      {1, 1, 5, 5, false},         {3, 1, 0, 5, false},      {1, 4, 0, 2.5, true},        {0, 4, 1, 1, false},
      {4, -1, 1, 1, false},        {3, 2, 1, 0, false},      {3, 1, 1.5, 0, true},        {3, 2, -1, -1, true},
      {65536, 32768, 1, 1, false}, {INT_MAX, 1, 1, 0, true}, {46341, 46341, 1, 1, false}, {46340, 46340, 1, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CStepMatrixDlg::IsValidMatrix(c.nColumns, c.nRows, c.dColumn, c.dRow), c.bCloses)
        << c.nColumns << " x " << c.nRows << " offsets " << c.dColumn << ", " << c.dRow;
}

TEST(StepMatrixDlg, OkReadsTheControlsAndStaysOpenOnARefusedMatrix) {
  CStepMatrixDlg dlg;
  bool bOpenAfterSingle = false;
  Prompts().ExpectDialog(IDD_STEP_MATRIX, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_STEP_COLUMNS, "1");
                           d.Type(IDC_STEP_ROWS, "1");
                           d.Press(IDOK);
                           // Noted inside the script, because the modal call returns only after
                           // the second OK.
                           bOpenAfterSingle = !d.Ended();
                           // Columns stay at 1, so only the rows and their offset are needed to
                           // make the matrix valid.
                           d.Type(IDC_STEP_ROWS, "4");
                           d.Type(IDC_STEP_ROW_OFFSET, "2.5");
                           d.Press(IDOK);
                         }));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bOpenAfterSingle);
  EXPECT_EQ(dlg.m_nColumns, 1);
  EXPECT_EQ(dlg.m_nRows, 4);
  // 2.5 has an exact binary form, so a plain comparison is enough.
  EXPECT_EQ(dlg.m_dRowOffset, 2.5);
}

}  // namespace
