// What the text report commands share: the copper layer of a side, the save-file question with
// the text filter, saving a report with the failure named, and the header's time stamp.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>

class IGraphicData;
class IIctPhysicLayer;

/// The first layer of the layer type (1 top, 2 bottom) as a copper layer; null when none.
IIctPhysicLayer* SideLayer(IGraphicData* pData, int nType);

/// Asks for a text file to write; FALSE on Cancel.
BOOL AskTextPath(CString& sPath);

/// Saves the report; on failure "Fail to open file!" with the name, the old file kept.
BOOL SaveReport(const CString& sPath, const COutputText& text);
