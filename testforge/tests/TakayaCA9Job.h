// A small two-sided job for the Takaya CA9 program. Every net has one test pad; nails stand on
// some of them only (GND 1, VCC 2, A 12, B 40, D 7), so new node numbers start at 41.
//   R1, R2, R3  10K between A and B (top, nailed): merged by resistance
//   R4          A to C (C without nail)
//   R5          B (top) to D (bottom): probed at its own second pin in the top file only
//   R6          C (top) to E (bottom), E has a second-nail test point on the top
//   R7          F (top) to D (bottom), F has a backup test point on the bottom
//   R8          both pins on H: the short report
//   R9          a BGA from G (bottom) to C to B: G's free pad on the top stands in for its pin
//   C1, C2      10n and 22n between A and B: merged by capacitance
//   U1          an IC with a body for the new IC open test
#pragma once

#include "TakayaJob.h"

namespace tftest {

enum CA9_NET { C9_GND, C9_VCC, C9_A, C9_B, C9_C, C9_D, C9_E, C9_F, C9_G, C9_H };

class CCa9Job : public CFlyingBoard {
public:
  CCa9Job() {
    m_wnd.m_sTitle = "Board9";
    SetNets({"GND", "VCC", "A", "B", "C", "D", "E", "F", "G", "H"});
    SetGroundNets({C9_GND});
    SetSupplyNets({C9_VCC});
    TestPad(false, {0, 150000}, C9_GND, 0, 1);
    TestPad(false, {20000, 150000}, C9_VCC, 0, 2);
    TestPad(false, {0, 100000}, C9_A, 0, 12);
    TestPad(false, {20000, 100000}, C9_B, 0, 40);
    TestPad(false, {40000, 100000}, C9_C);
    TestPad(true, {60000, 100000}, C9_D, 0, 7);
    TestPad(true, {80000, 100000}, C9_E);
    TestPad(false, {80000, 110000}, C9_E, 2);
    TestPad(false, {100000, 100000}, C9_F);
    TestPad(true, {100000, 110000}, C9_F, 3);
    TestPad(true, {120000, 100000}, C9_G);
    TestPad(false, {140000, 100000}, C9_H);
    bktest::CDrawBoard::AddPad(m_pTop, {120000, 120000}, C9_G)->SetMask(TRUE);
    for (int i = 0; i < 3; ++i) {
      CString sName;
      sName.Format("R%d", i + 1);
      SetValues(Two(sName, 3, i * 10000, C9_A, C9_B), "10K", "5", "5");
    }
    SetValues(Two("R4", 3, 30000, C9_A, C9_C), "4.7K", "5", "5");
    SetValues(Two("R5", 3, 40000, C9_B, C9_D), "100", "1", "1");
    SetValues(Two("R6", 3, 50000, C9_C, C9_E), "1K", "5", "5");
    SetValues(Two("R7", 3, 60000, C9_F, C9_D), "2.2K", "5", "5");
    SetValues(Two("R8", 3, 70000, C9_H, C9_H), "10", "5", "5");
    IPart* pBga = Add("R9", 3, {{{60000, 0}, C9_G}, {{65000, 0}, C9_C}, {{70000, 0}, C9_B}}, 4);
    for (int k = 0; k < 3; ++k) pBga->SetPinName(k, CString("A") + static_cast<char>('1' + k));
    SetValues(pBga, "1K", "5", "5");
    SetValues(Add("C1", 5, {{{20000, 0}, C9_A}, {{25000, 0}, C9_B}}), "10n", "10", "10");
    SetValues(Add("C2", 5, {{{20000, 10000}, C9_A}, {{25000, 10000}, C9_B}}), "22n", "10", "10");
    IPart* pIc =
        Add("U1", 0, {{{0, 200000}, C9_GND}, {{0, 210000}, C9_A}, {{40000, 210000}, C9_B}, {{40000, 200000}, C9_VCC}});
    SetValues(pIc, "74HC00");
    GiveBody(pIc, 10000, 8000);
  }

  /// A two-pin SMD part on the top at (0, y) and (5000, y).
  IPart* Two(const char* pszName, int nClass, LONG y, int nNet1, int nNet2) {
    return Add(pszName, nClass, {{{0, y}, nNet1}, {{5000, y}, nNet2}});
  }
};

/// The CA9 options: no IC tests, GND-VCC on, no merges, no part centres.
struct CCa9Args : CTakayaArgs {
  CCa9Args() {
    args.bOutputIcCap = args.bOutputIcDiode = args.bOutputIcOpen = FALSE;
    args.bTakayaAddNC = FALSE;
  }
};

}  // namespace tftest
