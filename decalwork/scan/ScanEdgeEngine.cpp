// The scan-edge search and the value parsers.
#include <decalwork/ScanEdgeEngine.h>

#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/ICorekit.h>
#include <corekit/NumberScan.h>
#include <boardkeep/IPartClassTable.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "scan/PartNameIndex.h"
#include "scan/ScanPartClasses.h"

namespace {

// Finds the nets that touch only the components of one link, directly or through chains of two-pin
// resistors, capacitors or chokes whose summed value stays within a limit. Run drives the steps in
// a fixed order: links and limits first, then the usable middle components, then a record of the
// parts on each net, then the marks on candidate nets. All of these tables are indexed by part or
// net position and are rebuilt by each run. The value parsers serve both the typed limits and the
// parts' own texts, so the two are compared in the same unit.
constexpr int kValueText = 0;

struct UnitFactor {
  const char* pszUnit;
  double fFactor;
};

// Factors turn a value into the base with factor 1.0: ohms here, microfarads and microhenries
// below. Units are matched exactly, capitals included, so the unit functions must return these
// spellings.
constexpr UnitFactor kResistanceUnits[] = {{"o", 1.0}, {"Ko", 1000.0}, {"Mo", 1000000.0}};
constexpr UnitFactor kCapacitanceUnits[] = {
    {"F", 1000000.0}, {"mF", 1000.0}, {"uF", 1.0}, {"nF", 0.001}, {"pF", 0.000001}};
constexpr UnitFactor kInductanceUnits[] = {{"H", 1000000.0}, {"mH", 1000.0}, {"uH", 1.0}, {"nH", 0.001}};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

// The text cut into its number and its unit: at most two trailing characters that are neither
// digits nor points.
void SplitUnit(const CString& sText, CString* pNumber, CString* pUnit) {
  // "4.7uF" splits into "4.7" and "uF", "10K" into "10" and "K", and "100" leaves the unit empty.
  // "10ohm" splits into "10o" and "hm", which matches no unit and is refused later.
  int nUnit = 0;
  while (nUnit < 2 && nUnit < sText.GetLength() && !IsNumberChar(sText[sText.GetLength() - 1 - nUnit])) ++nUnit;
  *pNumber = sText.Left(sText.GetLength() - nUnit);
  *pUnit = sText.Right(nUnit);
}

// Case does not matter for resistance, so "2m" and "2M" both mean 2000000 ohms. An empty unit
// means ohms, and other text is passed on to fail the table lookup.
CString ResistanceUnit(CString sUnit) {
  sUnit.MakeLower();
  if (sUnit == "k" || sUnit == "ko") return "Ko";
  if (sUnit == "m" || sUnit == "mo") return "Mo";
  return sUnit.IsEmpty() ? CString("o") : sUnit;
}

// The capacitance and inductance rule: empty gives the default, else capitals, the bare base unit
// stays, else the prefix in small letters and a lone prefix gains the base unit.
CString PrefixedUnit(CString sUnit, const char* pszDefault, char cBase, const char* pszPrefixes) {
  if (sUnit.IsEmpty()) return pszDefault;
  sUnit.MakeUpper();
  if (sUnit.GetLength() == 1 && sUnit[0] == cBase) return sUnit;
  // "UF" becomes "uF" here, and a lone "N" becomes "n", which the loop completes to "nF"; "100n"
  // is therefore 0.1 in microfarads.
  sUnit.SetAt(0, static_cast<char>(std::tolower(static_cast<unsigned char>(sUnit[0]))));
  for (const char* p = pszPrefixes; *p != '\0'; ++p) {
    if (sUnit.GetLength() == 1 && sUnit[0] == *p) return sUnit + cBase;
  }
  return sUnit;
}

// The number text's value: the whole text one finite decimal number, else -1.0.
double NumberValue(const CString& sNumber) {
  double f = 0;
  if (!ICorekit::IsDoubleText(sNumber) || CNumberScan::Double(sNumber.GetString(), f) != NUMBER_OK) return -1.0;
  return f;
}

// Gives -1.0 for an unknown unit, an unreadable number or a product too large for a double, so
// callers have a single failure value to test.
template <size_t N>
double Scaled(const CString& sNumber, const CString& sUnit, const UnitFactor (&units)[N]) {
  for (const UnitFactor& u : units) {
    if (sUnit != u.pszUnit) continue;
    const double f = NumberValue(sNumber);
    if (f == -1.0) return -1.0;
    const double fScaled = f * u.fFactor;
    return std::isfinite(fScaled) ? fScaled : -1.0;
  }
  return -1.0;
}

}  // namespace

