// CThreadFunctionModule: the base of every command whose work runs on a worker thread. Its
// OnCommand starts OnThreadCommand on a worker and returns at once; while the worker runs the
// command refuses a second start, greys its item and reports itself busy. Only one worker runs
// in the process at a time: it owns the board until it returns. A run that throws ends there:
// the board stays as the work left it and the user is told the run failed.
#pragma once

#include <FunctionModuleBase.h>

#include <atomic>

#include "StrakelExport.h"

class STRAKEL_API CThreadFunctionModule : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// Enabled exactly when no worker command runs.
  void OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) override;
  int IsDoing(CString& sDescription) override;

  /// The work; runs on the worker thread.
  virtual void OnThreadCommand(IFunctionModuleInfo* pInfo) = 0;
  /// Names what the command is doing.
  virtual void GetDoingDescription(CString& sDescription) = 0;
  /// The caption and text with which a stopped run is reported.
  virtual void GetStopText(CString& sCaption, CString& sText);
  /// The text with which a run that threw is reported; "Fail to do!" unless the command has its own.
  virtual void GetFailText(CString& sText);

protected:
  /// Non-zero from the start of a run until its worker has returned from OnThreadCommand.
  std::atomic<int> m_bDoing{0};
  /// The host services of the last start.
  std::atomic<IFunctionModuleInfo*> m_pInfo{nullptr};

private:
  static UINT ThreadCommandProc(LPVOID pParam);
  /// Runs the work; FALSE when it threw.
  bool RunGuarded(IFunctionModuleInfo* pInfo);
  /// The text of a failed run, the common one when the command's own cannot be had.
  CString FailureText();
  static void ReportFailure(const CString& sText);
};
