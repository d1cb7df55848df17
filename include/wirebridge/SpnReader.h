// The reading of a GenRad SPN report: position lines that give a size name, X and Y in mils,
// collected as holes of a drill layer with one tool per distinct size name.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <memory>
#include <string_view>

#include "WirebridgeExport.h"

class IDrlLayer;
class IOutputWnd;

/// The most distinct size names a run takes: the drill layer numbers its tools 1 to 10000.
constexpr int kMaxSpnTools = 10000;

/// One position line: size name, X and Y (internal units) from the columns counted from the
/// end. FALSE for a line under 58 characters, under 4 columns, or with X or Y not a number or
/// beyond the board's range; pWhy then gets the reason when X or Y is made of the characters of
/// a number ("1.2.3", "-") but is none.
WIREBRIDGE_API BOOL ParseSpnLine(CString sLine, LONG& nX, LONG& nY, CString& sSizeName, CString* pWhy = nullptr);

/// The diameter (internal units) of the one digit run in the name, in mils; FALSE without a
/// digit, with a second run, or with a run too long for the board's range.
WIREBRIDGE_API BOOL SizeFromName(const CString& sSizeName, int& nDiameter);

/// The drill file beside the SPN file: the name's extension (after its last ".") replaced by
/// ".drl", or ".drl" appended when the file name has no "."; the folder is never cut.
WIREBRIDGE_API CString SpnDrillPath(const CString& sSpnPath);

/// The size names of one run in order of first appearance, with their diameters.
class WIREBRIDGE_API CSpnToolTable {
public:
  CSpnToolTable();
  ~CSpnToolTable();
  CSpnToolTable(const CSpnToolTable&) = delete;
  CSpnToolTable& operator=(const CSpnToolTable&) = delete;

  /// The 0-based index of the name, added (with its diameter, or 20 mils and a warning in the
  /// pane) when new; -1 when the table is full.
  int FindDrillTool(const CString& sSizeName, IOutputWnd* pOut);
  int GetCount() const;
  const CString& GetName(int i) const;
  int GetDiameter(int i) const;

private:
  struct CImpl;
  std::unique_ptr<CImpl> m_pImpl;
};

/// Adds one hole of the tool, defining the tool with the diameter when it is new.
WIREBRIDGE_API void AddSpnHole(IDrlLayer* pLayer, LONG nX, LONG nY, int nTool, int nDiameter);

/// Reads SPN text (sName names it in messages) into the layer; "Error[%d]: %s" lines for lines
/// it cannot take. FALSE when a limit stopped the read: the pane then says where.
WIREBRIDGE_API BOOL ReadSpnText(const CString& sName, std::string_view text, IDrlLayer* pLayer, IOutputWnd* pOut);

/// Reads the SPN file into the layer; FALSE (after a message box) when it cannot be opened, or
/// when a limit stopped the read.
WIREBRIDGE_API BOOL ReadSpnFile(const CString& sPath, IDrlLayer* pLayer, IOutputWnd* pOut);
