// The basic ASCII writer: its switches, the net statistics with its pin labels, the foot names
// and net labels every list uses, the "NC_" nets, the title line and the date text.
#include <testforge/OutputBasicAsc.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <common/BoardUnits.h>

#include <algorithm>

#include "common/TestPointKinds.h"

namespace {

// Supplies the texts the basic lists share: pin and net labels, numbers in the chosen unit, the
// title, the date and probe type numbers. CreateNetInfo first marks the parts whose pins go by
// name, then builds the net statistics with this writer as callback, so labels asked for there
// follow the same GetFootName rule. The marks live in the item data of the parts and are therefore
// shared with whatever else reads or sets that value. The options are read through a pointer that
// the caller keeps alive.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

bool IsDigits(const CString& s) {
  if (s.IsEmpty()) return false;
  for (int i = 0; i < s.GetLength(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
  }
  return true;
}

}  // namespace

// Ignores case and needs at least one digit after the prefix: "nc_12" matches, while "NC_" and
// "NC_1A" stay ordinary names.
BOOL IsNcNetName(const CString& sName) {
  return sName.GetLength() > 3 && sName.Left(3).CompareNoCase("NC_") == 0 && IsDigits(sName.Mid(3));
}

int IgnoreNcNets(IGraphicData* pData, CByteArray& flags) {
  if (pData == nullptr) return 0;
  // The flags may be shorter or longer than the net list, so the walk ends at the shorter of the
  // two.
  const INT_PTR nEnd = std::min<INT_PTR>(pData->GetNetCount(), flags.GetSize());
  int nCleared = 0;
  for (INT_PTR i = 0; i < nEnd; ++i) {
    // Counting just the flags that go from set to clear lets LivePadNetCount subtract the result
    // from its total.
    if (flags[i] == 0) continue;
    CString sName;
    pData->GetNetName(&sName, static_cast<int>(i));
    if (!IsNcNetName(sName)) continue;
    flags[i] = 0;
    ++nCleared;
  }
  return nCleared;
}

CString BasicDateText(std::time_t tWhen) {
  std::tm local{};
  localtime_r(&tWhen, &local);
  CString sText;
  sText.Format("%02d-%s-%04d %02d:%02d", local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900, local.tm_hour,
               local.tm_min);
  return sText;
}

// pOptions must not be null and must outlive the writer, which keeps the pointer. bReplaceNetName
// is copied once here, while the other options are looked up when a method needs them.
COutputBasicAsc::COutputBasicAsc(BOOL bOutputBySelect, BasicOptions* pOptions)
    : COutputIctNetList(bOutputBySelect), m_clock([] { return std::time(nullptr); }), m_pOptions(pOptions) {
  m_bFormatNetName = pOptions->bReplaceNetName;
  m_bCheckNails = FALSE;
  m_bPrepareSteps = FALSE;
  m_bCheckPartName = FALSE;
}

COutputBasicAsc::~COutputBasicAsc() = default;

IIctNetInfo* COutputBasicAsc::CreateNetInfo(IFunctionModuleInfo* pInfo) {
  MarkFootNameParts();
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IIctNetInfo* pNetInfo = CreateIIctNetInfo();
  if (pNetInfo == nullptr || pBoard == nullptr) return pNetInfo;
  // The callback and the part marks are in place before Create, so labels requested while it runs
  // are already the final ones. Without a suitable board the info is returned before Create was
  // called on it.
  pNetInfo->SetCallBack(this);
  pNetInfo->Create(pBoard, pInfo == nullptr ? nullptr : pInfo->GetCreateGraphicObj(), m_bOutputBySelect, 1, 0);
  return pNetInfo;
}

void COutputBasicAsc::MarkFootNameParts() {
  ::MarkFootNameParts(m_aParts, *m_pOptions, m_pGraphicData);
}

// The first pass sets or clears the mark of every part in the array, so marks of an earlier run do
// not linger. The second pass adds the parts named in sPart: with bBGA set and sPart naming one
// connector, the BGA parts and that connector end up marked. If sPart cannot be parsed, the marks
// of the first pass stand.
void MarkFootNameParts(const CPartArray& parts, const BasicOptions& o, IGraphicData* pGraphicData) {
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    IPart* pPart = parts[i];
    int nMark = 0;
    if (o.bFootName && o.bAllPart)
      nMark = 1;
    else if (o.bFootName && o.bBGA)
      nMark = pPart->GetKind() == kBgaKind ? 1 : 0;
    pPart->SetItemData(nMark);
  }
  auto* pBoard = dynamic_cast<IIctGraphicData*>(pGraphicData);
  if (!o.bFootName || o.bAllPart || o.sPart.IsEmpty() || pBoard == nullptr) return;
  IPartManager* pParts = pBoard->GetPartManager();
  CArray<int, int> indexes;
  if (!ParseIcNames(o.sPart, indexes, pParts)) return;
  for (INT_PTR i = 0; i < indexes.GetSize(); ++i) {
    IPart* pPart = pParts->GetPart(indexes[i]);
    if (pPart != nullptr) pPart->SetItemData(1);
  }
}

