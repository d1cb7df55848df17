// The synthetic full board of the drawing-engine tests: copper layers with every feature kind,
// a power plane shown inverse, drills, mill areas, a component, test points with their probes,
// guide and assistant pins, a wiring map on the top side with its region grid, a test layer, a
// panel and a step unit, in a board root from the factory. Other test suites share it.
#pragma once

#include <boardkeep/IArc.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/IPanelLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <boardkeep/IText.h>
#include <boardkeep/IUnit.h>
#include <boardkeep/IVectorFont.h>

#include "DrawBoard.h"

namespace bktest {

namespace synthetic {

// The map region: three columns and two rows whose dotted inner lines run through the gaps
// between the areas of the picture, framed by a margin of 10000 units for the labels.
inline constexpr RECT MAP_REGION = {0, 0, 400000, 290000};
// Nets of the test points in the map area.
inline constexpr int NET_A = 7;
inline constexpr int NET_B = 8;

inline IPad* TestPoint(IPhysicLayer* pLayer, POINT c, int nKind, int nNet) {
  IPad* pPad = CDrawBoard::AddPad(pLayer, c, nNet);
  pPad->SetTestPoint(&c);  // the kind belongs to the test point: first
  pPad->SetExtInt(nKind);
  return pPad;
}

inline IProbe* TestPointProbe(IIctPhysicLayer* pSide, IPad* pPad, int nTypeIndex) {
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->AttachTo(pPad);
  pProbe->SetType(PROBE_KIND_SMD);
  pProbe->SetTypeIndex(nTypeIndex);
  pSide->GetProbeList()->AddProbe(pProbe);
  return pProbe;
}

inline void SetProbeType(IIctGraphicData* pRoot, int nKind, int i, PROBE_TYPE_ENTRY entry) {
  pRoot->GetProbeDB()->SetProbeType(nKind, i, &entry);
}

inline PROBE_TYPE_ENTRY ProbeType(const char* pszName, COLORREF cr, int nShape, int nSize, int nSpacing) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.crColor = cr;
  entry.nShape = nShape;
  entry.nSize = nSize;
  entry.nShownSize = nSize;
  entry.nProbeSpacing = nSpacing;
  entry.nTypeNo = 1;
  return entry;
}

// Copper on the top and bottom layers, an inverse power plane, a copper area with a hole and
// an island, a text, drills, mill areas, a layer mark and a component.
inline void AddCopper(IIctGraphicData* pRoot) {
  ILayerList* pList = pRoot->GetLayerList();
  IPhysicLayer* pPower = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_POWERGROUND, 0x402800, 0x402800);
  IPhysicLayer* pTop = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP, 0x00C0FF, 0x00A000);
  IPhysicLayer* pBottom = CDrawBoard::AddLayerTo(pList, LAYER_TYPE_BOTTOM, 0xFF8040, 0xC04000);
  pPower->SetName("POWER");
  pTop->SetName("TOP");
  pBottom->SetName("BOTTOM");
  pTop->GetDCodeManager()->AddRect(8000, 5000, 0.0f, 12, 0);
  pTop->GetDCodeManager()->AddCircle(2500, 13, 0);
  pBottom->GetDCodeManager()->AddCircle(2500, 13, 0);
  for (int i = 0; i < 8; i++) {
    IPad* pPad = CDrawBoard::AddPad(pTop, {30000 + i * 25000, 40000});
    pPad->SetDCode(i % 2 == 0 ? 10 : 12);
    CDrawBoard::AddLine(pTop, {30000 + i * 25000, 40000}, {30000 + i * 25000, 120000 + (i % 3) * 20000})->SetDCode(13);
    CDrawBoard::AddPad(pBottom, {30000 + i * 25000, 200000});
    CDrawBoard::AddLine(pBottom, {30000 + i * 25000, 200000}, {60000 + i * 25000, 150000})->SetDCode(13);
  }
  CDrawBoard::Positive(pTop)->AddArc()->Set({240000, 200000}, 30000, 30.0f, 240.0f, 13);
  CDrawBoard::AddPad(pPower, {150000, 110000});
  CDrawBoard::Positive(pTop)->GetPad(3)->SetSelected(TRUE);
  const POINT area[] = {{215000, 50000}, {262000, 50000}, {262000, 140000}, {215000, 140000}};
  const POINT hole[] = {{225000, 65000}, {252000, 65000}, {252000, 125000}, {225000, 125000}};
  const POINT island[] = {{233000, 85000}, {244000, 85000}, {244000, 105000}, {233000, 105000}};
  ISurface* pArea = CDrawBoard::Positive(pTop)->AddSurface();
  pArea->SetOutline(area, 4, 0);
  pArea->AddVoid(hole, 4, 0);
  pArea->AddVoid(island, 4, 1);
  const POINT at = {5000, 5000};
  CDrawBoard::Positive(pTop)->AddText()->Set("VX", &at, 22000, 3000, 0, 0, 0, 0, 0);
  // Test points on a top pad and a bottom pad, each under a probe.
  IPad* pTopTp = CDrawBoard::Positive(pTop)->GetPad(6);
  IPad* pBottomTp = CDrawBoard::Positive(pBottom)->GetPad(5);
  for (IPad* pPad : {pTopTp, pBottomTp}) {
    POINT tp;
    pPad->GetCenter(&tp);
    pPad->SetTestPoint(&tp);
    pPad->SetExtInt(pPad == pTopTp ? 0 : 2);
  }
  TestPointProbe(dynamic_cast<IIctPhysicLayer*>(pTop), pTopTp, 0);
  TestPointProbe(dynamic_cast<IIctPhysicLayer*>(pBottom), pBottomTp, 1);

  auto* pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
  pDrill->SetName("DRILL");
  pDrill->SetLayerType(LAYER_TYPE_DRILL);
  pDrill->SetVisible(TRUE);
  pDrill->SetPadColor(0xE0E0E0);
  pDrill->SetLineColor(0xFF00FF);
  DRL_TOOL tool;
  tool.nSize = 8000;
  pDrill->SetTool(1, tool);
  tool.nSize = 3000;
  pDrill->SetTool(2, tool);
  pDrill->AddDrlHole()->Set({150000, 15000}, 1);
  pDrill->AddDrlHole()->Set({180000, 15000}, 1);
  pDrill->AddDrlSlot()->Set({200000, 15000}, {250000, 15000}, 0, 2);
  pDrill->AddDrlCircle()->Set({100000, 15000}, 12000, 0, 2);
  pBottom->AddMark({120000, 110000});
  // Mill areas of two depths at the left edge, the deeper one with an island left standing.
  auto* pMill = static_cast<IMillLayer*>(pList->CreateLayer(LAYER_KIND_MILL));
  pMill->SetName("MILL");
  pMill->SetVisible(TRUE);
  const POINT pocket[] = {{3000, 40000}, {22000, 40000}, {22000, 100000}, {3000, 100000}};
  const POINT standing[] = {{8000, 55000}, {17000, 55000}, {17000, 85000}, {8000, 85000}};
  const POINT through[] = {{3000, 110000}, {22000, 110000}, {12000, 160000}};
  IMillPoly* pPocket = pMill->AddMillPoly();
  pPocket->SetOutline(pocket, 4, 1, 50000);
  pPocket->AddVoid(standing, 4);
  pMill->AddMillPoly()->SetOutline(through, 3, 1, 0);

  int nIndex = -1;
  IPart* pPart = pRoot->GetPartManager()->CreatePart(&nIndex);
  pPart->AddPin(CDrawBoard::Positive(pTop)->GetPad(0), 1, pTop);
  pPart->AddPin(CDrawBoard::Positive(pTop)->GetPad(1), 2, pTop);
  pPart->SetName("R1");
  pPart->CalcRects();
}

