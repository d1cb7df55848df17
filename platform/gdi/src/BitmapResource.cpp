// Bitmaps from a library's resources: an RT_BITMAP resource holds the bytes of a BMP or PNG file.
#include <gdi/Bitmap.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <base/Language.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <cstdio>
#include <cstring>

// Turns a numbered bitmap resource into a handle: the entry is looked up in the current resource
// module by the thread's language, its first bytes choose the PNG or BMP decoder, and a failure
// gives null after a line on stderr. The CBitmap method calls the free function and attaches the
// handle it gets.
HBITMAP LoadBitmap(HINSTANCE, LPCTSTR lpBitmapName) {
  const UINT nId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpBitmapName));
  const CResourceModule* module = AfxGetResourceModule();
  const char* name = module != nullptr ? module->GetName() : "(no module)";
  const vx::ResourceEntry* e = module != nullptr ? module->FindResource(RT_BITMAP, nId, vx::ResourceLanguageOf(GetThreadLocale())) : nullptr;
  if (e == nullptr || e->pData == nullptr) {
    std::fprintf(stderr, "platform_gdi: bitmap %u not found in the resources of %s\n", nId, name);
    return nullptr;
  }
  const auto* p = static_cast<const BYTE*>(e->pData);
  static const BYTE kPng[] = {0x89, 'P', 'N', 'G'};
  // The size is tested first, so a resource shorter than four bytes goes to the BMP decoder, which
  // rejects it.
  const bool png = e->nSize >= sizeof(kPng) && std::memcmp(p, kPng, sizeof(kPng)) == 0;
  HBITMAP h = png ? Png_Decode(p, e->nSize) : Bmp_Decode(p, e->nSize);
  if (h == nullptr)
    std::fprintf(stderr, "platform_gdi: bitmap %u of %s is not a sound %s image\n", nId, name, png ? "PNG" : "BMP");
  return h;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  return AttachNew(::LoadBitmap(nullptr, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(nIDResource))));
}
