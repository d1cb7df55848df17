// The pass between reading and writing: not-connected steps dropped, IC ground steps added,
// groups counted, values split into number and canonical unit, volts made millivolts, base
// values and part types filled in, touched nodes flagged.
#include <corekit/LenientNumber.h>
#include <IOutputWnd.h>
#include <base/ResourceScope.h>
#include <wirebridge/NormalTestData.h>

#include <cmath>

#include "normal/IcGroundDlg.h"
#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextLines.h"
#include "text/TextView.h"

namespace {

// Brings the steps and ICs left by a reader into the one form the writers share. NormaliseSteps
// drives it: first the list gets its final content, then each run of steps with one name stem is
// counted, and last each value is split, given a canonical unit and scaled. The count must stand
// before the values are handled, because a step without a type may need it to tell a diode from a
// transistor. The static helpers below only map texts and numbers; the members change m_aSteps and
// m_aNodeFlags.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsOneOf(const CString& s, std::initializer_list<const char*> texts) {
  for (const char* psz : texts) {
    if (s == psz) return true;
  }
  return false;
}

}  // namespace

void CNormalTestData::NormaliseSteps(IOutputWnd* pOut) {
  if (m_bNotOutputNC) RemoveNcSteps();
  if (m_bAddIcGroundSteps) AddIcGroundSteps(pOut);
  // Only neighbours form a group: steps named "Q1:1", "Q1:2" and "R5" get the counts 2, 2 and 1.
  // The same stem further down the list starts a new group.
  for (size_t i = 0; i < m_aSteps.size();) {
    const CString sKey = GetGroupKey(*m_aSteps[i]);
    size_t nEnd = i + 1;
    while (nEnd < m_aSteps.size() && GetGroupKey(*m_aSteps[nEnd]) == sKey) ++nEnd;
    for (size_t k = i; k < nEnd; ++k) m_aSteps[k]->m_nGroupCount = static_cast<int>(nEnd - i);
    i = nEnd;
  }
  m_aNodeFlags.clear();
  for (const auto& pStep : m_aSteps) {
    NormaliseValue(*pStep, pOut);
    FlagNode(pStep->m_nHighPin);
    FlagNode(pStep->m_nLowPin);
  }
}

void CNormalTestData::NormaliseValue(TEST_STEP_INFO& step, IOutputWnd* pOut) {
  CString sNumber;
  CString sUnit;
  SplitValue(step.m_sValue, sNumber, sUnit);
  if (!sUnit.IsEmpty()) {
    NormaliseUnit(sUnit);
  } else {
    // A known type lends its usual unit, so "10" on a resistor becomes "10o". The message comes
    // only when the type gives no unit either.
    if (step.m_nType != kTestUnknown) sUnit = DefaultUnitOfType(step.m_nType);
    if (sUnit.IsEmpty()) {
      CString sLine;
      sLine.Format("Unknown unit: [step %d] %s", step.m_nStep, step.m_sValue.GetString());
      PaneLine(pOut, sLine);
    }
  }
  step.m_fValue = CLenientNumber::Real(View(sNumber));  // lenient: a value text ("1K5", "4.7u2") begins with its number
  const bool bVolts = sUnit == "V";
  // The product is tested, not the value: 1e306 is finite, but times 1000 it overflows. "0.7V"
  // passes and becomes 700 with the text "700.0mV".
  if (bVolts && std::isfinite(step.m_fValue * 1000.0)) {
    step.m_fValue *= 1000.0;
    sUnit = "mV";
    sNumber.Format("%.1f", step.m_fValue);
  } else if (bVolts || !std::isfinite(step.m_fValue)) {
    // Kept as read: "%.1f" would give the testers "inf".
    CString sLine;
    sLine.Format("Value out of range: [step %d] %s", step.m_nStep, step.m_sValue.GetString());
    PaneLine(pOut, sLine);
  }
  // Except for converted volts the number keeps its text as read; only the unit's spelling
  // changes.
  step.m_sValue = sNumber + sUnit;
  step.m_fBaseValue = ToBaseUnit(step.m_fValue, sUnit);
  step.m_sUnit = sUnit;
  if (step.m_nType == kTestUnknown) step.m_nType = TypeFromUnit(sUnit, step.m_nGroupCount);
}

void CNormalTestData::FlagNode(int nNode) {
  // Nodes outside 0 to kFlaggedNodes - 1 are ignored, which also bounds the vector. It grows only
  // as far as the highest node seen, so a node past its end counts as not flagged.
  if (nNode < 0 || nNode >= kFlaggedNodes) return;
  if (static_cast<size_t>(nNode) >= m_aNodeFlags.size()) m_aNodeFlags.resize(static_cast<size_t>(nNode) + 1, 0);
  m_aNodeFlags[static_cast<size_t>(nNode)] = 1;
}

void CNormalTestData::RemoveNcSteps() {
  std::erase_if(m_aSteps, [](const std::unique_ptr<TEST_STEP_INFO>& pStep) { return pStep->m_sName.Find("/NC") >= 0; });
}

void CNormalTestData::AddIcGroundSteps(IOutputWnd* pOut) {
  for (const auto& pIc : m_aIcs) {
    // One IC without a ground pin (-1) is enough to ask, and the dialog lists all ICs at once,
    // hence the break. ICs still at -1 afterwards get no steps.
    if (pIc->m_nGndPin != -1) continue;
    AskGroundPins();
    break;
  }
  for (const auto& pIc : m_aIcs) {
    if (pIc->m_nGndPin != -1) AddGroundStepsOfIc(*pIc, pOut);
  }
}