// The probe area at the bottom of the right strip: two first test points and a second one
// under probes with safety rings, a guide pin, an assistant probe shaped by drill features
// and a press-bar pin with its rings.
inline void AddProbes(IIctGraphicData* pRoot, IIctPhysicLayer* pTop) {
  SetProbeType(pRoot, PROBE_KIND_SMD, 0, ProbeType("S75", 0xFFFF00, 0, 10000, 6000));
  SetProbeType(pRoot, PROBE_KIND_SMD, 1, ProbeType("S50", 0x80FF80, 1, 8000, 6000));
  SetProbeType(pRoot, PROBE_KIND_GUIDE, 0, ProbeType("G1", 0xFF80FF, 13, 14000, 0));
  PROBE_TYPE_ENTRY shaped = ProbeType("AS1", 0x4080FF, 0, 4000, 4000);
  shaped.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
  IDrlLayer* pShape = GetICreateGraphicObj()->CreateDrlLayer();
  DRL_TOOL tool;
  tool.nSize = 5000;
  const int nHole = pShape->AddTool(tool);
  tool.nSize = 2000;
  const int nSlot = pShape->AddTool(tool);
  pShape->AddDrlHole()->Set({-10000, 0}, nHole);
  pShape->AddDrlHole()->Set({10000, 0}, nHole);
  pShape->AddDrlSlot()->Set({0, -8000}, {0, 8000}, 0, nSlot);
  shaped.pSpecialHole->pDrlLayer.Reset(pShape);
  shaped.pSpecialHole->rcExtent = {-15000, -11000, 15000, 11000};
  SetProbeType(pRoot, PROBE_KIND_ASSIST, 0, std::move(shaped));
  PROBE_TYPE_ENTRY pressBar = ProbeType("PB1", 0x40C0C0, 0, 8000, 6000);
  pressBar.nTopSize = 14000;
  pressBar.nAssistTestType = 3;
  pressBar.nComponentSpacingLow = 15000;
  pressBar.nComponentSpacingHigh = 18000;
  SetProbeType(pRoot, PROBE_KIND_ASSIST, 1, std::move(pressBar));

  TestPointProbe(pTop, TestPoint(pTop, {300000, 30000}, 0, -1), 0);
  TestPointProbe(pTop, TestPoint(pTop, {335000, 30000}, 0, -1), 0);
  TestPointProbe(pTop, TestPoint(pTop, {375000, 30000}, 2, -1), 1);
  pTop->GetProbeList()->CreateProbe(PROBE_KIND_GUIDE, 0, {298000, 85000});
  pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 0, {335000, 85000})->SetAngle(30.0f);
  pTop->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, 1, {375000, 90000});
}

