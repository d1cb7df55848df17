// The small two-sided board with its reference test job.
#include "refertest/CompareBoard.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <common/QvRef.h>

namespace rttest {

namespace {

// A pad, test pad or foot stores just an aperture code, and its size comes from the table of its
// own layer. Filling every table alike lets one code, such as kRound1000, mean the same shape on
// copper and test layers.
void AddApertures(IDCodeManager* pTable) {
  pTable->AddCircle(1000, kRound1000, 0);
  pTable->AddRect(2000, 1000, 0.0f, kRect2000x1000, 0);
  pTable->AddCircle(2000, kRound2000, 0);
  pTable->AddRect(2000, 2000, 0.0f, kSquare2000, 0);
}

}  // namespace

// A side that is not asked for keeps its null pointer, so Side() returns null for it and AddPad,
// AddPart or AddMapPt must not be called with that side. Both test layers are created in every
// case.
CCompareBoard::CCompareBoard(bool bTop, bool bBottom)
    : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
  m_root->SetNetCount(0);
  if (bTop) m_pTop = AddCopper(LAYER_TYPE_TOP);
  if (bBottom) m_pBottom = AddCopper(LAYER_TYPE_BOTTOM);
  m_pTopTest = AddTestLayer("Top_Test");
  m_pBotTest = AddTestLayer("Bot_Test");
  // The member is a plain pointer that owns nothing. The local reference ends with the
  // constructor, so from then on the list relies on the links the two test layers hold to it.
  const CQvRef<INetName> names(GetICreateGraphicObj()->CreateNetName());
  m_pRefNames = names.Get();
  m_pTopTest->SetLinkedObject(m_pRefNames);
  m_pBotTest->SetLinkedObject(m_pRefNames);
}

IIctPhysicLayer* CCompareBoard::AddCopper(int nType) const {
  auto* pLayer = dynamic_cast<IIctPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  pLayer->SetName(nType == LAYER_TYPE_TOP ? "Top" : "Bottom");
  AddApertures(pLayer->GetDCodeManager());
  // This becomes logic layer 0, the one AddPad draws on. A test that wants negative pads adds a
  // further logic layer with polarity 0 itself.
  pLayer->AddLogicLayer()->SetPolarity(1);
  return pLayer;
}

ITestLayer* CCompareBoard::AddTestLayer(const char* pszName) const {
  auto* pLayer = dynamic_cast<ITestLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_TEST));
  pLayer->SetName(pszName);
  AddApertures(pLayer->GetDCodeManager());
  return pLayer;
}

// Looked up on each call, because the number of copper layers in the list depends on the
// constructor arguments.
int CCompareBoard::TestIndex(bool bTop) const {
  return m_root->GetLayerList()->IndexOf(Test(bTop));
}

void CCompareBoard::SetNetName(int nNet, const char* pszName) const {
  // The count only grows: naming net 4 on an empty board makes it 5, and naming net 2 afterwards
  // leaves it at 5.
  if (m_root->GetNetCount() <= nNet) m_root->SetNetCount(nNet + 1);
  m_root->SetNetName(nNet, pszName);
}

// The position in the list is the net number, so in {"A", "B", "X", "C"} the name "X" belongs to
// net 2. These numbers are independent of the board's nets.
void CCompareBoard::SetRefNetNames(std::initializer_list<const char*> names) const {
  int nNet = 0;
  for (const char* pszName : names) m_pRefNames->SetName(nNet++, pszName);
}

IPad* CCompareBoard::AddPad(bool bTop, POINT pt, int nNet, int nDCode, int nKind) const {
  IPad* pPad = Side(bTop)->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode(pt, nDCode);
  pPad->SetNet(nNet);
  // The mask starts set, so the nail-mask check reports just the pads on which a test clears it.
  pPad->SetMask(TRUE);
  // With -1 the pad gets neither test point nor kind, which suits plain component pins.
  if (nKind >= 0) {
    pPad->SetTestPoint(&pt);
    pPad->SetExtInt(nKind);
  }
  return pPad;
}

