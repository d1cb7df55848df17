// The find tests' board.
#include "FindBoard.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>

namespace {

// The layer gets D-codes 10 and 11 and one logic layer before it is returned, because AddPad later
// draws into logic layer 0 and refers to its D-codes by number.
IIctPhysicLayer* AddSide(IIctGraphicData* pRoot, int nType) {
  auto* pLayer = static_cast<IIctPhysicLayer*>(pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  pLayer->GetDCodeManager()->AddCircle(6000, 10, 0);
  pLayer->GetDCodeManager()->AddRect(6000, 4000, 0.0f, 11, 0);
  pLayer->AddLogicLayer()->SetPolarity(1);
  return pLayer;
}

// The nail takes its position from the pad's centre, so the pad must have its centre set first.
// With a null probe the nail has an owner but no target, as for nail 40 on R1.1.
void AddNail(IIctPhysicLayer* pSide, IPad* pOwner, int nNumber, IProbe* pProbe) {
  IMapPt* p = GetICreateGraphicObj()->CreateMapPt();
  POINT pt{};
  pOwner->GetCenter(&pt);
  p->SetOwner(pOwner, pt);
  if (pProbe != nullptr) p->SetTargetObject(pProbe);
  p->SetNumber(nNumber);
  pSide->GetMapManager()->AddMapPt(p);
}

// nSizeClass is stored as nTypeNo, which the search by probe size compares; nSize is the same 2000
// for both entries, so it tells them apart in no test.
void SetProbeType(IIctGraphicData* pRoot, int nRow, int nColumn, const char* pszName, int nSizeClass) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.nTypeNo = nSizeClass;
  entry.nSize = 2000;
  pRoot->GetProbeDB()->SetProbeType(nRow, nColumn, &entry);
}

}  // namespace

CFindBoard::CFindBoard() : m_pRoot(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
  // Six nets are counted but only 0, 1 and 3 get names, so the others are listed by number, such
  // as "Net2".
  m_pRoot->SetNetCount(6);
  m_pRoot->SetNetName(0, "GND");
  m_pRoot->SetNetName(1, "VCC");
  m_pRoot->SetNetName(3, "SIG");
  m_pTop = AddSide(m_pRoot.Get(), LAYER_TYPE_TOP);
  m_pBottom = AddSide(m_pRoot.Get(), LAYER_TYPE_BOTTOM);

  m_pU1 = AddPart("U1", 1);
  m_pU1Pin1 = AddPad(m_pTop, {100000, 100000}, 3, 11);
  m_pU1->AddPin(m_pU1Pin1, 1, m_pTop);
  m_pU1->AddPin(AddPad(m_pTop, {110000, 100000}, 0, 11), 2, m_pTop);
  m_pU2 = AddPart("U2", 1);
  const int anNets[3] = {3, 1, 5};
  for (int i = 0; i < 3; ++i) m_pU2->AddPin(AddPad(m_pTop, {200000 + 10000 * i, 100000}, anNets[i], 10), i + 1, m_pTop);
  // The pin index starts at 0 while the pin number given to AddPin starts at 1, so pin 1 is the
  // one listed as "U2.IN".
  m_pU2->SetPinName(0, "IN");
  m_pR1 = AddPart("R1", 3, "10K");
  m_pR1Pin1 = AddPad(m_pTop, {300000, 100000}, 0, 10, TRUE);
  m_pR1->AddPin(m_pR1Pin1, 1, m_pTop);
  m_pR1->AddPin(AddPad(m_pTop, {320000, 100000}, 1, 10, TRUE), 2, m_pTop);
  m_pR2 = AddPart("R2", 3, "4.7K");
  m_pR2->AddPin(AddPad(m_pTop, {400000, 100000}, 1, 11), 1, m_pTop);
  m_pR2Pin2 = AddPad(m_pBottom, {420000, 100000}, 3, 11);
  m_pR2->AddPin(m_pR2Pin2, 2, m_pBottom);
  AddPart("C1", 40)->AddPin(AddPad(m_pTop, {500000, 100000}, 2, 10), 1, m_pTop);
  // R9 shares class 3 and the value 10K with R1 and is the sole part on net 4. A search that
  // forgot to skip deleted parts would list it or count a part on that net.
  IPart* pDeleted = AddPart("R9", 3, "10K");
  pDeleted->AddPin(AddPad(m_pTop, {600000, 100000}, 4, 10), 1, m_pTop);
  pDeleted->SetDeleted(TRUE);

  const POINT tp1 = {100000, 100000}, tp2 = {300000, 100000}, tp3 = {420000, 100000};
  m_pU1Pin1->SetTestPoint(&tp1);
  m_pU1Pin1->SetExtInt(0);
  m_pR1Pin1->SetTestPoint(&tp2);
  // The value 3 marks a backup test point. It lies on net 0, yet the search for nets with no test
  // points still lists GND.
  m_pR1Pin1->SetExtInt(3);
  m_pR2Pin2->SetTestPoint(&tp3);
  m_pR2Pin2->SetExtInt(2);

  SetProbeType(m_pRoot.Get(), 0, 1, "SMD75", 2);
  SetProbeType(m_pRoot.Get(), 1, 0, "DIP100", 1);
  // Row 0, column 1 is the cell named SMD75 above, and the type and type index set below repeat
  // that pair. The bottom probe does the same with 1, 0 for DIP100.
  IProbe* pTopProbe = m_pTop->GetProbeList()->CreateProbe(0, 1, tp1);
  pTopProbe->AttachTo(m_pU1Pin1);
  pTopProbe->SetType(0);
  pTopProbe->SetTypeIndex(1);
  IProbe* pBottomProbe = m_pBottom->GetProbeList()->CreateProbe(1, 0, tp3);
  pBottomProbe->AttachTo(m_pR2Pin2);
  pBottomProbe->SetType(1);
  pBottomProbe->SetTypeIndex(0);
  AddNail(m_pTop, m_pU1Pin1, 12, pTopProbe);
  AddNail(m_pTop, m_pR1Pin1, 40, nullptr);
  // Number 40 is used on both sides on purpose of the nail list tests: one number yields two
  // nails, but just this one has a probe.
  AddNail(m_pBottom, m_pR2Pin2, 40, pBottomProbe);
}

IPad* CFindBoard::AddPad(IIctPhysicLayer* pSide, POINT pt, int nNet, int nDCode, BOOL bHole) {
  IPad* pPad = pSide->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode(pt, nDCode);
  pPad->SetNet(nNet);
  if (bHole) pPad->SetHole(&pt, 3000, 3000);
  return pPad;
}

// Without a value the part keeps no value text. With one, the other entries of the array stay
// empty strings.
IPart* CFindBoard::AddPart(const char* pszName, int nClass, const char* pszValue) {
  IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
  pPart->SetName(pszName);
  pPart->SetPartClass(nClass);
  if (pszValue != nullptr) {
    CString asValues[PART_TEXT_COUNT];
    asValues[PART_TEXT_VALUE] = pszValue;
    pPart->SetValues(asValues, 1);
  }
  return pPart;
}

void CFindBoard::SetCurrent(IIctPhysicLayer* pLayer) {
  ILayerList* pList = m_pRoot->GetLayerList();
  // A null layer sets index -1 instead of being looked up in the list.
  pList->SetCurrentLayer(pLayer != nullptr ? pList->IndexOf(pLayer) : -1);
}
