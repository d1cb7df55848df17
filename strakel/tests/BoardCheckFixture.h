// A host in mil and a small board for the raster board checks, with helpers that run a check
// through its dialog and read back the positions it reported.
#pragma once

#include <DialogScript.h>
#include <boardkeep/IGraphicData.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ComboBox.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "NetBoard.h"
#include "NetTestHost.h"
#include "res/StrakelResource.h"

namespace boardcheck_test {

class CMilHost : public nettest::CNetTestHost {
public:
  CMilHost() { unit.SetUnit(UNIT_MIL); }
  IUnitInfo* GetUnitInfo() override { return &unit; }
  IOutputWnd* GetOutputWnd() override { return m_pOutput != nullptr ? m_pOutput : &output; }
  CUnitInfo unit{nullptr};
  /// A real output pane instead of the recording one, when set.
  IOutputWnd* m_pOutput = nullptr;
};

/// The positions of the "    [x, y]" lines, in mil.
inline std::vector<std::pair<double, double>> Findings(const std::vector<std::string>& lines) {
  std::vector<std::pair<double, double>> found;
  for (const std::string& line : lines) {
    double x = 0;
    double y = 0;
    if (line.rfind("    [", 0) == 0 && std::sscanf(line.c_str(), "    [%lf, %lf]", &x, &y) == 2) {
      found.emplace_back(x, y);
    }
  }
  return found;
}

/// Scripts a spacing dialog: the distance typed, then OK.
inline void ExpectSpacingDialog(UINT nDialog, const char* pszDistance, int nPrecisionIndex = -1, int nDiffZ = -1) {
  vx::test::Prompts().ExpectDialog(nDialog, vx::test::DriveDialog([=](vx::test::CDialogDriver& d) {
                                     d.Type(IDC_CHECK_SPACING, pszDistance);
                                     if (nPrecisionIndex >= 0) d.Choose(IDC_CHECK_PRECISION, nPrecisionIndex);
                                     if (nDiffZ >= 0) d.Check(IDC_CHECK_DIFF_Z, nDiffZ ? BST_CHECKED : BST_UNCHECKED);
                                     d.Press(IDOK);
                                   }));
}

/// The message boxes shown since the last reset.
inline std::vector<CString> Messages() {
  std::vector<CString> texts;
  for (const auto& shown : vx::test::Prompts().GetShown()) {
    if (shown.kind == vx::PromptKind::Message) texts.push_back(shown.sText);
  }
  return texts;
}

class BoardCheckTest : public ::testing::Test {
protected:
  void SetUp() override { vx::test::Prompts().Reset(); }
  void TearDown() override { vx::test::Prompts().Reset(); }
  const std::vector<std::string>& Lines() const { return m_host.output.lines; }

  CMilHost m_host;
  nettest::CNetBoard m_board{m_host.m_pData};
};

}  // namespace boardcheck_test
