// The load targets of the CAD design import: format detection, a walk of the list lexer over
// every bracket set, the pin numbering of a list of names, and the CAD imports.
#pragma once

#include <base/String.h>

#include "LoadTargets.h"

namespace vxfuzz {

LoadResult RunCadFormat(const BYTE* pData, size_t nSize);
LoadResult RunListLexer(const BYTE* pData, size_t nSize);
LoadResult RunPinNames(const BYTE* pData, size_t nSize);
LoadResult RunAccel(const BYTE* pData, size_t nSize);
LoadResult RunPads(const BYTE* pData, size_t nSize);
LoadResult RunCadence(const BYTE* pData, size_t nSize);
LoadResult RunGenCad(const BYTE* pData, size_t nSize);
LoadResult RunFab(const BYTE* pData, size_t nSize);
LoadResult RunCadif(const BYTE* pData, size_t nSize);
LoadResult RunPdif(const BYTE* pData, size_t nSize);
LoadResult RunCr5000(const BYTE* pData, size_t nSize);
LoadResult RunUnidat(const BYTE* pData, size_t nSize);
LoadResult RunProtel(const BYTE* pData, size_t nSize);
LoadResult RunBoardstation(const BYTE* pData, size_t nSize);

/// The footprint and board files of the bytes (cut at the first NUL) in a folder of the
/// process's own; the board file's path, empty when they cannot be written.
CString Cr5000Pair(const BYTE* pData, size_t nSize);
/// What the reader of a CAD format code (CAD_FORMAT_*) takes for the bytes: the process's input
/// file holding them, the CR5000 pair, or a Boardstation folder of the parts the bytes are cut
/// into (the route, neutral and PF files, or with the first byte odd the PF, comp and net
/// files); empty when it cannot be written.
CString CadInputPath(int nFormat, const BYTE* pData, size_t nSize);

/// The CAD target of that name ("cadformat", "listlexer", "pinnames", "accel", "pads", "cadence",
/// "gencad", "fab", "cadif"), or null.
const LOAD_TARGET* FindCadTarget(const char* pszName);

}  // namespace vxfuzz
