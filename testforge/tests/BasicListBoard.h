// A small two-sided job for the basic fixture lists: a resistor on top, a through-hole connector
// on the bottom with the pads at its holes on top, a one-pin test point, a drilled via, a pad
// without a net, a backup test point and a second-nail pad, nails on both sides (one with a
// probe type of a named maker), EC, switch, press and transition pins, and a panel of three
// units: one plain, one mirrored with its own nail start, one deleted. Also the unit object of
// the host, which keeps the user origin the test sets, and a fixed clock.
#pragma once

#include <boardkeep/IDecalTable.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/ISurface.h>
#include <stagehand/UnitInfo.h>
#include <testforge/OutputBasicAsc.h>

#include <ctime>

#include "StepBoard.h"

namespace tftest {

/// The host's units with a user origin of the test's choosing.
class CUserUnitInfo : public CUnitInfo {
public:
  CUserUnitInfo() : CUnitInfo(nullptr) {}
  void AbsToUserXY(POINT* pPt) override {
    if (!m_bUser) return;
    pPt->x -= m_ptOrigin.x;
    pPt->y -= m_ptOrigin.y;
  }
  void UserToAbsXY(POINT* pPt) override {
    if (!m_bUser) return;
    pPt->x += m_ptOrigin.x;
    pPt->y += m_ptOrigin.y;
  }
  BOOL m_bUser = FALSE;
  POINT m_ptOrigin = {0, 0};
};

/// 14 December 2026 09:05 local time.
inline std::time_t FixedClock() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 14;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class CBasicListBoard : public CStepBoard {
public:
  IUnitInfo* GetUnitInfo() override { return &m_units; }

  /// A pad of D10 on the side; a hole of hw when hw is not 0.
  IPad* Pad(bool bBottom, POINT c, int nNet, int nHole = 0) {
    IPad* pPad = bktest::CDrawBoard::AddPad(bBottom ? m_pBottom : m_pTop, c, nNet);
    if (nHole != 0) pPad->SetHole(&c, nHole, nHole);
    return pPad;
  }
  static IPad* TestPoint(IPad* pPad, int nRole = 0) {
    POINT c;
    pPad->GetCenter(&c);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(nRole);
    return pPad;
  }
  /// A part of the class on the side, with these pads as pins 1, 2 ... and its centre there.
  IPart* Part(const char* pszName, int nClass, bool bBottom, std::vector<IPad*> pins, POINT centre) {
    IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetPartClass(nClass);
    for (size_t i = 0; i < pins.size(); ++i)
      pPart->AddPin(pins[i], static_cast<int>(i) + 1, bBottom ? m_pBottom : m_pTop);
    pPart->Offset(centre);
    return pPart;
  }
  /// A nail numbered n standing on the pad's centre, with its probe when given.
  IMapPt* PadNail(IPad* pPad, int nNumber, bool bBottom, IProbe* pProbe = nullptr) {
    POINT c;
    pPad->GetCenter(&c);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    if (pProbe != nullptr) pPt->SetTargetObject(pProbe);
    Side(bBottom)->GetMapManager()->AddMapPt(pPt);
    return pPt;
  }
  /// A test-point probe of SMD type 0 on the pad.
  IProbe* PadProbe(IPad* pPad, bool bBottom) {
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->AttachTo(pPad);
    pProbe->SetTypeIndex(0);
    Side(bBottom)->GetProbeList()->AddProbe(pProbe);
    return pProbe;
  }
  /// A fixture pin of the assistant type at the point, numbered n.
  IMapPt* FixturePin(int nType, POINT at, int nNumber, bool bBottom) {
    IProbe* pProbe = Side(bBottom)->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, nType, at);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetTarget(pProbe, at, 0);
    pPt->SetNumber(nNumber);
    Side(bBottom)->GetMapManager()->AddMapPt(pPt);
    return pPt;
  }
  /// A unit of the panel: moved, mirrored in x first when asked.
  IUnit* Unit(POINT move, bool bMirror, int nStartNail) {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {100000, 0}, {100000, 60000}, {0, 60000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), m_root->GetLayerList()->GetUnitCount(TRUE) + 1);
    const int nMirrorX = 1;
    pUnit->Apply(move, bMirror ? &nMirrorX : nullptr, bMirror ? 1 : 0, {0, 0});
    pUnit->SetStartNail(nStartNail);
    m_root->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }

  CUserUnitInfo m_units;
};

