// The import targets: a photoplot or drill reader driven into the real image and drill sinks,
// the layer it makes then joining a board. The first input byte chooses the number format (and
// the reader's variant), the rest is the file.
#pragma once

#include "LoadTargets.h"

namespace vxfuzz {

/// Extended Gerber, or plain Gerber when the choice's top bit is set.
LoadResult RunGerberImport(const BYTE* pData, size_t nSize);
/// Excellon into a drill layer, or into an image when the choice's bit 6 is set.
LoadResult RunExcellonImport(const BYTE* pData, size_t nSize);
/// Fire 9xxx, read with the format its identification finds.
LoadResult RunFireImport(const BYTE* pData, size_t nSize);
/// Sieb & Meyer 3000.
LoadResult RunSiebMeyerImport(const BYTE* pData, size_t nSize);
/// HP-GL: identified into a probe, then imported (choice bit 0 set: identified only).
LoadResult RunHpglImport(const BYTE* pData, size_t nSize);
/// DXF, one image per DXF layer, in the unit of the choice's two low bits (bit 2 set: identified
/// only).
LoadResult RunDxfImport(const BYTE* pData, size_t nSize);
/// DPF in the unit of the choice's two low bits (bit 2 set: identified only).
LoadResult RunDpfImport(const BYTE* pData, size_t nSize);

/// An aperture template (the choice byte unused), then the same bytes read as a report with it.
LoadResult RunApertureTemplate(const BYTE* pData, size_t nSize);
/// An aperture list read with one of a fixed set of templates, picked by the choice byte.
LoadResult RunApertureList(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
