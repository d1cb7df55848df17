// The small job of the step-list program tests: resistors of 47 and 4.7 ohms, capacitors of
// 0.1 uF (on the bottom) and 10 nF, a choke, diodes of two and three pins, a transistor, a
// zener, a seven-pin IC with a ground pin and a three-pin IC without one, a connector, a
// jumper, a one-pin test point, a resistor of fourteen characters and one without a value.
// Nets GND VCC A B C D E carry nails 1 to 7 (on the pins of U1); FREE has none. The grid has
// two columns and four rows over the parts, and the board is titled "Job1". The job and its grid
// lie at the origin given, their pads reaching 3000 before it and the grid 40000 past it.
#pragma once

#include <boardkeep/IIctGraphicData.h>

#include "StepBoard.h"

namespace tftest {

struct CStepListJob : CStepBoard {
  explicit CStepListJob(POINT origin = {0, 0}) {
    m_origin = origin;
    m_wnd.m_sTitle = "Job1";
    SetNets({"GND", "VCC", "A", "B", "C", "D", "E", "FREE"});
    SetValues(AddPart("R1", 3, {2, 3}), "47", "5", "5");
    SetValues(AddPart("R2", 3, {3, 4}), "4.7");
    SetValues(AddPart("C1", 5, {4, 5}, true), "0.1uF");
    SetValues(AddPart("C2", 5, {5, 6}), "10nF");
    SetValues(AddPart("L1", 14, {5, 6}), "10uH");
    AddPart("D1", 1, {2, 3});
    AddPart("D2", 1, {2, 3, 4});
    AddPart("Q1", 2, {3, 4, 5});
    AddPart("Z1", 7, {4, 7});
    IPart* pU1 = AddPart("U1", 0, {0, 1, 2, 3, 4, 5, 6});
    AddPart("U2", 0, {1, 2, 3});
    AddPart("J1", 17, {1, 2});
    AddPart("JP1", 9, {2, 3});
    AddPart("TP1", 18, {2});
    SetValues(AddPart("RLONGNAME12345", 3, {5, 6}), "1K");
    AddPart("R3", 3, {6, 7});
    for (int i = 0; i < 7; ++i) Nail(Pin(pU1, i), i + 1);
    SetGroundNets({0});
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = RECT{origin.x, origin.y, origin.x + 10000, origin.y + 40000};
    pPara->nRegionCountX = 2;
    pPara->nRegionCountY = 4;
    pPara->bLeftToRight = 1;
    pPara->bBottomToTop = 1;
  }
};

}  // namespace tftest