double CScanEdgeEngine::ParseResistance(const CString& sText) {
  CString sNumber, sUnit;
  SplitUnit(sText, &sNumber, &sUnit);
  return Scaled(sNumber, ResistanceUnit(sUnit), kResistanceUnits);
}

double CScanEdgeEngine::ParseCapacitance(const CString& sText) {
  CString sNumber, sUnit;
  SplitUnit(sText, &sNumber, &sUnit);
  return Scaled(sNumber, PrefixedUnit(sUnit, "uF", 'F', "munp"), kCapacitanceUnits);
}

double CScanEdgeEngine::ParseInductance(const CString& sText) {
  CString sNumber, sUnit;
  SplitUnit(sText, &sNumber, &sUnit);
  return Scaled(sNumber, PrefixedUnit(sUnit, "uH", 'H', "mun"), kInductanceUnits);
}

double CScanEdgeEngine::ParseValue(int nKind, const CString& sText) {
  switch (nKind) {
    case KIND_RESISTANCE: return ParseResistance(sText);
    case KIND_CAPACITANCE: return ParseCapacitance(sText);
    case KIND_INDUCTANCE: return ParseInductance(sText);
    default: return -1.0;
  }
}

// Sizes the tables for this part list and net count, with a negative count taken as 0. The limits
// are not touched here; Run sets them afterwards.
void CScanEdgeEngine::Reset(IPartManager* pParts, int nNetCount) {
  m_pParts = pParts;
  m_nNetCount = nNetCount > 0 ? nNetCount : 0;
  const int nParts = pParts != nullptr ? pParts->GetPartCount() : 0;
  m_links.clear();
  m_partLinks.assign(nParts, -1);
  m_middles.assign(nParts, Middle());
  m_nets.assign(m_nNetCount, NetRecord());
  m_marks.assign(m_nNetCount, 0);
  m_chainStamps.assign(m_nNetCount, 0);
  m_nStamp = 0;
}

// Gives -1 for a pin that is not a graphic feature or whose net lies outside the tables, so any
// other result can index m_nets, m_marks and m_chainStamps.
int CScanEdgeEngine::NetOf(IPart* pPart, int nPin) const {
  auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPin, nullptr));
  if (pPin == nullptr) return -1;
  const int nNet = pPin->GetNet();
  return nNet >= 0 && nNet < m_nNetCount ? nNet : -1;
}

void CScanEdgeEngine::BuildLinks(const CStringArray& tokens) {
  const CPartNameIndex names(m_pParts);
  std::vector<int> current;
  for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
    if (tokens[i] == "*") {
      if (!current.empty()) m_links.push_back(std::move(current));
      // A moved-from vector has no guaranteed content, so it is cleared before the next link. The
      // test above drops empty links, such as those between two "*" in a row.
      current.clear();
      continue;
    }
    const int nPart = names.Find(tokens[i]);
    // A name not found among the live components is skipped without a message.
    if (nPart >= 0 && nPart < static_cast<int>(m_partLinks.size())) current.push_back(nPart);
  }
  if (!current.empty()) m_links.push_back(std::move(current));
}

