// The Teradyne program: a comment line, the IPL head, the continuity record between the nets'
// nodes and their second nails, the shorts record of the used nail numbers as ranges, one device
// record per part (ICs first) with the node of every pin-number slot, and the end line. Records
// wrap at the line limit; the QMX form wraps without a mark or indent, writes values in upper
// case and the shorts as one range.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <testforge/NetListWriters.h>

#include <algorithm>
#include <set>
#include <utility>

#include "netlist/NetListText.h"
#include "common/TestPointKinds.h"

namespace {

// Written as the node of a pin slot that has no pin, or whose pin has no numbered net, so that the
// pins after it keep their places in the device record.
constexpr int kGapNode = 9999;
// Bounds the slot table, since one stray huge pin number would otherwise make PinSlotNodes
// allocate and write that many slots.
constexpr int kMaxSlot = 10000;

// One row says how a part class is written. bValued is tested before bBare, so a row with both set
// would take the valued form.
struct DEVICE_HEAD {
  int nClass;
  const char* pszHead;
  const char* pszDefault;  // null: none
  bool bValued;            // name, quoted type, value, tolerance; else name, quoted [, bare]
  bool bBare;
};

// Classes not listed write the MISC head.
const DEVICE_HEAD kHeads[] = {
    {0, "IC", "IC", false, true},
    {1, "D", "XA33_276", false, false},
    {2, "QN", "TRANS", false, false},
    {3, "R", "RESIS", true, false},
    {4, "RP_SI", "RESIS", true, false},
    {5, "C", "CAP", true, false},
    {6, "CP_SI", "CAP", true, false},
    {7, "Z", "ZIODE", true, false},
    {8, "D&,ATMPL", nullptr, false, true},
    {9, "J", "JP", false, false},
    {12, "L&,ATMPL", nullptr, false, true},
    {14, "L", nullptr, true, false},
    {15, "ADOF&,ATMPL", nullptr, false, true},
    {16, "SW&,ATMPL", nullptr, false, true},
    {19, "L&,ATMPL", nullptr, false, true},
    {20, "POT", nullptr, true, false},
    {22, "RP_DI", "RESIS", true, false},
    {23, "RP_SB", "RESIS", true, false},
    {24, "RP_DB", "RESIS", true, false},
    {25, "CP_DI", "CAP", true, false},
    {26, "CP_SB", "CAP", true, false},
    {27, "CP_DB", "CAP", true, false},
};
// The class of -1 is a filler: HeadOf falls back to this row and does not compare its class.
const DEVICE_HEAD kMiscHead = {-1, "MISC&,U", nullptr, false, true};

const DEVICE_HEAD& HeadOf(int nClass) {
  for (const DEVICE_HEAD& head : kHeads)
    if (head.nClass == nClass) return head;
  return kMiscHead;
}

// Puts a zero before a leading decimal point, so ".5%" becomes "0.5%". An empty text stays empty.
CString LeadingZero(const CString& s) {
  return !s.IsEmpty() && s[0] == '.' ? "0" + s : s;
}

// These classes get both tolerances even when they are equal, for example "10%,10%"; other classes
// then write a single "10%".
bool IsTwoTolerancesClass(int nClass) {
  return nClass == 5 || nClass == 6 || nClass == 26;
}

// Gives -1 when the owner is not a pad. The callers test for particular roles, so such points drop
// out there.
int OwnerRole(IMapPt* pPt) {
  auto* pPad = dynamic_cast<IPad*>(pPt->GetOwner());
  return pPad == nullptr ? -1 : pPad->GetExtInt();
}

int OwnerNet(IMapPt* pPt) {
  auto* pOwner = dynamic_cast<IGraphicFeature*>(pPt->GetOwner());
  return pOwner == nullptr ? -1 : pOwner->GetNet();
}

}  // namespace

COutputTeradyne::COutputTeradyne(const TeradyneWriterArgs& args)
    : COutputIctNetList(FALSE), m_bTeradyneQMX(args.bTeradyneQMX), m_bTeradyneCont(args.bTeradyneCont) {
  m_sExtension = ".ipl";
  m_bShortUnit = FALSE;
}

COutputTeradyne::~COutputTeradyne() = default;

// PrepareOutput has to succeed before any record is made, as the writers below work from the
// members of this object. The whole program is gathered in file and reaches SaveNamed only at the
// end, so an early return saves nothing.
BOOL COutputTeradyne::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  COutputText file;
  file.Line("/*Vexa-ict*/");
  file.FormatLine("IPL,\"%s\"", netlist::BoardTitle(pInfo).GetString());
  if (m_bTeradyneCont) WriteContinuity(file);
  WriteShorts(file);
  netlist::ForEachPartIcsFirst(m_aParts, [&](IPart* pPart, int) { WriteDevice(file, pPart); });
  file.Line("/* END OF IPL */");
  return netlist::SaveNamed(*this, MainFileName(pInfo), file);
}