IPart* CCompareBoard::AddPart(const char* pszName, int nClass, std::initializer_list<IPad*> pins, bool bTop) const {
  IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
  pPart->SetName(pszName);
  pPart->SetPartClass(nClass);
  int nValue = 1;
  // Pins are numbered from 1 in list order, and all of them are registered on the one side given
  // by bTop.
  for (IPad* pPad : pins) pPart->AddPin(pPad, nValue++, Side(bTop));
  // The body is computed from the pins, so this has to follow the loop.
  pPart->CalcRects();
  return pPart;
}

// The map point sits at the centre of its owner. The caller must pass the side the pad lies on,
// since nothing here compares the two.
IMapPt* CCompareBoard::AddMapPt(bool bTop, IPad* pOwner, int nNumber) const {
  IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
  POINT pt = {0, 0};
  pOwner->GetCenter(&pt);
  pPt->SetOwner(pOwner, pt);
  pPt->SetNumber(nNumber);
  Side(bTop)->GetMapManager()->AddMapPt(pPt);
  return pPt;
}

// nNet indexes the reference names, not the board nets. The test point coincides with the centre.
ITestPad* CCompareBoard::AddTestPad(bool bTop, POINT pt, int nNo, int nNet, int nDCode) const {
  ITestPad* pPad = Test(bTop)->CreateTestPad();
  pPad->SetCenter(pt);
  pPad->SetDCode(nDCode);
  pPad->SetNo(nNo);
  pPad->SetNet(nNet);
  pPad->SetTestPoint(pt);
  return pPad;
}

ITestPart* CCompareBoard::AddTestPart(bool bTop, const char* pszName, std::initializer_list<FOOT> feet,
                                      int nDCode) const {
  ITestPart* pPart = Test(bTop)->CreateTestPart();
  pPart->SetNameAndAngle(pszName, 0);
  for (const FOOT& foot : feet) {
    ITestFoot* pFoot = pPart->CreateFoot();
    pFoot->SetCenter(foot.pt);
    pFoot->SetDCode(nDCode);
    pFoot->SetFootNo(foot.nFootNo);
    pFoot->SetNo(foot.nNo);
    pFoot->SetNet(foot.nNet);
    // The flag does not move the foot: it stays in this part on this test layer, while the stages
    // look for its pad on the opposite copper side.
    pFoot->SetOtherSide(foot.bOtherSide);
    pFoot->SetTestPoint(foot.pt);
  }
  // The feet hold only aperture codes, so the rectangle needs the layer's table as well as the
  // finished list of feet.
  pPart->CalcRect(Test(bTop)->GetDCodeManager());
  return pPart;
}

// Shape and related component are not set here; the assistant hole tests set them through the
// returned pointer.
ITestProbe* CCompareBoard::AddTestProbe(bool bTop, const char* pszName, POINT pt, int nSize, int nNumber) const {
  ITestProbe* pProbe = Test(bTop)->CreateTestProbe();
  pProbe->Init(pt);
  pProbe->SetName(pszName);
  pProbe->SetSize(nSize);
  pProbe->SetNumber(nNumber);
  return pProbe;
}

// Probe types belong to the whole board, not to a side.
void CCompareBoard::SetProbeType(int nKind, int nIndex, const PROBE_TYPE_ENTRY& entry) const {
  m_root->GetProbeDB()->SetProbeType(nKind, nIndex, &entry);
}

// Fields not listed keep the defaults of the entry; callers adjust the returned copy, for example
// its shape.
PROBE_TYPE_ENTRY Type(const char* pszName, int nSize, int nProbeSpacing, int nLow, int nHigh) {
  PROBE_TYPE_ENTRY entry;
  entry.sName = pszName;
  entry.nSize = nSize;
  entry.nProbeSpacing = nProbeSpacing;
  entry.nComponentSpacingLow = nLow;
  entry.nComponentSpacingHigh = nHigh;
  return entry;
}

}  // namespace rttest
