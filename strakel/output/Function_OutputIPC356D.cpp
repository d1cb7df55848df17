// The IPC-D-356 netlist writer: through-hole records from the drill layers' holes and the pads
// they meet, surface records from the other pads of the outer copper layers, written net by
// net after the header, with aliases for long net names.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <strakel/Function_OutputIPC356D.h>
#include <strakel/SearchPadByPos.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../res/StrakelResource.h"
#include "Ipc356OutputDlg.h"

namespace {

// A pad's item data holds two things: the top bit marks a pad that already belongs to a hole's
// record, and the other 31 bits are nonzero for a foot.
constexpr int kSelectedBit = static_cast<int>(0x80000000u);
constexpr int kFootMask = 0x7FFFFFFF;
constexpr int kCellSize = 10000;
// The three name lengths are field widths of the record written by OutputRecord, so they have to
// change together with its format string.
constexpr int kNetLength = 14;
constexpr int kPartLength = 6;
constexpr int kPinLength = 4;
// Board units in one written unit. In inches a width of 1 mil, 100 board units, is written as 10;
// in the metric case one written unit is a thousandth of a millimetre, so 2 mm is written as 2000.
constexpr double kInchScale = 10.0;
constexpr double kMmScale = UNITS_PER_MM / 1000.0;

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

POINT CentreOf(IPad* pPad) {
  POINT p;
  pPad->GetCenter(&p);
  return p;
}

bool SamePoint(POINT a, POINT b) {
  return a.x == b.x && a.y == b.y;
}

// A net name as a reader takes it from its field: trimmed and in capitals.
std::string ReadNetName(const std::string& sName) {
  // Names that differ only in case or outer blanks come out equal, so "Gnd " and "GND" count as
  // one net.
  CString s(sName.c_str());
  s.Trim();
  s.MakeUpper();
  return s.GetString();
}

// Names a reader gives a net of its own for each record.
bool IsUnconnected(const std::string& sName) {
  // Expects a name that has been through ReadNetName, as the comparison is with capitals only.
  return sName.empty() || sName == "N/C" || sName == "NOT_CONNECTED";
}

/// A net's number and its name on the board.
using NUMBERED_NAME = std::pair<int, std::string>;

/// The nets of a merged group as the board names them; a name the board gives more than one of
/// them is followed by each one's net number, so that the line tells them apart.
CString MergedNetNames(const std::vector<NUMBERED_NAME>& group) {
  std::map<std::string, int> uses;
  // The uses are counted before anything is written, because the first of two equal names needs
  // its number as well. Nets 3 and 7 called "GND" with net 9 called "gnd" give "GND (3), GND (7),
  // gnd".
  for (const auto& [nNet, sName] : group) ++uses[sName];
  CString sNames;
  for (const auto& [nNet, sName] : group) {
    if (!sNames.IsEmpty()) sNames += ", ";
    sNames += sName.c_str();
    if (uses[sName] > 1) sNames.AppendFormat(" (%d)", nNet);
  }
  return sNames;
}

}  // namespace

// The clock is held as a member and called by OutputHeader, so the date in the header comes from
// whatever function is set there.
CFunction_OutputIPC356D::CFunction_OutputIPC356D() : m_clock(LocalNow) {}

CFunction_OutputIPC356D::~CFunction_OutputIPC356D() {
  ResetContent();
}

// Records hold plain pointers to the board's pads, so they are dropped as soon as an output ends,
// together with the names collected for the messages.
void CFunction_OutputIPC356D::ResetContent() {
  m_records.clear();
  m_records.shrink_to_fit();
  m_writtenNames.clear();
}

BOOL CFunction_OutputIPC356D::IsSelected(IPad* pPad) {
  return (pPad->GetItemData() & kSelectedBit) != 0;
}

void CFunction_OutputIPC356D::SignSelected(IPad* pPad) {
  // The bit is added to the existing value so that the foot part of the item data survives.
  pPad->SetItemData(pPad->GetItemData() | kSelectedBit);
}

