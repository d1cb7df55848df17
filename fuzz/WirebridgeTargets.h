// The targets over the fixture converters' readers: a GenRad SPN report read into a drill layer,
// the tester's board file read with every output on, and the JET and TRI test programs with
// the normalisation of their steps.
#pragma once

#include "LoadTargets.h"
#include "WireListTargets.h"

namespace vxfuzz {

/// The whole input is the SPN report.
LoadResult RunSpnReport(const BYTE* pData, size_t nSize);
/// The whole input is the board file, read once in each wire mode.
LoadResult RunHPBoard(const BYTE* pData, size_t nSize);
/// The whole input is a JET test program, read, normalised and written in both forms.
LoadResult RunJetText(const BYTE* pData, size_t nSize);
/// The whole input is a TRI test program's step file, NUL bytes and all, read without IC files.
LoadResult RunTriSteps(const BYTE* pData, size_t nSize);
/// The input holds the TRI test program, its ".icn" and its ".icp" file, apart at NUL bytes.
LoadResult RunTriText(const BYTE* pData, size_t nSize);
/// Each input line is a step: its type code, value text and name, normalised.
LoadResult RunTestValues(const BYTE* pData, size_t nSize);
/// The whole input is a GenRad fixture report, read once as the top and once as the bottom one.
LoadResult RunGRFixtureReport(const BYTE* pData, size_t nSize);
/// The whole input is a NAR listing, read by serial and by node and applied to a nail list.
LoadResult RunNarFile(const BYTE* pData, size_t nSize);

}  // namespace vxfuzz
