// ORG_INFO: where the drill and mill output put the machine's zero and the point their layers
// turn and mirror about; its registry values, the offset and reference point of one output run,
// and the zero-setting file (".zst") that carries it from one board to another.
#pragma once

#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <corekit/OptionValues.h>
#include <base/WinTypes.h>

#include "StrakelExport.h"

class IFunctionModuleInfo;

struct ORG_INFO {
  int iRefLayer = -1;  ///< layer whose centre is the origin; -1 the first Roul layer
  POINT ptOffset = {0, 0};
  POINT ptRel = {0, 0};  ///< reference point of turning and mirroring, as the view shows it
  int iRelOrgType = 1;   ///< ptRel in 0 current coordinates, 1 coordinates after the offset
  int iOffsetType = 0;   ///< 0 centre of the reference layer, 1 by ptOffset
};

/// The offset and the reference point (board coordinates) of one output run.
STRAKEL_API void ComputeOutputOrigin(IFunctionModuleInfo* pInfo, const ORG_INFO* pOrg, POINT* pOffset, POINT* pCentre);
/// The six registry values (iRefLayer is not stored); absent values leave the fields.
STRAKEL_API void LoadOrgInfo(HKEY hKey, ORG_INFO* pOrg);
STRAKEL_API void SaveOrgInfo(COptionValues& options, const ORG_INFO* pOrg);

/// What reading or writing a zero-setting file came to.
enum class ZeroSettingResult { Done, CannotOpen, UnknownFormat, ArchiveError };

/// Writes the record through a temporary file; the reference layer goes by its name among
/// layerNames (empty for -1).
STRAKEL_API ZeroSettingResult SaveZeroSetting(const CString& sPath, const ORG_INFO& org,
                                              const CStringArray& layerNames);
/// Reads a record into org only when the whole file reads; the stored layer name becomes the
/// index of the first equal name (case ignored), -1 when empty or absent. A file that opens but
/// does not read leaves in sWhere the file, the record and the byte where the read stopped.
STRAKEL_API ZeroSettingResult LoadZeroSetting(const CString& sPath, ORG_INFO& org, const CStringArray& layerNames,
                                              CString& sWhere);
