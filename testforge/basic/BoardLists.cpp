// The lists that describe the board rather than the fixture: the net listing, the parts list,
// the part pins list (each part again for every unit of a panel) and the board outline.
#include <IFunctionModuleInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/QvRef.h>
#include <testforge/OutputBasicAsc.h>

namespace {

// Builds each list completely as text and hands it to Save as the last step, so an early return
// writes nothing. The parts and pins lists share a header and a walk over the units: the row
// writers run once for the board itself and again for each live unit, whose transform, mirroring
// and name suffix turn the same stored parts into that unit's rows. Points stay in board
// coordinates until the unit transform is done and are converted to user units last.
constexpr int kDefaultDecimals = 3;

// Side 0 top, 1 bottom; a mirrored unit turns the board over.
int PartSide(IPart* pPart, IUnit* pUnit) {
  // A null unit stands for the board itself and leaves the side as it is. On a mirrored unit a
  // bottom part gives 1 - 1 = 0 and is listed as top.
  const int nSide = pPart->IsOnBottom() ? 1 : 0;
  return pUnit != nullptr && pUnit->IsMirrored() ? 1 - nSide : nSide;
}

const char* SideText(int nSide) {
  return nSide == 0 ? "(T)" : "(B)";
}

CString PartName(IPart* pPart, const CString& sSuffix) {
  CString sName;
  pPart->GetName(&sName);
  return sName + sSuffix;
}

}  // namespace

BOOL COutputBasicAsc::WriteNetsList(const CString& sPath, IFunctionModuleInfo* pInfo, IIctNetInfo* pNetInfo) {
  COutputText text;
  WriteTitle(text, pInfo);
  CByteArray flags;
  // The call also fills the flags, one byte per net index, and the loop below picks the nets to
  // list by them.
  const int nNets = LivePadNetCount(pNetInfo, &flags);
  text.FormatLine(" Net Listing            %d  Nets                       %s", nNets, DateText().GetString());
  text.EndLine();
  for (INT_PTR i = 0; i < flags.GetSize(); ++i) {
    if (flags[i] == 0) continue;
    const int nNet = static_cast<int>(i);
    // The printed number is the net index plus one, and skipped nets keep theirs: flags 1, 0, 1
    // print #1 and #3.
    text.FormatLine("#%d    (S)  %s", nNet + 1, GetNetLabel(nNet).GetString());
    // A flagged net without names still gets its heading and the blank line after it.
    const CStringArray* pNames = pNetInfo == nullptr ? nullptr : pNetInfo->GetNetFootNames(nNet);
    for (INT_PTR j = 0; pNames != nullptr && j < pNames->GetSize(); ++j) text.Line(" " + pNames->GetAt(j));
    text.EndLine();
  }
  return Save(sPath, text);
}

void COutputBasicAsc::WritePartsHeader(COutputText& text, IFunctionModuleInfo* pInfo, const char* pszList) {
  WriteTitle(text, pInfo);
  // Widened before the multiplication, so that a large panel cannot overflow int. The one product
  // fills both sides of the slash: 40 parts and a multiplier of 3 print 120/120.
  const long long nParts = static_cast<long long>(m_aParts.GetSize()) * PanelMultiplier();
  text.FormatLine(" %-24s%lld/%lld  Selected Parts             %s", pszList, nParts, nParts, DateText().GetString());
  text.FormatLine("                                                           %s units", UnitsWord());
  text.EndLine();
}

BOOL COutputBasicAsc::WritePartsList(const CString& sPath, IFunctionModuleInfo* pInfo) {
  COutputText text;
  WritePartsHeader(text, pInfo, "Parts List");
  text.Line("Part             X         Y     Rot  Grid  T/B  'Device', 'Outline'");
  text.EndLine();
  // Two passes within each unit put the parts with several pins before the single-pin ones. A part
  // without pins matches neither test and gets no row.
  ForEachUnit([&](IUnit* pUnit, const CString& sSuffix) {
    for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
      if (m_aParts[i]->GetPinCount() > 1) WritePartRow(text, m_aParts[i], pUnit, sSuffix);
    }
    for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
      if (m_aParts[i]->GetPinCount() == 1) WritePartRow(text, m_aParts[i], pUnit, sSuffix);
    }
  });
  return Save(sPath, text);
}

