// CModelContext: the process-wide pointers of the data model.
#include "ModelContext.h"

#include <atomic>

namespace {

std::atomic<IPartClassTable*> g_pPartClasses{nullptr};
std::atomic<IDecalTable*> g_pDecals{nullptr};
std::atomic<IProbeDB*> g_pProbeDB{nullptr};

}  // namespace

void CModelContext::SetPartClassTable(IPartClassTable* pTable) { g_pPartClasses = pTable; }
IPartClassTable* CModelContext::GetPartClassTable() { return g_pPartClasses; }
void CModelContext::SetDecalTable(IDecalTable* pTable) { g_pDecals = pTable; }
IDecalTable* CModelContext::GetDecalTable() { return g_pDecals; }
void CModelContext::SetProbeDB(IProbeDB* pDatabase) { g_pProbeDB = pDatabase; }
IProbeDB* CModelContext::GetProbeDB() { return g_pProbeDB; }
