// CObject and the registry of run-time classes by name.
#include <ui/Object.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// Keeps one process-wide map from class name to run-time class record and answers creation and
// kind queries from those records. Registration objects fill the map, FromName reads it under the
// same mutex, and CreateObject calls the creator function held in the record. The mutex and the
// map are function-local statics, built on first use, so a registration works whatever order
// static initialisation takes across source files.
std::mutex& RegistryLock() {
  static std::mutex m;
  return m;
}

std::map<std::string, CRuntimeClass*>& Registry() {
  static std::map<std::string, CRuntimeClass*> classes;
  return classes;
}

}  // namespace

namespace vx {
ClassRegistration::ClassRegistration(CRuntimeClass* pClass) {
  std::lock_guard lock(RegistryLock());
  // The map keeps the pointer itself, so the record must outlive it; a second class of the same
  // name replaces the first.
  Registry()[pClass->m_lpszClassName] = pClass;
}
}  // namespace vx

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) {
    std::fprintf(stderr, "platform_ui: class %s cannot be created by name\n", m_lpszClassName);
    return nullptr;
  }
  return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* p = this; p != nullptr; p = p->GetBaseClass())
    if (p == pBaseClass)
      return TRUE;
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr)
    return nullptr;
  // The lock ends with this call, so a creator function run afterwards may look up names itself
  // without deadlock.
  std::lock_guard lock(RegistryLock());
  const auto it = Registry().find(lpszClassName);
  return it != Registry().end() ? it->second : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  const CRuntimeClass* pClass = FromName(lpszClassName);
  if (pClass == nullptr) {
    std::fprintf(stderr, "platform_ui: no class named %s\n", lpszClassName != nullptr ? lpszClassName : "(null)");
    return nullptr;
  }
  return pClass->CreateObject();
}

CRuntimeClass* CObject::GetThisClass() {
  static CRuntimeClass rc = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
  return &rc;
}

static const vx::ClassRegistration s_vxClassRegistration_CObject(CObject::GetThisClass());

CRuntimeClass* CObject::GetRuntimeClass() const { return GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}
