// Two-pin resistors or capacitors between the same two nets, which a tester measures as one:
// their groups are marked for the writers and listed with their equivalent value in
// "parallel.txt".
#include <base/SaveFile.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPart.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputIctWriter.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kResistorClass = 3;
constexpr int kCapacitorClass = 5;
constexpr int kMaxGroupNet = 32767;
constexpr uint32_t kResistorBit = 0x80000000u;
// The groups are visited as a 17-bucket hash table keeps them: bucket by bucket, and in a
// bucket the key entered last first.
constexpr uint32_t kBuckets = 17;

bool CandidateKey(IPart* pPart, uint32_t& nKey) {
  const int nClass = pPart->GetPartClass();
  if (pPart->GetPinCount() != 2 || (nClass != kResistorClass && nClass != kCapacitorClass)) return false;
  auto* pPin0 = dynamic_cast<IGraphicFeature*>(pPart->GetPin(0, nullptr));
  auto* pPin1 = dynamic_cast<IGraphicFeature*>(pPart->GetPin(1, nullptr));
  if (pPin0 == nullptr || pPin1 == nullptr) return false;
  const int nNet0 = pPin0->GetNet();
  const int nNet1 = pPin1->GetNet();
  if (nNet0 < 0 || nNet0 > kMaxGroupNet || nNet1 < 0 || nNet1 > kMaxGroupNet) return false;
  const auto nLow = static_cast<uint32_t>(nNet0 < nNet1 ? nNet0 : nNet1);
  const auto nHigh = static_cast<uint32_t>(nNet0 < nNet1 ? nNet1 : nNet0);
  nKey = (nLow << 16) | nHigh | (nClass == kResistorClass ? kResistorBit : 0u);
  return true;
}

CString NetName(IGraphicData* pBoard, int nNet) {
  CString sName;
  if (pBoard != nullptr) pBoard->GetNetName(&sName, nNet);
  if (sName.IsEmpty()) sName.Format("NET%d", nNet);
  return sName;
}

// The printed number without the zeros at its end, keeping one digit after the point.
CString TrimmedNumber(double d) {
  CString s;
  s.Format("%f", d);
  if (s.Find('.') < 0) return s;
  int nEnd = s.GetLength();
  while (nEnd > 0 && s[nEnd - 1] == '0') --nEnd;
  if (s[nEnd - 1] == '.') ++nEnd;
  return s.Left(nEnd);
}

struct Scaled {
  double dNumber;
  const char* pszUnit;
};

Scaled ScaleResistance(double r) {
  if (r > 1e6) return {r * 0.000001, "Mo"};
  if (r > 1e3) return {r * 0.001, "Ko"};
  return {r, "o"};
}

Scaled ScaleCapacitance(double c) {
  if (c > 1e6) return {c * 0.000001, "F"};
  if (c > 1e3) return {c * 0.001, "mF"};
  if (c > 1) return {c, "uF"};
  if (c > 0.001) return {c * 1000, "nF"};
  return {c * 1000000, "pF"};
}

// A writer may print resistances without the ohm letter ("K" for "Ko"); the equivalent of a
// resistor group is reckoned on the letter put back. A bare "0" stays: it stands for no value.
CString WithOhmLetter(const CString& sNumber, const CString& sUnit) {
  if (sUnit == "K" || sUnit == "M") return sUnit + "o";
  if (sUnit.IsEmpty() && !sNumber.IsEmpty() && sNumber != "0") return "o";
  return sUnit;
}

}  // namespace

