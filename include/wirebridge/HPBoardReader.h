// CHPBoardReader: reads the tester's board (fixture) file in one pass into whatever the caller
// asks for: probe and transfer nails (millimetres), the wire sources per probe and per
// transfer, the transfer-to-probe map, the wires between two numbered resources and the board
// name. Lines it cannot take are listed in the output pane.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <string_view>

#include "WirebridgeExport.h"

class CTextLines;
class IOutputWnd;

/// The highest probe or transfer number a wire may name.
constexpr int kMaxHPWireNumber = 100000;

/// What one read fills; a null pointer leaves that output off. The reader only adds.
struct HP_BOARD_OUTPUTS {
  CPtrArray* pProbeNails = nullptr;          ///< NAIL_INFO records of the PROBES sections
  CPtrArray* pProbeWires = nullptr;          ///< CStringArray* per probe number, or null
  CPtrArray* pTransferWires = nullptr;       ///< CStringArray* per transfer number, or null
  CArray<int, int>* pTransferMap = nullptr;  ///< per transfer number: probe number + 1, 0 for none
  CStringArray* pPlainWires = nullptr;       ///< "first TO target" between two bare numbers
  CPtrArray* pTransferNails = nullptr;       ///< NAIL_INFO records of the TRANSFERS sections
  CString* pBoardName = nullptr;             ///< the BOARD line's name
};

/// Every output of a read, owned: the records and lists are freed with it.
class WIREBRIDGE_API CHPBoardData {
public:
  CHPBoardData() = default;
  ~CHPBoardData();
  CHPBoardData(const CHPBoardData&) = delete;
  CHPBoardData& operator=(const CHPBoardData&) = delete;

  /// Every output on, pointing at this object's members.
  HP_BOARD_OUTPUTS Outputs();

  CPtrArray m_probeNails;
  CPtrArray m_transferNails;
  CPtrArray m_probeWires;
  CPtrArray m_transferWires;
  CArray<int, int> m_transferMap;
  CStringArray m_plainWires;
  CString m_sBoardName;
};

class WIREBRIDGE_API CHPBoardReader {
public:
  virtual ~CHPBoardReader();

  /// Reads the file; FALSE (after a message box) only when it cannot be opened. bNodeSuffix
  /// appends "_" and the node name to the wire entries read inside a node.
  BOOL ReadBoard(const CString& sPath, CPtrArray* pProbeNails, CPtrArray* pProbeWires, CPtrArray* pTransferWires,
                 CArray<int, int>* pTransferMap, CStringArray* pPlainWires, CPtrArray* pTransferNails,
                 CString* pBoardName, IOutputWnd* pOut, BOOL bNodeSuffix);
  /// Reads the file into every output of the data; FALSE as ReadBoard.
  BOOL ReadBoard(const CString& sPath, CHPBoardData& data, IOutputWnd* pOut, BOOL bNodeSuffix);
  /// Reads the text as ReadBoard reads a file.
  void ReadBoardText(std::string_view text, const HP_BOARD_OUTPUTS& outputs, IOutputWnd* pOut, BOOL bNodeSuffix);
  /// The same over lines of a file or a text; false, after a line naming file and line, when a
  /// line past the line bound stopped it.
  bool ReadBoardLines(CTextLines& lines, const HP_BOARD_OUTPUTS& outputs, IOutputWnd* pOut, BOOL bNodeSuffix);

  /// One wire line; FALSE when it is not one or a number is out of range.
  BOOL ParseWire(CString sLine, CPtrArray* pProbeWires, CPtrArray* pTransferWires, CArray<int, int>* pTransferMap,
                 const CString& sSuffix, CStringArray* pPlainWires);
  /// One probe or transfer line (trimmed); TRUE when it appended a nail.
  BOOL ParseProbe(CString sLine, const CString& sNode, CPtrArray* pNails);
  /// Turns (x, y) about the origin by the angle in degrees.
  static void RotatePoint(double& x, double& y, double fAngle);

  double m_fPlaceX = 0.0;
  double m_fPlaceY = 0.0;
  double m_fPlaceAngle = 0.0;
};

/// Deletes the string lists of a wire-list array and empties it.
WIREBRIDGE_API void FreeWireLists(CPtrArray& lists);
