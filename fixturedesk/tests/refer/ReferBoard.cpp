// A small board for the reference-test tests.
#include "ReferBoard.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>

namespace {

// Builds the board that the reference tests work on. The constructor makes the copper sides first,
// then ten net names, then the two test layers that share them; the Add methods place pads, nails,
// parts and feet on those layers afterwards. Aperture numbers tie the pieces together: each layer
// has its own table, and objects refer to entries created here, so a number without an entry has
// no shape behind it.
IIctPhysicLayer* AddSide(ILayerList* pLayers, int nType) {
  auto* pLayer = static_cast<IIctPhysicLayer*>(pLayers->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  pLayer->SetName(nType == LAYER_TYPE_TOP ? "Top" : "Bottom");
  pLayer->GetDCodeManager()->AddCircle(6000, 10, 0);
  pLayer->GetDCodeManager()->AddRect(2000, 3000, 0.0f, 11, 0);
  pLayer->AddLogicLayer()->SetPolarity(1);
  return pLayer;
}

}  // namespace

CReferBoard::CReferBoard(bool bBottom) {
  ILayerList* pLayers = host.Layers();
  // Ten nets match the ten names N0 to N9 below, so net numbers passed to the Add methods should
  // stay from 0 to 9.
  host.Root()->SetNetCount(10);
  m_pTop = AddSide(pLayers, LAYER_TYPE_TOP);
  // Without a bottom side m_pBottom stays null and the test layers move up one place.
  if (bBottom) m_pBottom = AddSide(pLayers, LAYER_TYPE_BOTTOM);
  CQvRef<INetName> names(GetICreateGraphicObj()->CreateNetName());
  for (int n = 0; n < 10; ++n) {
    CString sName;
    sName.Format("N%d", n);
    names->Add(sName);
  }
  names->RebuildNames();
  m_pTopTest = static_cast<ITestLayer*>(pLayers->CreateLayer(LAYER_KIND_TEST));
  m_pTopTest->SetName("Top_Test");
  // The new layer is the last in the list, so its index is the count less one: 2 with both copper
  // sides, 1 without the bottom.
  m_nTopTest = pLayers->GetLayerCount() - 1;
  m_pBotTest = static_cast<ITestLayer*>(pLayers->CreateLayer(LAYER_KIND_TEST));
  m_pBotTest->SetName("Bot_Test");
  m_nBotTest = pLayers->GetLayerCount() - 1;
  for (ITestLayer* pLayer : {m_pTopTest, m_pBotTest}) {
    pLayer->SetLinkedObject(names.Get());
    // Aperture 10 is a circle of 2000 here but one of 6000 on the copper layers, so a nail is
    // smaller than a round pad of the same number.
    pLayer->GetDCodeManager()->AddCircle(2000, 10, 0);
  }
}

// The pad goes on logic layer 0, the one AddSide created. nDCode has to be 10 for the circle or 11
// for the rectangle.
IPad* CReferBoard::AddPad(IIctPhysicLayer* pLayer, POINT pt, int nNet, int nDCode) {
  IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode(pt, nDCode);
  pPad->SetNet(nNet);
  pPad->SetMask(TRUE);
  return pPad;
}

ITestPad* CReferBoard::AddNail(ITestLayer* pLayer, POINT pt, int nNumber, int nNet, int nNailType) {
  ITestPad* pNail = pLayer->CreateTestPad();
  pNail->SetCenter(pt);
  pNail->SetNo(nNumber);
  pNail->SetNet(nNet);
  pNail->SetPadType(nNailType);
  pNail->SetDCode(10);
  return pNail;
}

ITestPart* CReferBoard::AddTestPart(ITestLayer* pLayer, const char* pszName, int nAngle) {
  ITestPart* pPart = pLayer->CreateTestPart();
  pPart->SetNameAndAngle(pszName, nAngle);
  return pPart;
}

ITestFoot* CReferBoard::AddFoot(ITestPart* pPart, POINT pt, int nFootNo, int nNet, bool bOtherSide) {
  ITestFoot* pFoot = pPart->CreateFoot();
  pFoot->SetCenter(pt);
  pFoot->SetFootNo(nFootNo);
  CString sName;
  // The foot's name is its number as text, so foot 3 is named "3".
  sName.Format("%d", nFootNo);
  pFoot->SetName(sName);
  pFoot->SetNet(nNet);
  pFoot->SetNo(-1);
  pFoot->SetOtherSide(bOtherSide);
  pFoot->SetDCode(10);
  return pFoot;
}