inline IMapPt* MapPoint(IMapManager* pMap, IPad* pPad, int nNumber, COLORREF cr, BOOL bSecond) {
  POINT c;
  pPad->GetCenter(&c);
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  pPt->SetOwner(pPad, c);
  pPt->SetNumber(nNumber);
  pPt->SetSymbolSize(8000);
  pPt->SetColor(cr);
  if (bSecond) {
    pMap->AddMapPt2(pPt);
  } else {
    pMap->AddMapPt(pPt);
  }
  return pPt;
}

inline IMapLine* MapLine(IMapManager* pMap, IMapPt* pA, IMapPt* pB, BOOL bFinished) {
  IMapLine* pLine = GetICreateGraphicObj()->CreateMapLine();
  pLine->SetEnds(pA, pB);
  pLine->SetFlag(static_cast<BYTE>(bFinished));
  pMap->AddMapLine(pLine);
  return pLine;
}

// The wiring map of the top side in the middle of the right strip: three first test points
// (two with placed tips, one of them reached by a bent leader, and one still unplaced), a
// second test point in the second list linked to the first of its net, a finished and an
// unfinished map line, and a step text over a colour line.
inline void AddMap(IIctPhysicLayer* pTop) {
  IMapManager* pMap = pTop->GetMapManager();
  IMapPt* p1 = MapPoint(pMap, TestPoint(pTop, {300000, 180000}, 0, NET_A), 1, 0xFF60C0, FALSE);
  IMapPt* p2 = MapPoint(pMap, TestPoint(pTop, {340000, 180000}, 0, NET_B), 2, 0xFF60C0, FALSE);
  IMapPt* p3 = MapPoint(pMap, TestPoint(pTop, {380000, 180000}, 0, -1), 3, 0xFF60C0, FALSE);
  IMapPt* pSecond = MapPoint(pMap, TestPoint(pTop, {318000, 222000}, 2, NET_A), 1, 0xE0A030, TRUE);
  const RECT tip1 = {290000, 157000, 310000, 170000};
  p1->SetTipRect(&tip1);
  const RECT tip2 = {350000, 198000, 370000, 211000};
  p2->SetTipRect(&tip2);
  p2->InsertVertex(1, {340000, 204500});
  p2->SetFlag54(0);  // the label is not finished yet: grey
  const RECT tipSecond = {328000, 226000, 348000, 239000};
  pSecond->SetTipRect(&tipSecond);
  MapLine(pMap, p1, p2, TRUE);
  MapLine(pMap, p2, p3, FALSE);

  IText* pStep = GetICreateGraphicObj()->CreateText();
  const POINT at = {288000, 262000};
  pStep->Set("<PN> <SIDE>", &at, 14000, 2000, 0, 0, 0, 0, 0);
  pStep->SetColor(0x10E0A0);
  pMap->AddStepText(pStep);
  IColorLine* pLine = GetICreateGraphicObj()->CreateColorLine();
  pLine->Set({288000, 252000}, {392000, 252000}, 2500, 0xC080FF);
  pMap->AddColorLine(pLine);
}