BOOL CFunction_OutputIPC356D::IsFoot(IPad* pPad) {
  return (pPad->GetItemData() & kFootMask) != 0;
}

CString CFunction_OutputIPC356D::LimitStr(const CString& s, int nLength) {
  return s.GetLength() > nLength ? s.Left(nLength) : s;
}

void CFunction_OutputIPC356D::SignFootItemData(IFunctionModuleInfo*) {}

BOOL CFunction_OutputIPC356D::GetFootInfo(IPad*, CString&, CString&) {
  return FALSE;
}

void CFunction_OutputIPC356D::OnCommand(IFunctionModuleInfo* pInfo) {
  if (pInfo->GetGraphicData() == nullptr) return;
  CIpc356OutputDlg dlg;
  dlg.m_nUnit = m_nUnit;
  if (dlg.DoModal() != IDOK) return;
  m_nUnit = dlg.m_nUnit;
  DoOutput(dlg.m_sPath, pInfo);
}

// The units line has to agree with m_fScale, which Initialize chooses by the same test of m_nUnit;
// otherwise a reader would scale the numbers wrongly.
void CFunction_OutputIPC356D::OutputHeader(COutputText& file, IFunctionModuleInfo* pInfo) {
  const std::tm now = m_clock();
  file.Line("C  Program by Vexa-ICT");
  file.FormatLine("C  Date:%d/%d/%d %d:%d:%d", now.tm_mon + 1, now.tm_mday, now.tm_year + 1900, now.tm_hour, now.tm_min,
                  now.tm_sec);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  file.Line("P  JOB   " + (pWnd != nullptr ? pWnd->GetTitle() : CString()));
  file.Line(m_nUnit == 1 ? "P  UNITS CUST 1" : "P  UNITS CUST 0");
  file.Line("P  IMAGE PRIMARY");
  file.Line("C");
}

// Initialize gathers the records with their nets; here they are grouped by net and turned into
// rows after the header. The messages on names come next, then the closing row and the save.
// Nothing reaches the disk before that, so a record that cannot be written leaves no partial file.
BOOL CFunction_OutputIPC356D::DoOutput(CString& sPath, IFunctionModuleInfo* pInfo) {
  if (!Initialize(pInfo)) return FALSE;
  const int nNets = m_pGraphicData->GetNetCount();
  // Records by net, each list in record order, so that writing is linear in the records.
  std::vector<std::vector<const RECORD*>> byNet(static_cast<size_t>(std::max(nNets, 0)));
  // byNet points into m_records, which therefore must not grow or be cleared until the rows are
  // done. Records whose net number lies outside 0 to nNets - 1 are left out.
  for (const RECORD& record : m_records)
    if (record.nNet >= 0 && record.nNet < nNets) byNet[static_cast<size_t>(record.nNet)].push_back(&record);
  // A netlist of its header alone tests nothing: the board's pads have no nets yet.
  if (std::none_of(byNet.begin(), byNet.end(), [](const auto& records) { return !records.empty(); })) {
    ResetContent();
    CString sText;
    sText.Format(StrakelString(IDS_IPC_NOTHING_TO_WRITE), sPath.GetString());
    AfxMessageBox(sText);
    return FALSE;
  }
  COutputText file;
  OutputHeader(file, pInfo);
  int nAlias = 0;
  bool bWritten = true;
  WRITTEN_NETS nets;
  // The break further down leaves only the loop over records; the test of bWritten here ends the
  // loop over nets.
  for (int n = 0; n < nNets && bWritten; ++n) {
    const auto& records = byNet[static_cast<size_t>(n)];
    if (records.empty()) continue;
    CString sNet;
    m_pGraphicData->GetNetName(&sNet, n);
    nets.push_back({n, sNet.GetString(), std::string()});
    // A name of 14 characters still fits. One of 15 gets a line tying it to NNAME1, NNAME2 and so
    // on, which has to stand before the first record that uses the alias.
    if (sNet.GetLength() > kNetLength) {
      file.FormatLine("P  NNAME%-5d %s", ++nAlias, sNet.GetString());
      sNet.Format("NNAME%d", nAlias);
    }
    // Filled in after the alias is chosen, so TellMergedNets can tell an aliased net by its two
    // names being different.
    nets.back().sWritten = sNet.GetString();
    for (const RECORD* pRecord : records)
      if (!OutputRecord(file, *pRecord, sNet, pInfo)) {
        bWritten = false;
        break;
      }
  }
  // These messages need every record written, since CutName collects names on the way, and have to
  // come before ResetContent clears that collection.
  if (bWritten) {
    TellSharedNames(pInfo);
    TellMergedNets(nets, pInfo);
  }
  ResetContent();
  if (!bWritten) return FALSE;
  file.Line("999");
  if (SaveFileReplacing(sPath, file)) return TRUE;
  AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + "--" + sPath);
  return FALSE;
}