// A part becomes a middle component only if it is live, has two pins on two different valid nets,
// and is of an allowed kind with a value within the limit. With a limit of 1000 ohms, a part of
// "2.2K" gives 2200 and is left out.
void CScanEdgeEngine::BuildMiddles() {
  for (int i = 0; i < static_cast<int>(m_middles.size()); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPinCount() != 2) continue;
    int nKind = -1;
    switch (pPart->GetPartClass()) {
      case kClassResistor: nKind = KIND_RESISTANCE; break;
      case kClassCapacitor: nKind = KIND_CAPACITANCE; break;
      case kClassChoke: nKind = KIND_INDUCTANCE; break;
      default: continue;
    }
    if (m_fLimits[nKind] == -1.0) continue;
    // A blank Value text is no value, as imported components often carry one.
    double fValue = 0.0;
    CString texts[PART_TEXT_COUNT];
    if (pPart->GetValues(texts) && !CString(texts[kValueText]).Trim().IsEmpty()) {
      // Text that is present but unreadable excludes the part, while blank text keeps the value
      // 0.0 and adds nothing to a chain's sum.
      fValue = ParseValue(nKind, texts[kValueText]);
      if (fValue == -1.0 || fValue > m_fLimits[nKind]) continue;
    }
    const int nNet0 = NetOf(pPart, 0);
    const int nNet1 = NetOf(pPart, 1);
    if (nNet0 == -1 || nNet1 == -1 || nNet0 == nNet1) continue;
    m_middles[i] = Middle{{nNet0, nNet1}, nKind, fValue};
  }
}

// Lists each part once per net, in rising part order, with the first of its pins there at the same
// position in firstPins. ChainEndsMatch relies on that order. Test points are left out, so they
// neither disqualify a net nor count towards its parts.
void CScanEdgeEngine::BuildNetRecords() {
  for (int i = 0; i < static_cast<int>(m_middles.size()); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetPartClass() == PART_CLASS_TEST_POINT) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) {
      const int nNet = NetOf(pPart, j);
      if (nNet == -1) continue;
      NetRecord& net = m_nets[nNet];
      net.bExists = true;
      // Parts arrive in part-list order, so a part already on the net is the last one there.
      if (!net.parts.empty() && net.parts.back() == i) continue;
      net.parts.push_back(i);
      net.firstPins.push_back(j);
    }
  }
}

void CScanEdgeEngine::MarkLinkNets() {
  for (const std::vector<int>& link : m_links) {
    for (int nPart : link) {
      IPart* pPart = m_pParts->GetPart(nPart);
      for (int j = 0; pPart != nullptr && j < pPart->GetPinCount(); ++j) {
        const int nNet = NetOf(pPart, j);
        if (nNet != -1) m_marks[nNet] = 1;
      }
    }
  }
  for (size_t k = 0; k < m_links.size(); ++k) {
    // Link numbers start at 1, and -1 stays the mark of a part in no link. A part named in several
    // links keeps the last one.
    for (int nPart : m_links[k]) m_partLinks[nPart] = static_cast<int>(k) + 1;
  }
}

// A net qualifies when it has at least two parts, at least one of them from a link, none from a
// second link, and the rest middle components. The call also fills net.middles, so it must run
// just once per net in a run.
bool CScanEdgeEngine::Qualifies(int nNet) {
  NetRecord& net = m_nets[nNet];
  if (!net.bExists || net.parts.size() < 2) return false;
  int nLink = -1;
  for (int nPart : net.parts) {
    const int nPartLink = m_partLinks[nPart];
    if (nPartLink != -1) {
      if (nLink != -1 && nLink != nPartLink) return false;
      nLink = nPartLink;
    } else if (IsMiddle(nPart)) {
      net.middles.push_back(nPart);
    } else {
      return false;
    }
  }
  if (nLink == -1) return false;
  // Set only on success; FollowChain takes a net with a link number as the end of a chain.
  net.nLink = nLink;
  return true;
}

