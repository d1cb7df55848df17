// A small two-sided board for the flying-probe writer tests: a top and a bottom copper layer with
// round pads (D10, 6000 across), parts whose pins are placed one by one, through-hole pins with a
// drilled hole, ground and supply nets, and host services whose output pane and progress bar
// keep what they were told.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>

#include <vector>

#include "WriterBoard.h"

namespace tftest {

/// One pin: its pad centre, net, side, whether it is drilled, and its pin number (0: the next).
struct FLY_PIN {
  POINT pt;
  int nNet;
  bool bBottom = false;
  bool bHole = false;
  int nNumber = 0;
};

class CFlyingBoard : public CWriterBoard {
public:
  IPart* Add(const char* pszName, int nClass, const std::vector<FLY_PIN>& pins, int nKind = 1) {
    IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetPartClass(nClass);
    pPart->SetKind(nKind);
    for (size_t i = 0; i < pins.size(); ++i) {
      const FLY_PIN& pin = pins[i];
      IPhysicLayer* pLayer = pin.bBottom ? m_pBottom : m_pTop;
      IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, pin.pt, pin.nNet);
      if (pin.bHole) pPad->SetHole(&pin.pt, 3000, 3000);
      pPart->AddPin(pPad, pin.nNumber != 0 ? pin.nNumber : static_cast<int>(i) + 1, pLayer);
    }
    pPart->CalcRects();
    return pPart;
  }
  /// A rectangular body of 2 nHalfX by 2 nHalfY about the part's centre.
  void GiveBody(IPart* pPart, LONG nHalfX, LONG nHalfY) {
    IDecalTable* pDecals = m_root->GetDecalTable();
    const int nDecal = pDecals->AddDecal("BODY");
    CQvRef<ISurface> body(GetICreateGraphicObj()->CreateSurface());
    const POINT corners[4] = {{-nHalfX, -nHalfY}, {nHalfX, -nHalfY}, {nHalfX, nHalfY}, {-nHalfX, nHalfY}};
    body->SetOutline(corners, 4, 0);
    pDecals->SetDecalSurface(nDecal, body.Get());
    pDecals->SetDecalValue(nDecal, 0);
    pPart->SetDecal(nDecal);
  }

  /// A pad whose test point is its centre, of the nail role, with a nail of the number (-1: none).
  IPad* TestPad(bool bBottom, POINT pt, int nNet, int nRole = 0, int nNail = -1) {
    IPhysicLayer* pLayer = bBottom ? m_pBottom : m_pTop;
    IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, pt, nNet);
    pPad->SetTestPoint(&pt);
    pPad->SetExtInt(nRole);
    if (nNail < 0) return pPad;
    IMapPt* pNail = GetICreateGraphicObj()->CreateMapPt();
    pNail->SetOwner(pPad, pt);
    pNail->SetNumber(nNail);
    dynamic_cast<IIctPhysicLayer*>(pLayer)->GetMapManager()->AddMapPt(pNail);
    return pPad;
  }
  /// Part k of a generated job: "P<k+1>", nPins pins in a row at its place in a grid 100 parts
  /// wide, pin i on net (k * nPins + i * 7) modulo nNets.
  IPart* AddRowPart(int k, int nPins, int nNets, int nClass, bool bBottom, bool bHole = false) {
    const LONG x = (k % 100) * 200000;
    const LONG y = (k / 100) * 100000;
    std::vector<FLY_PIN> pins;
    for (int i = 0; i < nPins; ++i) pins.push_back({{x + i * 10000, y}, (k * nPins + i * 7) % nNets, bBottom, bHole});
    CString sName;
    sName.Format("P%d", k + 1);
    return Add(sName, nClass, pins);
  }
  void SetSupplyNets(const std::vector<int>& nets) {
    CArray<int, int> a;
    for (int n : nets) a.Add(n);
    m_root->SetSideArray(TRUE, a);
  }
  /// The small job of the range-end tests, titled "M", from the origin o: R1 on nets A and B
  /// (pins at o and 10000 right of it) and a test pad on A 20000 above o.
  void MovedJob(POINT o) {
    m_wnd.m_sTitle = "M";
    SetNets({"A", "B"});
    Add("R1", 3, {{{o.x, o.y}, 0}, {{o.x + 10000, o.y}, 1}});
    TestPad(false, {o.x, o.y + 20000}, 0);
  }
};

}  // namespace tftest
