// The fixture converters' reader targets. The SPN report's holes must all use a defined tool of
// at most the tool limit; the board file's nails must lie at finite positions and its wire lists,
// map and plain wires must name only numbers within the wire range.
#include <IOutputWnd.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/QvRef.h>
#include <wirebridge/GRFixtureReport.h>
#include <wirebridge/HPBoardReader.h>
#include <wirebridge/NarMap.h>
#include <base/SaveFile.h>
#include <wirebridge/NailList.h>
#include <wirebridge/NormalTestData.h>
#include <wirebridge/SpnReader.h>

#include <common/Saturate.h>

#include <cmath>
#include <string>
#include <string_view>

#include "WirebridgeTargets.h"

namespace vxfuzz {
namespace {

// Counts the lines a reader reports and keeps none.
class CCountingOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override { ++m_nLines; }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  int m_nLines = 0;
};

// The list holds untyped pointers and the cast is unchecked, so pass only lists whose entries are
// NAIL_INFO. An empty list passes; a NaN or infinite coordinate, or a type outside 1 to 5, fails.
bool NailsSound(const CPtrArray& nails) {
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const auto* pNail = static_cast<const NAIL_INFO*>(nails.GetAt(i));
    if (!std::isfinite(pNail->fX) || !std::isfinite(pNail->fY) || pNail->nType < 1 || pNail->nType > 5) return false;
  }
  return true;
}

// Reads the text into a CHPBoardData of its own, so the two calls in RunHPBoard share no state. A
// list of kMaxHPWireNumber + 1 entries is the longest allowed, which makes kMaxHPWireNumber its
// highest index.
bool ReadSound(std::string_view text, BOOL bNodeSuffix) {
  CHPBoardData data;
  CCountingOutput output;
  CHPBoardReader().ReadBoardText(text, data.Outputs(), &output, bNodeSuffix);
  bool bSound = NailsSound(data.m_probeNails) && NailsSound(data.m_transferNails) &&
                data.m_probeWires.GetSize() <= kMaxHPWireNumber + 1 &&
                data.m_transferWires.GetSize() <= kMaxHPWireNumber + 1 &&
                data.m_transferMap.GetSize() <= kMaxHPWireNumber + 1;
  for (INT_PTR i = 0; i < data.m_transferMap.GetSize(); ++i) {
    if (data.m_transferMap[i] < 0 || data.m_transferMap[i] > kMaxHPWireNumber + 1) bSound = false;
  }
  return bSound;
}

// The test data without its dialogs: ICs without a ground pin keep none.
class CQuietTestData : public CNormalTestData {
public:
  // RunTriText depends on this doing nothing: it expects a ground pin of -1 on every IC after the
  // read.
  void AskGroundPins() override {}
};

bool IcsSound(const CNormalTestData& data) {
  for (const auto& pIc : data.m_aIcs) {
    if (pIc->m_aPins.size() > kMaxIcPins || pIc->m_nGndPin < -1) return false;
  }
  return true;
}

// Lowers only the ASCII letters, by hand, so other bytes and the locale play no part. The match is
// on any substring: "Info" becomes "info" and counts because it contains "inf". The same test is
// applied to the text before and after normalising, so such words do not raise a false alarm.
bool HasNotANumberText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

