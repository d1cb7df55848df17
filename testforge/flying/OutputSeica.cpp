// The Seica node and part files: foot pads signed so that only free pads remain, component pins
// and free pads per net, free pads merged by position, channels from the nails, and the pad
// size texts.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <strakel/SearchPadByPos.h>
#include <testbench/ISignFootPad.h>
#include <testforge/OutputIctTest.h>
#include <testforge/OutputSeica.h>

#include <algorithm>

#include "flying/LivePads.h"
#include "vendor/StepText.h"

namespace {

constexpr UINT kMillimetre = 1;
constexpr UINT kMil = 2;
constexpr int kCell = 10000;
// Dividing by 1000.0 keeps the factor a double, so no fraction is lost before MilText divides by
// it.
constexpr double kSeicaUnitsPerMil = UNITS_PER_INCH / 1000.0;

/// A text from imported data in double quotes: line breaks and quotes inside become blanks.
CString QuotedText(const CString& sText) {
  // Both steps keep a name inside its one quoted field: A"B comes out as "A B" and cannot end the
  // field early.
  CString s = vendor::OneLine(sText);
  s.Replace('"', ' ');
  return "\"" + s + "\"";
}

// A null layer gives null here, because dynamic_cast passes null through, so callers may hand over
// a missing side.
IPhysicLayer* PhysicOf(ILayer* pLayer) {
  return dynamic_cast<IPhysicLayer*>(pLayer);
}

// The width is forced to 0 when there is no hole, so GetPadSizeText can use a nonzero width as its
// sign of a drilled pad. Both out parameters are optional.
BOOL HasPadHole(IPad* pPad, POINT* pCentre = nullptr, int* pcx = nullptr) {
  POINT pt{};
  int cx = 0;
  int cy = 0;
  const BOOL bHole = pPad->GetHole(&pt, &cx, &cy);
  if (pCentre != nullptr) *pCentre = pt;
  if (pcx != nullptr) *pcx = bHole ? cx : 0;
  return bHole;
}

/// 'F' for a test point of nail role 0, 'Y' for another role or a masked pad, else 'N'.
char TestMark(IPad* pPad) {
  POINT pt{};
  // The test point is looked at before the mask, so a masked pad that has a test point of role 0
  // is still marked 'F'.
  if (pPad->GetTestPoint(&pt)) return pPad->GetExtInt() != 0 ? 'Y' : 'F';
  return pPad->IsMask() ? 'Y' : 'N';
}

// Fallback for parts that bring no unit text of their own. A class outside the listed ranges gets
// "V".
const char* UnitOfClass(int nClass) {
  if (nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24)) return "o";
  if (nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27)) return "pF";
  if (nClass == 14) return "u";
  return "V";
}

CString OrZero(const CString& sText) {
  return sText.IsEmpty() ? CString("0") : sText;
}

}  // namespace

COutputSeica::COutputSeica() : COutputIctTest(FALSE) {}

COutputSeica::~COutputSeica() = default;

// The node file has to come first: writing it fills m_saViaNames, which WritePartFile then lists.
// A failed node file does not stop the part file, but the run still returns FALSE.
BOOL COutputSeica::Output(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  m_sFolder = sFolder;
  if (!PrepareOutput(pInfo)) return FALSE;
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  // Reports the text and returns FALSE, so one assignment both tells the user and records the
  // failure. The output window may be null.
  auto fail = [pOutput](const char* pszText) {
    if (pOutput != nullptr) pOutput->OutputText(pszText, nullptr, nullptr);
    return FALSE;
  };
  BOOL bDone = TRUE;
  if (!WriteNodeFile(MainFileName(pInfo, ".nod"), pInfo)) bDone = fail("Output Node File Fail.");
  if (!WritePartFile(MainFileName(pInfo, ".par"))) bDone = fail("Output Part File Fail.");
  return bDone;
}