BOOL COutputIctTest::CombineValues(const CString& sA, const CString& sB, CString& sOut) {
  if (sA == "0") {
    sOut = sB;
    return TRUE;
  }
  if (sB == "0") {
    sOut = sA;
    return TRUE;
  }
  CString sNumberA, sUnitA, sNumberB, sUnitB;
  SplitNumberUnit(sA, sNumberA, sUnitA);
  SplitNumberUnit(sB, sNumberB, sUnitB);
  if (sUnitA.IsEmpty() || sUnitB.IsEmpty()) return FALSE;
  const char cQuantity = sUnitA[sUnitA.GetLength() - 1];
  if (cQuantity != sUnitB[sUnitB.GetLength() - 1]) return FALSE;
  if (cQuantity != 'o' && cQuantity != 'F') return FALSE;
  const double a = ValueInBaseUnit(sNumberA, sUnitA);
  const double b = ValueInBaseUnit(sNumberB, sUnitB);
  double dEquivalent = 0.0;
  if (cQuantity == 'F')
    dEquivalent = a + b;
  else if (a != 0.0 && b != 0.0)
    dEquivalent = a * b / (a + b);
  // Values too large for a double, or whose sum cancels, have no printable equivalent.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(dEquivalent)) return FALSE;
  const Scaled scaled = cQuantity == 'F' ? ScaleCapacitance(dEquivalent) : ScaleResistance(dEquivalent);
  sOut = TrimmedNumber(scaled.dNumber) + scaled.pszUnit;
  return TRUE;
}

BOOL COutputIctTest::AnalyzeParallelParts() {
  std::vector<std::vector<uint32_t>> buckets(kBuckets);
  std::unordered_map<uint32_t, std::vector<int>> groups;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    uint32_t nKey = 0;
    if (!CandidateKey(m_aParts[i], nKey)) continue;
    std::vector<int>& members = groups[nKey];
    if (members.empty()) buckets[(nKey >> 4) % kBuckets].push_back(nKey);
    members.push_back(static_cast<int>(i));
  }
  m_abParallel.SetSize(m_aParts.GetSize());
  for (INT_PTR i = 0; i < m_abParallel.GetSize(); ++i) m_abParallel[i] = 0;

  COutputText file;
  int nGroup = 1;
  for (const std::vector<uint32_t>& bucket : buckets) {
    for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
      const std::vector<int>& members = groups[*it];
      if (members.size() < 2) continue;
      for (int i : members) m_abParallel[i] = 1;
      const bool bResistor = (*it & kResistorBit) != 0;
      if (!(bResistor ? m_bParallelR : m_bParallelC)) continue;
      const int nLow = static_cast<int>((*it >> 16) & 0x7FFF);
      const int nHigh = static_cast<int>(*it & 0xFFFF);
      file.FormatLine("%3d. Net: %s -- Net: %s", nGroup++, NetName(m_pGraphicData, nLow),
                      NetName(m_pGraphicData, nHigh));
      CString sEquivalent;
      BOOL bCombine = TRUE;
      int nMember = 1;
      for (int i : members) {
        IPart* pPart = m_aParts[i];
        CString asTexts[PART_TEXT_COUNT];
        if (!pPart->GetValues(asTexts)) asTexts[PART_TEXT_DESCRIPTION] = "NO";
        CString sNumber, sUnit, sTolPlus, sTolMinus;
        GetPartValue(pPart, sNumber, sUnit, sTolPlus, sTolMinus);
        const CString sValue = sNumber + (bResistor ? WithOhmLetter(sNumber, sUnit) : sUnit);
        if (bCombine && sEquivalent.IsEmpty())
          sEquivalent = sValue;
        else if (bCombine && !sValue.IsEmpty())
          bCombine = CombineValues(sEquivalent, sValue, sEquivalent);
        CString sName;
        pPart->GetName(&sName);
        file.FormatLine("\t%3d). %-14s\t%-10s\t%s", nMember++, sName, asTexts[PART_TEXT_VALUE],
                        asTexts[PART_TEXT_DESCRIPTION]);
      }
      file.FormatLine("\t-> Equivalent Value: %s", bCombine ? sEquivalent : CString("0"));
      file.Line("");
    }
  }
  // Without an output folder (the basic lists are prepared before they have one) the marks
  // are all there is: the report has nowhere of its own to go.
  if (m_sFolder.IsEmpty()) return TRUE;
  return SaveOutputFile(m_sFolder, "parallel.txt", file);
}
