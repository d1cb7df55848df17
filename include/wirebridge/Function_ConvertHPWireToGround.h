// CFunction_ConvertHPWireToGround: the command "ConvertHPWireToGround", which separates the black
// (ground) wires of the tester's wire report from the others and writes each black wire that
// gives a position as a nail of a nails list.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <strakel/ThreadFunctionModule.h>
#include <wirebridge/NailList.h>

#include <string_view>

#include "WirebridgeExport.h"

class CBufferedLines;
class CTextLines;
class IOutputWnd;

class WIREBRIDGE_API CFunction_ConvertHPWireToGround : public CThreadFunctionModule, public CNailListWriter {
public:
  CFunction_ConvertHPWireToGround();
  ~CFunction_ConvertHPWireToGround() override;

  /// The dialog; on OK the conversion, then "Done" or "Fail" in the output pane.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The conversion; FALSE (after a message box) when the report cannot be read, the folder
  /// does not exist or a file cannot be saved; the old files then stay as they were.
  BOOL ConvertWiresToGround(IFunctionModuleInfo* pInfo, const CString& sWiresPath, const CString& sOutputDir);

  /// Whether the line (without its end) is a black wire line.
  static bool IsBlackWireLine(std::string_view line);
  /// The nail of a black wire line of 66 characters or more, numbered nNail; null for a shorter
  /// line. A coordinate field that is no number reads as 0, and pWhy gets the reason.
  static NAIL_INFO* BlackWireNail(std::string_view line, int nNail, BOOL bTop, CString* pWhy = nullptr);
  /// Splits the report into the black and the other lines and appends the black wires' nails,
  /// naming in the pane, with file and line, the coordinates that are no number; false when a
  /// line past the line bound stopped the reading.
  static bool SplitReport(CTextLines& lines, CBufferedLines& black, CBufferedLines& other, CPtrArray& nails,
                          IOutputWnd* pOut);

  CString m_sWiresPath;
  CString m_sOutputDir;
  /// The unit of the nails list: 1 millimetres, 0 inches.
  BOOL m_bMetric = TRUE;
};

/// A new ConvertHPWireToGround module (count 1): empty paths, millimetres.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_HPWireToGround();