// Collects everything OutputRecord needs: the aperture tables, the records with their nets and the
// scale. Either outer layer may be missing; its pointers stay null and its side is passed over.
BOOL CFunction_OutputIPC356D::Initialize(IFunctionModuleInfo* pInfo) {
  ResetContent();
  m_pGraphicData = pInfo->GetGraphicData();
  m_pUnitInfo = pInfo->GetUnitInfo();
  if (m_pGraphicData == nullptr) return FALSE;
  ILayerList* pList = m_pGraphicData->GetLayerList();
  const int nTop = pList->FindLayerByType(LAYER_TYPE_TOP);
  const int nBottom = pList->FindLayerByType(LAYER_TYPE_BOTTOM);
  auto* pTop = nTop >= 0 ? static_cast<IPhysicLayer*>(pList->GetLayer(nTop)) : nullptr;
  auto* pBottom = nBottom >= 0 ? static_cast<IPhysicLayer*>(pList->GetLayer(nBottom)) : nullptr;
  m_pTopDCodes = pTop != nullptr ? pTop->GetDCodeManager() : nullptr;
  m_pBottomDCodes = pBottom != nullptr ? pBottom->GetDCodeManager() : nullptr;
  // Marks from an earlier output would otherwise still count as selected, and those pads would be
  // missing from this one.
  for (IPhysicLayer* pLayer : {pTop, pBottom})
    if (pLayer != nullptr) pLayer->SetItemDataAll(0, 0);
  SignFootItemData(pInfo);
  // Holes go before surface pads: they mark the pads they meet, and GetSmdRecords skips marked
  // pads. In the other order a pad with a hole would get two records.
  GetDrillRecords(pInfo, pTop, pBottom);
  if (pTop != nullptr) GetSmdRecords(pTop, true);
  if (pBottom != nullptr) GetSmdRecords(pBottom, false);
  // Both collectors store a record only with a pad on at least one side, so one of the two
  // pointers is set. The top pad's net wins when both are.
  for (RECORD& record : m_records) record.nNet = (record.pTop != nullptr ? record.pTop : record.pBottom)->GetNet();
  m_fScale = m_nUnit == 1 ? kMmScale : kInchScale;
  return TRUE;
}