// The strip along the top: a test layer (a test pad, a test part with three feet and its name
// in its outline, a test probe), a panel holding a pad, and the outline of a step unit with its label.
inline void AddTopStrip(IIctGraphicData* pRoot) {
  ILayerList* pList = pRoot->GetLayerList();
  auto* pTest = static_cast<ITestLayer*>(pList->CreateLayer(LAYER_KIND_TEST));
  pTest->SetName("TEST");
  pTest->SetVisible(TRUE);
  pTest->SetLineColor(0x60FF60);
  pTest->SetPadColor(0x6060FF);
  pTest->GetDCodeManager()->AddRect(12000, 6000, 0.0f, 10, 0);
  pTest->GetDCodeManager()->AddRect(6000, 4000, 0.0f, 12, 0);
  ITestPad* pPad = pTest->CreateTestPad();
  pPad->SetCenter({18000, 266000});
  pPad->SetDCode(10);
  ITestPart* pPart = pTest->CreateTestPart();
  pPart->SetNameAndAngle("U7", 0);
  for (LONG x : {45000, 65000, 85000}) {
    ITestFoot* pFoot = pPart->CreateFoot();
    pFoot->SetCenter({x, 258000});
    pFoot->SetDCode(12);
  }
  ISurface* pBody = GetICreateGraphicObj()->CreateSurface();
  const POINT body[] = {{36000, 250000}, {94000, 250000}, {94000, 283000}, {36000, 283000}};
  pBody->SetOutline(body, 4, 0);
  pPart->SetOutline(pBody);
  pBody->Release();
  pPart->CalcRect(pTest->GetDCodeManager());
  ITestProbe* pProbe = pTest->CreateTestProbe();
  pProbe->Init({115000, 266000});
  pProbe->SetSize(12000);
  pProbe->SetShape(0);
  pProbe->SetColor(0x40FFFF);

  auto* pPanels = static_cast<IPanelLayer*>(pList->CreateLayer(LAYER_KIND_PANEL));
  pPanels->SetName("PANEL");
  pPanels->SetVisible(TRUE);
  pPanels->SetLineColor(0xFFFFA0);
  ISurface* pOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT frame[] = {{142000, 245000}, {195000, 245000}, {195000, 283000}, {142000, 283000}};
  pOutline->SetOutline(frame, 4, 0);
  IPanel* pPanel = GetICreateGraphicObj()->CreatePanel();
  const POINT origin = {0, 0};
  pPanel->Create("P1", &origin, 0, pOutline);
  auto* pInner = static_cast<IPhysicLayer*>(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC));
  pInner->SetName("TOP");
  pInner->SetVisible(TRUE);
  pInner->SetPadsVisible(TRUE);
  pInner->SetPadColor(0x00C0FF);
  pInner->GetDCodeManager()->AddCircle(10000, 10, 0);
  CDrawBoard::AddPad(pInner, {168500, 264000});
  pPanel->AddLayer(pInner);
  pPanels->AddPanel(pPanel);
  pPanels->AddName("TOP");

  ISurface* pUnitOutline = GetICreateGraphicObj()->CreateSurface();
  const POINT square[] = {{205000, 245000}, {258000, 245000}, {258000, 283000}, {205000, 283000}};
  pUnitOutline->SetOutline(square, 4, 0);
  IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
  pUnit->InitUnit(pUnitOutline, 1);
  pUnitOutline->Release();
  pList->AddUnit(pUnit);
}

inline void SetMapRegion(IIctGraphicData* pRoot) {
  ICT_PARA* pPara = pRoot->GetIctPara();
  pPara->rcMapRegion = MAP_REGION;
  pPara->nRegionCountX = 3;
  pPara->nRegionCountY = 2;
  pPara->nFrameTextSize = 10000;
  pPara->nRegionLineType = 1;
  pPara->bLeftToRight = 1;  // columns A, B, C from the left
  pPara->bDigitsDown = 1;   // rows by number
}

}  // namespace synthetic

/// Fills an empty board root with the synthetic board: the top layer is layer 1.
inline void BuildSyntheticBoard(IIctGraphicData* pRoot) {
  using namespace synthetic;
  AddCopper(pRoot);
  auto* pTop = dynamic_cast<IIctPhysicLayer*>(pRoot->GetLayerList()->GetLayer(1));
  AddProbes(pRoot, pTop);
  AddMap(pTop);
  AddTopStrip(pRoot);
  SetMapRegion(pRoot);
}

}  // namespace bktest
