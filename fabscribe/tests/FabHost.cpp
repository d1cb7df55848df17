// The export tests' host and board builder.
#include "FabHost.h"

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>

namespace fabtest {

// Builds a board through the model's factory and offers it to the exporter as a host, together
// with a recording output pane and a titled view. The helpers append to that one board and return
// the model's objects for further changes. A layer must exist before its pads and holes, and a pad
// before its pin. The board is released with the host, so no returned pointer should be used after
// that. m_pRoot is initialized through m_pFactory, which must therefore stay declared first.
CFabHost::CFabHost()
    : m_pFactory(GetICreateGraphicObj()), m_pRoot(dynamic_cast<IIctGraphicData*>(m_pFactory->CreateGraphicData())) {
  m_pGraphicWnd = &m_wnd;
}

CFabHost::~CFabHost() {
  m_pRoot->Release();
}

IGraphicData* CFabHost::GetGraphicData() {
  return m_pRoot;
}

IPhysicLayer* CFabHost::Layer(int nType, const char* pszName) {
  auto* pLayer = dynamic_cast<IPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  pLayer->SetName(pszName);
  // Pad puts its pads on logic layer 0, so the layer needs one from the start.
  pLayer->AddLogicLayer()->SetPolarity(1);
  return pLayer;
}

IDrlLayer* CFabHost::DrillLayer(int nFrom, int nTo) {
  auto* pLayer = dynamic_cast<IDrlLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  pLayer->SetLayerType(LAYER_TYPE_DRILL);
  pLayer->SetFromLayer(nFrom);
  pLayer->SetToLayer(nTo);
  return pLayer;
}

void CFabHost::Hole(IDrlLayer* pLayer, POINT pt, int nSize, int nNet) {
  int nTool = pLayer->FindToolBySize(nSize, 0);
  // A negative index means the layer has no matching tool yet; otherwise the existing tool is
  // shared.
  if (nTool < 0) {
    DRL_TOOL tool;
    tool.nSize = nSize;
    nTool = pLayer->AddTool(tool);
  }
  IDrlHole* pHole = pLayer->AddDrlHole();
  pHole->Set(pt, nTool);
  pHole->SetNet(nNet);
}

IPad* CFabHost::Pad(IPhysicLayer* pLayer, POINT pt, int nDCode, int nNet, int nHole) {
  IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode(pt, nDCode);
  pPad->SetNet(nNet);
  // With the default nHole of 0 the pad gets no hole and is a plain surface pad.
  if (nHole > 0) pPad->SetHole(&pt, nHole, nHole);
  return pPad;
}

IPart* CFabHost::Part(const char* pszName, const char* pszDecal, int nAngle) {
  IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
  pPart->SetName(pszName);
  pPart->SetAngle(nAngle);
  if (pszDecal != nullptr) {
    IDecalTable* pDecals = m_pRoot->GetDecalTable();
    int nDecal = pDecals->FindDecal(pszDecal);
    // Parts that name the same decal share one entry, so only the first of them adds it.
    if (nDecal < 0) nDecal = pDecals->AddDecal(pszDecal);
    pPart->SetDecal(nDecal);
  } else {
    // Passing no decal name makes a component without a package.
    pPart->SetDecal(-1);
  }
  return pPart;
}

int CFabHost::Pin(IPart* pPart, IPad* pPad, int nValue, IPhysicLayer* pLayer, const char* pszName) {
  const int nPin = pPart->AddPin(pPad, nValue, pLayer);
  pPart->SetPinName(nPin, pszName);
  return nPin;
}

void CFabHost::Nets(std::initializer_list<const char*> names) {
  // The count is set before the names, which are numbered from 0 in list order: for {"A", "B"},
  // net 1 is "B". Pad and Hole take these numbers.
  m_pRoot->SetNetCount(static_cast<int>(names.size()));
  int i = 0;
  for (const char* pszName : names) m_pRoot->SetNetName(i++, pszName);
}

}  // namespace fabtest