BOOL COutputSeica::WritePartFile(const CString& sName) {
  COutputText file;
  file.Line("*Vexa-ICT output");
  file.Line(
      "* COMPONENT                       DEVICE                                     VALUE UNIT   TOL+    TOL- "
      "NRPIN MACRO");
  file.Line("");
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IDecalTable* pDecals = pBoard == nullptr ? nullptr : pBoard->GetDecalTable();
  // Parts and vias share this format to keep their columns aligned. The widths are minimums, so a
  // longer name pushes its row to the right instead of being cut.
  static constexpr char kFormat[] = "%-32s  %-32s  %14s  %-3s %6s  %6s  %3d";
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    CString sName, sDecal("0"), sValue, sUnit, sTolPlus, sTolMinus;
    pPart->GetName(&sName);
    // A failed lookup puts "0" back, whatever the call left in the string. A negative decal number
    // skips the lookup and keeps the initial "0".
    if (pDecals != nullptr && pPart->GetDecal() >= 0 && !pDecals->GetDecalName(pPart->GetDecal(), &sDecal))
      sDecal = "0";
    GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
    vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
    // The class decides the unit only when the part gave none, so this has to follow GetPartValue.
    if (sUnit.IsEmpty()) sUnit = UnitOfClass(pPart->GetPartClass());
    file.FormatLine(kFormat, QuotedText(sName).GetString(), QuotedText(sDecal).GetString(), OrZero(sValue).GetString(),
                    sUnit.GetString(), OrZero(sTolPlus).GetString(), OrZero(sTolMinus).GetString(),
                    pPart->GetPinCount());
  }
  // These are the vias that WriteViaLines split into two node lines, hence the pin count of 2.
  // Vias with a single node line get no row here.
  for (INT_PTR i = 0; i < m_saViaNames.GetSize(); ++i)
    file.FormatLine(kFormat, QuotedText(m_saViaNames[i]).GetString(), "\"0\"", "0", "VIA", "0", "0", 2);
  return SaveOutputFile(m_sFolder, sName, file);
}

// Marks the pads that belong to components, and CollectViaPads then skips each pad whose item data
// is not 0. Old signs are reset first so that marks from an earlier run do not hide free pads.
// Without a board or marker nothing is changed.
void COutputSeica::SignFootPads(IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  CQvRef<ISignFootPad> marker(CreateISignFootPad());
  if (pBoard == nullptr || !marker) return;
  marker->Create(pBoard, pInfo->GetCreateGraphicObj());
  marker->ResetSigns(0);
  marker->SignFootPads(0, nullptr, 1, 1, 0, 100, FALSE, FALSE);
}

BOOL COutputSeica::WriteNodeFile(const CString& sName, IFunctionModuleInfo* pInfo) {
  COutputText file;
  file.Line("*Vexa-ICT output");
  file.Line(
      "*SIGNAL            COMP.            PIN    X          Y          PADSIZE          POS TECN TEST CHANNEL "
      "USER");
  file.Line("");
  // Signing has to precede CollectNetVias; otherwise component pads would be collected as free
  // pads and written a second time as vias.
  SignFootPads(pInfo);
  std::vector<std::vector<NET_PIN>> pins;
  CollectNetPins(pins);
  std::vector<CViaRecords> vias;
  CollectNetVias(vias);
  // One position index per side. WriteNetPinLines uses them to find the pad at the other end of a
  // drilled pin.
  CSearchPadByPos top(pInfo->GetCreateGraphicObj(), 0);
  CSearchPadByPos bottom(pInfo->GetCreateGraphicObj(), 0);
  if (m_pTopLayer != nullptr) top.Create(PhysicOf(m_pTopLayer), kCell, kCell);
  if (m_pBottomLayer != nullptr) bottom.Create(PhysicOf(m_pBottomLayer), kCell, kCell);
  // The list is rebuilt with each node file, so names from an earlier run do not reach the part
  // file.
  m_saViaNames.RemoveAll();
  // Kept as members because WriteViaLines needs the aperture table of each side to work out pad
  // sizes.
  m_pTopApertures = m_pTopLayer == nullptr ? nullptr : PhysicOf(m_pTopLayer)->GetDCodeManager();
  m_pBottomApertures = m_pBottomLayer == nullptr ? nullptr : PhysicOf(m_pBottomLayer)->GetDCodeManager();
  CIntArray channels;
  BuildNetChannels(channels);
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  for (int n = 0; n < nNets; ++n) {
    // A net without component pins returns FALSE, and its free pads are then left out of the node
    // file as well.
    if (!WriteNetPinLines(file, n, pins, top, bottom, channels)) continue;
    if (static_cast<size_t>(n) >= vias.size()) continue;
    for (const VIA_RECORD& via : vias[static_cast<size_t>(n)]) WriteViaLines(file, n, via, channels[n]);
  }
  if (SaveOutputFile(m_sFolder, sName, file)) return TRUE;
  // The part file lists only vias that a saved node file has.
  m_saViaNames.RemoveAll();
  return FALSE;
}

