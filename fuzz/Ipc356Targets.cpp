// The IPC-D-356 netlist targets. A netlist that reads must leave only test layers whose pads and
// parts' feet name nets of the layers' shared table and carry apertures their table defines, with
// no part left without feet; every warning names its line.
#include "Ipc356Targets.h"

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <strakel/Function_InputIPC356.h>

#include <string_view>

namespace vxfuzz {
namespace {

/// A warning or a refusal begins ":12: ": a text read from memory has no file name, only the
/// line. The notes on merged nets name nets, not lines, and the notes on a text without its end
/// record or with nothing in it are ones on the whole text.
bool NamesItsLine(std::string_view text) {
  if (text.starts_with("warning:")) return false;
  if (text == std::string_view(CTextLineFile::NoEndCodeMessage(CString(), "999"))) return true;
  if (text == std::string_view(CFunction_InputIPC356::NoNetlistMessage(CString()))) return true;
  if (!text.starts_with(':')) return true;
  size_t i = 1;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i > 1 && text.substr(i).starts_with(": ");
}

class CWarningCheck : public IOutputWnd {
public:
  void OutputText(const char* pszText, ILayer*, IFeature*) override {
    if (!NamesItsLine(pszText)) m_bBroken = true;
  }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  bool m_bBroken = false;
};

class CFuzzHost : public CRecordingHost {
public:
  CFuzzHost() { m_pGraphicWnd = &m_wnd; }
  ~CFuzzHost() override { m_pData->Release(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* GetGraphicData() override { return m_pData; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return m_pFactory; }

  ICreateGraphicObj* m_pFactory = GetICreateGraphicObj();
  IGraphicData* m_pData = m_pFactory->CreateGraphicData();
  CRecordingGraphicWnd m_wnd;
  CWarningCheck m_output;
};

/// A net and an aperture the test layer knows: the net within the layer's shared name table, the
/// aperture defined in the layer's own table.
bool KnowsNetAndAperture(ITestLayer* pLayer, INetName* pNames, ITestPad* pPad) {
  if (pPad->GetNet() < 0 || pPad->GetNet() >= pNames->GetSize()) return false;
  return pLayer->GetDCodeManager()->IsDCodeDefined(pPad->GetDCode()) != FALSE;
}

/// The layer holds test pads or test parts, every part has feet, and every pad and foot names a
/// known net and aperture.
bool LayerHolds(ITestLayer* pLayer) {
  INetName* pNames = pLayer->GetLinkedObject();
  if (pNames == nullptr || pLayer->GetTestPadCount() + pLayer->GetTestPartCount() == 0) return false;
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i)
    if (!KnowsNetAndAperture(pLayer, pNames, pLayer->GetTestPad(i))) return false;
  for (int i = 0; i < pLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (pPart->GetFootCount() == 0) return false;
    for (int k = 0; k < pPart->GetFootCount(); ++k)
      if (!KnowsNetAndAperture(pLayer, pNames, pPart->GetFoot(k))) return false;
  }
  return true;
}

}  // namespace

LoadResult ReadIpc356With(CFunction_InputIPC356& reader, const BYTE* pData, size_t nSize) {
  CFuzzHost host;
  const BOOL bRead = reader.DoInputText(&host, std::string_view(reinterpret_cast<const char*>(pData), nSize));
  if (host.m_output.m_bBroken) return LoadResult::ContractBroken;
  ILayerList* pList = host.m_pData->GetLayerList();
  if (!bRead) return pList->GetLayerCount() == 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    ILayer* pLayer = pList->GetLayer(i);
    if (pLayer->GetLayerKind() != LAYER_KIND_TEST || !LayerHolds(static_cast<ITestLayer*>(pLayer)))
      return LoadResult::ContractBroken;
  }
  return LoadResult::Loaded;
}

LoadResult RunIpc356(const BYTE* pData, size_t nSize) {
  CFunction_InputIPC356 reader;
  return ReadIpc356With(reader, pData, nSize);
}

}  // namespace vxfuzz
