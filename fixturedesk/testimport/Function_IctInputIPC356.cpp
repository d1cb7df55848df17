// The ICT reading of an IPC-D-356 netlist: components grouped from the records, test parts and
// feet made from their test pads, the pads that became feet removed.
#include "testimport/Function_IctInputIPC356.h"

#include <corekit/LenientNumber.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>

#include "testimport/TestFootNumbering.h"
#include "testimport/TestListReader.h"

CFunction_IctInputIPC356::~CFunction_IctInputIPC356() {
  Clear();
}

void CFunction_IctInputIPC356::Initialize(IFunctionModuleInfo* pInfo) {
  CFunction_InputIPC356::Initialize(pInfo);
  Clear();
}

void CFunction_IctInputIPC356::AddPartFoot(CString& sReference, CString& sPin, ITestPad* pTop, ITestPad* pBottom,
                                           int nNet) {
  CString sName = sReference;
  sName.Trim();
  if (sName == "VIA") return;
  const auto [it, bNew] = m_componentIndex.try_emplace(std::string(sName.GetString()), m_components.size());
  if (bNew) m_components.push_back({sName, {}});
  CString sPinName = sPin;
  sPinName.Trim();
  m_components[it->second].feet.push_back({sPinName, pTop, pBottom, nNet});
}

void CFunction_IctInputIPC356::AddParts() {
  for (const COMPONENT& component : m_components) BuildPart(component);
  RenumberFeet();
  PurgeKeptPads();
  Clear();
}

void CFunction_IctInputIPC356::BuildPart(const COMPONENT& component) {
  bool bTopPart = true;
  for (const FOOT_RECORD& record : component.feet) bTopPart = bTopPart && record.pTop != nullptr;
  ITestLayer* pPartLayer = bTopPart ? m_pTopLayer.Get() : m_pBottomLayer.Get();
  ITestPart* pPart = pPartLayer->CreateTestPart();
  pPart->SetNameAndAngle(component.sName, 0);
  for (const FOOT_RECORD& record : component.feet) AddFoot(pPart, record, bTopPart);
  pPart->CalcRect(pPartLayer->GetDCodeManager());
}

void CFunction_IctInputIPC356::AddFoot(ITestPart* pPart, const FOOT_RECORD& record, bool bTopPart) {
  ITestPad* pOwnSide = bTopPart ? record.pTop : record.pBottom;
  const bool bOtherSide = pOwnSide == nullptr;
  ITestPad* pSource = bOtherSide ? (bTopPart ? record.pBottom : record.pTop) : pOwnSide;
  ITestLayer* pPartLayer = bTopPart ? m_pTopLayer.Get() : m_pBottomLayer.Get();
  ITestLayer* pOtherLayer = bTopPart ? m_pBottomLayer.Get() : m_pTopLayer.Get();
  ITestFoot* pFoot = pPart->CreateFoot();
  POINT pt{};
  pFoot->SetCenter(*pSource->GetCenter(&pt));
  // Each test layer has its own aperture table, so a foot from the far side takes a copy.
  const int nDCode = bOtherSide ? pPartLayer->GetDCodeManager()->CopyFrom(pOtherLayer->GetDCodeManager(),
                                                                          pSource->GetDCode(), FALSE, 0)
                                : pSource->GetDCode();
  pFoot->SetDCode(nDCode);
  pFoot->SetTestPoint(*pSource->GetTestPoint(&pt));
  SIZE hole{};
  pFoot->SetHoleSize(*pSource->GetHoleSize(&hole));
  m_keptPads.push_back(CQvRef<ITestPad>::Share(pSource));
  pFoot->SetName(record.sPin);
  // A pin name that spells no number (A1) numbers no pin (0): the pins are renumbered by name below.
  pFoot->SetFootNo(CLenientNumber::IntOr(record.sPin.GetString(), 0));  // lenient: a pin's name, not a number field
  pFoot->SetNet(record.nNet);
  pFoot->SetOtherSide(bOtherSide ? TRUE : FALSE);
  pFoot->SetMask(1);
}

void CFunction_IctInputIPC356::RenumberFeet() {
  for (ITestLayer* pLayer : {m_pTopLayer.Get(), m_pBottomLayer.Get()})
    if (pLayer->GetTestPartCount() > 0) RenumberTestFeetByPinNames(pLayer, m_pOutputWnd);
}

void CFunction_IctInputIPC356::PurgeKeptPads() {
  for (ITestLayer* pLayer : {m_pTopLayer.Get(), m_pBottomLayer.Get()})
    for (int i = 0; i < pLayer->GetTestPadCount(); ++i) pLayer->GetTestPad(i)->SetItemData(0);
  for (const CQvRef<ITestPad>& pad : m_keptPads) pad->SetItemData(1);
  for (ITestLayer* pLayer : {m_pTopLayer.Get(), m_pBottomLayer.Get()}) {
    for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
      ITestPad* pPad = pLayer->GetTestPad(i);
      if (pPad->GetItemData() == 1) pPad->SetDeleted(TRUE);
    }
  }
  // A purge keeps deleted objects that something else still holds, so the kept references go
  // first.
  m_keptPads.clear();
  for (ITestLayer* pLayer : {m_pTopLayer.Get(), m_pBottomLayer.Get()}) pLayer->PurgeDeleted();
}

void CFunction_IctInputIPC356::Clear() {
  m_components.clear();
  m_componentIndex.clear();
  m_keptPads.clear();
}
