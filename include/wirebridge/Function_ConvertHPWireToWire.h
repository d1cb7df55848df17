// CFunction_ConvertHPWireToWire: the command "ConvertHPWireToWire", which rewrites the tester's
// wire listing so that every wire row ending on a transfer pin carries the position of the
// transfer nail behind it. It reads the fixture file (which transfers each node's wires run
// to), the trace report (through which tester pin each transfer is reached), a nails list of
// the transfer nails and the listing, and writes the new listing with a reference copy (".ref")
// whose rewritten rows name the transfer nail.
#pragma once

#include <base/Collections.h>
#include <base/Map.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <strakel/ThreadFunctionModule.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "WirebridgeExport.h"

class CTextLines;
class IOutputWnd;

/// The highest transfer nail number a nails list may give.
constexpr int kMaxTransferNail = 10000;

/// The transfers of the wire lists by the entries they hold: for each entry the lowest transfer
/// whose list holds it, as a walk through the lists upwards finds it.
class WIREBRIDGE_API CTransferIndex {
public:
  explicit CTransferIndex(const CPtrArray& transferWires);
  /// The transfer whose list holds the value; false when none does.
  bool Find(const CString& sValue, int& nTransfer) const;

private:
  std::unordered_map<std::string, int> m_transfers;
};

/// The rewriting of the listing's rows, one row at a time.
class WIREBRIDGE_API CWireRowConverter {
public:
  CWireRowConverter(const CMapStringToString& transferMap, const CTransferIndex& transfers,
                    const std::vector<POINT>& positions, LONG nOffsetX, LONG nOffsetY, IOutputWnd* pOut);

  /// The new row and its reference row for one row of the listing (without its end).
  void Convert(const std::string& line, std::string& row, std::string& ref);
  /// The listing the rows come from, which a refused row names with its line.
  void SetSource(const CTextLines* pLines) { m_pLines = pLines; }
  /// Whether the top marker has been read.
  bool IsTop() const { return m_bTop; }

private:
  bool Rewrite(const std::string& line, int nTransfer, std::string& row, std::string& ref, CString& sWhy);
  void Say(const std::string& sText) const;

  const CMapStringToString& m_transferMap;
  const CTransferIndex& m_transfers;
  const std::vector<POINT>& m_positions;
  LONG m_nOffsetX;
  LONG m_nOffsetY;
  IOutputWnd* m_pOut;
  const CTextLines* m_pLines = nullptr;
  bool m_bTop = false;
};

class WIREBRIDGE_API CFunction_ConvertHPWireToWire : public CThreadFunctionModule {
public:
  CFunction_ConvertHPWireToWire();
  ~CFunction_ConvertHPWireToWire() override;

  /// The dialog; on OK the conversion, then "Done" or "Fail" in the output pane.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// Reads the fixture file, the trace report and the transfer nails and converts the listing
  /// of the folder; TRUE when the new listing and its reference copy were saved.
  BOOL ConvertFiles(IFunctionModuleInfo* pInfo, const CString& sWiresDir, const CString& sTransferNailsPath,
                    const CString& sSavePath);

  /// Fills the transfer map from the trace report; FALSE after a message box when it cannot be
  /// opened, and after a line naming file and line when a line past the line bound stops it.
  static BOOL ReadTraceFile(const CString& sPath, CMapStringToString* pMap, IOutputWnd* pOut);
  /// Reads the lines as ReadTraceFile reads the file; false at a line past the line bound.
  static bool ReadTraceText(CTextLines& lines, CMapStringToString* pMap, IOutputWnd* pOut);
  /// The pin between the parentheses of a "Path " line.
  static BOOL GetPathPin(const CString& sPathLine, CString& sPin);
  /// Turns a tester pin text into its resource code in place; FALSE, unchanged, when it is not
  /// one.
  static BOOL PinToResourceCode(CString& sPin);
  /// Fills the transfer nail positions (internal units, absent marker where none is given);
  /// FALSE after a message box when the file cannot be opened, and after a line in the pane
  /// naming file and line when a line past the line bound stops it.
  static BOOL ReadTransferNails(const CString& sPath, std::vector<POINT>& positions, IOutputWnd* pOut);
  /// Reads the lines as ReadTransferNails reads the file; false at a line past the line bound. A
  /// nail row whose X or Y is no number is refused with a pane line naming file and line.
  static bool ReadTransferNailsText(CTextLines& lines, std::vector<POINT>& positions, IOutputWnd* pOut = nullptr);
  /// Writes the new listing and its reference copy; FALSE (after a message box) when the
  /// listing cannot be opened or either file cannot be saved, and after a line naming file and
  /// line when a line past the line bound stops it; the old files then stay.
  BOOL ConvertWires(const CString& sWiresPath, const CString& sSavePath, CPtrArray* pTransferWires,
                    CMapStringToString* pMap, std::vector<POINT>* pPositions, IOutputWnd* pOut);
  /// The 13-character transfer field of a wire row.
  static BOOL GetWireToken(std::string_view line, BOOL bTop, CString& sToken);
  /// The first transfer, walking the lists upwards, whose list holds the value.
  static BOOL FindTransfer(const CPtrArray* pTransferWires, const CString& sValue, int* pTransfer);

  CString m_sWiresDir;
  CString m_sSaveWirePath;
  CString m_sTransferNailsPath;
  /// Offsets added to the top rows, internal units.
  LONG m_nOffsetX = 0;
  LONG m_nOffsetY = 0;
};

/// A new ConvertHPWireToWire module (count 1) with empty paths and no offsets.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_HPWireToWire();
