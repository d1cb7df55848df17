// CGdiObject: the owner of one drawing handle (pen, brush, font, bitmap, region, palette). The
// handle is deleted with the object unless it was detached; FromHandle gives a wrapper for a
// handle the caller does not own (kept until the handle is deleted).
#pragma once

#include <gdi/GdiApi.h>

#include "platform_gdiExport.h"

class PLATFORM_GDI_API CGdiObject {
public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = nullptr;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // The wrapper of a handle: the object that attached it, else a wrapper kept for the handle.
  static CGdiObject* FromHandle(HGDIOBJ hObject);
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  BOOL CreateStockObject(int nIndex);
  int GetObject(int nCount, LPVOID pObject) const { return ::GetObject(m_hObject, nCount, pObject); }
  UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
  BOOL UnrealizeObject() { return m_hObject != nullptr; }

protected:
  // Attaches a newly created handle; FALSE when creation failed.
  BOOL AttachNew(HGDIOBJ hObject) { return hObject ? Attach(hObject) : FALSE; }
};

namespace gdi {
// Forgets the wrappers kept for a handle that is going away.
PLATFORM_GDI_API void ForgetHandleWrappers(const void* handle);
}  // namespace gdi