// A pin name is used for marked parts; an unmarked part or an empty name falls back to the number
// GetPin reports, so the result is never empty.
CString COutputBasicAsc::GetFootName(IPart* pPart, int nPin) {
  CString sName;
  if (m_pOptions->bFootName && pPart->GetItemData() != 0) pPart->GetPinName(&sName, nPin);
  if (sName.IsEmpty()) {
    int nValue = 0;
    pPart->GetPin(nPin, &nValue);
    sName.Format("%d", nValue);
  }
  return sName;
}

CString COutputBasicAsc::GetPinLabel(IPart* pPart, int nPin) {
  CString sName;
  pPart->GetName(&sName);
  return sName + "." + GetFootName(pPart, nPin);
}

CString* COutputBasicAsc::GetFootName(CString* pName, IPart* pPart, int, int nPin) {
  *pName = GetPinLabel(pPart, nPin);
  return pName;
}

// An index outside the net list or an empty name gives a one-based label, so index 4 becomes
// "NET5"; that label does not pass through FormatName.
CString COutputBasicAsc::GetNetLabel(int nNet) {
  CString sName;
  if (m_pGraphicData != nullptr && nNet >= 0 && nNet < m_pGraphicData->GetNetCount())
    m_pGraphicData->GetNetName(&sName, nNet);
  if (sName.IsEmpty()) {
    sName.Format("NET%d", nNet + 1);
    return sName;
  }
  FormatName(sName, nNet);
  return sName;
}

int COutputBasicAsc::FormatName(CString& sName, int nNet) {
  // Ignored nets all get the same text and skip the base formatting, so their labels cannot tell
  // them apart.
  if (m_pOptions->bIgnoreNcNets && IsNcNetName(sName)) {
    sName = "(NC)";
    return 0;
  }
  return COutputIctNetList::FormatName(sName, nNet);
}

// Shared by the lists.

BOOL COutputBasicAsc::Save(const CString& sPath, const COutputText& text) const {
  return SaveFileReplacing(sPath, text);
}

void COutputBasicAsc::WriteTitle(COutputText& text, IFunctionModuleInfo* pInfo) const {
  IGraphicWnd* pWnd = pInfo == nullptr ? nullptr : pInfo->GetGraphicWnd();
  const CString sTitle = pWnd == nullptr ? CString() : pWnd->GetTitle();
  text.Line(" " + sTitle + "        Vexa-ICT,");
  text.EndLine();
}

CString COutputBasicAsc::DateText() const {
  return BasicDateText(m_clock());
}

UINT COutputBasicAsc::FileUnit() const {
  return m_pOptions->nUnit == 1 ? 1 : 0;
}

const char* COutputBasicAsc::UnitsWord() const {
  return FileUnit() == 1 ? "Metric" : "INCH";
}

const char* COutputBasicAsc::UnitsName() const {
  return FileUnit() == 1 ? "Metric" : "Inch";
}

// Falls back to 1 when the probe, the database or the type entry is missing.
int COutputBasicAsc::ProbeTypeNumber(IProbe* pProbe) const {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pDatabase = pBoard == nullptr ? nullptr : pBoard->GetProbeDB();
  PROBE_TYPE_ENTRY entry;
  if (pProbe == nullptr || pDatabase == nullptr ||
      !pDatabase->GetProbeType(pProbe->GetType(), pProbe->GetTypeIndex(), &entry))
    return 1;
  return entry.nTypeNo;
}

// Without a unit object the value is divided directly: by the units per millimetre for unit 1, by
// the units per inch for any other unit.
CString COutputBasicAsc::UnitText(long nValue, UINT nUnit, int nDecimals) const {
  if (m_pUnitInfo != nullptr) return m_pUnitInfo->ValueToString(nValue, nUnit, nDecimals, FALSE, FALSE);
  CString sText;
  sText.Format("%2.*f", nDecimals, static_cast<double>(nValue) / (nUnit == 1 ? UNITS_PER_MM : UNITS_PER_INCH));
  return sText;
}

CString COutputBasicAsc::ValueText(long nValue, int nDecimals) const {
  return UnitText(nValue, FileUnit(), nDecimals);
}

CString COutputBasicAsc::XyText(long nValue) const {
  return ValueText(nValue, FileUnit() == 1 ? 3 : 4);
}

int COutputBasicAsc::PanelMultiplier() const {
  ILayerList* pLayers = m_pGraphicData == nullptr ? nullptr : m_pGraphicData->GetLayerList();
  // The unit count is raised by one, so a count of 3 gives 4; with the option off or no layer list
  // the factor is 1.
  if (!m_pOptions->bMultiUnit || pLayers == nullptr) return 1;
  return pLayers->GetUnitCount(FALSE) + 1;
}

int COutputBasicAsc::LivePadNetCount(IIctNetInfo* pNetInfo, CByteArray* pFlags) {
  CByteArray* pNets = nullptr;
  int nCount = pNetInfo == nullptr ? 0 : pNetInfo->GetPadNetCount(&pNets);
  // The flags are copied so that clearing the "NC_" nets does not alter the array the net info
  // handed out. With 10 flagged nets, two of them "NC_" nets, the result is 8.
  if (pNets != nullptr) pFlags->Copy(*pNets);
  if (m_pOptions->bIgnoreNcNets) nCount -= IgnoreNcNets(m_pGraphicData, *pFlags);
  return nCount;
}
