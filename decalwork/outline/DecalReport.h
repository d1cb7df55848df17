// The outline editor's text files: the component device report, which lists every outline of
// the editor's list with its components, their heights and the outline's size, and the list of
// outlines that found no package in the package library.
#pragma once

#include <base/Array.h>
#include <base/String.h>

#include <vector>

class COutputText;
class IDecalTable;
class IPartManager;
class IUnitInfo;

/// One entry of the outline editor's list: its text (with its side prefixes), its outline index
/// and the outline's components as part-list indexes in the editor's order (null for none).
struct DECAL_LIST_ENTRY {
  CString sText;
  int nDecal = -1;
  const CArray<int, int>* pParts = nullptr;
};

/// The device report: the title and unit lines, then one block per entry, numbered across two
/// passes: first the outlines whose components all have the height 0, then all the others.
/// An outline with components and no surface gets its surface built.
void WriteDeviceReport(COutputText& out, const std::vector<DECAL_LIST_ENTRY>& entries, IDecalTable* pTable,
                       IPartManager* pParts, IUnitInfo* pUnitInfo);

/// "Fail to refer:", an empty line and one outline name a line.
void WriteReferFailures(COutputText& out, IDecalTable* pTable, const std::vector<int>& decals);