void COutputBasicAsc::ForEachUnit(const std::function<void(IUnit*, const CString&)>& write) {
  // The board itself comes first, with a null unit and an empty suffix, so every callback must
  // accept a null unit.
  write(nullptr, CString());
  if (m_pOptions->bMultiUnit) ForEachLiveUnit(write);
}

void COutputBasicAsc::ForEachLiveUnit(const std::function<void(IUnit*, const CString&)>& write) {
  ILayerList* pLayers = m_pGraphicData == nullptr ? nullptr : m_pGraphicData->GetLayerList();
  // Suffixes start at 2 because the board itself is the first copy. The counter moves only for
  // live units: with units live, deleted, live the suffixes are _2 and _3, without a gap.
  int nCounter = 2;
  for (int u = 0; pLayers != nullptr && u < pLayers->GetUnitCount(TRUE); ++u) {
    IUnit* pUnit = pLayers->GetUnit(u);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    CString sSuffix;
    sSuffix.Format("_%d", nCounter++);
    write(pUnit, sSuffix);
  }
}

void COutputBasicAsc::WritePartRow(COutputText& text, IPart* pPart, IUnit* pUnit, const CString& sSuffix) {
  const int nSide = PartSide(pPart, pUnit);
  POINT pt{};
  pPart->GetCenter(&pt);
  if (pUnit != nullptr) pUnit->TransformPoint(&pt);
  CString sPackage;
  // The cast gives null both for missing graphic data and for data of another kind. Either way
  // there is no decal table, and the package falls back to "0" below, as it does for a negative
  // decal index or an empty name.
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IDecalTable* pDecals = pBoard == nullptr ? nullptr : pBoard->GetDecalTable();
  if (pDecals != nullptr && pPart->GetDecal() >= 0) pDecals->GetDecalName(pPart->GetDecal(), &sPackage);
  if (sPackage.IsEmpty()) sPackage = "0";
  CString sRotation;
  sRotation.Format("%3.1f", static_cast<double>(pPart->GetAngle()));
  CString sGrid;
  // The grid cell is taken from the point after the unit transform but before ToUserXY rewrites it
  // in place. Moving this call below the conversion would look up the cell with user coordinates.
  GetGridLocation(sGrid, nSide == 0, &pt);
  ToUserXY(pt);
  // The same package name fills both the device and the outline column.
  text.FormatLine("%-10s  %8s  %8s  %5s  %2s   %3s  '%s', '%s'", PartName(pPart, sSuffix).GetString(),
                  XyText(pt.x).GetString(), XyText(pt.y).GetString(), sRotation.GetString(), sGrid.GetString(),
                  SideText(nSide), sPackage.GetString(), sPackage.GetString());
}

BOOL COutputBasicAsc::WritePinsList(const CString& sPath, IFunctionModuleInfo* pInfo) {
  COutputText text;
  WritePartsHeader(text, pInfo, "Part Pins List");
  text.Line("Part        T/B");
  text.Line("Pin   Name      X         Y     Layer  Net               Nail(s)");
  text.EndLine();
  ForEachUnit([&](IUnit* pUnit, const CString& sSuffix) {
    for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) WritePartPins(text, m_aParts[i], pUnit, sSuffix);
  });
  return Save(sPath, text);
}