// Normalises and writes; a value text may hold "inf" or "nan" only when its file did.
bool NormaliseAndWriteSound(CQuietTestData& data) {
  // The values are copied before NormaliseSteps, which may rewrite them in place. They are
  // compared by index afterwards, so the check relies on the read steps keeping their places and
  // new steps coming after them.
  std::vector<CString> read;
  for (const auto& pStep : data.m_aSteps) read.push_back(pStep->m_sValue);
  const size_t nRead = data.m_aSteps.size();
  data.NormaliseSteps(nullptr);
  if (data.m_aNodeFlags.size() > kFlaggedNodes) return false;
  for (size_t i = 0; i < data.m_aSteps.size(); ++i) {
    const TEST_STEP_INFO& step = *data.m_aSteps[i];
    // The explicit length keeps a NUL inside the value from cutting the text short.
    const std::string_view value(step.m_sValue, static_cast<size_t>(step.m_sValue.GetLength()));
    // The index test must come first, since read has no entry for a step added by normalising.
    // Such a step counts as not read with "inf" or "nan", so it may not hold either.
    const bool bReadSo =
        i < nRead && HasNotANumberText(std::string_view(read[i], static_cast<size_t>(read[i].GetLength())));
    if (HasNotANumberText(value) && !bReadSo) return false;
  }
  // These pointers are borrowed from data.m_aIcs, which keeps ownership; the list must not change
  // until ComposeMts returns. Every IC is chosen, so none is left out of the composing.
  std::vector<TEST_IC_INFO*> chosen;
  for (const auto& pIc : data.m_aIcs) chosen.push_back(pIc.get());
  COutputText mts;
  COutputText icDefinitions;
  data.ComposeMts(mts, icDefinitions, chosen);
  COutputText ip5800;
  data.ComposeIp5800(ip5800);
  // Both outputs must hold text even when there are no steps, as with an empty input to
  // RunTestValues. The IC definitions may be empty and are not judged.
  return !mts.GetText().empty() && !ip5800.GetText().empty();
}

}  // namespace

