// Writes the icon carrier's icon groups as the pictures the desktop entries of registered file
// types show: <folder>/Emblemcase-<index>.png at 128 pixels, index 0 the program's icon and
// index 1 the viewer document's.
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <cstdio>
#include <string>

#include "icons/EmblemIcons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  const UINT groups[] = {IDI_EMBLEMCASE, IDI_VIEWER_DOCUMENT};
  for (int nIndex = 0; nIndex < 2; ++nIndex) {
    const int nSize = kIconSizes[0];
    const std::vector<DWORD> pixels = IconPixels(groups[nIndex], nSize);
    HBITMAP hBitmap = ::CreateBitmap(nSize, nSize, 1, 32, pixels.data());
    const std::string path = std::string(argv[1]) + "/Emblemcase-" + std::to_string(nIndex) + ".png";
    const BOOL bSaved = Png_SaveFile(hBitmap, path.c_str());
    ::DeleteObject(hBitmap);
    if (!bSaved) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
