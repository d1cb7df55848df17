// IDataFormat: the number-format editor of photoplot and drill files, for the output commands
// of other libraries. Not reference counted: Release deletes it.
#pragma once

#include <base/WinTypes.h>
#include <datainput/FileFormatInfo.h>

#include "InletExport.h"

class IDataFormat {
public:
  virtual void Release() = 0;
  /// Shows the Data Format dialog on the record; TRUE and the record changed on OK, FALSE and
  /// the record untouched on Cancel. nOfferNone > 0 offers the zero mode "None".
  virtual BOOL EditFormat(_FILE_FORMAT_INFO* pInfo, int nOfferNone) = 0;

protected:
  virtual ~IDataFormat() = default;
};

/// A new editor; null when memory runs out.
INLET_API IDataFormat* CreateIDataFormat();
