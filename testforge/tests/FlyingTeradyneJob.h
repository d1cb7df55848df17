// A small job for the Flying Teradyne files, on a grid of 4 columns by 3 rows (letters from the
// smallest x, row 1 at the largest y):
//   R1 4.7K with part number " PN-1", R2 0.47 ohm, RN1 a bussed network of 47 on the bottom,
//   C1 100000p with a part number longer than its field, L1 a choke without and L2 one with
//   value, U1 an IC of 2500 pins numbered 1 to 2500, XLONGNAME123 of class UNKNOWN, and a mask
//   and a fiducial that are never written.
// Test pads: GND on the top; A on the top and twice on the bottom (the last, whose test point is
// beside its centre, gives the probe position); B with a second-nail pad only.
#pragma once

#include "FlyingBoard.h"

namespace tftest {

enum TERADYNE_NET { TE_GND, TE_A, TE_B };

class CFlyingTeradyneJob : public CFlyingBoard {
public:
  static constexpr int kIcPins = 2500;

  CFlyingTeradyneJob() {
    m_wnd.m_sTitle = "Board15";
    SetNets({"GND", "A", "B"});
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = {0, -10000, 100000, 90000};
    pPara->nRegionCountX = 4;
    pPara->nRegionCountY = 3;
    pPara->bLeftToRight = 1;
    pPara->bBottomToTop = 0;
    SetValues(Add("R1", 3, {{{0, 0}, TE_GND}, {{10000, 0}, TE_A}}), "4.7K", "5", "5", " PN-1");
    SetValues(Add("R2", 3, {{{0, 20000}, TE_A}, {{10000, 20000}, TE_B}}), "0.47");
    SetValues(Add("RN1", 23, {{{0, 40000}, TE_A, true}, {{10000, 40000}, TE_B, true}, {{20000, 40000}, TE_GND, true}}),
              "47");
    SetValues(Add("C1", 5, {{{40000, 0}, TE_A}, {{50000, 0}, TE_B}}), "100000p", "", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Add("L1", 14, {{{40000, 20000}, TE_A}, {{50000, 20000}, TE_B}});
    SetValues(Add("L2", 14, {{{40000, 40000}, TE_A}, {{50000, 40000}, TE_B}}), "10u");
    std::vector<FLY_PIN> pins;
    for (int n = 1; n <= kIcPins; ++n) pins.push_back({{(n - 1) * 1000, 300000}, n == 1 ? TE_GND : -1});
    Add("U1", 0, pins);
    Add("XLONGNAME123", 30, {{{80000, 80000}, TE_A}, {{90000, 80000}, TE_B}});
    Add("M1", 11, {{{80000, 0}, TE_A}});
    Add("FID1", 29, {{{90000, 0}, -1}});
    TestPad(false, {0, 150000}, TE_GND);
    TestPad(false, {20000, 150000}, TE_A);
    TestPad(true, {30000, 160000}, TE_A);
    IPad* pLast = TestPad(true, {40000, 160000}, TE_A);
    const POINT ptBeside = {41000, 161000};
    pLast->SetTestPoint(&ptBeside);
    TestPad(false, {60000, 150000}, TE_B, 2);
  }
};

}  // namespace tftest