LoadResult RunJetText(const BYTE* pData, size_t nSize) {
  CQuietTestData data;
  CCountingOutput output;
  data.ReadJetText("fuzz.dat", std::string_view(reinterpret_cast<const char*>(pData), nSize), &output);
  if (!IcsSound(data) || !NormaliseAndWriteSound(data)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

// Gives the reader only the step text, with null for the two further texts that RunTriText
// supplies.
LoadResult RunTriSteps(const BYTE* pData, size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  CQuietTestData data;
  CCountingOutput output;
  data.ReadTriText("fuzz.dat", text, nullptr, nullptr, &output);
  // The line source drops NUL bytes: every text of a step stands in the input without them.
  std::string withoutNul(text);
  std::erase(withoutNul, '\0');
  // This has to run before NormaliseAndWriteSound, because a normalised value need no longer occur
  // in the input. An empty field passes, as an empty string is found at position 0.
  for (const auto& pStep : data.m_aSteps) {
    for (const CString* pText : {&pStep->m_sName, &pStep->m_sValue, &pStep->m_sLocation}) {
      if (withoutNul.find(pText->GetString()) == std::string::npos) return LoadResult::ContractBroken;
    }
  }
  return NormaliseAndWriteSound(data) ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// Cuts the input at its first two NUL bytes into the three texts ReadTriText takes; later NULs
// stay in the third. For example, "a", NUL, "b", NUL, "c" gives "a", "b" and "c". With fewer NULs
// the remaining texts are empty, but their pointers are still not null.
LoadResult RunTriText(const BYTE* pData, size_t nSize) {
  std::string_view parts[3];
  std::string_view rest(reinterpret_cast<const char*>(pData), nSize);
  for (int i = 0; i < 2; ++i) {
    const size_t nZero = rest.find('\0');
    parts[i] = rest.substr(0, nZero);
    // Without the npos case, nZero + 1 would wrap round to 0 and the same text would be handed out
    // again as the next part.
    rest = nZero == std::string_view::npos ? std::string_view() : rest.substr(nZero + 1);
  }
  parts[2] = rest;
  CQuietTestData data;
  CCountingOutput output;
  data.ReadTriText("fuzz.dat", parts[0], &parts[1], &parts[2], &output);
  // The types and ICs are checked as the reader left them, before normalising can touch them. The
  // IC rule is stricter here than in IcsSound: at least one pin, and no ground pin at all.
  for (const auto& pStep : data.m_aSteps) {
    if (pStep->m_nType < kTestResistor || pStep->m_nType > kTestUnknown) return LoadResult::ContractBroken;
  }
  for (const auto& pIc : data.m_aIcs) {
    if (pIc->m_aPins.empty() || pIc->m_nGndPin != -1) return LoadResult::ContractBroken;
  }
  if (!IcsSound(data) || !NormaliseAndWriteSound(data)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

// Builds the steps directly, without a file reader. In each line the first byte gives the type,
// the text up to the first blank the value, and the rest the name. "2100K R5" gives type 2 ('2' is
// 50, and 50 % 8 is 2), value "100K" and name "R5". An empty line still makes a step, but a final
// line feed adds none.
LoadResult RunTestValues(const BYTE* pData, size_t nSize) {
  CQuietTestData data;
  std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  while (!text.empty()) {
    const size_t nEnd = text.find('\n');
    std::string_view line = text.substr(0, nEnd);
    text = nEnd == std::string_view::npos ? std::string_view() : text.substr(nEnd + 1);
    auto step = std::make_unique<TEST_STEP_INFO>();
    // The unsigned cast keeps the remainder within 0 to 7; a byte of 0x80 or more could otherwise
    // give a negative type.
    step->m_nType = line.empty() ? kTestUnknown : (static_cast<unsigned char>(line[0]) % 8);
    line = line.empty() ? line : line.substr(1);
    const size_t nBlank = line.find(' ');
    step->m_sValue = CString(line.substr(0, nBlank));
    step->m_sName = nBlank == std::string_view::npos ? CString() : CString(line.substr(nBlank + 1));
    // The size is taken before the push, so it is the step's own index: the pin pairs run 0 and 0,
    // 977 and -1, 1954 and -2. Normalising thus meets negative and widely spread numbers, and its
    // node flags must still stay within kFlaggedNodes.
    step->m_nHighPin = static_cast<int>(data.m_aSteps.size() * 977);
    step->m_nLowPin = -static_cast<int>(data.m_aSteps.size());
    data.m_aSteps.push_back(std::move(step));
  }
  // The parity of the input length picks the option, so both settings are reached without using up
  // an input byte.
  data.m_bNotOutputNC = nSize % 2 == 0;
  if (!NormaliseAndWriteSound(data)) return LoadResult::ContractBroken;
  for (const auto& pStep : data.m_aSteps) {
    if (pStep->m_nGroupCount < 1 || std::isnan(pStep->m_fValue)) return LoadResult::ContractBroken;
  }
  return LoadResult::Loaded;
}

LoadResult RunSpnReport(const BYTE* pData, size_t nSize) {
  CQvRef<IDrlLayer> layer(GetICreateGraphicObj()->CreateDrlLayer());
  CCountingOutput output;
  const BOOL bRead =
      ReadSpnText("fuzz.spn", std::string_view(reinterpret_cast<const char*>(pData), nSize), layer.Get(), &output);
  // The layer is checked before bRead is considered, so a refused report must also leave only
  // holes with a defined tool.
  if (layer->GetToolCount() > kMaxSpnTools + 1) return LoadResult::ContractBroken;
  for (int i = 0; i < layer->GetFeatureCount(); ++i) {
    const int nTool = layer->GetFeature(i)->GetTool();
    if (nTool < 1 || !layer->GetTool(nTool, nullptr)) return LoadResult::ContractBroken;
  }
  return bRead ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunHPBoard(const BYTE* pData, size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  // The second reading differs only in the node suffix flag and is skipped once the first has
  // failed.
  if (!ReadSound(text, FALSE) || !ReadSound(text, TRUE)) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

namespace {

// Every record of a list at a finite position the drill step can hold (mils times 100).
template <class T>
bool PositionsSound(const CPtrArray& list) {
  // T must be the record type the list really holds, as the cast from the untyped pointer is
  // unchecked.
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const T* p = static_cast<const T*>(list.GetAt(i));
    // The product is tested as a double, before any conversion. Where long has 32 bits, 21474837
    // mils fails: times 100 it is 2147483700, above 2147483647.
    if (!FitsLong(p->m_fX * 100.0) || !FitsLong(p->m_fY * 100.0)) return false;
  }
  return true;
}

bool ClassesSound(const CPtrArray& list) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const int n = static_cast<const GR_INSERTION_INFO*>(list.GetAt(i))->m_nProbeClass;
    if (n < 1 || n > 4) return false;
  }
  return true;
}

// Each list is grouped under the record type it is cast to, so a new list must join the loop of
// its own type.
bool ReportSound(const CGRFixtureReport& report) {
  for (const CPtrArray* p : {&report.m_aDrillTop, &report.m_aDrillBot, &report.m_aToolingTop, &report.m_aToolingBot,
                             &report.m_aCapacitiveTop, &report.m_aCapacitiveBot})
    if (!PositionsSound<GR_DRILL_INFO>(*p)) return false;
  for (const CPtrArray* p :
       {&report.m_aResourcesTop, &report.m_aResourcesBot, &report.m_aPowerTop, &report.m_aPowerBot})
    if (!PositionsSound<GR_WIRE_INFO>(*p)) return false;
  for (const CPtrArray* p : {&report.m_aAdditionalBot, &report.m_aAdditionalTop}) {
    for (INT_PTR i = 0; i < p->GetSize(); ++i) {
      const auto* pEntry = static_cast<const GR_ADD_WIRING_INFO*>(p->GetAt(i));
      // Kind 2 is allowed only in the top list; the two lists are told apart by address.
      if (pEntry->m_nKind < 0 || pEntry->m_nKind > 2 || (pEntry->m_nKind == 2 && p == &report.m_aAdditionalBot))
        return false;
    }
  }
  return PositionsSound<GR_INSERTION_INFO>(report.m_aInsertionTop) && ClassesSound(report.m_aInsertionTop) &&
         ClassesSound(report.m_aInsertionBot);
}

}  // namespace

LoadResult RunGRFixtureReport(const BYTE* pData, size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  CGRFixtureReport report;
  CCountingOutput output;
  report.m_pOutputWnd = &output;
  const BOOL bTop = report.ReadFixtureReportText("fuzz.top", text, TRUE);
  const BOOL bBot = report.ReadFixtureReportText("fuzz.bot", text, FALSE);
  if (!ReportSound(report)) return LoadResult::ContractBroken;
  // The same text gives both sides the same records, but for the top side's top-access points.
  if (report.m_aDrillTop.GetSize() != report.m_aDrillBot.GetSize() ||
      report.m_aResourcesTop.GetSize() != report.m_aResourcesBot.GetSize())
    return LoadResult::ContractBroken;
  return bTop && bBot ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunNarFile(const BYTE* pData, size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  CCountingOutput output;
  CNarSerialTable serials;
  CNarNodeMap nodes;
  // Both readings add to the same two tables, so the checks below cover what the two modes leave
  // together.
  ReadNarText(text, FALSE, &serials, &nodes, &output);
  ReadNarText(text, TRUE, &serials, &nodes, &output);
  for (const auto& [nSerial, nNail] : serials) {
    if (nSerial < 0 || nNail < 0) return LoadResult::ContractBroken;
  }
  // Nails numbered by every serial read, and nails on every node read, are all renumbered.
  for (const BOOL bByNet : {FALSE, TRUE}) {
    CPtrArray nails;
    if (!bByNet) {
      for (const auto& entry : serials) {
        auto* pNail = new NAIL_INFO;
        pNail->nNail = entry.first;
        nails.Add(pNail);
      }
    }
    // The conditional yields a temporary map, a copy of nodes or an empty one, which lives until
    // the loop ends. In the first pass it is empty, so that pass holds only the nails made from
    // serials.
    for (const auto& entry : bByNet ? nodes : CNarNodeMap()) {
      auto* pNail = new NAIL_INFO;
      pNail->sNet = CString(std::string_view(entry.first));
      nails.Add(pNail);
    }
    NAR_INFO nar{bByNet, &serials, &nodes};
    CNarMissingSet missing;
    ApplyNarToNails(&nar, &nails, &missing);
    // The nails are freed before the verdict, so that a broken contract does not leak them. The
    // set must be empty because each nail was made from a key of the tables: serial 12 gives nail
    // 12, which has to be found again.
    FreeNails(nails);
    if (!missing.empty()) return LoadResult::ContractBroken;
    ReportMissingNarSerials(missing, &output);
  }
  return LoadResult::Loaded;
}

}  // namespace vxfuzz