// Groups pins by net in part order, then pin order, which is also the order of the node lines.
// Pins without a pad, without a net or with a net number beyond the count are dropped.
void COutputSeica::CollectNetPins(std::vector<std::vector<NET_PIN>>& pins) const {
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  pins.assign(static_cast<size_t>(std::max(nNets, 0)), {});
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      // The position k is stored rather than the pad, since WriteNetPinLines asks the part again
      // for the pin's number and layer.
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(k, nullptr));
      const int nNet = pPad == nullptr ? -1 : pPad->GetNet();
      if (nNet >= 0 && nNet < nNets) pins[static_cast<size_t>(nNet)].push_back(NET_PIN{pPart, k});
    }
  }
}

// Each free pad becomes a record with just one side filled; MergeViaRecords joins the two sides
// later. Pads on net -1 and signed pads are left out.
void COutputSeica::CollectViaPads(IPhysicLayer* pLayer, CViaRecords& records, BOOL bTop) {
  ForEachLivePad(pLayer, [&](IPad* pPad) {
    if (pPad->GetNet() == -1 || pPad->GetItemData() != 0) return;
    VIA_RECORD record;
    (bTop ? record.pTop : record.pBottom) = pPad;
    pPad->GetCenter(&record.pt);
    records.push_back(record);
  });
}

// Joins records at exactly the same position. A top pad and a bottom pad both at (100, 200) become
// one record with both pointers, while a pad at (100, 201) stays separate.
void COutputSeica::MergeViaRecords(CViaRecords& records) {
  // Sorting by x, then y puts equal positions next to each other, so comparing with the last kept
  // record is enough. The stable sort keeps the collection order among equals.
  std::stable_sort(records.begin(), records.end(), [](const VIA_RECORD& a, const VIA_RECORD& b) {
    return a.pt.x != b.pt.x ? a.pt.x < b.pt.x : a.pt.y < b.pt.y;
  });
  CViaRecords kept;
  kept.reserve(records.size());
  for (const VIA_RECORD& record : records) {
    if (kept.empty() || kept.back().pt.x != record.pt.x || kept.back().pt.y != record.pt.y) {
      kept.push_back(record);
      continue;
    }
    VIA_RECORD& last = kept.back();
    // Only an empty side is filled, so a second pad on the same side at the same point is dropped.
    if (last.pTop == nullptr && record.pTop != nullptr) last.pTop = record.pTop;
    if (last.pBottom == nullptr && record.pBottom != nullptr) last.pBottom = record.pBottom;
  }
  // Numbers start at 1 and run over the whole board after merging. They are therefore unique,
  // though one net's vias need not be numbered in sequence.
  for (size_t i = 0; i < kept.size(); ++i) kept[i].nNumber = static_cast<int>(i) + 1;
  records.swap(kept);
}

void COutputSeica::CollectNetVias(std::vector<CViaRecords>& vias) const {
  CViaRecords records;
  CollectViaPads(PhysicOf(m_pTopLayer), records, TRUE);
  CollectViaPads(PhysicOf(m_pBottomLayer), records, FALSE);
  MergeViaRecords(records);
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  vias.assign(static_cast<size_t>(std::max(nNets, 0)), {});
  for (const VIA_RECORD& record : records) {
    // The top pad decides the net when there is one; the bottom pad counts only for records
    // without a top pad.
    const int nNet = (record.pTop != nullptr ? record.pTop : record.pBottom)->GetNet();
    if (nNet >= 0 && nNet < nNets) vias[static_cast<size_t>(nNet)].push_back(record);
  }
}

// Writes each net's channel from the live nails whose owner pad has GetExtInt 0. With several such
// nails on a net, the last one scanned wins.
void COutputSeica::ScanNails(IMapManager* pMap, CIntArray& channels) {
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (pPt == nullptr || pPt->IsDeleted() || pPt->GetNumber() < 0) continue;
    auto* pOwner = dynamic_cast<IPad*>(pPt->GetOwner());
    if (pOwner == nullptr || pOwner->GetExtInt() != 0) continue;
    const int nNet = pOwner->GetNet();
    if (nNet < 0 || nNet >= channels.GetSize()) continue;
    // Channels are one above the nail number, so nail 0 becomes channel 1. INT_MAX is kept as it
    // is because adding 1 would overflow.
    channels[nNet] = pPt->GetNumber() == INT_MAX ? INT_MAX : pPt->GetNumber() + 1;
  }
}

