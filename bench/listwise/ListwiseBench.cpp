// The special BOM import of a report naming N components, one reference a line, on a board of
// N resistors (N = 10 000 to 100 000), in each of the seventeen layouts:
//   BM_Layout/<layout>/<N>        references found through the name index
//   BM_LinearLookup/<layout>/<N>  the same, each reference looked up along the component list
// The report is built once per size and layout; a run is one whole import of it (the values
// are emptied, the report read, the two lists written).
#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BoardsBySize.h"
#include "reader/BomReportReader.h"

namespace {

// All overrides are empty, so a message the import sends here costs a virtual call and stores
// nothing that could grow over the timed passes.
class CNoOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override {}
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
};

class CBenchBoard : public CRecordingHost {
public:
  // Components are named R1 to R<nParts>, counted from 1 as in Report, so each reference in a
  // report of the same size has one component here. Changing the prefix or the start on one side
  // alone would leave references without a component.
  explicit CBenchBoard(int nParts)
      : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    for (int i = 1; i <= nParts; ++i) {
      IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
      pPart->SetName(("R" + std::to_string(i)).c_str());
      pPart->SetPartClass(3);
    }
  }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  /// The components whose value the last import set, which must be all of them.
  int CountValued() const {
    int nValued = 0;
    IPartManager* pParts = m_root->GetPartManager();
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      CString texts[5];
      // A component counts when GetValues succeeds and the first text is filled; the other four
      // texts have no say.
      if (pParts->GetPart(i)->GetValues(texts) && !texts[0].IsEmpty()) ++nValued;
    }
    return nValued;
  }

private:
  CQvRef<IIctGraphicData> m_root;
  CNoOutput m_output;
};

// Cells must come in ascending column order, counted from 0. For {0, "1"}, {17, "RES 10K"}, {57,
// "R5"} the line is padded from 1 to 17 characters, the value fills columns 17 to 23, and blanks
// follow up to 57.
std::string Row(std::initializer_list<std::pair<int, std::string>> cells) {
  std::string s;
  for (const auto& [nColumn, sText] : cells) {
    // Without the length test, resize would cut off text that already reaches past nColumn; as it
    // is, such a cell is simply joined on.
    if (s.size() < static_cast<size_t>(nColumn)) s.resize(static_cast<size_t>(nColumn), ' ');
    s += sText;
  }
  return s + "\n";
}

// The number runs from 1 to 999 and then starts again, right-aligned in three characters: i = 1
// gives "  2", i = 998 gives "999", i = 999 gives "  1". The fixed width keeps the text after it
// in the same column on each line.
std::string Item3(int i) {
  char sNumber[8];
  std::snprintf(sNumber, sizeof(sNumber), "%3d", i % 999 + 1);
  return sNumber;
}

// The report's heading and its lines for reference i, per layout.
struct REPORT_SHAPE {
  std::string sHead;
  // Called after Shape has returned, so a lambda stored here must capture by value, as layout 15
  // does with its tabs.
  std::function<std::string(int)> line;
};

