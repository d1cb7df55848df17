// Host services for the comparison stages of the reference test: an output pane that records
// its lines with what they point at, lengths written as plain board units, a view with a title,
// and the command with its stages reachable.
#pragma once

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <strakel/HtmlFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refertest/CompareBoard.h"
#include "refertest/PlainUnits.h"
#include "refertest/Function_ReferTest.h"

namespace rttest {

class CLineOutput : public IOutputWnd {
public:
  struct LINE {
    std::string sText;
    ILayer* pLayer;
    IFeature* pFeature;
  };
  void OutputText(const char* pszText, ILayer* pLayer, IFeature* pFeature) override {
    m_lines.push_back({pszText, pLayer, pFeature});
  }
  void OutputNet(const char* pszText, int) override { m_lines.push_back({pszText, nullptr, nullptr}); }
  void ResetContent() override { m_lines.clear(); }
  void NextSel(int) override {}
  void OutputPos(const char* pszText, ILayer* pLayer, POINT*) override {
    m_lines.push_back({pszText, pLayer, nullptr});
  }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  /// The lines, one per line of the text.
  std::string Text() const {
    std::string s;
    for (const LINE& line : m_lines) s += line.sText + "\n";
    return s;
  }
  std::vector<LINE> m_lines;
};

class CTitledView : public CRecordingGraphicWnd {
public:
  CString GetTitle() override { return "board.viv"; }
};

class CCompareHost : public CRecordingHost {
public:
  explicit CCompareHost(const CCompareBoard& board) : m_board(board) { m_pGraphicWnd = &m_view; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IGraphicData* GetGraphicData() override { return m_board.Root(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

  const CCompareBoard& m_board;
  CLineOutput m_output;
  CPlainUnits m_units;
  CTitledView m_view;
};

/// The command with its stages open to the tests, initialised on a board with both test layers
/// chosen (or those asked for) and the job name "JOB".
class CReferStages : public CFunction_ReferTest {
public:
  CReferStages(CCompareHost& host, bool bTopTest = true, bool bBotTest = true) : m_host(host) {
    LoadEnvionment(nullptr);  // the defaults, whatever an earlier test stored
    Initialize(&host, bTopTest ? host.m_board.TestIndex(true) : -1, bBotTest ? host.m_board.TestIndex(false) : -1);
    m_sTestJob = "JOB";
  }
  /// Runs a stage with a report open; the report's text (line feeds as written).
  template <class Stage>
  std::string WithReport(Stage stage) {
    CHtmlFile html;
    CString sPath = ReportPath();
    html.Open(sPath);
    m_pHtml = &html;
    stage();
    m_pHtml = nullptr;
    html.Close();
    return ReadReport(sPath);
  }

  using CFunction_ReferTest::CheckNailMaskOverlap;
  using CFunction_ReferTest::CompareParts;
  using CFunction_ReferTest::CompareTestPos;
  using CFunction_ReferTest::CompareVia;
  using CFunction_ReferTest::DoCompareNet_Pads;
  using CFunction_ReferTest::FindAssistProbeType;
  using CFunction_ReferTest::FindPinAt;
  using CFunction_ReferTest::IsSameHolePattern;
  using CFunction_ReferTest::ReferAssistHoles;

  CCompareHost& m_host;

private:
  static CString ReportPath();
  static std::string ReadReport(const CString& sPath);
};

/// A report against its golden copy in the golden folder of the tests.
::testing::AssertionResult MatchesGolden(const std::string& sReport, const char* pszName);

}  // namespace rttest
