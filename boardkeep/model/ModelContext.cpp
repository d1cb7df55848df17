// CModelContext: the process-wide pointers of the data model. They are the very pointers the
// graphic-data root registers in CModuleObjects, so that components, probes and map points see
// the tables of the root built last.
#include "model/ModelContext.h"

#include "model/ModuleObjects.h"

void CModelContext::SetPartClassTable(IPartClassTable* pTable) { CModuleObjects::SetPartClassTable(pTable); }
IPartClassTable* CModelContext::GetPartClassTable() { return CModuleObjects::GetPartClassTable(); }
void CModelContext::SetDecalTable(IDecalTable* pTable) { CModuleObjects::SetDecalTable(pTable); }
IDecalTable* CModelContext::GetDecalTable() { return CModuleObjects::GetDecalTable(); }
void CModelContext::SetProbeDB(IProbeDB* pDatabase) { CModuleObjects::SetProbeDB(pDatabase); }
IProbeDB* CModelContext::GetProbeDB() { return CModuleObjects::GetProbeDB(); }
