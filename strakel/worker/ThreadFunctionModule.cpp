// The worker-thread command base.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Language.h>
#include <base/Prompt.h>
#include <base/WinThread.h>
#include <corekit/ICorekit.h>
#include <corekit/WorkerBusy.h>
#include <strakel/ThreadFunctionModule.h>
#include <ui/CmdTarget.h>
#include <ui/Wnd.h>

#include <memory>

#include "res/StrakelResource.h"

namespace {

// What a worker needs: the host services, its module and the view it tells when it is done.
struct ThreadStart {
  IFunctionModuleInfo* pInfo;
  CThreadFunctionModule* pModule;
  HWND hView;
};

HWND ViewWindow(IGraphicWnd* pGraphicWnd) {
  if (pGraphicWnd == nullptr || pGraphicWnd->GetWnd() == nullptr) return nullptr;
  return pGraphicWnd->GetWnd()->GetSafeHwnd();
}

}  // namespace

void CThreadFunctionModule::OnCommand(IFunctionModuleInfo* pInfo) {
  if (m_bDoing.load() != 0) return;
  if (!CWorkerBusy::TryRaise()) return;
  // From here each way out has to undo both flags: this function does so when the thread can't
  // start, otherwise ThreadCommandProc does it at the end of the run.
  m_bDoing.store(1);
  IGraphicWnd* pGraphicWnd = pInfo->GetGraphicWnd();
  if (pGraphicWnd != nullptr) pGraphicWnd->StopDoing(FALSE);
  // Set before the thread starts, so a run can't begin with the info pointer of an earlier one.
  m_pInfo.store(pInfo);
  // The window handle is looked up here, on the calling thread, because MFC ties its window
  // objects to the thread that made them. The worker carries only the plain HWND.
  auto pStart = std::make_unique<ThreadStart>(ThreadStart{pInfo, this, ViewWindow(pGraphicWnd)});
  if (AfxBeginThread(ThreadCommandProc, pStart.get()) == nullptr) {
    m_bDoing.store(0);
    CWorkerBusy::Lower();
    return;
  }
  // The started thread owns the block now and may already have freed it, so the pointer is given
  // up without being read.
  pStart.release();
}

void CThreadFunctionModule::OnUpdateCommand(IFunctionModuleInfo*, CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_bDoing.load() == 0 && !CWorkerBusy::IsBusy());
}

int CThreadFunctionModule::IsDoing(CString& sDescription) {
  // Read once, so the description and the returned value agree even when the worker finishes in
  // between.
  const int bDoing = m_bDoing.load();
  if (bDoing != 0) GetDoingDescription(sDescription);
  return bDoing;
}

void CThreadFunctionModule::GetStopText(CString& sCaption, CString& sText) {
  sCaption = "Error";
  sText = "User to stop";
}

void CThreadFunctionModule::GetFailText(CString& sText) {
  sText = StrakelString(IDS_FAIL_TO_DO);
}

bool CThreadFunctionModule::RunGuarded(IFunctionModuleInfo* pInfo) {
  // Whatever the work throws (out of memory on a huge input included) ends this run only.
  try {
    OnThreadCommand(pInfo);
    return true;
  } catch (...) {
    return false;
  }
}

// Tries the module's own text first, then the general message. If both fail, the empty string
// makes ThreadCommandProc skip the message box.
CString CThreadFunctionModule::FailureText() {
  try {
    CString sText;
    GetFailText(sText);
    if (!sText.IsEmpty()) return sText;
  } catch (...) {
  }
  try {
    return StrakelString(IDS_FAIL_TO_DO);
  } catch (...) {
    return CString();
  }
}

UINT CThreadFunctionModule::ThreadCommandProc(LPVOID pParam) {
  std::unique_ptr<ThreadStart> pStart(static_cast<ThreadStart*>(pParam));
  const LCID lcid = vx::ChooseLanguageFromMarkers(ICorekit::GetAppPath());
  // The locale belongs to the thread, so the worker sets its own. 0 leaves the default in place.
  if (lcid != 0) SetThreadLocale(lcid);
  CString sFailure;
  // The failure text is fetched while m_bDoing is still set, because it calls into the module.
  // Once the flag is cleared below, the module is not touched again.
  if (!pStart->pModule->RunGuarded(pStart->pInfo)) sFailure = pStart->pModule->FailureText();
  const HWND hView = pStart->hView;
  pStart->pModule->m_bDoing.store(0);
  pStart.reset();
  CWorkerBusy::Lower();
  if (hView != nullptr) ::PostMessage(hView, WM_WORKERDONE, 0, 0);
  // Shown after both flags are down, so a box left open doesn't keep the commands disabled.
  if (!sFailure.IsEmpty()) ReportFailure(sFailure);
  return 0;
}

void CThreadFunctionModule::ReportFailure(const CString& sText) {
  try {
    AfxMessageBox(sText, MB_OK);
  } catch (...) {
    // Nothing is left to tell the user with; the run has ended all the same.
  }
}
