// Tool table files (".tol"): a drill layer as its archive holds it, named after the file.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IDrlLayer;

/// Loads the file into the layer and names it after the file without a final ".tol" (any case);
/// "Fail to load current setting!" and FALSE when the file cannot be read as a drill layer, with
/// a second line naming the file, the record and the byte where a read stopped.
BOOL LoadToolTable(CString fileName, IDrlLayer* layer);
/// Writes the layer through a temporary file renamed into place; "Fail to save current setting!"
/// and FALSE on failure, with the file as it was.
BOOL SaveToolTable(CString fileName, IDrlLayer* layer);
/// The name a layer loaded from the file gets.
CString ToolTableName(const CString& fileName);