// Top nails are scanned before bottom ones, so a bottom nail replaces the top channel of the same
// net. FillFreeNumbers must come last, when the channels taken from nails are already in the
// array.
void COutputSeica::BuildNetChannels(CIntArray& channels) const {
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  // Emptying the array first makes SetSize create fresh zero entries instead of keeping old
  // channels.
  channels.RemoveAll();
  channels.SetSize(std::max(nNets, 0));
  for (ILayer* pLayer : {m_pTopLayer, m_pBottomLayer}) {
    auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
    if (pIct != nullptr) ScanNails(pIct->GetMapManager(), channels);
  }
  FillFreeNumbers(channels);
}

CString COutputSeica::NetName(int nNet) const {
  CString sName;
  if (m_pGraphicData != nullptr) m_pGraphicData->GetNetName(&sName, nNet);
  // An unnamed net still needs a signal name: net 12 becomes NET12.
  if (sName.IsEmpty()) sName.Format("NET%d", nNet);
  return sName;
}

CString COutputSeica::MillimetreText(long long nValue) const {
  if (m_pUnitInfo != nullptr)
    return m_pUnitInfo->ValueToString(static_cast<long>(nValue), kMillimetre, 3, FALSE, FALSE);
  CString s;
  s.Format("%.3f", static_cast<double>(nValue) / UNITS_PER_MM);
  return s;
}

// The text is padded to at least two characters, so 8 mil comes out with a leading blank and 60
// mil as it is.
CString COutputSeica::MilText(long long nValue) const {
  CString s;
  if (m_pUnitInfo != nullptr)
    s.Format("%2s", m_pUnitInfo->ValueToString(static_cast<long>(nValue), kMil, 0, FALSE, FALSE).GetString());
  else
    s.Format("%2.0f", static_cast<double>(nValue) / kSeicaUnitsPerMil);
  return s;
}

// Builds the size from the pad's aperture, in mils. Width 60 with a hole of 30 gives R60H30, shape
// 0 without a hole R60, another shape of 60 by 60 just 60, and 60 by 40 X60Y40. Without an
// aperture table or entry the text is "0".
CString COutputSeica::GetPadSizeText(IPad* pPad, IDCodeManager* pApertures) const {
  LONG nWidth = 0;
  LONG nHeight = 0;
  int nShape = 0;
  if (pApertures == nullptr ||
      !pApertures->GetDCodeInfo(pPad->GetDCode(), &nWidth, &nHeight, &nShape, nullptr, nullptr, nullptr))
    return "0";
  int nHole = 0;
  HasPadHole(pPad, nullptr, &nHole);
  // The hole is tested before the shape, so a drilled pad shows only its width and hole, even if
  // its height differs.
  if (nHole != 0) return "R" + MilText(nWidth) + "H" + MilText(nHole);
  if (nShape == 0) return "R" + MilText(nWidth);
  if (nWidth == nHeight) return MilText(nWidth);
  return "X" + MilText(nWidth) + "Y" + MilText(nHeight);
}

void COutputSeica::WriteNodeLine(COutputText& file, const CString& sSignal, const CString& sComp, int nPin, POINT pt,
                                 const CString& sPadSize, char cPos, char cTecn, char cTest, int nChannel) {
  // The point is passed by value, so converting it here leaves the caller's board coordinates
  // alone. WriteViaLines relies on that when it writes two lines from one via.pt.
  ToUserXY(pt);
  file.FormatLine("%-18s %-16s %-6d %-10s %-10s %-16s %c   %c    %c    %d", QuotedText(sSignal).GetString(),
                  QuotedText(sComp).GetString(), nPin, MillimetreText(pt.x).GetString(),
                  MillimetreText(pt.y).GetString(), sPadSize.GetString(), cPos, cTecn, cTest, nChannel);
}