REPORT_SHAPE Shape(int nLayout) {
  const std::string sRuler = "ITEM-NO        " + std::string(30, '-') + std::string(10, ' ') + "\n";
  // Thirteen tabs after "Item Seq", the second field, put the "x" of layout 15 in field 15. Its
  // lines reach the same field with twelve tabs, as they start from "10K" in field 3.
  const std::string sTabs14(13, '\t');
  switch (nLayout) {
    case 0:
      return {"__________\n",
              [](int i) { return std::to_string(i) + " | PN | RES | 10K |\nR" + std::to_string(i) + "\n"; }};
    case 1:
      return {"------------ ITEM\n", [](int i) {
                return Row({{0, "1"}, {17, "RES 10K"}, {57, "R" + std::to_string(i)}});
              }};
    case 2: return {"head\n", [](int i) { return "1\tPN\t10K\tx\tx\tx\tR" + std::to_string(i) + "\n"; }};
    case 3:
      return {"----\n", [](int i) {
                return Item3(i) + "0 PN\n     RES\n" + Row({{0, "10K"}, {58, "R" + std::to_string(i)}});
              }};
    case 4:
      return {"\n\n\n\n\n\n\n\n", [](int i) {
                return Row({{0, "1"}, {34, "RES 10K"}, {80, "EA"}}) + Row({{36, "R" + std::to_string(i)}});
              }};
    case 5: return {"----\n", [](int i) { return Row({{0, "1"}, {26, "RES 10K"}, {110, "R" + std::to_string(i)}}); }};
    case 6:
      return {"", [](int i) { return Row({{0, Item3(i) + " PN"}, {52, "RES 10K"}, {88, "R" + std::to_string(i)}}); }};
    case 7: return {"|- -\n", [](int i) { return "1 PN 10K 1 R" + std::to_string(i) + "\n"; }};
    // The value stands once in the heading here, so the lines carry references only.
    case 8: return {":LOAD\n:10K\n", [](int i) { return "R" + std::to_string(i) + "\n"; }};
    case 9:
      return {sRuler, [](int i) {
                return "1 A PN Q\nRES 10K\nLocation: R" + std::to_string(i) + "\n" + std::string(55, '-') + "\n";
              }};
    case 10:
      return {"Part Number |\n----------\n", [](int i) { return "PN | RES | 10K | R" + std::to_string(i) + "\n"; }};
    case 11:
      return {sRuler, [](int i) {
                return "1    10     PN X Y\nRES 10K\n\xB4\xA1\xA5\xF3\xA6\xEC\xB8\x6D\x3A R" + std::to_string(i) + "\n";
              }};
    case 12:
      return {Row({{0, "Pos.F "}, {43, "Short txt "}, {120, "XX"}}), [](int i) {
                return Row({{0, "0010"}, {43, "RES 10K"}, {101, "X"}}) + Row({{4, "r"}, {43, "R" + std::to_string(i)}});
              }};
    // Two lines make one component: the first ties the key G<i> to the value, the second ties the
    // same key to the reference. Both need the identical key.
    case 13:
      return {"\xCE\xBB\xD6\xC3\t\xB2\xE3\n", [](int i) {
                const std::string g = "G" + std::to_string(i);
                return g + "\tT\tx\t10K\n" + g + "\tT\tR" + std::to_string(i) + "\n";
              }};
    case 14:
      return {"No\t\xCE\xBB\xD6\xC3\xBA\xC5\xCB\xB5\xC3\xF7\t\xB4\xFA\xBA\xC5\n",
              [](int i) { return "1\tR" + std::to_string(i) + "\t10K\n"; }};
    case 15:
      return {"Item Number\tItem Seq" + sTabs14 + "x\n",
              [sTabs14](int i) { return "1\t1\t10K" + std::string(12, '\t') + "R" + std::to_string(i) + "\n"; }};
    // Layout 16 lands here, as would any number outside 0 to 15.
    default:
      return {"PAGE\n\n\n\n\n\n\n\n\n", [](int i) {
                return Row({{7, "PN"}, {19, "RES 10K"}, {91, "R" + std::to_string(i)}});
              }};
  }
}

// Built on first request and kept in a static map. The empty string marks an entry not yet built,
// which works because one line is enough to make a report non-empty. Map nodes do not move, so a
// returned reference stays valid when later reports are added.
const std::string& Report(int nLayout, int nParts) {
  static std::map<std::pair<int, int>, std::string> reports;
  std::string& sReport = reports[{nLayout, nParts}];
  if (!sReport.empty()) return sReport;
  const REPORT_SHAPE shape = Shape(nLayout);
  sReport = shape.sHead;
  for (int i = 1; i <= nParts; ++i) sReport += shape.line(i);
  return sReport;
}

// The report and the board are fetched before the timed loop, so building them is not measured.
// Reader and line source are made anew in each pass, so no reading position carries over.
void RunImport(benchmark::State& state, BOOL bLinear) {
  const int nLayout = static_cast<int>(state.range(0));
  const int nParts = static_cast<int>(state.range(1));
  const std::string& sReport = Report(nLayout, nParts);
  CBenchBoard& board = vxbench::BoardOfSize<CBenchBoard>(nParts);
  for (auto _ : state) {
    std::unique_ptr<CBomReportReader> pReader = CreateBomReader(nLayout, CString());
    pReader->UseLinearLookup(bLinear);
    CBomLines lines(sReport);
    benchmark::DoNotOptimize(pReader->RunLines(lines, &board));
  }
  state.counters["parts"] = nParts;
  // Counted after the loop, outside the timing. A figure below "parts" means that some references
  // found no component or brought no value.
  state.counters["valued"] = board.CountValued();
}

void BM_Layout(benchmark::State& state) {
  RunImport(state, FALSE);
}

void BM_LinearLookup(benchmark::State& state) {
  RunImport(state, TRUE);
}

// CreateDenseRange includes both ends, so this gives 17 layouts times 3 sizes.
BENCHMARK(BM_Layout)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 16, 1), {10000, 30000, 100000}})
    ->Unit(benchmark::kMillisecond);
// Only the smallest size runs, since a walk along the list for each reference grows with the
// square of N: ten times the components means about a hundred times the work.
BENCHMARK(BM_LinearLookup)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 16, 1), {10000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return vxbench::RunBoardBenchmarks<CBenchBoard>(argc, argv);
}