void CFunction_OutputIPC356D::GetDrillRecords(IFunctionModuleInfo* pInfo, IPhysicLayer* pTop, IPhysicLayer* pBottom) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  CSearchPadByPos topIndex(pFactory, 0);
  CSearchPadByPos bottomIndex(pFactory, 0);
  // A missing layer or an index that cannot be built switches off the search on that side only.
  const bool bTop = pTop != nullptr && topIndex.Create(pTop, kCellSize, kCellSize);
  const bool bBottom = pBottom != nullptr && bottomIndex.Create(pBottom, kCellSize, kCellSize);
  ILayerList* pList = m_pGraphicData->GetLayerList();
  int nCopper = 0;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    const int nType = pList->GetLayer(i)->GetLayerType();
    if (nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_POWERGROUND) ++nCopper;
  }
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerType() != LAYER_TYPE_DRILL || pLayer->GetLayerKind() != LAYER_KIND_DRILL) continue;
    auto* pDrill = static_cast<IDrlLayer*>(pLayer);
    const int nFrom = pDrill->GetFromLayer();
    const int nTo = pDrill->GetToLayer();
    // A layer number of 0 counts as reaching the outer side. With four copper layers, a drill from
    // 1 to 2 searches the top only, one from 1 to 4 both sides, and one from 2 to 3 neither, so
    // its holes give no record.
    const bool bSearchTop = bTop && (nFrom == 0 || nFrom == 1);
    const bool bSearchBottom = bBottom && (nTo == 0 || nTo == nCopper);
    GetDrillRecords_Layer(pDrill, bSearchTop ? &topIndex : nullptr, bSearchBottom ? &bottomIndex : nullptr);
  }
}

void CFunction_OutputIPC356D::GetDrillRecords_Layer(IDrlLayer* pLayer, CSearchPadByPos* pTop,
                                                    CSearchPadByPos* pBottom) {
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    RECORD record;
    POINT centre;
    pFeature->GetCenter(&centre);
    RECT box;
    pFeature->GetRectByLayer(&box, pLayer);
    record.x = centre.x;
    record.y = centre.y;
    // The size is the width of the feature's bounding box, which for a round hole is its diameter.
    record.nHoleSize = box.right - box.left;
    CPtrArray topPads;
    CPtrArray bottomPads;
    if (pTop != nullptr) record.pTop = TidyRecordPads(pTop->SearchPad(centre, &topPads), topPads, centre);
    if (pBottom != nullptr)
      record.pBottom = TidyRecordPads(pBottom->SearchPad(centre, &bottomPads), bottomPads, centre);
    // A hole that meets no free pad has no net to test, so it is dropped and marks nothing.
    if (record.pTop == nullptr && record.pBottom == nullptr) continue;
    m_records.push_back(record);
    // Every pad found at the hole is marked, not just the chosen ones, so pads stacked there do
    // not return as surface records or serve a later hole.
    for (const CPtrArray* pPads : {&topPads, &bottomPads})
      for (int j = 0; j < pPads->GetSize(); ++j) SignSelected(static_cast<IPad*>((*pPads)[j]));
  }
}

// Settles which pad stands for a hole when several lie there, passing over marked ones. The order
// is: the first foot centred on the hole, the last other centred pad, the nearest foot, the pad
// the search chose, the nearest of any kind. With at most one pad in the list the search's choice
// stands, unless it is marked.
IPad* CFunction_OutputIPC356D::TidyRecordPads(IPad* pChosen, const CPtrArray& pads, POINT centre) {
  if (pChosen != nullptr && IsSelected(pChosen)) pChosen = nullptr;
  if (pads.GetSize() <= 1) return pChosen;
  IPad* pLastCentred = nullptr;
  for (int i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    if (IsSelected(pPad) || !SamePoint(CentreOf(pPad), centre)) continue;
    if (IsFoot(pPad)) return pPad;
    pLastCentred = pPad;
  }
  if (pLastCentred != nullptr) return pLastCentred;
  if (IPad* pFoot = FindNearst(pads, centre, true)) return pFoot;
  if (pChosen != nullptr) return pChosen;
  return FindNearst(pads, centre, false);
}

