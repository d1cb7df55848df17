// The nails list ("Test Fixture Nails") with its rows for every unit of a panel, and its
// variants for the special fixture pins of one number kind and for the second nails.
#include <IFunctionModuleInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/SaveFile.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <common/Saturate.h>
#include <testforge/OutputBasicAsc.h>

#include "basic/FootSigns.h"
#include "common/TestPointKinds.h"

namespace {

// Writes the nails list and its shorter variants as text tables. WriteNailsList marks the pins
// under the pads, prints the board's nails and backup probes, and then repeats both for the live
// units with shifted positions, numbers and nets; its rows all pass through WriteNailRow. The
// variants gather map points of one kind or role, store the side in their item data, sort them and
// hand them to FixturePinsText, which reads the side back. Item data 0 means top and any other
// value bottom throughout.
constexpr long long kBackupNailNumber = 32000;
constexpr int kNailDecimals = 3;
// GetKindValue answers an entry of this table: the number kind plus one, 0 for no kind.
constexpr int kKindSlots[MAP_NUMBER_KIND_COUNT] = {1, 2, 3, 4, 5, 6, 7};

constexpr char kNailsHeader[] = "Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via";
constexpr char kExtendedHeader[] =
    "Nail   DCode                     Shape(Manufacturer)       Hole_Size        X         Y   Type Grid T/B  Net   "
    "Net Name   Virtual Pin/Via";

// Answers -1 for a null feature as well as for one that is not a pad, since the cast yields null
// for both, so callers can pass an owner unchecked.
int NailRole(IFeature* pFeature) {
  auto* pPad = dynamic_cast<IPad*>(pFeature);
  return pPad == nullptr ? -1 : pPad->GetExtInt();
}

// The rows print the net plus one, so the -1 for a feature without a net shows as #0 on the board
// itself.
int FeatureNet(IFeature* pFeature) {
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pFeature);
  return pGraphic == nullptr ? -1 : pGraphic->GetNet();
}

const char* SideTextOf(int nSide) {
  return nSide == 0 ? "(T)" : "(B)";
}

// A number too large for the list falls back to -1, the value an unnumbered nail has.
long long ToIntOrMinusOne(long long n) {
  return InLongRange(n) ? n : -1;
}

}  // namespace

BOOL COutputBasicAsc::WriteNailsList(const CString& sPath, IFunctionModuleInfo* pInfo, BOOL bExtended,
                                     IIctNetInfo* pNetInfo) {
  CFootSigns signs;
  // Must run before the first row, since PinUnderPad finds the pins through these signs. Mode 2
  // sets no far-side bit, so both pads of a through-hole pin name the pin alike.
  signs.Mark(dynamic_cast<IIctGraphicData*>(m_pGraphicData), pInfo == nullptr ? nullptr : pInfo->GetCreateGraphicObj(),
             2);
  CArray<IProbe*, IProbe*> backups;
  int nTopBackups = 0;
  if (m_pOptions->bIncludeBackupTP) CollectBackupNails(backups, nTopBackups);

  COutputText text;
  WriteTitle(text, pInfo);
  const long long nMultiplier = PanelMultiplier();
  const long long nNails = m_aNails.GetSize();
  // The title counts backups, the line below it does not: 100 nails and 4 backups with a
  // multiplier of 3 give 312/312 and then 300 Nails.
  const long long nAll = (nNails + backups.GetSize()) * nMultiplier;
  text.FormatLine(" Test Fixture Nails     %lld/%lld  Selected Drills           %s", nAll, nAll,
                  DateText().GetString());
  CByteArray flags;
  const long long nNets = LivePadNetCount(pNetInfo, &flags);
  text.FormatLine("                        %lld Nails,  %lld Nets               %s units", nNails * nMultiplier,
                  nNets * nMultiplier, UnitsWord());
  text.EndLine();
  text.Line(bExtended ? kExtendedHeader : kNailsHeader);
  text.EndLine();

  for (INT_PTR i = 0; i < m_aNails.GetSize(); ++i) {
    IMapPt* pPt = m_aNails[i];
    POINT pt{};
    pPt->GetPosition(&pt);
    const int nSide = pPt->GetItemData() == 0 ? 0 : 1;
    WriteNailRow(text, {pt, nSide, SideLayer(nSide), pPt->GetOwner(), pPt->GetTarget(), pPt->GetNumber(), "", 0}, signs,
                 bExtended);
  }
  for (INT_PTR i = 0; i < backups.GetSize(); ++i) {
    POINT pt{};
    backups[i]->GetPosition(&pt);
    // The backups carry no side of their own; the list holds the top ones first, so the index
    // decides. With nTopBackups 2, entries 0 and 1 are top and entry 2 is bottom.
    const int nSide = i < nTopBackups ? 0 : 1;
    WriteNailRow(text, {pt, nSide, SideLayer(nSide), backups[i]->GetAttached(), backups[i], kBackupNailNumber, "", 0},
                 signs, bExtended);
  }
  if (m_pOptions->bMultiUnit) WriteUnitNails(text, backups, nTopBackups, signs, bExtended);
  return Save(sPath, text);
}

