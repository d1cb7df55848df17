// CFunction_ConvertHPWireToAT6: the command "ConvertHPWireToAT6", which turns the tester's wire
// report into the two drill-like files of an AT6 wiring machine, "AT6.tof" for the wires of the
// top side and "AT6.bof" for those of the bottom side.
#pragma once

#include <base/String.h>
#include <base/Time.h>
#include <base/WinTypes.h>
#include <strakel/ThreadFunctionModule.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "WirebridgeExport.h"

class CBufferedLines;
class CTextLines;
class IProgressBar;

/// What one line of the wire report is.
enum class EWireRecord { None, Wire, OutOfRange };

/// One wire of the report: its code value and its two ends.
struct HP_WIRE {
  double fCode = 0.0;
  POINT ptA = {0, 0};
  POINT ptB = {0, 0};
};

/// Net numbers of wires: a wire takes the number of the first earlier wire it shares an end
/// with, or a new one; numbers once given are never merged.
class WIREBRIDGE_API CWireNets {
public:
  /// The number of the new wire, which is recorded.
  int GetWireNet(const POINT& ptA, const POINT& ptB);
  void Reset();
  int GetLastNet() const { return m_nLastNet; }

private:
  static uint64_t Key(const POINT& pt);
  /// The first wire with each end point.
  std::unordered_map<uint64_t, int> m_firstWire;
  std::vector<int> m_aWireNet;
  int m_nLastNet = 0;
};

class WIREBRIDGE_API CFunction_ConvertHPWireToAT6 : public CThreadFunctionModule {
public:
  CFunction_ConvertHPWireToAT6();
  ~CFunction_ConvertHPWireToAT6() override;

  /// The dialog; on OK the conversion, then "Done" or "Fail" in the output pane.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The conversion; FALSE (after a message box) when the report cannot be read, the folder
  /// does not exist or a file cannot be saved; the old files then stay as they were.
  BOOL ConvertWiresToAT6(IFunctionModuleInfo* pInfo, const CString& sWiresPath, const CString& sOutputDir);

  /// The wire of one report line: 13 columns between blanks and tabs, number texts in columns
  /// 1 and 10 to 13; OutOfRange when a coordinate does not fit.
  static EWireRecord ParseWireRecord(std::string_view line, HP_WIRE& wire);
  /// Whether the text is a number text of a wire record.
  static bool IsNumberText(std::string_view text);
  /// Whether the line, trimmed, is the marker before the top side's lines.
  static bool IsTopMarker(std::string_view line);

  /// The first three lines and the last line of an AT6 file.
  static void WriteAT6Header(CBufferedLines& out, const CTime& now);
  static void WriteAT6End(CBufferedLines& out);
  /// The two lines of one wire.
  static void WriteAT6Wire(CBufferedLines& out, const HP_WIRE& wire, int nNet);

  /// Writes the report's wires into the two files; the number of wires skipped for coordinates
  /// out of range in pSkipped. false when a line past the line bound stopped the reading.
  bool ConvertText(CTextLines& lines, CBufferedLines& top, CBufferedLines& bottom, int* pSkipped);

  CString m_sWiresPath;
  CString m_sOutputDir;
  /// The clock of the header; tests fix it.
  std::function<CTime()> m_now = [] { return CTime::GetCurrentTime(); };

private:
  /// Reads lines until the next wire record; FALSE at the end of the report.
  BOOL ReadNextWire(CTextLines& lines, HP_WIRE& wire, int* pSkipped);
  void StepProgress(size_t nLineLength);

  BOOL m_bTop = FALSE;
  CWireNets m_nets;
  IProgressBar* m_pProgress = nullptr;
  int64_t m_nReadBytes = 0;
  int64_t m_nStepBytes = 0;
};

/// A new ConvertHPWireToAT6 module (count 1) with empty paths.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_HPWireToAT6();
