// CModelContext: the process-wide objects of the data model that components, probes and map
// points read without being handed the root: the part class table, the decal table and the
// probe database. The graphic-data root sets each of them as it makes them; the last root built
// wins. The context holds no reference.
#pragma once

#include "BoardkeepExport.h"

class IDecalTable;
class IPartClassTable;
class IProbeDB;

class BOARDKEEP_API CModelContext {
public:
  static void SetPartClassTable(IPartClassTable* pTable);
  static IPartClassTable* GetPartClassTable();
  static void SetDecalTable(IDecalTable* pTable);
  static IDecalTable* GetDecalTable();
  static void SetProbeDB(IProbeDB* pDatabase);
  static IProbeDB* GetProbeDB();
};
