// CFunction_InputPcb: the CAD design import command, one class under twelve command names (one
// per CAD format and "InputCAD", which detects the format). On a worker thread it asks a new
// document of the view, prepares the layers, lets the import library's reader fill them through
// the sink it is, and finishes: used layers join the board, silkscreens may be merged, layers
// are coloured and ordered, parts classified, packages centred, exposed pads given the nets of
// the tracks under them, and the job named.
#pragma once

#include <strakel/ThreadFunctionModule.h>

#include "cadimport/BoardImportSink.h"

class IBoardfeed;

/// How the reading of one run ended.
enum class ImportOutcome { Read, Failed, Stopped };

class CFunction_InputPcb : public CThreadFunctionModule, public CBoardImportSink {
public:
  static constexpr int FORMAT_COUNT = 12;
  static constexpr int FORMAT_PADS = 0;
  static constexpr int FORMAT_FAB = 3;
  static constexpr int FORMAT_PCAD_ACCEL = 8;
  /// "InputCAD": the library detects the format.
  static constexpr int FORMAT_AUTO = 9;
  static constexpr int FORMAT_PCAD_PDIF = 10;

  /// Enables the format in the import library, so that detection recognises it.
  explicit CFunction_InputPcb(int nFormat);
  ~CFunction_InputPcb() override;

  /// Refused while any worker runs; otherwise a new document first, then the worker.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Input" followed by the format's name.
  void GetDoingDescription(CString& sDescription) override;
  /// A filled polygon with no outline on body shape layer 0 or 1.
  virtual void AddPartShapeSurface(POINT* pPoints, int nCount, int nShapeLayer);

  int GetFormat() const { return m_nFormat; }
  /// The format index of the import library's format code; FORMAT_AUTO when not recognised.
  static int FormatOfLibraryCode(int nCode);
  /// The command's format name ("PADS", ...), empty for FORMAT_AUTO.
  static const char* FormatName(int nFormat);

  /// The import after the new document: prepare, read, finish. The format index the
  /// finishing used (the detected one for FORMAT_AUTO), or -1 when the user cancelled.
  int RunImport(IFunctionModuleInfo* pInfo);

protected:
  /// The import object of one run (one reference for the caller).
  virtual IBoardfeed* CreateImport();
  /// Finishes a run that was not cancelled; whether a layer or part was adopted.
  bool Finish(int nFormat, ImportOutcome outcome);
  /// Called as each stage of a run ends ("read", "hand-over", then each finishing step), so
  /// that a run can be timed stage by stage; nothing here.
  virtual void OnStage(const char*) {}

private:
  BOOL CallImport(IBoardfeed* pImport, int& nFormat);

  int m_nFormat;
};