BOOL COutputSeica::WriteNetPinLines(COutputText& file, int nNet, const std::vector<std::vector<NET_PIN>>& pins,
                                    CSearchPadByPos& top, CSearchPadByPos& bottom, const CIntArray& channels) {
  // FALSE means that the net has no pins at all. Pins skipped below for lack of a pad do not
  // change the TRUE result.
  if (nNet < 0 || static_cast<size_t>(nNet) >= pins.size() || pins[static_cast<size_t>(nNet)].empty()) return FALSE;
  const CString sNet = NetName(nNet);
  for (const NET_PIN& pin : pins[static_cast<size_t>(nNet)]) {
    int nNumber = -1;
    auto* pPad = dynamic_cast<IPad*>(pin.pPart->GetPin(pin.nPos, &nNumber));
    if (pPad == nullptr) continue;
    IPhysicLayer* pLayer = pin.pPart->GetPinLayer(pin.nPos);
    const CString sSize = GetPadSizeText(pPad, pLayer == nullptr ? nullptr : pLayer->GetDCodeManager());
    POINT ptHole{};
    const BOOL bHole = HasPadHole(pPad, &ptHole);
    const bool bTop = pLayer != nullptr && static_cast<ILayer*>(pLayer) == m_pTopLayer;
    // A drilled pin is given the side opposite its layer, an undrilled one its own side: on the
    // top layer a drilled pin gets 'B' and a surface pin 'T'; on the bottom layer it is the other
    // way round.
    const char cPos = (bHole != FALSE) == bTop ? 'B' : 'T';
    char cTest = TestMark(pPad);
    // A drilled pin without a role 0 test point of its own takes the mark of the pad found at its
    // hole on the opposite side. If none is found there, its own mark stays.
    if (cTest != 'F' && bHole) {
      IPad* pOther = (bTop ? bottom : top).SearchPad(ptHole);
      if (pOther != nullptr) cTest = TestMark(pOther);
    }
    CString sPart;
    pin.pPart->GetName(&sPart);
    POINT pt{};
    pPad->GetCenter(&pt);
    WriteNodeLine(file, sNet, sPart, nNumber, pt, sSize, cPos, bHole ? 'T' : 'S', cTest, channels[nNet]);
  }
  return TRUE;
}

void COutputSeica::WriteViaLines(COutputText& file, int nNet, const VIA_RECORD& via, int nChannel) {
  const CString sNet = NetName(nNet);
  CString sVia;
  sVia.Format("VIA%.5d", via.nNumber);
  // The size comes from the top pad if there is one, and each pad is looked up in its own side's
  // aperture table.
  const CString sSize =
      via.pTop != nullptr ? GetPadSizeText(via.pTop, m_pTopApertures) : GetPadSizeText(via.pBottom, m_pBottomApertures);
  const bool bBoth = via.pTop != nullptr && via.pBottom != nullptr;
  // With exactly one side masked, the via is written as a two-pin part: pin 1 on the open side,
  // marked 'N', and pin 2 on the masked side, which carries the test mark. The name is stored so
  // that the part file can list it.
  if (bBoth && via.pTop->IsMask() != via.pBottom->IsMask()) {
    const bool bTopMasked = via.pTop->IsMask() != FALSE;
    IPad* pMasked = bTopMasked ? via.pTop : via.pBottom;
    POINT pt{};
    const char cMaskedTest = pMasked->GetTestPoint(&pt) && pMasked->GetExtInt() == 0 ? 'F' : 'Y';
    WriteNodeLine(file, sNet, sVia, 1, via.pt, sSize, bTopMasked ? 'B' : 'T', 'T', 'N', nChannel);
    WriteNodeLine(file, sNet, sVia, 2, via.pt, sSize, bTopMasked ? 'T' : 'B', 'S', cMaskedTest, nChannel);
    m_saViaNames.Add(sVia);
    return;
  }
  IPad* pDeciding = via.pTop != nullptr ? via.pTop : via.pBottom;
  // 'O' stands for a via with pads on both sides; otherwise the letter names the only side that
  // has one.
  const char cPos = bBoth ? 'O' : (via.pTop != nullptr ? 'T' : 'B');
  char cTest = TestMark(pDeciding);
  // The bottom pad is asked only if the top one is not 'F'. Its test point replaces the top mark,
  // so top 'N' with a role 0 point below gives 'F'. A bottom mask alone gives 'Y', and otherwise
  // the top mark stays.
  if (bBoth && cTest != 'F') {
    POINT pt{};
    if (via.pBottom->GetTestPoint(&pt))
      cTest = via.pBottom->GetExtInt() != 0 ? 'Y' : 'F';
    else if (via.pBottom->IsMask())
      cTest = 'Y';
  }
  WriteNodeLine(file, sNet, sVia, 1, via.pt, sSize, cPos, HasPadHole(pDeciding) ? 'T' : 'S', cTest, nChannel);
}