// Writes the part's heading, then a row for each live pad on a net, in the order GetPinOrder
// gives. The heading and the closing blank line appear even when no pin qualifies.
void COutputBasicAsc::WritePartPins(COutputText& text, IPart* pPart, IUnit* pUnit, const CString& sSuffix) {
  const bool bMirrored = pUnit != nullptr && pUnit->IsMirrored();
  text.FormatLine("Part %-6s %s", PartName(pPart, sSuffix).GetString(), SideText(PartSide(pPart, pUnit)));
  text.EndLine();
  CIntArray positions;
  GetPinOrder(pPart, positions);
  for (INT_PTR k = 0; k < positions.GetSize(); ++k) {
    const int nPos = positions[k];
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
    // A skipped pin still uses up its number, since the row prints k + 1: if the second of three
    // pins has no net, the rows are numbered 1 and 3.
    if (pPad == nullptr || pPad->IsDeleted() || pPad->GetNet() == -1) continue;
    const int nNet = pPad->GetNet();
    const int nNail = GetNetNumber(nNet);
    CString sNail;
    // A net without a number leaves the nail column blank instead of printing -1.
    if (nNail != -1) sNail.Format("%d", nNail);
    int nLayer = 0;
    // Pads with a hole keep layer 0 whatever the unit. The others are 1 or 2, and a mirrored unit
    // swaps these: 3 - 1 = 2 and 3 - 2 = 1. The swap has to stay inside this branch, or a hole's 0
    // would become 3.
    if (!pPad->GetHole(nullptr, nullptr, nullptr)) {
      nLayer = pPart->GetPinLayer(nPos) == SideLayer(0) ? 1 : 2;
      if (bMirrored) nLayer = 3 - nLayer;
    }
    POINT pt{};
    pPad->GetCenter(&pt);
    if (pUnit != nullptr) pUnit->TransformPoint(&pt);
    ToUserXY(pt);
    text.FormatLine("%4d %4s %9s %9s %5d    %-16s  %s", static_cast<int>(k) + 1, GetFootName(pPart, nPos).GetString(),
                    XyText(pt.x).GetString(), XyText(pt.y).GetString(), nLayer,
                    (GetNetLabel(nNet) + sSuffix).GetString(), sNail.GetString());
  }
  text.EndLine();
}

// Returns FALSE without saving when the factory, the layer list or the outline is not available.
// An outline without corners is still saved, with its headings only.
BOOL COutputBasicAsc::WriteOutlineList(const CString& sPath, IFunctionModuleInfo* pInfo) {
  ICreateGraphicObj* pFactory = pInfo == nullptr ? nullptr : pInfo->GetCreateGraphicObj();
  ILayerList* pLayers = m_pGraphicData == nullptr ? nullptr : m_pGraphicData->GetLayerList();
  if (pFactory == nullptr || pLayers == nullptr) return FALSE;
  const CQvRef<ISurface> outline(pFactory->CreateSurface());
  if (!outline || !pLayers->GetBoardOutline(outline.Get())) return FALSE;
  COutputText text;
  WriteTitle(text, pInfo);
  text.FormatLine(" Board Outline Contour             %s units               %s", UnitsWord(), DateText().GetString());
  text.EndLine();
  text.TextLines(" User Datum  X  0.000,  Y  0.000,  Rotation   0.0\n\n      X           Y         Radius\n\n");
  const CString sRadius = ValueText(0, kDefaultDecimals);
  const int nCorners = outline->GetPointCount();
  const POINT* pCorners = outline->GetPoints();
  // Runs one step past the last corner and takes corner 0 again there, which closes the contour:
  // four corners give five rows. The test for nCorners > 0 keeps an empty outline from reading
  // corner 0.
  for (int i = 0; nCorners > 0 && pCorners != nullptr && i <= nCorners; ++i) {
    // Works on a copy, because ToUserXY changes the point and corner 0 is read a second time at
    // the end.
    POINT pt = pCorners[i == nCorners ? 0 : i];
    ToUserXY(pt);
    text.FormatLine("%9s   %9s   %9s", ValueText(pt.x, kDefaultDecimals).GetString(),
                    ValueText(pt.y, kDefaultDecimals).GetString(), sRadius.GetString());
  }
  return Save(sPath, text);
}