IPad* CFunction_OutputIPC356D::FindNearst(const CPtrArray& pads, POINT centre, bool bFeetOnly) {
  IPad* pBest = nullptr;
  LONG nBest = 0;
  for (int i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    if (IsSelected(pPad) || (bFeetOnly && !IsFoot(pPad))) continue;
    const POINT p = CentreOf(pPad);
    const LONG nDistance = IMath::CalDisp(&p, &centre);
    // The first candidate is taken at any distance, and a tie keeps the earlier pad. The result is
    // null when no pad qualifies.
    if (pBest == nullptr || nDistance < nBest) {
      pBest = pPad;
      nBest = nDistance;
    }
  }
  return pBest;
}

void CFunction_OutputIPC356D::GetSmdRecords(IPhysicLayer* pLayer, bool bTop) {
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    // Pads in a logic layer of polarity 0 get no record.
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int j = 0; j < pLogic->GetPadCount(); ++j) {
      IPad* pPad = pLogic->GetPad(j);
      if (pPad == nullptr || pPad->IsDeleted() || IsSelected(pPad)) continue;
      RECORD record;
      (bTop ? record.pTop : record.pBottom) = pPad;
      const POINT centre = CentreOf(pPad);
      record.x = centre.x;
      record.y = centre.y;
      // No hole size is set for these records; OutputRecord tells surface pads from holes by that
      // field.
      m_records.push_back(record);
    }
  }
}

CString CFunction_OutputIPC356D::CutName(const CString& sFull, int nWidth, const CString& sPart, IPad* pPad,
                                         IFunctionModuleInfo* pInfo) {
  const CString sWritten = LimitStr(sFull, nWidth);
  // Full names are collected under the part and the name as written; sPart is empty for part names
  // themselves. "CONN_A1" and "CONN_A2", cut to six characters, both land under "CONN_A", which
  // TellSharedNames then reports.
  std::vector<std::string>& fullNames = m_writtenNames[{sPart.GetString(), sWritten.GetString()}];
  const std::string sKey = sFull.GetString();
  // A name met before has been dealt with, so a part with many pins is reported once.
  if (std::find(fullNames.begin(), fullNames.end(), sKey) != fullNames.end()) return sWritten;
  // Uncut names are kept as well, because a short name can equal the cut form of a longer one.
  fullNames.push_back(sKey);
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (sWritten == sFull || pOutput == nullptr) return sWritten;
  CString sLine;
  if (sPart.IsEmpty())
    sLine.Format(StrakelString(IDS_IPC_PART_CUT), sFull.GetString(), sWritten.GetString());
  else
    sLine.Format(StrakelString(IDS_IPC_PIN_CUT), sPart.GetString(), sFull.GetString(), sWritten.GetString());
  pOutput->OutputText(sLine, nullptr, pPad);
  return sWritten;
}

void CFunction_OutputIPC356D::TellSharedNames(IFunctionModuleInfo* pInfo) const {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput == nullptr) return;
  // An empty first half of the key marks part names; otherwise it is the part whose pins share a
  // written name.
  for (const auto& [key, fullNames] : m_writtenNames) {
    if (fullNames.size() < 2) continue;
    CString sNames;
    for (const std::string& sName : fullNames) sNames += (sNames.IsEmpty() ? "" : ", ") + CString(sName.c_str());
    CString sLine;
    if (key.first.empty())
      sLine.Format(StrakelString(IDS_IPC_PARTS_SHARE), sNames.GetString(), key.second.c_str());
    else
      sLine.Format(StrakelString(IDS_IPC_PINS_SHARE), key.first.c_str(), sNames.GetString(), key.second.c_str());
    pOutput->OutputText(sLine, nullptr, nullptr);
  }
}

