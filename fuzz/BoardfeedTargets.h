// The load targets of the CAD design import: format detection, a walk of the list lexer over
// every bracket set, the pin numbering of a list of names, and the CAD imports.
#pragma once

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

/// The CAD target of that name ("cadformat", "listlexer", "pinnames", "accel", "pads", "cadence",
/// "gencad", "fab", "cadif"), or null.
const LOAD_TARGET* FindCadTarget(const char* pszName);

}  // namespace vxfuzz
