// What the two wire report converters share: the start of a run (the pane cleared and titled,
// the report read, the output folder checked) and the message box of a file that failed.
#pragma once

#include <base/String.h>

class CTextLines;
class IOutputWnd;

/// Clears the pane, writes the title line, opens the report and checks the folder; FALSE after
/// the message box when the report cannot be opened or the folder does not exist.
bool StartWireReportRun(IOutputWnd* pOut, const CString& sTitleLine, const CString& sWiresPath,
                        const CString& sOutputDir, CTextLines& report);
/// "Fail to open file! -- " and the file name of the path that failed.
void WireFileFailBox(const CString& sPath);