// Groups the nets by the name a reader would end up with and lists each group of two or more. An
// alias is first replaced by the long name it stands for.
void CFunction_OutputIPC356D::TellMergedNets(const WRITTEN_NETS& nets, IFunctionModuleInfo* pInfo) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput == nullptr) return;
  std::map<std::string, std::string> aliases;  // an alias as read, and the name it gives its net
  for (const WRITTEN_NET& net : nets)
    if (net.sFull != net.sWritten) aliases[ReadNetName(net.sWritten)] = ReadNetName(net.sFull);
  std::map<std::string, std::vector<NUMBERED_NAME>> byReadName;
  for (const WRITTEN_NET& net : nets) {
    std::string sRead = ReadNetName(net.sWritten);
    if (IsUnconnected(sRead)) continue;  // each such record is a net of its own to a reader
    // The lookup covers every net, not only those with an alias: a net the board really calls
    // "NNAME1" would be read as the long net that was given this alias, and so joins its group.
    const auto alias = aliases.find(sRead);
    byReadName[alias != aliases.end() ? alias->second : sRead].push_back({net.nNet, net.sFull});
  }
  for (const auto& [sRead, group] : byReadName) {
    if (group.size() < 2) continue;
    CString sLine;
    sLine.Format(StrakelString(IDS_IPC_NETS_READ_AS_ONE), MergedNetNames(group).GetString(), sRead.c_str());
    pOutput->OutputText(sLine, nullptr, nullptr);
  }
}

bool CFunction_OutputIPC356D::FormatValue(long nValue, int nDigits, CString& out) const {
  // Rounds to the nearest written unit, halves away from zero, and fills with zeros: 12345 in
  // inches is 1234.5 units and gives "001235" at six digits. A longer result returns false but
  // stays in out for the messages. A minus sign would count towards the length, so coordinates are
  // passed without theirs.
  const long long n = std::llround(static_cast<double>(nValue) / m_fScale);
  out.Format("%.*lld", nDigits, n);
  return out.GetLength() <= nDigits;
}

CString CFunction_OutputIPC356D::FormatSize(long nValue, IPad* pPad, IFunctionModuleInfo* pInfo) const {
  CString s;
  // Four digits reach 9999, which in inches is 99990 board units. Beyond that the record is still
  // written, unlike one with a coordinate that is too large.
  if (FormatValue(nValue, 4, s)) return s;
  // A size too large for its field is written as the largest that fits and listed.
  if (IOutputWnd* pOutput = pInfo->GetOutputWnd()) {
    CString sLine;
    POINT centre = CentreOf(pPad);
    CString sName;
    sName.Format("X%d Y%d", centre.x, centre.y);
    sLine.Format(StrakelString(IDS_IPC_SIZE_TOO_WIDE), sName.GetString(), s.GetString());
    pOutput->OutputText(sLine, nullptr, pPad);
  }
  return "9999";
}

