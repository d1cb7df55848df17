// The net comparison of the board with the standard netlist of two test layers.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ITestLayer.h>
#include <strakel/Function_CompareNet.h>
#include <strakel/SearchPadByPos.h>

CFunction_CompareNet::CFunction_CompareNet() = default;

CFunction_CompareNet::~CFunction_CompareNet() = default;

void CFunction_CompareNet::OnThreadCommand(IFunctionModuleInfo*) {}

void CFunction_CompareNet::GetDoingDescription(CString& sDescription) {
  sDescription = "Compare Net";
}

void CFunction_CompareNet::DoCompareNet_Pads(ITestLayer*, CSearchPadByPos&, CPtrArray&, CByteArray&, CStdNetArray&,
                                             BYTE) {}

void CFunction_CompareNet::Initialize(IFunctionModuleInfo* pInfo, int nTopTestLayer, int nBotTestLayer) {
  m_pGraphicData = pInfo->GetGraphicData();
  ILayerList* pLayers = m_pGraphicData ? m_pGraphicData->GetLayerList() : nullptr;
  auto layerAt = [pLayers](int i) -> ILayer* {
    return pLayers && i >= 0 && i < pLayers->GetLayerCount() ? pLayers->GetLayer(i) : nullptr;
  };
  m_pTopTestLayer = dynamic_cast<ITestLayer*>(layerAt(nTopTestLayer));
  m_pBotTestLayer = dynamic_cast<ITestLayer*>(layerAt(nBotTestLayer));
  m_pTopLayer = pLayers ? dynamic_cast<IIctPhysicLayer*>(layerAt(pLayers->FindLayerByType(1))) : nullptr;
  m_pBotLayer = pLayers ? dynamic_cast<IIctPhysicLayer*>(layerAt(pLayers->FindLayerByType(2))) : nullptr;
  m_pOutputWnd = pInfo->GetOutputWnd();
  if (m_pOutputWnd) m_pOutputWnd->ResetContent();
  m_pUnitInfo = pInfo->GetUnitInfo();
  m_pCreateObj = pInfo->GetCreateGraphicObj();
}

void CFunction_CompareNet::CompareNet(IFunctionModuleInfo*, int, CString) {}
