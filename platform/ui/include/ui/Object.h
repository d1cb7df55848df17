// CObject and its run-time class information: IsKindOf, classes created by name (toolbar buttons
// restored from a stored layout, documents and views made by a document template), and the
// DECLARE_/IMPLEMENT_ macros that give a class its CRuntimeClass.
#pragma once

#include <base/WinTypes.h>

#include "platform_uiExport.h"

class CArchive;
class CObject;

struct PLATFORM_UI_API CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                       // 0xFFFF for a class that is not serialisable
  CObject* (*m_pfnCreateObject)();      // null for a class that cannot be created by name
  CRuntimeClass* (*m_pfnGetBaseClass)();  // null for CObject

  /// A new object of the class; null (with a message naming the class) when it has no creator.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
  CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass != nullptr ? m_pfnGetBaseClass() : nullptr; }

  /// The registered class of that name; null when there is none.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  /// A new object of the registered class of that name; null (with a message) when there is no
  /// such class or it cannot be created by name.
  static CObject* CreateObject(LPCSTR lpszClassName);
};

namespace vx {
/// Registers a class for lookup by name; IMPLEMENT_DYNAMIC makes one per class.
struct PLATFORM_UI_API ClassRegistration {
  explicit ClassRegistration(CRuntimeClass* pClass);
};
}  // namespace vx

class PLATFORM_UI_API CObject {
public:
  CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
  virtual ~CObject() = default;

  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const;
  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const {}

  static CRuntimeClass* GetThisClass();
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                \
public:                                            \
  static CRuntimeClass* GetThisClass();            \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, pfnNew)                           \
  CRuntimeClass* class_name::GetThisClass() {                                                             \
    static CRuntimeClass rc = {#class_name, static_cast<int>(sizeof(class_name)), schema, pfnNew,        \
                               &base_class_name::GetThisClass};                                          \
    return &rc;                                                                                           \
  }                                                                                                       \
  CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }              \
  static const vx::ClassRegistration s_vxClassRegistration_##class_name(class_name::GetThisClass());

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)           \
  CObject* class_name::CreateObject() { return new class_name; } \
  VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)     \
  CObject* class_name::CreateObject() { return new class_name; } \
  VX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, &class_name::CreateObject)

#define DYNAMIC_DOWNCAST(class_name, pObject) \
  ((pObject) != nullptr && (pObject)->IsKindOf(RUNTIME_CLASS(class_name)) ? static_cast<class_name*>(pObject) : nullptr)
#define STATIC_DOWNCAST(class_name, pObject) (static_cast<class_name*>(pObject))
