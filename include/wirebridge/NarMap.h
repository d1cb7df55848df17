// The NAR nail assignment listing: which fixture nail each serial number (or node) has. Its
// reading, the renumbering of a nail list through it and the list of numbers it lacks.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "WirebridgeExport.h"

class CTextLines;
class IOutputWnd;

/// Serial number to nail number.
using CNarSerialTable = std::unordered_map<int, int>;
/// Node name to nail number.
using CNarNodeMap = std::unordered_map<std::string, int>;
/// The numbers looked up and not found, ascending.
using CNarMissingSet = std::set<int>;

/// What the nails step is given to renumber its nails.
struct NAR_INFO {
  BOOL m_bByNet = FALSE;
  CNarSerialTable* m_aNailBySerial = nullptr;
  CNarNodeMap* m_mapNailByNode = nullptr;
};

/// Reads the NAR file into the serial table (or, by node, the node map); FALSE (after a
/// message box) when it cannot be opened.
WIREBRIDGE_API BOOL ReadNarFile(const CString& sPath, BOOL bByNet, CNarSerialTable* pSerials, CNarNodeMap* pNodes,
                                IOutputWnd* pOut);
/// The same over text in memory.
WIREBRIDGE_API void ReadNarText(std::string_view text, BOOL bByNet, CNarSerialTable* pSerials, CNarNodeMap* pNodes,
                                IOutputWnd* pOut);
/// Drops a leading run of '*' that is directly followed by '#'.
WIREBRIDGE_API void StripNarMarks(CString& sLine);
/// Appends the columns of the line (apart at blanks, tabs and one comma); the array's count.
WIREBRIDGE_API int SplitNarColumns(std::string_view line, CStringArray& columns);
/// One entry, continued from the following lines when needed; on return the line is the
/// entry's first column. FALSE ("Error: " in the pane) when it cannot be completed or read.
WIREBRIDGE_API BOOL ParseNarLine(CTextLines& lines, CString& sLine, int* pNail, int* pSerial, CString* pNode,
                                 IOutputWnd* pOut);
/// Appends the columns of the next data line; FALSE at the end of the text.
WIREBRIDGE_API BOOL ReadNarContinuation(CTextLines& lines, CStringArray* pColumns, BOOL* pContinued);
/// Renumbers the unnamed nails of a list (NAIL_INFO records); unmapped ones are negated and
/// their numbers added to the missing set.
WIREBRIDGE_API void ApplyNarToNails(const NAR_INFO* pNar, CPtrArray* pNails, CNarMissingSet* pMissing);
/// The missing numbers in the pane, eight a line.
WIREBRIDGE_API void ReportMissingNarSerials(const CNarMissingSet& missing, IOutputWnd* pOut);