// Appends the top probes and then the bottom ones, and takes the count between the two passes.
// Callers tell the sides apart by that count, so the order of the array must not change
// afterwards. A side that is missing or has no probe list adds nothing.
void COutputBasicAsc::CollectBackupNails(CArray<IProbe*, IProbe*>& probes, int& nTopCount) const {
  for (int nSide = 0; nSide < 2; ++nSide) {
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(nSide == 0 ? m_pTopLayer : m_pBottomLayer);
    IProbeList* pList = pLayer == nullptr ? nullptr : pLayer->GetProbeList();
    for (int i = 0; pList != nullptr && i < pList->GetProbeCount(); ++i) {
      IProbe* pProbe = pList->GetProbe(i);
      if (pProbe != nullptr && pProbe->GetAttached() != nullptr && NailRole(pProbe->GetAttached()) == kBackupRole)
        probes.Add(pProbe);
    }
    if (nSide == 0) nTopCount = static_cast<int>(probes.GetSize());
  }
}

void COutputBasicAsc::WriteNailRow(COutputText& text, const NAIL_ROW& row, const CFootSigns& signs, BOOL bExtended) {
  CString sGrid;
  POINT pt = row.pt;
  // The grid cell is looked up while pt still holds board coordinates; ToUserXY below converts the
  // same variable for the X and Y columns.
  GetGridLocation(sGrid, row.nSide == 0, &pt);

  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IProbeDB* pDatabase = pBoard == nullptr ? nullptr : pBoard->GetProbeDB();
  // Type 1 with empty names stands for a nail without a probe, a board without a probe database or
  // a type not found there; the extended shape column then reads "()".
  int nType = 1;
  CString sShape, sMaker;
  PROBE_TYPE_ENTRY entry;
  if (row.pProbe != nullptr && pDatabase != nullptr &&
      pDatabase->GetProbeType(row.pProbe->GetType(), row.pProbe->GetTypeIndex(), &entry)) {
    nType = entry.nTypeNo;
    sShape = entry.sName;
    pDatabase->GetMakerName(&sMaker, entry.nMakerIndex);
  }

  BOOL bTestPoint = FALSE;
  const CString sPin = PinUnderPad(row.pPad, signs, row.pszSuffix, bTestPoint);
  const int nNet = FeatureNet(row.pPad);
  const CString sNet = GetNetLabel(nNet) + row.pszSuffix;
  ToUserXY(pt);

  CString sLine;
  sLine.Format("$%-5lld ", row.nNumber);
  if (bExtended) {
    CString sColumn;
    sColumn.Format("%s(%s)", sShape.GetString(), sMaker.GetString());
    sLine.AppendFormat("%-25s %-25s %-10s ", DCodeColumn(row.pPad, row.pLayer).GetString(), sColumn.GetString(),
                       HoleColumn(row.pPad).GetString());
  }
  // The offset moves a unit's nets behind those before it: net index 4 prints as #5 on the board
  // and as #205 with an offset of 200. An empty pin text means no pin was found under the pad, and
  // the row is listed as a via.
  sLine.AppendFormat("%9s %9s %3d %3s %5s  #%-4lld %-16s %c %s", XyText(pt.x).GetString(), XyText(pt.y).GetString(),
                     nType, sGrid.GetString(), SideTextOf(row.nSide), nNet + 1 + row.nNetOffset, sNet.GetString(),
                     bTestPoint ? 'T' : ' ', sPin.IsEmpty() ? "VIA ." : ("PIN " + sPin).GetString());
  text.Line(sLine);
}

// "part.foot" (with the unit's suffix after the part's name) of the pin under the pad; empty
// for a pad under none. bTestPoint tells a pin of a TEST POINT part.
CString COutputBasicAsc::PinUnderPad(IFeature* pPad, const CFootSigns& signs, const char* pszSuffix, BOOL& bTestPoint) {
  FOOT_SIGN foot;
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  // The index in foot is only good for the part list that Mark walked, so parts must not be added
  // or removed between marking and writing.
  if (pParts == nullptr || !signs.Find(pPad, foot)) return CString();
  IPart* pPart = pParts->GetPart(foot.nPart);
  if (pPart == nullptr) return CString();
  CString sName;
  pPart->GetName(&sName);
  // Written only once the part is found; on the earlier returns the caller's value stays, so the
  // caller has to start it at FALSE.
  bTestPoint = pPart->GetPartClass() == PART_CLASS_TEST_POINT;
  return sName + pszSuffix + "." + GetFootName(pPart, foot.nPin);
}