// Sets the wrapping for each record in one place: the line limit, the continuation mark and the
// indent. Callers put the head in with Append, the items with Add, and finish with End.
CWrappedRecord COutputTeradyne::Record(COutputText& file) const {
  return CWrappedRecord(file, m_nLineMax, m_bTeradyneQMX ? "" : "\\", m_bTeradyneQMX ? "" : "      ");
}

// Builds the head from the part's class, type and values, then adds one node per pin slot. With
// the standard form, a value of ".1" and a unit of "UF" come out as "0.1uf"; the QMX form gives
// "0.1UF".
void COutputTeradyne::WriteDevice(COutputText& file, IPart* pPart) {
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  netlist::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  sValue += sUnit;
  if (m_bTeradyneQMX)
    sValue.MakeUpper();
  else
    sValue.MakeLower();
  sValue = LeadingZero(sValue);
  sTolPlus = LeadingZero(sTolPlus + "%");
  sTolMinus = LeadingZero(sTolMinus + "%");
  const int nClass = pPart->GetPartClass();
  CString sTolerance = sTolPlus;
  // A plus of 10 and a minus of 5 give "10%,5%". Equal tolerances are written once unless the
  // class asks for both.
  if (sTolPlus != sTolMinus || IsTwoTolerancesClass(nClass)) sTolerance += "," + sTolMinus;

  CString asTexts[PART_TEXT_COUNT];
  // A part without texts counts as one without a type, so the default of its class applies below.
  const CString sType = pPart->GetValues(asTexts) ? netlist::OneLine(asTexts[PART_TEXT_DESCRIPTION]) : CString();
  const DEVICE_HEAD& head = HeadOf(nClass);
  CString sBare = sType;
  // A type that already begins with a quote is taken as it is, to keep it from being quoted twice.
  CString sQuoted = !sType.IsEmpty() && sType[0] == '"' ? sType : "\"" + sType + "\"";
  if (sType.IsEmpty() && head.pszDefault != nullptr) {
    sQuoted.Format("\"%s\"", head.pszDefault);
    // Among the heads with a bare field only the IC row has a default, so an untyped IC U1 starts
    // "IC,U1,"IC",IC".
    if (nClass == 0) sBare = head.pszDefault;
  }
  const CString sName = netlist::PartName(pPart);
  CString sHead;
  if (head.bValued)
    sHead.Format("%s,%s,%s,%s,%s", head.pszHead, sName.GetString(), sQuoted.GetString(), sValue.GetString(),
                 sTolerance.GetString());
  else if (head.bBare)
    sHead.Format("%s,%s,%s,%s", head.pszHead, sName.GetString(), sQuoted.GetString(), sBare.GetString());
  else
    sHead.Format("%s,%s,%s", head.pszHead, sName.GetString(), sQuoted.GetString());

  CStringArray nodes;
  PinSlotNodes(pPart, nodes);
  CWrappedRecord record = Record(file);
  record.Append(sHead);
  for (INT_PTR i = 0; i < nodes.GetSize(); ++i) record.Add(nodes[i]);
  record.End();
}

// Places nodes by pin number, then appends the pins that found no slot. Pin numbers 1, 3, 3, 5
// give slots 1, 0, 2, 0, 4 and leave position 2 in overflow, so six nodes are written: the second
// and fourth are gap nodes and the repeated pin 3 comes last.
void COutputTeradyne::PinSlotNodes(IPart* pPart, CStringArray& nodes) {
  const int nCount = pPart->GetPinCount();
  std::vector<int> slots;  // position + 1 by pin number - 1; 0 a gap
  std::vector<int> overflow;
  for (int i = 0; i < nCount; ++i) {
    int nPin = 0;
    pPart->GetPin(i, &nPin);
    if (nPin < 1 || nPin > kMaxSlot) {
      overflow.push_back(i);
      continue;
    }
    if (static_cast<int>(slots.size()) < nPin) slots.resize(static_cast<size_t>(nPin), 0);
    int& nSlot = slots[static_cast<size_t>(nPin - 1)];
    // The first pin with a number keeps the slot; later ones go to overflow so their nodes are
    // still written.
    if (nSlot == 0)
      nSlot = i + 1;
    else
      overflow.push_back(i);
  }
  auto nodeOf = [&](int nPos) {
    int nNode = kGapNode;
    if (nPos >= 0) {
      auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
      const int nNumber = pPin == nullptr ? -1 : GetNetNumber(pPin->GetNet());
      if (nNumber != -1) nNode = nNumber;
    }
    CString s;
    s.Format("%d", nNode);
    return s;
  };
  // An empty slot holds 0 and so passes -1, which nodeOf turns into the gap node.
  for (int nSlot : slots) nodes.Add(nodeOf(nSlot - 1));
  for (int nPos : overflow) nodes.Add(nodeOf(nPos));
}