// The ends must belong to the same link and share no part except middle components. With parts 2,
// 5, 8 and 3, 8 the walk meets at 8, and the chain is refused unless 8 is a middle component.
bool CScanEdgeEngine::ChainEndsMatch(int nFirst, int nLast) const {
  const NetRecord& first = m_nets[nFirst];
  const NetRecord& last = m_nets[nLast];
  if (first.nLink != last.nLink) return false;
  // Both part lists are in part-list order: walk them together.
  size_t a = 0, b = 0;
  while (a < first.parts.size() && b < last.parts.size()) {
    if (first.parts[a] < last.parts[b]) {
      ++a;
    } else if (last.parts[b] < first.parts[a]) {
      ++b;
    } else {
      if (!IsMiddle(first.parts[a])) return false;
      ++a;
      ++b;
    }
  }
  return true;
}

// Walks from a marked net across one middle component after another of the same kind until it
// reaches another qualified net. Nets 4, 9 and 12 joined by 300 and 500 ohms pass a limit of 1000
// with a sum of 800; with 300 and 800 the sum of 1100 fails. Returns the last net, or -1 with
// pNets unchanged.
int CScanEdgeEngine::FollowChain(int nStart, CArray<int, int>* pNets) {
  if (m_nets[nStart].middles.size() != 1) return -1;
  int nMiddle = m_nets[nStart].middles.front();
  const int nKind = m_middles[nMiddle].nKind;
  // A new stamp makes the marks of earlier walks invalid without clearing the array.
  ++m_nStamp;
  std::vector<int> chain;
  double fSum = 0.0;
  int nCurrent = nStart;
  for (;;) {
    const Middle& middle = m_middles[nMiddle];
    chain.push_back(nCurrent);
    m_chainStamps[nCurrent] = m_nStamp;
    fSum += middle.fValue;
    if (fSum > m_fLimits[nKind]) return -1;
    const int nNext = middle.nNets[0] == nCurrent ? middle.nNets[1] : middle.nNets[0];
    // Coming back to a net of this walk means a loop, which would otherwise never end.
    if (m_chainStamps[nNext] == m_nStamp) return -1;
    const NetRecord& next = m_nets[nNext];
    if (next.nLink != -1) {
      if (next.middles.size() != 1) return -1;
      chain.push_back(nNext);
      break;
    }
    // A net inside the chain may hold only the two middle components it joins; a further part
    // would be a branch.
    if (next.parts.size() != 2) return -1;
    const int nOther = next.parts[0] == nMiddle ? next.parts[1] : next.parts[0];
    if (!IsMiddle(nOther) || m_middles[nOther].nKind != nKind) return -1;
    nMiddle = nOther;
    nCurrent = nNext;
  }
  if (!ChainEndsMatch(chain.front(), chain.back())) return -1;
  for (int nNet : chain) pNets->Add(nNet);
  return chain.back();
}

void CScanEdgeEngine::Run(IPartManager* pParts, const CStringArray& tokens, double fResistance, double fCapacitance,
                          double fInductance, CArray<int, int>* pNets, int nNetCount) {
  Reset(pParts, nNetCount);
  // Results are appended to pNets, which is not emptied here.
  if (pParts == nullptr || pNets == nullptr) return;
  BuildLinks(tokens);
  m_fLimits[KIND_RESISTANCE] = fResistance;
  m_fLimits[KIND_CAPACITANCE] = fCapacitance;
  m_fLimits[KIND_INDUCTANCE] = fInductance;
  if (fResistance != -1.0 || fCapacitance != -1.0 || fInductance != -1.0) BuildMiddles();
  BuildNetRecords();
  MarkLinkNets();
  // All nets must be judged before any chain is followed, because a chain may end on a net with a
  // higher number whose link and middles have to be known by then.
  for (int n = 0; n < m_nNetCount; ++n) {
    if (m_marks[n] && !Qualifies(n)) m_marks[n] = 0;
  }
  for (int n = 0; n < m_nNetCount; ++n) {
    if (!m_marks[n]) continue;
    if (m_nets[n].middles.empty()) {
      pNets->Add(n);
      continue;
    }
    const int nLast = FollowChain(n, pNets);
    // The far end would otherwise start the same chain backwards and list its nets twice.
    if (nLast != -1) m_marks[nLast] = 0;
  }
}