CString COutputBasicAsc::DCodeColumn(IFeature* pPad, IPhysicLayer* pLayer) const {
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pPad);
  // A D-code is resolved in the table of the layer passed in, so pLayer must be the layer the pad
  // belongs to, not the side printed in the row.
  IDCodeManager* pApertures = pLayer == nullptr ? nullptr : pLayer->GetDCodeManager();
  LONG nWidth = 0, nHeight = 0;
  if (pGraphic == nullptr || pApertures == nullptr ||
      !pApertures->GetDCodeInfo(pGraphic->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr))
    return "Unknown";
  CString sText;
  sText.Format("%d(%s,%s)", pGraphic->GetDCode(), ValueText(nWidth, kNailDecimals).GetString(),
               ValueText(nHeight, kNailDecimals).GetString());
  return sText;
}

CString COutputBasicAsc::HoleColumn(IFeature* pPad) const {
  auto* pHoled = dynamic_cast<IPad*>(pPad);
  int nWidth = 0;
  // A hole with a width of zero or less is treated like no hole at all.
  if (pHoled == nullptr || !pHoled->GetHole(nullptr, &nWidth, nullptr) || nWidth <= 0) return "SMD";
  return ValueText(nWidth, kNailDecimals);
}

void COutputBasicAsc::WriteUnitNails(COutputText& text, const CArray<IProbe*, IProbe*>& backups, int nTopBackups,
                                     const CFootSigns& signs, BOOL bExtended) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  int anCounts[MAP_NUMBER_KIND_COUNT] = {};
  pBoard->GetNumberCounts(anCounts);
  KIND_OFFSETS accumulated{};
  long long nNetOffset = 0;
  ForEachLiveUnit([&](IUnit* pUnit, const CString& sSuffix) {
    // Raised before the rows are written, because the board's own rows already use offset 0. With
    // 200 nets the first unit gets 200 and the second 400.
    nNetOffset += pBoard->GetNetCount();
    const int nStart = pUnit->GetStartNail();
    if (nStart == -1) {
      // Only units without a start nail move the running offsets on. With 120 numbers of a kind,
      // nail 7 becomes 127 in the first such unit and 247 in the second; a unit with its own start
      // in between does not change that.
      for (int k = 0; k < MAP_NUMBER_KIND_COUNT; ++k) accumulated.an[k] += anCounts[k];
    }
    // A copy, so that a unit's own start nail does not carry over into the units after it.
    KIND_OFFSETS offsets = accumulated;
    // The start is the number that nail 1 receives: a start of 501 gives offset 500, and nail 7
    // becomes 507.
    if (nStart != -1) offsets.an[MAP_NUMBER_TEST] = static_cast<long long>(nStart) - 1;
    // These two kinds take the offset of the test nails, whatever their own counts add up to, so
    // this has to follow the start nail's line.
    offsets.an[MAP_NUMBER_EC] = offsets.an[MAP_NUMBER_SWITCH] = offsets.an[MAP_NUMBER_TEST];
    const int nFlip = pUnit->IsMirrored() ? 1 : 0;
    for (INT_PTR i = 0; i < m_aNails.GetSize(); ++i) {
      IMapPt* pPt = m_aNails[i];
      POINT pt{};
      pPt->GetPosition(&pt);
      pUnit->TransformPoint(&pt);
      const int nOwnSide = pPt->GetItemData() == 0 ? 0 : 1;
      // A mirrored unit swaps the printed side but not the layer: a top nail gives 0 ^ 1 = 1 and
      // prints (B), while its D-code is still looked up on the top layer, where its pad lies.
      WriteNailRow(text,
                   {pt, nOwnSide ^ nFlip, SideLayer(nOwnSide), pPt->GetOwner(), pPt->GetTarget(),
                    UnitNailNumber(pPt, offsets), sSuffix.GetString(), nNetOffset},
                   signs, bExtended);
    }
    for (INT_PTR i = 0; i < backups.GetSize(); ++i) {
      POINT pt{};
      backups[i]->GetPosition(&pt);
      pUnit->TransformPoint(&pt);
      const int nOwnSide = i < nTopBackups ? 0 : 1;
      // Backups keep the one fixed number in the units too; only position, side and net differ
      // from the board's row.
      WriteNailRow(text,
                   {pt, nOwnSide ^ nFlip, SideLayer(nOwnSide), backups[i]->GetAttached(), backups[i], kBackupNailNumber,
                    sSuffix.GetString(), nNetOffset},
                   signs, bExtended);
    }
  });
}