// Adds the numbered second nails that belong to a net; a null map adds nothing. Points already in
// the array stay, which lets the caller collect both maps into one.
void COutputTeradyne::CollectSecondNails(IMapManager* pMap, CMapPtArray& points) {
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted() || pPt->GetNumber() == -1) continue;
    if (OwnerRole(pPt) == kSecondNailRole && OwnerNet(pPt) != -1) points.Add(pPt);
  }
}

void COutputTeradyne::WriteContinuity(COutputText& file) {
  CMapPtArray points;
  CollectSecondNails(m_pTopMap, points);
  CollectSecondNails(m_pBottomMap, points);
  if (points.IsEmpty()) return;
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(static_cast<size_t>(points.GetSize()));
  for (INT_PTR i = 0; i < points.GetSize(); ++i)
    pairs.emplace_back(GetNetNumber(OwnerNet(points[i])), points[i]->GetNumber());
  // Orders by node and then by nail, so the record does not depend on the order of points in the
  // maps.
  std::sort(pairs.begin(), pairs.end());
  CWrappedRecord record = Record(file);
  record.Append("CONT");
  for (const auto& [nNode, nNail] : pairs) {
    CString sItem;
    sItem.Format("%d&%d", nNode, nNail);
    record.Add(sItem);
  }
  record.End();
}

// Appends the numbers of nails with role 0 or the second nail role. A null filter admits every
// net; otherwise the point's net must index a nonzero byte, and nets outside the array are skipped
// before the lookup.
void COutputTeradyne::MarkShortNails(IMapManager* pMap, std::vector<int>& numbers, const CByteArray* pNetFilter) {
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted()) continue;
    const int nRole = OwnerRole(pPt);
    if (nRole != 0 && nRole != kSecondNailRole) continue;
    if (pNetFilter != nullptr) {
      const int nNet = OwnerNet(pPt);
      if (nNet < 0 || nNet >= pNetFilter->GetSize() || (*pNetFilter)[nNet] == 0) continue;
    }
    // Negative numbers have no place in a range.
    if (pPt->GetNumber() >= 0) numbers.push_back(pPt->GetNumber());
  }
}

// Turns the nail numbers of both maps into parallel arrays of inclusive ranges. Numbers 1, 2, 3,
// 7, 9, 10 give starts 1, 7, 9 and ends 3, 7, 10.
void COutputTeradyne::BuildShortRanges(std::vector<int>& starts, std::vector<int>& ends) {
  CByteArray filter;
  if (m_bOutputBySelect) MarkPartNets(filter, m_aParts);
  std::vector<int> numbers;
  MarkShortNails(m_pTopMap, numbers, m_bOutputBySelect ? &filter : nullptr);
  MarkShortNails(m_pBottomMap, numbers, m_bOutputBySelect ? &filter : nullptr);
  std::sort(numbers.begin(), numbers.end());
  // A repeated number would not equal the last end plus one and would open a second range, so
  // duplicates must go first; unique needs the sorted order.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (int n : numbers) {
    // The sum is taken as long long because an end at the largest int would overflow when one is
    // added.
    if (!ends.empty() && ends.back() + 1LL == n) {
      ends.back() = n;
      continue;
    }
    starts.push_back(n);
    ends.push_back(n);
  }
}

void COutputTeradyne::WriteShorts(COutputText& file) {
  std::vector<int> starts, ends;
  BuildShortRanges(starts, ends);
  if (starts.empty()) return;
  if (m_bTeradyneQMX) {
    // Runs from the lowest to the highest used number, so unused numbers between them are covered
    // too: the ranges 1-3, 7 and 9-10 become "SH,1-10".
    file.FormatLine("SH,%d-%d", starts.front(), ends.back());
    return;
  }
  CWrappedRecord record = Record(file);
  CString sText;
  // The first range is written with both ends even when it is a single nail, as in "SH:5-5"; later
  // single nails are written as one number.
  sText.Format("SH:%d-%d", starts[0], ends[0]);
  record.Append(sText);
  for (size_t i = 1; i < starts.size(); ++i) {
    if (starts[i] == ends[i])
      sText.Format("%d", starts[i]);
    else
      sText.Format("%d-%d", starts[i], ends[i]);
    record.Add(sText);
  }
  record.End();
}
