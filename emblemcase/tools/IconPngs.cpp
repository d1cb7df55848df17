// Writes the viewer document's icon group as PNG images for the desktop's icon theme:
// <folder>/hicolor/<n>x<n>/mimetypes/application-x-vexa-pinscope.png for each size.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "icons/EmblemIcons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <icon folder>\n", argv[0]);
    return 2;
  }
  for (int nSize : kIconSizes) {
    const std::string sSize = std::to_string(nSize) + "x" + std::to_string(nSize);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "hicolor" / sSize / "mimetypes";
    std::filesystem::create_directories(dir);
    const std::vector<DWORD> pixels = IconPixels(IDI_VIEWER_DOCUMENT, nSize);
    HBITMAP hBitmap = ::CreateBitmap(nSize, nSize, 1, 32, pixels.data());
    const std::string path = (dir / "application-x-vexa-pinscope.png").string();
    const BOOL bSaved = Png_SaveFile(hBitmap, path.c_str());
    ::DeleteObject(hBitmap);
    if (!bSaved) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