/// The options the golden files are written with: pins of J1 by name, NC nets ignored, backup
/// test points listed.
inline BasicOptions GoldenOptions(UINT nUnit = 0, BOOL bMultiUnit = FALSE) {
  BasicOptions o;
  o.bFootName = TRUE;
  o.bAllPart = FALSE;
  o.bBGA = FALSE;
  o.sPart = "j1";
  o.bIgnoreNcNets = TRUE;
  o.bIncludeBackupTP = TRUE;
  o.bMultiUnit = bMultiUnit;
  o.nUnit = nUnit;
  return o;
}

/// Nets GND, nc_12, NC_A, VCC, a nameless one and SIG; see the file comment for the rest.
class CGoldenJob : public CBasicListBoard {
public:
  CGoldenJob() {
    m_wnd.m_sTitle = "JOB7";
    SetNets({"GND", "nc_12", "NC_A", "VCC", "", "SIG"});
    PROBE_TYPE_ENTRY entry;
    entry.sName = "P100";
    entry.nTypeNo = 3;
    entry.nMakerIndex = 0;
    m_root->GetProbeDB()->SetProbeType(PROBE_KIND_SMD, 0, &entry);
    CStringArray makers;
    makers.Add("ACME");
    m_root->GetProbeDB()->SetMakerList(makers);
    ProbeType(1, 2);  // EC
    ProbeType(2, 1);  // switch
    ProbeType(3, 3);  // press
    ProbeType(4, 4);  // transition

    pR1a = TestPoint(Pad(false, {10000, 10000}, 0));
    pR1b = Pad(false, {20000, 10000}, 3);
    pTp = TestPoint(Pad(false, {30000, 30000}, 2));
    pJ1aTop = Pad(false, {40000, 20000}, 1, 3000);
    pJ1bTop = Pad(false, {50000, 20000}, 5, 3000);
    pVia = TestPoint(Pad(false, {60000, 40000}, 3, 2000));
    pFree = TestPoint(Pad(false, {70000, 40000}, -1));
    pBackup = TestPoint(Pad(false, {90000, 10000}, 0), 3);
    pJ1a = TestPoint(Pad(true, {40000, 20000}, 1, 3000));
    pJ1b = Pad(true, {50000, 20000}, 5, 3000);
    pSecond = TestPoint(Pad(true, {80000, 50000}, 0), 2);

    IDecalTable* pDecals = m_root->GetDecalTable();
    pR1 = Part("R1", 3, false, {pR1a, pR1b}, {15000, 10000});
    pR1->SetAngle(90);
    pR1->SetDecal(pDecals->AddDecal("R0603"));
    pJ1 = Part("J1", 9, true, {pJ1a, pJ1b}, {45000, 20000});
    pJ1->SetDecal(-1);
    pJ1->SetPinName(0, "A");
    pJ1->SetPinName(1, "B");
    pTP1 = Part("TP1", 18, false, {pTp}, {30000, 30000});
    pTP1->SetDecal(pDecals->AddDecal("TP40"));

    PadNail(pR1a, 1, false, PadProbe(pR1a, false));
    PadNail(pTp, 2, false);
    PadNail(pVia, 3, false);
    PadNail(pFree, 4, false);
    PadNail(pJ1a, 5, true);
    PadNail(pSecond, 6, true);
    IProbe* pBackupProbe = PadProbe(pBackup, false);
    static_cast<void>(pBackupProbe);

    FixturePin(1, {100000, 0}, 21, false);
    FixturePin(2, {110000, 0}, 31, false);
    FixturePin(3, {120000, 0}, 41, false);
    FixturePin(4, {130000, 0}, 51, false);
    FixturePin(4, {140000, 0}, 52, true);

    Unit({500000, 0}, false, -1);
    Unit({1000000, 0}, true, 101);
    Unit({1500000, 0}, false, -1)->SetDeleted(TRUE);
  }

  IPad *pR1a, *pR1b, *pTp, *pJ1aTop, *pJ1bTop, *pVia, *pFree, *pBackup, *pJ1a, *pJ1b, *pSecond;
  IPart *pR1, *pJ1, *pTP1;
};

}  // namespace tftest
