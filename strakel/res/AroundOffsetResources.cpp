// The hole offset dialog's template in three languages and its left, right and centre images
// (the up and down images are the layer dialogs').
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <string>
#include <vector>

#include "StrakelResource.h"

namespace {

// Supplies one dialog layout in three languages and three small drawn bitmaps as resource entries.
// OffsetDialog sets the caption and button words into a fixed template text, and kOffset keeps the
// results. OffsetImage paints pixels into a buffer and encodes them as bitmap file data.
// AroundOffsetResources lists both kinds by pointer and size, so the texts and images live in
// static storage and must stay unchanged while entries are in use.
std::string OffsetDialog(const char* pszCaption, const char* pszOk, const char* pszCancel) {
  return std::string(
             "DIALOG 0, 0, 364, 239\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | "
             "WS_MAXIMIZEBOX\nCAPTION \"") +
         pszCaption +
         "\"\nFONT 8, \"MS Sans Serif\"\nBEGIN\n"
         "  LTEXT \"\", 10236, 77, 7, 280, 225, SS_BLACKRECT | SS_NOTIFY\n"
         "  PUSHBUTTON \"\", 14061, 28, 10, 15, 15\n"
         "  PUSHBUTTON \"\", 14077, 13, 25, 15, 15\n"
         "  PUSHBUTTON \"\", 14081, 28, 25, 15, 15\n"
         "  PUSHBUTTON \"\", 14079, 43, 25, 15, 15\n"
         "  PUSHBUTTON \"\", 14062, 28, 40, 15, 15\n"
         "  EDITTEXT 14078, 7, 63, 58, 14, ES_AUTOHSCROLL\n"
         "  DEFPUSHBUTTON \"" +
         pszOk + "\", IDOK, 7, 199, 58, 14\n  PUSHBUTTON \"" + pszCancel + "\", IDCANCEL, 7, 218, 58, 14\nEND\n";
}

const std::string kOffset[] = {
    OffsetDialog("?????", "OK", "Cancel"),
    OffsetDialog("外围孔位置", "确定", "取消"),
    OffsetDialog("週邊孔位置", "確定", "取消"),
};

/// A small arrow to the left or right, or (nDirection 0) four short bars, in the green of the
/// library's other arrow images on the transparent grey.
std::vector<BYTE> OffsetImage(int nDirection) {
  constexpr int kWidth = 16;
  constexpr int kHeight = 15;
  std::vector<DWORD> bits(kWidth * kHeight, 0x00C0C0C0u);
  for (int y = 3; y < 12; ++y) {
    for (int x = 3; x < 13; ++x) {
      const int dx = x - 3, dy = y - 3;
      // Grows from 0 at the top row to 4 in the middle and shrinks back to 0: dy 6 gives 2.
      const int across = dy <= 4 ? dy : 8 - dy;
      bool bOn = false;
      // The middle row runs from dx 0 to 6 and the top row from 4 to 6, which puts the tip on the
      // left. The right arrow mirrors this with 3 to 9 and 3 to 5.
      if (nDirection < 0) bOn = dx >= 4 - across && dx <= 6;
      if (nDirection > 0) bOn = dx >= 3 && dx <= 5 + across;
      // Rows 0-1, 3-4 and 6-7 are lit; every third row stays background and parts the bars.
      if (nDirection == 0) bOn = dy % 3 != 2 && dx >= 1 && dx <= 8;
      if (bOn) bits[static_cast<size_t>(y * kWidth + x)] = 0x00209020u;
    }
  }
  HBITMAP hBitmap = ::CreateBitmap(kWidth, kHeight, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// Must keep the order of kOffset, as both are read with the same index.
constexpr LANGID kLanguages[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

}  // namespace

std::vector<vx::ResourceEntry> AroundOffsetResources() {
  static const std::vector<BYTE> left = OffsetImage(-1);
  static const std::vector<BYTE> right = OffsetImage(1);
  static const std::vector<BYTE> center = OffsetImage(0);
  std::vector<vx::ResourceEntry> all;
  for (int i = 0; i < 3; ++i)
    all.push_back({RT_DIALOG, IDD_AROUND_OFFSET, kLanguages[i], kOffset[i].data(), kOffset[i].size()});
  // Language 0 is the neutral one, as the images hold no words.
  all.push_back({RT_BITMAP, IDB_OFFSET_LEFT, 0, left.data(), left.size()});
  all.push_back({RT_BITMAP, IDB_OFFSET_RIGHT, 0, right.data(), right.size()});
  all.push_back({RT_BITMAP, IDB_OFFSET_CENTER, 0, center.data(), center.size()});
  return all;
}
