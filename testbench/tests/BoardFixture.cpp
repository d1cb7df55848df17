// The small in-memory board of the library's tests.
#include "BoardFixture.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>

// Builds a fixed two-sided board through the library's own factory and keeps pointers to its
// pieces, so that tests can compare pads and parts by address. The net count and both sides come
// first, because a pad is added to a side's logic layer; the parts follow in the order that gives
// their manager indices. The static helpers make one piece per call and also serve tests that
// extend the board. The destructor releases the root alone, so the stored pointers are of use only
// while the fixture lives.
CTestBoard::CTestBoard() {
  m_pRoot = static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData());
  m_pRoot->SetNetCount(NET_COUNT);
  m_pTop = AddSide(LAYER_TYPE_TOP);
  m_pBottom = AddSide(LAYER_TYPE_BOTTOM);

  m_pR1 = AddPart("R1", 0);
  SetValue(m_pR1, "10K");
  for (int i = 0; i < 2; ++i) {
    const POINT pt = {10000 + 10000 * i, 10000};
    m_pR1Top[i] = AddPad(m_pTop, pt, 1 + i, HOLE);
    m_pR1Bottom[i] = AddPad(m_pBottom, pt, 1 + i, HOLE);
    AddPin(m_pR1, m_pR1Top[i], 1 + i, m_pTop);
  }

  m_pU1 = AddPart("U1", 1);
  for (int i = 0; i < 5; ++i) {
    m_pU1Pins[i] = AddPad(m_pTop, {40000 + 5000 * i, 10000}, 2 + i);
    // The pin at i == 4 has value 5 and net 6; the other four get no name, so naming them falls
    // back to the value.
    AddPin(m_pU1, m_pU1Pins[i], 1 + i, m_pTop, i == 4 ? "EN" : nullptr);
  }

  m_pTP1 = AddPart("TP1", PART_CLASS_TEST_POINT);
  m_pTP1Pin = AddPad(m_pTop, {90000, 10000}, 3, HOLE);
  m_pTP1Bottom = AddPad(m_pBottom, {90000, 10000}, 3, HOLE);
  AddPin(m_pTP1, m_pTP1Pin, 1, m_pTop);

  m_pSingle = AddPad(m_pTop, {120000, 10000}, 7);
  m_pViaTop = AddPad(m_pTop, {130000, 10000}, 8, HOLE);
  m_pViaBottom = AddPad(m_pBottom, {130000, 10000}, 8, HOLE);
}

CTestBoard::~CTestBoard() {
  m_pRoot->Release();
}

IIctPhysicLayer* CTestBoard::AddSide(int nType) {
  auto* pLayer = static_cast<IIctPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  // AddPad refers to this aperture by its code 10, so the two numbers must change together.
  pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
  // AddPad draws into logic layer 0, which therefore has to exist before the side's first pad.
  pLayer->AddLogicLayer()->SetPolarity(1);
  return pLayer;
}

IPad* CTestBoard::AddPad(IIctPhysicLayer* pLayer, POINT pt, int nNet, int nHole) {
  IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode(pt, 10);
  pPad->SetNet(nNet);
  if (nHole > 0) pPad->SetHole(&pt, nHole, nHole);
  return pPad;
}

IPart* CTestBoard::AddPart(const char* pszName, int nClass) {
  IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
  pPart->SetName(pszName);
  pPart->SetPartClass(nClass);
  return pPart;
}

int CTestBoard::AddPin(IPart* pPart, IPad* pPad, int nValue, IIctPhysicLayer* pLayer, const char* pszName) {
  const int nPin = pPart->AddPin(pPad, nValue, pLayer);
  // SetPinName takes the index that AddPin returned, not the pin value.
  if (pszName != nullptr) pPart->SetPinName(nPin, pszName);
  return nPin;
}

void CTestBoard::SetValue(IPart* pPart, const char* pszValue) {
  CString asTexts[PART_TEXT_COUNT];
  // The other entries stay empty strings, so a part given a value this way has no other text.
  asTexts[PART_TEXT_VALUE] = pszValue;
  pPart->SetValues(asTexts, -1);
}

void CTestBoard::SetTestPoint(IPad* pPad, int nKind) {
  POINT pt{};
  pPad->GetCenter(&pt);
  pPad->SetTestPoint(&pt);
  // The kind is stored apart from the position, in the pad's extra integer.
  pPad->SetExtInt(nKind);
}

void CTestBoard::AddProbeType(int nRow, int nColumn, int nNailType) {
  PROBE_TYPE_ENTRY entry;
  // Nail type 2 gets the name "P2".
  entry.sName.Format("P%d", nNailType);
  entry.nTypeNo = nNailType;
  m_pRoot->GetProbeDB()->SetProbeType(nRow, nColumn, &entry);
}

void CTestBoard::AddProbe(IIctPhysicLayer* pSide, IPad* pPad, int nRow, int nColumn) {
  IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
  pProbe->AttachTo(pPad);
  // The row and column must match an AddProbeType call for the probe to have a nail type.
  pProbe->SetType(nRow);
  pProbe->SetTypeIndex(nColumn);
  pSide->GetProbeList()->AddProbe(pProbe);
}

void CTestBoard::ResetItemData(int nValue) {
  m_pTop->SetItemDataAll(nValue, 0);
  m_pBottom->SetItemDataAll(nValue, 0);
}