long long COutputBasicAsc::UnitNailNumber(IMapPt* pPt, const KIND_OFFSETS& offsets) {
  const int nNumber = pPt->GetNumber();
  // Unnumbered nails are kept out of the sum, or an offset of 120 would turn -1 into 119.
  if (nNumber == -1) return -1;
  const int nSlot = pPt->GetKindValue(kKindSlots);
  // The slot is the kind plus one, hence the step back by one; slot 0 leaves the number as it is.
  // The sum is formed in long long, so it cannot wrap before the range check.
  const long long nOffset = nSlot >= 1 && nSlot <= MAP_NUMBER_KIND_COUNT ? offsets.an[nSlot - 1] : 0;
  return ToIntOrMinusOne(nNumber + nOffset);
}

BOOL COutputBasicAsc::WriteNailsOfKind(const CString& sPath, int nKind, IFunctionModuleInfo* pInfo) {
  CMapPtArray points;
  auto take = [&points, nKind](IMapManager* pMap, int nSide) {
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      if (pPt == nullptr || pPt->IsDeleted() || pPt->GetNumberKind() != nKind) continue;
      // FixturePinsText takes the side from here. This overwrites the point's former item data,
      // which WriteNailsList also reads as the side for its nails.
      pPt->SetItemData(nSide);
      points.Add(pPt);
    }
  };
  take(m_pTopMap, 0);
  // Transition pins are listed from the bottom side only when the top has none.
  if (nKind != MAP_NUMBER_TRANSITION || points.GetSize() == 0) take(m_pBottomMap, 1);
  SortMapPtsByNumber(points);
  return Save(sPath, FixturePinsText(pInfo, points, FALSE));
}

BOOL COutputBasicAsc::WriteSecondNails(const CString& sPath, IFunctionModuleInfo* pInfo) {
  CMapPtArray points;
  for (int nSide = 0; nSide < 2; ++nSide) {
    IMapManager* pMap = nSide == 0 ? m_pTopMap : m_pBottomMap;
    for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      // Chosen by the role of the owning pad rather than by the number kind; a point whose owner
      // is no pad answers -1 for its role.
      if (pPt == nullptr || pPt->IsDeleted() || NailRole(pPt->GetOwner()) != kSecondNailRole) continue;
      pPt->SetItemData(nSide);
      points.Add(pPt);
    }
  }
  SortMapPtsByNumber(points);
  return Save(sPath, FixturePinsText(pInfo, points, TRUE));
}

// Expects sorted points with their side in the item data. The row index serves as the net number,
// which is why the header gives the same count for nails and nets; an empty list still yields the
// header with zeros.
COutputText COutputBasicAsc::FixturePinsText(IFunctionModuleInfo* pInfo, const CMapPtArray& points, BOOL bSecondNails) {
  COutputText text;
  WriteTitle(text, pInfo);
  const INT_PTR nCount = points.GetSize();
  text.FormatLine(" Test Fixture Nails     %d/%d  Selected Drills           %s", static_cast<int>(nCount),
                  static_cast<int>(nCount), DateText().GetString());
  text.FormatLine("                        %d Nails,  %d Nets               %s units", static_cast<int>(nCount),
                  static_cast<int>(nCount), UnitsWord());
  text.EndLine();
  text.Line(kNailsHeader);
  text.EndLine();
  for (INT_PTR i = 0; i < nCount; ++i) {
    IMapPt* pPt = points[i];
    const int nSide = pPt->GetItemData() == 0 ? 0 : 1;
    const int nRow = static_cast<int>(i) + 1;
    POINT pt{};
    pPt->GetPosition(&pt);
    CString sGrid;
    GetGridLocation(sGrid, nSide == 0, &pt);
    ToUserXY(pt);
    CString sNet;
    // Second nails show the name of their pad's net, the other lists a made-up one, so the third
    // row reads NET3. The # column holds the row number in both cases.
    if (bSecondNails)
      sNet = GetNetLabel(FeatureNet(pPt->GetOwner()));
    else
      sNet.Format("NET%d", nRow);
    CString sLine;
    sLine.Format("$%-5d %9s %9s %3d %3s %5s  #%-4d %-16s %c %s", pPt->GetNumber(),
                 ValueText(pt.x, kNailDecimals).GetString(), ValueText(pt.y, kNailDecimals).GetString(), 1,
                 sGrid.GetString(), SideTextOf(nSide), nRow, sNet.GetString(), 'V', "VIA .");
    text.Line(sLine);
  }
  return text;
}
