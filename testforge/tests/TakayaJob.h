// A small two-sided job for the Takaya CA8 program: SMD and through-hole resistors, a part whose
// ends lie on two sides, two pins of one net, bussed and isolated resistor networks, a diode, a
// transistor, an SOIC with a body outline and a BGA, a custom package, two fiducials, ground and
// supply nets, two overlapped capacitors and a resistor without value. Coordinates are chosen
// so that micrometres are whole (10000 units = 2540 um).
#pragma once

#include <boardkeep/IDecalTable.h>
#include <boardkeep/ISurface.h>
#include <testforge/OutputTakayaCA8.h>

#include <ctime>

#include "FlyingBoard.h"

namespace tftest {

/// 14 December 2026 09:05 local time.
inline std::time_t TakayaClock() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 14;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

enum TAKAYA_NET { GND, VCC, NA, NB, NC, ND, S0, I1 = S0 + 8, AGND = I1 + 4, T1, T2, T3, NET_COUNT };

class CTakayaJob : public CFlyingBoard {
public:
  CTakayaJob() {
    SetNets({"GND", "VCC", "A",  "B",  "C",  "D",  "S0", "S1",   "S2", "S3", "S4",
             "S5",  "S6",  "S7", "I1", "I2", "I3", "I4", "AGND", "T1", "T2", "T3"});
    SetGroundNets({GND, AGND});
    SetSupplyNets({VCC});
    SetValues(Add("R1", 3, {{{0, 0}, NA}, {{10000, 0}, NB}}), "4.7K", "5", "5");
    SetValues(Add("R2", 3, {{{0, 100000}, NA, false, true}, {{10000, 100000}, NC, false, true}}), "100", "1", "2");
    SetValues(Add("R3", 3, {{{0, 200000}, NB}, {{10000, 200000}, NC, true, true}}), "1K", "5", "5");
    SetValues(Add("R4", 3, {{{0, 300000}, ND}, {{10000, 300000}, ND}}), "10", "5", "5");
    std::vector<FLY_PIN> bussed;
    for (int k = 0; k < 8; ++k) bussed.push_back({{10000 * k, 400000}, S0 + k});
    SetValues(Add("RN1", 23, bussed), "4.7K", "5", "5");
    std::vector<FLY_PIN> isolated;
    for (int k = 0; k < 4; ++k) isolated.push_back({{10000 * k, 500000}, I1 + k});
    SetValues(Add("RN2", 4, isolated), "1K", "5", "5");
    SetValues(Add("C1", 5, {{{100000, 100000}, NA}, {{110000, 100000}, NB}}), "10n", "10", "10");
    SetValues(Add("C2", 5, {{{101000, 100000}, NC}, {{109000, 100000}, ND}}), "22n", "10", "10");
    SetValues(Add("D1", 1, {{{0, 600000}, NA}, {{10000, 600000}, NB}}), "1N4148");
    SetValues(Add("Q1", 2, {{{0, 700000}, T1}, {{10000, 700000}, T2}, {{20000, 700000}, T3}}), "BC547");
    IPart* pIc = Add("U1", 0, {{{0, 800000}, GND}, {{0, 810000}, NA}, {{40000, 810000}, NB}, {{40000, 800000}, VCC}});
    SetValues(pIc, "74HC00");
    GiveBody(pIc, 10000, 8000);
    SetValues(Add("U2", 0, {{{100000, 800000}, GND}, {{110000, 800000}, NC}}, 4), "BGA2");
    SetValues(Add("X1", 17, {{{100000, 900000}, NA}, {{110000, 900000}, ND}}, 5), "HDR");
    SetValues(Add("R5", 3, {{{0, 900000}, NC}, {{10000, 900000}, ND}}), "");
    SetValues(Add("J1", 17, {{{-50000, -50000}, GND, false, true}, {{-40000, -50000}, GND, false, true}}), "CON2");
    Add("FID1", 29, {{{60000, 950000}, -1}});
    Add("FID2", 29, {{{90000, 980000}, -1}});
    m_pIc = pIc;
  }

  /// Mode, first point, second point and names of one of the four records.
  void SetRecord(BOOL bTop, BOOL bSecond, int nMode, POINT pt1, POINT pt2, const char* psz1 = "",
                 const char* psz2 = "") {
    SIDE_RECORD record;
    record.nRefKind = nMode;
    record.ptRef1 = pt1;
    record.ptRef2 = pt2;
    record.sRef1 = psz1;
    record.sRef2 = psz2;
    m_root->SetSideRecord(bTop, bSecond, record);
  }

  IPart* m_pIc = nullptr;
};

/// The options of the CA8 run: every test on, the old IC open test, an empty offset table (the
/// probes touch the pad centres), sensor points 2000 from the body edge and 10000 clear of the
/// probe.
struct CTakayaArgs {
  CArray<int, int> offsets, thresholds, icParts;
  FlyingTakayaWriterArgs args{TRUE,  TRUE,  TRUE, &offsets, &thresholds, FALSE,    FALSE, FALSE, TRUE,
                              FALSE, FALSE, TRUE, TRUE,     0,           &icParts, 2000,  10000};
};

/// No test points on any side.
inline constexpr BOOL kNoPoints[4] = {FALSE, FALSE, FALSE, FALSE};

inline void SetUpCA8(COutputTakayaCA8& writer, const BOOL abPoints[4]) {
  writer.SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
  writer.SetReferencePoints(abPoints);
  writer.m_clock = TakayaClock;
}

}  // namespace tftest