bool CFunction_OutputIPC356D::OutputRecord(COutputText& file, const RECORD& record, const CString& sNet,
                                           IFunctionModuleInfo* pInfo) {
  // One pad supplies the names, sizes and rotation. The top pad does so when it is alone or is a
  // foot; with pads on both sides and no foot on top, the bottom pad does.
  IPad* pPad =
      record.pTop != nullptr && (record.pBottom == nullptr || IsFoot(record.pTop)) ? record.pTop : record.pBottom;
  const bool bTopSide = pPad == record.pTop;
  CString sReference = "VIA";
  CString sPin;
  CString sRef;
  CString sPinName;
  if (IsFoot(pPad) && GetFootInfo(pPad, sRef, sPinName)) {
    sReference = CutName(sRef, kPartLength, CString(), pPad, pInfo);
    // The pin is filed under the uncut part name, so equal pins of two parts that share a cut name
    // are not mixed.
    sPin = CutName(sPinName, kPinLength, sRef, pPad, pInfo);
  }
  // Six blanks hold the place of an absent hole. A hole fills the same six characters: 300 board
  // units in inches become "D0030P".
  CString sHole = "      ";
  if (record.nHoleSize != 0) sHole = "D" + FormatSize(record.nHoleSize, pPad, pInfo) + "P";
  // The shift to user coordinates works on a copy, and the record keeps its board position.
  POINT at = {record.x, record.y};
  if (m_pUnitInfo != nullptr) m_pUnitInfo->AbsToUserXY(&at);
  CString sX;
  CString sY;
  // Signs are written separately in the row, so only the size of each coordinate has to fit. When
  // X is too long Y is never formatted, which is why the message picks whichever text exceeds six
  // characters.
  if (!FormatValue(std::labs(at.x), 6, sX) || !FormatValue(std::labs(at.y), 6, sY)) {
    // A coordinate that does not fit would place the pad elsewhere: nothing is written.
    CString sName = sReference;
    if (sPin.IsEmpty())
      sName.AppendFormat(" X%d Y%d", at.x, at.y);
    else
      sName += "-" + sPin;
    CString sMessage;
    sMessage.Format(StrakelString(IDS_IPC_COORD_TOO_WIDE), sName.GetString(),
                    (sX.GetLength() > 6 ? sX : sY).GetString());
    AfxMessageBox(sMessage);
    return false;
  }
  // Every field keeps its digits: a round aperture has the height 0, an unturned one the
  // rotation 0, and a pad without aperture information the sizes 0.
  CString sSizeX = "0000";
  CString sSizeY = "0000";
  CString sRotation = "R000";
  // D-codes belong to a layer's own table, so the table has to come from the side of the chosen
  // pad.
  IDCodeManager* pTable = bTopSide ? m_pTopDCodes : m_pBottomDCodes;
  LONG nWidth = 0;
  LONG nHeight = 0;
  float fAngle = 0;
  const int nDCode = pPad->GetDCode();
  if (pTable != nullptr && pTable->GetDCodeInfo(nDCode, &nWidth, &nHeight, nullptr, nullptr, nullptr, &fAngle)) {
    if (fAngle != 0) {
      // Brings any angle into 0 to 359: -90 becomes 270, and 359.6 rounds to 360 and becomes 0.
      const int nDegrees = ((static_cast<int>(std::lround(fAngle)) % 360) + 360) % 360;
      sRotation.Format("R%03d", nDegrees);
      RECT extent;
      // The rotation has a field of its own, so the size is measured after turning the aperture
      // back. If that fails, the width and height from the table stay in use.
      if (pTable->GetRotatedExtent(nDCode, -nDegrees, &extent)) {
        nWidth = extent.right - extent.left;
        nHeight = extent.bottom - extent.top;
      }
    }
    sSizeX = FormatSize(nWidth, pPad, pInfo);
    if (!pTable->IsRoundDCode(nDCode)) sSizeY = FormatSize(nHeight, pPad, pInfo);
  }
  const BOOL bTopMask = record.pTop != nullptr && record.pTop->IsMask();
  const BOOL bBottomMask = record.pBottom != nullptr && record.pBottom->IsMask();
  // Each side without the mask flag adds its number, 1 for the top and 2 for the bottom, so
  // neither flag gives 3 and both give 0. A side without a pad counts as having no flag.
  const int nMask = bTopMask ? (bBottomMask ? 0 : 2) : (bBottomMask ? 1 : 3);
  const char cAccess = record.pTop != nullptr && record.pBottom != nullptr ? '0' : (record.pTop != nullptr ? '1' : '2');
  // Fields are found by their column, so each has a fixed width. The cut names and the digit
  // checks above keep a long value from pushing the later fields along. The row starts with 317
  // for a hole and 327 for a surface pad.
  file.FormatLine("3%c7%-14s   %-6s-%-4s %6sA0%cX%c%6sY%c%6sX%4sY%4s%4s S%d", record.nHoleSize != 0 ? '1' : '2',
                  LimitStr(sNet, kNetLength).GetString(), sReference.GetString(), sPin.GetString(), sHole.GetString(),
                  cAccess, at.x < 0 ? '-' : '+', sX.GetString(), at.y < 0 ? '-' : '+', sY.GetString(),
                  sSizeX.GetString(), sSizeY.GetString(), sRotation.GetString(), nMask);
  return true;
}
