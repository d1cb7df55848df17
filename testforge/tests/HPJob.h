// The small job of the HP 3070 tests, titled "HPJob". One part of every HP device type on the
// top side (the capacitor without values and the zener on the bottom), a resistor of value "0"
// (a jumper) and one of "0R" (still a resistor), an IC with pins named "VCC.1" and "LONGNAME9",
// two sensors (U1 on top, C2 on the bottom), two guide pins, and test pads: GND only on a
// component pin, VCC on a reliable via and one of access 3, SIG A on two reliable vias of which
// one is drilled (the second on the bottom), FREE on none. Q1's second pin lies on J1's first.
// The job lies at the origin given, reaching 20000 before it and 130000 past it.
#pragma once

#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/ISurface.h>
#include <testforge/OutputHP3070.h>

#include <ctime>
#include <memory>

#include "StepBoard.h"

namespace tftest {

struct CHPJob : CStepBoard {
  static constexpr int kSensorType = 1;

  explicit CHPJob(POINT origin = {0, 0}) {
    m_origin = origin;
    m_wnd.m_sTitle = "HPJob";
    SetNets({"GND", "VCC", "SIG A", "N#3", "FREE"});
    IPart* pR0 = AddPart("R0", 3, {0, 1});
    SetValues(pR0, "0");
    SetValues(AddPart("R1", 3, {1, 2}), "47", "5", "5", "RC0603#1");
    SetValues(AddPart("R2", 3, {2, 3}), "0R");
    SetValues(AddPart("C1", 5, {1, 0}), "10uF");
    AddPart("C2", 5, {1, 0}, true);
    SetValues(AddPart("L1", 14, {2, 3}), "10uH");
    AddPart("D1", 1, {2, 0});
    AddPart("Z1", 7, {1, 0}, true);
    IPart* pQ1 = AddPart("Q1", 2, {2, 3, 0});
    IPart* pU1 = AddPart("U1", 0, {1, 2, 3, 4});
    pU1->SetPinName(0, "VCC.1");
    pU1->SetPinName(1, "LONGNAME9");
    AddPart("F1", 13, {1, 4});
    IPart* pJ1 = AddPart("J1", 17, {0, 3});
    AddPart("S1", 16, {2, 3});
    SetValues(AddPart("VR1", 20, {1, 2, 0}), "10K");
    AddPart("TP1", 18, {1});
    // Q1's second pin moves onto J1's first.
    POINT at{};
    Pin(pJ1, 0)->GetCenter(&at);
    Pin(pQ1, 1)->SetCenter(at);

    TestPoint(Pin(pR0, 0), 0);
    TestPoint(Via(m_pTop, At(50000, 100000), 1), 0);
    TestPoint(Via(m_pTop, At(60000, 100000), 1), 3);
    const POINT hole = At(70000, 100000);
    IPad* pDrilled = Via(m_pTop, hole, 2);
    pDrilled->SetHole(&hole, 3000, 3000);
    TestPoint(pDrilled, 0);
    TestPoint(Via(m_pBottom, At(80000, 100000), 2), 0);

    ProbeType(kSensorType, 5);
    SpecialProbe(kSensorType, "U1", {});
    SpecialProbe(kSensorType, "C2", {}, true);
    Side(false)->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, At(-20000, -20000));
    Side(false)->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, At(120000, 130000));
  }

  /// The point (x, y) from the job's origin.
  POINT At(LONG x, LONG y) const { return {m_origin.x + x, m_origin.y + y}; }

  static IPad* Via(IPhysicLayer* pLayer, POINT at, int nNet) { return bktest::CDrawBoard::AddPad(pLayer, at, nNet); }
  static void TestPoint(IPad* pPad, int nAccess) {
    POINT c{};
    pPad->GetCenter(&c);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(nAccess);
  }
  /// A unit of the panel moved by (dx, 0), mirrored in x when asked.
  IUnit* Unit(LONG dx, bool bMirror) {
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {100000, 0}, {100000, 100000}, {0, 100000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), m_root->GetLayerList()->GetUnitCount(TRUE) + 1);
    const int nMirrorX = 1;
    pUnit->Apply({dx, 0}, bMirror ? &nMirrorX : nullptr, bMirror ? 1 : 0, {0, 0});
    m_root->GetLayerList()->AddUnit(pUnit);
    return pUnit;
  }
};

/// 5 March 2026, 7:08:09 local time: every field without its leading zero.
inline std::tm HPClock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  return t;
}

/// The writer with the fixed clock and no options file unless one is given.
inline std::unique_ptr<COutputHP3070> MakeHPWriter(int nUnit, BOOL bAllUnits, const char* pszOptions = "") {
  auto pWriter = std::make_unique<COutputHP3070>(nUnit, bAllUnits, FALSE, TRUE, TRUE);
  pWriter->m_clock = HPClock;
  pWriter->m_sOptionsPath = pszOptions;
  pWriter->SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
  return pWriter;
}

}  // namespace tftest
