// A small two-sided job for the Seica files. Nets GND (a nail numbered 5 on its test pad), A, B,
// a nameless net and C, which has free pads only. Pads of every size text: round 60 mils, 60
// with a 35-mil hole, a 50-mil square, a 60 by 40 rectangle and a round 8 mils.
//   R1   SMD on the top, GND to A, with a decal
//   R2   drilled pins on the top, A to B, without value; the bottom pad of its first hole
//        carries A's test point
//   C1   SMD on the bottom, B (second-nail test point) to the nameless net (masked pad)
//   L1   a choke without value; Q1 a transistor valued 5 with a quote in its decal name
//   TP1  a TEST POINT part: its pin is also a free pad
// Free pads: GND's test pad, C's pad, an A via masked on the top only, a B via masked on both
// sides, a B via masked on neither, two A pads at one centre, a bottom pad of the nameless net.
#pragma once

#include <apertory/IDCodeManager.h>

#include "FlyingBoard.h"

namespace tftest {

enum SEICA_NET { SE_GND, SE_A, SE_B, SE_NONAME, SE_C };
enum SEICA_DCODE { SE_R60 = 10, SE_SQUARE50 = 12, SE_X60Y40 = 13, SE_R8 = 14 };

class CSeicaJob : public CFlyingBoard {
public:
  CSeicaJob() {
    m_wnd.m_sTitle = "Board12";
    SetNets({"GND", "A", "B", "", "C"});
    for (IPhysicLayer* pLayer : {m_pTop, m_pBottom}) {
      pLayer->GetDCodeManager()->AddRect(5000, 5000, 0, SE_SQUARE50, 0);
      pLayer->GetDCodeManager()->AddRect(6000, 4000, 0, SE_X60Y40, 0);
      pLayer->GetDCodeManager()->AddCircle(800, SE_R8, 0);
    }
    IPart* pR1 = Add("R1", 3, {{{0, 0}, SE_GND}, {{10000, 0}, SE_A}});
    PinPad(pR1, 1)->SetDCode(SE_SQUARE50);
    SetValues(pR1, "4.7K", "5", "5");
    const int nDecal = m_root->GetDecalTable()->AddDecal("R0805");
    pR1->SetDecal(nDecal);
    Add("R2", 3, {{{0, 20000}, SE_A, false, true}, {{10000, 20000}, SE_B, false, true}});
    POINT ptHole = {0, 20000};
    TestPad(true, ptHole, SE_A)->SetHole(&ptHole, 3000, 3000);
    IPart* pC1 = Add("C1", 5, {{{30000, 0}, SE_B, true}, {{40000, 0}, SE_NONAME, true}});
    PinPad(pC1, 0)->SetDCode(SE_X60Y40);
    POINT ptC1 = {30000, 0};
    PinPad(pC1, 0)->SetTestPoint(&ptC1);
    PinPad(pC1, 0)->SetExtInt(2);
    PinPad(pC1, 1)->SetDCode(SE_R8);
    PinPad(pC1, 1)->SetMask(TRUE);
    SetValues(pC1, "10n", "10", "10");
    Add("L1", 14, {{{0, 60000}, SE_B}, {{10000, 60000}, SE_NONAME}});
    IPart* pQ1 = Add("Q1", 2, {{{0, 40000}, SE_A}, {{10000, 40000}, SE_B}});
    SetValues(pQ1, "5");
    pQ1->SetDecal(m_root->GetDecalTable()->AddDecal("SOT\"23"));
    Add("TP1", 18, {{{50000, 0}, SE_A}});
    TestPad(false, {60000, 10000}, SE_GND, 0, 5);
    bktest::CDrawBoard::AddPad(m_pTop, {70000, 10000}, SE_C);
    Via({80000, 10000}, SE_A, true, false, true);
    Via({90000, 10000}, SE_B, true, true, false);
    IPad* pTop = nullptr;
    IPad* pBottom = nullptr;
    Via({100000, 10000}, SE_B, false, false, false, &pTop, &pBottom);
    pTop->SetDCode(SE_SQUARE50);
    pBottom->SetDCode(SE_SQUARE50);
    bktest::CDrawBoard::AddPad(m_pTop, {110000, 10000}, SE_A);
    bktest::CDrawBoard::AddPad(m_pTop, {110000, 10000}, SE_A);
    bktest::CDrawBoard::AddPad(m_pBottom, {120000, 10000}, SE_NONAME)->SetDCode(SE_R8);
  }

  static IPad* PinPad(IPart* pPart, int nPos) { return dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr)); }
  /// A pad on each side at the point, masked as asked, drilled 35 mils when asked.
  void Via(POINT pt, int nNet, bool bTopMask, bool bBottomMask, bool bHole, IPad** ppTop = nullptr,
           IPad** ppBottom = nullptr) {
    IPad* pTop = bktest::CDrawBoard::AddPad(m_pTop, pt, nNet);
    IPad* pBottom = bktest::CDrawBoard::AddPad(m_pBottom, pt, nNet);
    pTop->SetMask(bTopMask);
    pBottom->SetMask(bBottomMask);
    if (bHole) {
      pTop->SetHole(&pt, 3500, 3500);
      pBottom->SetHole(&pt, 3500, 3500);
    }
    if (ppTop != nullptr) *ppTop = pTop;
    if (ppBottom != nullptr) *ppBottom = pBottom;
  }
};

}  // namespace tftest
