// The data-input command: the import on a worker thread and what follows it.
#include <strakel/Function_DataInput.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/Prompt.h>
#include <boardkeep/IGraphicData.h>
#include <common/QvRef.h>
#include <corekit/WorkerBusy.h>
#include <boardkeep/ILayerList.h>
#include <inlet/IDataInput.h>
#include <strakel/DataInputPara.h>
#include <strakel/Function_AnalyzeNet.h>

#include <atomic>
#include <exception>
#include <iterator>
#include <memory>

#include "res/StrakelResource.h"

namespace {

// The layer colours every command hands out in turn, as (red, green, blue).
constexpr COLORREF kLayerColors[] = {RGB(255, 0, 0),     RGB(255, 173, 91),  RGB(50, 205, 50),   RGB(60, 179, 113),
                                     RGB(51, 204, 204),  RGB(125, 158, 192), RGB(128, 0, 128),   RGB(127, 127, 127),
                                     RGB(139, 0, 0),     RGB(255, 104, 32),  RGB(139, 139, 0),   RGB(0, 147, 0),
                                     RGB(56, 142, 142),  RGB(0, 0, 255),     RGB(123, 123, 192), RGB(102, 102, 102),
                                     RGB(255, 192, 203), RGB(255, 215, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
                                     RGB(0, 255, 255),   RGB(0, 204, 255),   RGB(234, 128, 102), RGB(192, 192, 192)};
constexpr int kColorCount = static_cast<int>(std::size(kLayerColors));

// The entry last handed out; -1 before the first.
std::atomic<int> g_nLastColor{-1};

}  // namespace

CFunction_DataInput::CFunction_DataInput(UINT nKind, int bAnalyzeNet) : m_nKind(nKind), m_bAnalyzeNet(bAnalyzeNet) {}

COLORREF CFunction_DataInput::RandColor() {
  int nLast = g_nLastColor.load();
  int nNext = 0;
  do {
    nNext = (nLast + 1) % kColorCount;
  } while (!g_nLastColor.compare_exchange_weak(nLast, nNext));
  return kLayerColors[nNext];
}

void CFunction_DataInput::OnCommand(IFunctionModuleInfo* pInfo) {
  // A new document while a worker owns the board would pull it from under the worker.
  if (m_bDoing.load() != 0 || CWorkerBusy::IsBusy()) return;
  if (m_nKind == 1) {
    IGraphicWnd* pView = pInfo->GetGraphicWnd();
    if (pView == nullptr || !pView->OnNewDocument()) return;
  }
  CThreadFunctionModule::OnCommand(pInfo);
}

void CFunction_DataInput::GetDoingDescription(CString& sDescription) {
  sDescription = StrakelString(m_nKind == 0 ? IDS_AUTO_INPUT_GERBER : IDS_INPUT_ODB);
}

CDataInputPara* CFunction_DataInput::ReadyPara(IFunctionModuleInfo* pInfo) {
  const int bOdb = m_nKind == 1 ? 1 : 0;
  return new CDataInputPara(pInfo, bOdb, bOdb);
}

IDataInput* CFunction_DataInput::CreateDataInput() {
  return CreateIDataInput();
}

void CFunction_DataInput::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  const CQvRef<IDataInput> pInput(CreateDataInput());
  if (!pInput) {
    AfxMessageBox(StrakelString(IDS_CANT_CREATE_DATA_INPUT));
    return;
  }
  Import(pInput.Get(), pInfo);
}

void CFunction_DataInput::Import(IDataInput* pInput, IFunctionModuleInfo* pInfo) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  IProgressBar* pBar = pInfo->GetProgressBar();
  if (pOutput != nullptr) pOutput->ResetContent();
  if (pBar != nullptr) pBar->Show(TRUE);
  std::unique_ptr<CDataInputPara> pPara(ReadyPara(pInfo));
  BOOL bSucceeded = FALSE;
  std::exception_ptr pFailure;
  try {
    bSucceeded = RunImport(pInput, pPara.get(), pInfo);
  } catch (...) {
    // An import that fails on the way (out of memory on a huge file) ends as a cancelled one:
    // the layers it adopted stay and are announced; the worker reports the failure.
    pFailure = std::current_exception();
  }
  pPara->End();
  Announce(pInfo, bSucceeded, pPara.get(), pInput);
  pPara.reset();
  if (pBar != nullptr) pBar->Show(FALSE);
  if (pOutput != nullptr && !pFailure) {
    pOutput->OutputText("", nullptr, nullptr);
    pOutput->OutputText(StrakelString(IDS_DONE), nullptr, nullptr);
  }
  if (pFailure) std::rethrow_exception(pFailure);
}

BOOL CFunction_DataInput::RunImport(IDataInput* pInput, CDataInputPara* pPara, IFunctionModuleInfo* pInfo) {
  if (m_nKind == 0) return pInput->InputGerberDrill(pPara);
  if (!pInput->InputOdb(pPara)) return FALSE;
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pData != nullptr) pData->SetNetCount(pPara->GetNetCount());
  return TRUE;
}

void CFunction_DataInput::Announce(IFunctionModuleInfo* pInfo, BOOL bSucceeded, CDataInputPara* pPara,
                                   IDataInput* pInput) {
  if (bSucceeded && m_nKind == 1) {
    // ODB++ holes carry the nets of the job's EDA data.
    if (m_bAnalyzeNet != 0) CFunction_AnalyzeNet::SetExtraInfo(pInfo, true);
    pPara->TidyFootNoneNets();
  }
  // A stopped or cancelled import keeps the layers it adopted: they are announced all the same.
  // One that adopted none (every file refused) leaves the board as it was: not modified, not
  // renamed.
  if (pPara->GetAddedLayerCount() == 0) return;
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  IGraphicData* pData = pInfo->GetGraphicData();
  if (pView != nullptr) pView->SetModifiedFlag(TRUE);
  if (pData != nullptr) pData->GetLayerList()->NotifyCallBacks(nullptr);
  if (bSucceeded && pData != nullptr) pData->SetJobName(pInput->GetBrowsePath());
}
