// The small job of the netlist program tests, titled "Job1". Nets: 0 GND (nail 1), 1 GND2 (no
// pad), 2 +5V (nail 2), 3 VCC3 (no pad), 4 "A B" (nail 3), 5 N5 (nail 4, second nail 7 on the
// bottom), 6 N6 (nail 5 on the bottom, second nail 9 on the top), 7 FREE (a test point without a
// nail) and 8 to 47 long names DATA_BUS_SIGNAL_LONG_01 to 40 (only the first on nail 10). The
// ground nets are GND2 and GND, the supply nets +5V and VCC3. Parts: an IC with pins 1, 2, 3 and
// 5, a 40-pin IC without values, a three-pin BGA with grid pin names, diodes and transistors of
// two and three pins, a potentiometer, a choke, capacitors of classes 5 and 25 (the latter on
// the bottom), resistors of 22, 33 and 33.01 ohm and one without values. Pins stand 1000 units
// apart in x, parts 2000 apart in y; the grid has two columns and four rows. The job and its grid
// lie at the origin given, their pads reaching 3000 before it and 42000 past it.
#pragma once

#include <boardkeep/IIctGraphicData.h>

#include <string>

#include "StepBoard.h"

namespace tftest {

struct CNetListJob : CStepBoard {
  explicit CNetListJob(POINT origin = {0, 0}) {
    m_origin = origin;
    m_wnd.m_sTitle = "Job1";
    std::vector<std::string> names = {"GND", "GND2", "+5V", "VCC3", "A B", "N5", "N6", "FREE"};
    std::vector<int> longNets;
    for (int i = 1; i <= 40; ++i) {
      names.push_back("DATA_BUS_SIGNAL_LONG_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
      longNets.push_back(7 + i);
    }
    std::vector<const char*> pointers;
    for (const std::string& s : names) pointers.push_back(s.c_str());
    SetNets(pointers);

    IPart* pU1 = AddPart("U1", 0, {0, 4, 5, 2}, false, {1, 2, 3, 5});
    SetValues(pU1, "", "", "", "74HC00");
    IPart* pU7 = AddPart("U7", 0, longNets);
    IPart* pU5 = AddPart("U5", 0, {5, 6, 0});
    SetValues(pU5, "", "", "", "BGA3");
    pU5->SetKind(4);
    pU5->SetPinName(0, "U5-A1");
    pU5->SetPinName(1, "U5-B12");
    pU5->SetPinName(2, "U5-GND");
    AddPart("D1", 1, {4, 5});
    AddPart("D2", 1, {5, 6, 0});
    SetValues(AddPart("Q1", 2, {5, 6, 0}), "100");
    AddPart("Q2", 2, {4, 5});
    SetValues(AddPart("VR1", 20, {4, 6, 0}), "10K");
    SetValues(AddPart("L1", 14, {5, 6}), "10uH");
    SetValues(AddPart("C1", 5, {2, 0}), "100nF", "10", "20");
    IPart* pC2 = AddPart("C2", 25, {6, 0}, true);
    SetValues(pC2, "1uF", "5", "5");
    SetValues(AddPart("R1", 3, {5, 6}), "22", "5", "5");
    SetValues(AddPart("R2", 3, {4, 5}), "33");
    IPart* pR3 = AddPart("R3", 3, {6, 7});
    SetValues(pR3, "33.01");
    AddPart("R4", 3, {6, 0});

    TestNail(Pin(pU1, 0), 1);
    TestNail(Pin(pU1, 3), 2);
    TestNail(Pin(pU1, 1), 3);
    TestNail(Pin(pU1, 2), 4);
    TestNail(Pin(pC2, 0), 5, true);
    TestNail(Pin(pU7, 0), 10);
    TestPoint(Pin(pR3, 1));
    SecondNail(5, 7, true, POINT{origin.x + 5000, origin.y + 2000});
    SecondNail(6, 9, false, POINT{origin.x + 6000, origin.y + 2000});
    SetGroundNets({1, 0});
    SetSupplyNets({2, 3});
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = RECT{origin.x, origin.y, origin.x + 10000, origin.y + 40000};
    pPara->nRegionCountX = 2;
    pPara->nRegionCountY = 4;
    pPara->bLeftToRight = 1;
    pPara->bBottomToTop = 1;
  }
  void SetSupplyNets(const std::vector<int>& nets) {
    CArray<int, int> a;
    for (int n : nets) a.Add(n);
    m_root->SetSideArray(TRUE, a);
  }
  static IPad* TestPoint(IPad* pPad) {
    POINT c;
    pPad->GetCenter(&c);
    pPad->SetTestPoint(&c);
    pPad->SetExtInt(0);
    return pPad;
  }
  /// A nail at the centre of a test pad.
  IMapPt* TestNail(IPad* pPad, int nNumber, bool bBottom = false) {
    POINT c;
    TestPoint(pPad)->GetCenter(&c);
    IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
    pPt->SetOwner(pPad, c);
    pPt->SetNumber(nNumber);
    Side(bBottom)->GetMapManager()->AddMapPt(pPt);
    return pPt;
  }
  /// A second nail on a pad of its own.
  IMapPt* SecondNail(int nNet, int nNumber, bool bBottom, POINT at) {
    IPad* pPad = SecondNailPad(bktest::CDrawBoard::AddPad(bBottom ? m_pBottom : m_pTop, at, nNet));
    return Nail(pPad, nNumber, bBottom);
  }
};

}  // namespace tftest
