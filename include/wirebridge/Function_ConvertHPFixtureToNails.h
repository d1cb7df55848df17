// CFunction_ConvertHPFixtureToNails: the command "ConvertHPFixtureToNails", which reads the
// tester's board (fixture) file and writes into an output folder the probe nails, the transfer
// nails under their own and under their probes' numbers, the nails named by the tester
// resources wired to them, and the map of those wiring texts.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Collections.h>
#include <base/String.h>
#include <strakel/ThreadFunctionModule.h>
#include <wirebridge/NailList.h>

#include "WirebridgeExport.h"

class COutputText;
class IOutputWnd;

/// The registry key of the command's settings.
constexpr char kHPFixtureToNailsKey[] = "Vexa-ICT\\Wirebridge\\HPFixtureToNails";

class WIREBRIDGE_API CFunction_ConvertHPFixtureToNails : public CThreadFunctionModule, public CNailListWriter {
public:
  /// The defaults, then the settings that are stored.
  CFunction_ConvertHPFixtureToNails();
  /// Stores the settings.
  ~CFunction_ConvertHPFixtureToNails() override;

  /// The dialog; on OK the conversion, and "Success." when every file was written.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// The conversion; FALSE when the file could not be read, held no probe, the folder does not
  /// exist or a file could not be saved (the pane then ends with "Fail").
  BOOL ConvertHPFixture(IFunctionModuleInfo* pInfo, const CString& sFixturePath, const CString& sOutputPath);

  /// Renames each record as the probe its transfer is wired to ("T%d" when none).
  static void RemapTransfersToProbes(CPtrArray& nails, const CArray<int, int>& transferMap);
  /// Names each record by the BRC text of its wires ("P%d" when it has none).
  static void SetBrcTexts(CPtrArray& nails, const CPtrArray& wireLists, const CPtrArray* pTransferWires);
  /// The entries joined by ",", each transfer entry followed by its own wires in parentheses.
  static CString BuildBrcText(const CStringArray& list, const CPtrArray* pTransferWires);
  /// "P" (or "T") lines: every wired number and every nail without wires ("?"), ascending.
  static void WriteBrcMap(COutputText& out, const CPtrArray& nails, const CPtrArray& wireLists, BOOL bTransfers,
                          const CPtrArray* pTransferWires);
  /// The plain wires, one a line.
  static void WriteBrcExtraLines(COutputText& out, const CStringArray& plainWires);

  CString m_sFixturePath;
  CString m_sOutputPath;
  /// 0 inch, 1 millimetres.
  UINT m_nNailUnit = 1;
  IOutputWnd* m_pOutputWnd = nullptr;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new ConvertHPFixtureToNails module (count 1), its settings loaded.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_HPFixtureToNails();
