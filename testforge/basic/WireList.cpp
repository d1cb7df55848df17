// The fixture wire list: every nail with its place, its net and the tester channel its wire runs
// to, with the wire's far end on the tester interface of the Teradyne and GenRad fixtures.
#include <IFunctionModuleInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <testforge/OutputBasicAsc.h>

#include <cstdint>

namespace {

// Turns the board's nails into a text table, one row per nail, under a heading with counts and the
// local time. WriteWireList takes each nail's number and derives both the channel name and the
// wire's far end from it by arithmetic alone, so no wiring table is kept. The style picks the
// formula: a style other than Teradyne prints ".0" as its channel, and one with no end formula
// gets 0,0.
constexpr int kStyleTeradyne = 0;
constexpr int kStyleGenrad = 1;
constexpr int kWireDecimals = 3;
constexpr int64_t kUnitsPerMil = static_cast<int64_t>(UNITS_PER_MIL);

POINT MilsToBoard(int64_t x, int64_t y) {
  return {SatLong(x * kUnitsPerMil), SatLong(y * kUnitsPerMil)};
}

}  // namespace

CString COutputBasicAsc::GetChannelText(int nWire, int nStyle) {
  if (nStyle != kStyleTeradyne) return ".0";
  const int64_t n = nWire;
  // Wire 37 is number 5 in its group of 32, so it gets 5 % 8 + 12 = 13 and the text P11.13; wire
  // 20 gets 20 % 8 = 4 and P01.4.
  const int64_t nBank = n % 32 < 16 ? n % 8 + 12 : n % 8;
  CString sText;
  sText.Format("P%lld%d.%lld", static_cast<long long>(n / 32), n % 16 < 8 ? 1 : 0, static_cast<long long>(nBank));
  return sText;
}

POINT COutputBasicAsc::GetWireEndPosition(int nWire, int nStyle) {
  const int64_t n = nWire;
  if (nStyle == kStyleGenrad) {
    // Blocks of 128 wires, counted from 0. Wire 138 has v = 137, b = 1 and r = 9, so x = 625 +
    // 3725 + 100 = 4450 mils and y = 100 * (0 + 10 - 86) = -7600 mils.
    const int64_t v = n - 1;
    const int64_t b = v / 128;
    const int64_t r = v % 128;
    const int64_t x = 625 * b + 3725 + ((r % 16) / 8 != 0 ? 100 : 0);
    const int64_t y = 100 * (r / 16 + 10 * (r % 8) - 86);
    return MilsToBoard(x, y);
  }
  if (nStyle == kStyleTeradyne) {
    // Wire 20 has q = 20, so x = -4000 mils and y = -125 * 6 + 1500 = 750 mils.
    const int64_t q = n % 32;
    const int64_t x = -4000 - 750 * (n / 32) - ((q % 16) / 8 != 0 ? 125 : 0);
    const int64_t y = -125 * (2 + q % 8) + (q / 16 != 0 ? 1500 : 0);
    return MilsToBoard(x, y);
  }
  return {0, 0};
}

BOOL COutputBasicAsc::WriteWireList(const CString& sPath, int nStyle, IFunctionModuleInfo* pInfo) {
  COutputText text;
  WriteTitle(text, pInfo);
  const std::time_t tNow = m_clock();
  std::tm local{};
  localtime_r(&tNow, &local);
  const int nNails = static_cast<int>(m_aNails.GetSize());
  const int nNets = static_cast<int>(m_aNetNail.GetSize());
  text.FormatLine(" Fixture Wire List     %d/%d  Selected Drills           %d-%d-%d %d:%d", nNails, nNets,
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
  text.FormatLine("                       %d Nails,  %d Nets               %s units", nNails, nNets, UnitsName());
  text.EndLine();
  text.Line("Nail        X         Y   Type Grid T/B  Net    Net Name         Wire       X         Y     Channel");
  text.EndLine();

  for (INT_PTR i = 0; i < m_aNails.GetSize(); ++i) {
    IMapPt* pPt = m_aNails[i];
    const bool bTop = pPt->GetItemData() == 0;
    IFeature* pOwner = pPt->GetOwner();
    POINT pt{};
    if (auto* pPad = dynamic_cast<IPad*>(pOwner); pPad != nullptr)
      pPad->GetCenter(&pt);
    else
      pPt->GetPosition(&pt);
    const int nNumber = pPt->GetNumber();
    CString sGrid;
    // The grid location is taken from the board position, so this must come before ToUserXY
    // converts pt in place.
    GetGridLocation(sGrid, bTop, &pt);
    auto* pGraphic = dynamic_cast<IGraphicFeature*>(pOwner);
    // The row prints the net one higher than stored, so -1, for an owner that carries no net,
    // shows as #0.
    const int nNet = pGraphic == nullptr ? -1 : pGraphic->GetNet();
    const POINT end = GetWireEndPosition(nNumber, nStyle);
    ToUserXY(pt);
    text.FormatLine("$%-5d %9s %9s %3d %3s %5s  #%-4lld %-16s %4d %9s %9s   %s", nNumber,
                    ValueText(pt.x, kWireDecimals).GetString(), ValueText(pt.y, kWireDecimals).GetString(),
                    ProbeTypeNumber(pPt->GetTarget()), sGrid.GetString(), bTop ? "(T)" : "(B)",
                    static_cast<long long>(nNet) + 1, GetNetLabel(nNet).GetString(), 0,
                    ValueText(end.x, kWireDecimals).GetString(), ValueText(end.y, kWireDecimals).GetString(),
                    GetChannelText(nNumber, nStyle).GetString());
  }
  return Save(sPath, text);
}