void CNormalTestData::AskGroundPins() {
  CResourceScope scope(WirebridgeResources());
  CIcGroundDlg dlg;
  // The dialog gets plain pointers; m_aIcs keeps the ownership and outlives it.
  for (const auto& pIc : m_aIcs) dlg.m_aIcs.push_back(pIc.get());
  dlg.DoModal();
}

void CNormalTestData::AddGroundStepsOfIc(const TEST_IC_INFO& ic, IOutputWnd* pOut) {
  const int nPins = static_cast<int>(ic.m_aPins.size());
  if (ic.m_nGndPin < 0 || ic.m_nGndPin >= nPins) {
    PaneLine(pOut, "Invalid Gnd Pin: " + ic.m_sName);
    return;
  }
  const int nGround = ic.m_aPins[static_cast<size_t>(ic.m_nGndPin)];
  // Node 0 means no node, the value a pin has until a pin line fills it. No step can be made
  // against it, nor from such a pin below.
  if (nGround == 0) return;
  for (int k = 0; k < nPins; ++k) {
    const int nNode = ic.m_aPins[static_cast<size_t>(k)];
    if (k == ic.m_nGndPin || nNode == 0) continue;
    auto step = std::make_unique<TEST_STEP_INFO>();
    step->m_nStep = static_cast<int>(m_aSteps.size());
    step->m_nType = kTestJumper;
    // Pin numbers are one-based in the name: index 2 of U1 with ground index 7 gives "U1_3_8".
    // GetGroupKey cuts at "_", so the steps of U1 form one group.
    step->m_sName.Format("%s_%d_%d", ic.m_sName.GetString(), k + 1, ic.m_nGndPin + 1);
    step->m_sValue = "700mV";
    step->m_nHighTol = 20;
    step->m_nLowTol = 20;
    step->m_sLocation = ic.m_sLocation;
    step->m_nHighPin = nNode;
    step->m_nLowPin = nGround;
    m_aSteps.push_back(std::move(step));
  }
}

CString CNormalTestData::GetGroupKey(const TEST_STEP_INFO& step) {
  const std::string_view name(step.m_sName, static_cast<size_t>(step.m_sName.GetLength()));
  // Without a separator find_first_of gives npos, and substr then keeps the whole name.
  return CString(name.substr(0, name.find_first_of(":/_")));
}

void CNormalTestData::SplitValue(const CString& sValue, CString& sNumber, CString& sUnit) {
  const std::string_view value(sValue, static_cast<size_t>(sValue.GetLength()));
  // Walks back over the trailing letters: "4.7uF" splits into "4.7" and "uF", "100" has no unit,
  // and "JP" is all unit.
  size_t nStart = value.size();
  while (nStart > 0 && IsLetter(value[nStart - 1])) --nStart;
  sNumber = CString(value.substr(0, nStart));
  sUnit = CString(value.substr(nStart));
}

CString CNormalTestData::DefaultUnitOfType(int nType) {
  switch (nType) {
    case kTestResistor: return "o";
    case kTestCapacitor: return "uF";
    case kTestInductor: return "uH";
    case kTestDiode:
    case kTestTransistor: return "V";
    case kTestJumper: return "JP";
    default: return CString();
  }
}

void CNormalTestData::NormaliseUnit(CString& sUnit) {
  static constexpr std::pair<const char*, const char*> kUnits[] = {
      {"ohm", "o"}, {"ko", "Ko"}, {"kohm", "Ko"}, {"k", "Ko"},  {"mo", "Mo"}, {"mohm", "Mo"}, {"m", "Mo"},
      {"f", "F"},   {"mf", "mF"}, {"uf", "uF"},   {"nf", "nF"}, {"pf", "pF"}, {"h", "H"},     {"mh", "mH"},
      {"uh", "uH"}, {"nh", "nH"}, {"v", "V"},     {"mv", "mV"}, {"jp", "JP"}};
  // The whole unit is compared regardless of case, so "KOHM" becomes "Ko". A unit that is not in
  // the table stays as written, and then TypeFromUnit and ToBaseUnit do not recognise it.
  CString sLower = sUnit;
  sLower.MakeLower();
  for (const auto& [pszLower, pszCanonical] : kUnits) {
    if (sLower == pszLower) {
      sUnit = pszCanonical;
      return;
    }
  }
}

int CNormalTestData::TypeFromUnit(const CString& sUnit, int nGroupCount) {
  if (IsOneOf(sUnit, {"o", "Ko", "Mo"})) return kTestResistor;
  if (IsOneOf(sUnit, {"F", "mF", "uF", "nF", "pF"})) return kTestCapacitor;
  if (IsOneOf(sUnit, {"H", "mH", "uH", "nH"})) return kTestInductor;
  // A volt step alone in its group is a diode; two or more make a transistor.
  if (IsOneOf(sUnit, {"V", "mV"})) return nGroupCount >= 2 ? kTestTransistor : kTestDiode;
  if (sUnit == "JP") return kTestJumper;
  return kTestUnknown;
}

double CNormalTestData::ToBaseUnit(double fValue, const CString& sUnit) {
  // The base units are ohm, uF, uH and mV: 4.7 nF becomes 0.0047 and 2 Ko becomes 2000. Expects
  // the spelling NormaliseUnit gives; other units pass unscaled.
  if (IsOneOf(sUnit, {"Ko", "mF", "mH"})) return fValue * 1000.0;
  if (IsOneOf(sUnit, {"Mo", "F", "H"})) return fValue * 1000000.0;
  if (IsOneOf(sUnit, {"nF", "nH"})) return fValue * 0.001;
  if (sUnit == "pF") return fValue * 0.000001;
  return fValue;
}
