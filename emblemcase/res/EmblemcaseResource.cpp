// The icon carrier's resources. The icon groups come first, in the order the shell counts
// them: the program's icon is index 0, the viewer document's index 1.
#include "res/EmblemcaseResource.h"

#include <base/ResourceModule.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <string>
#include <vector>

#include "icons/EmblemIcons.h"

namespace {

// Holds the program's resources as text scripts and generated bytes and hands them out as one
// module. Icons and toolbar bitmap are computed on the first call of EmblemcaseResources, and the
// resource entries point into those buffers. The command numbers tie the parts together: 57600 is
// the same command in menu, toolbar and string table.
const char kMenu[] = R"(MENU
BEGIN
  POPUP "&File"
  BEGIN
    MENUITEM "&New\tCtrl+N", 57600
    MENUITEM "&Open...\tCtrl+O", 57601
    MENUITEM SEPARATOR
    MENUITEM "E&xit", 57665
  END
  POPUP "&Help"
  BEGIN
    MENUITEM "&About Emblemcase...", 57664
  END
END
)";

// The separator takes no picture, so the three buttons use images 0, 1 and 2 of the bitmap.
const char kToolBar[] = R"(TOOLBAR 16, 15
BEGIN
  BUTTON 57600
  BUTTON 57601
  SEPARATOR
  BUTTON 57664
END
)";

const char kAbout[] = R"(DIALOG 0, 0, 200, 55
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "About Emblemcase"
BEGIN
  ICON 128, IDC_STATIC, 10, 10, 20, 20
  LTEXT "Emblemcase: the icons of Vexa-View documents", IDC_STATIC, 40, 12, 150, 8
  DEFPUSHBUTTON "OK", IDOK, 143, 34, 50, 14
END
)";

// In the command texts the part before the line break is the status bar's description and the part
// after it the tooltip.
const vx::StringEntry kStrings[] = {
    {IDR_EMBLEMCASE, "Emblemcase\n\nEmblemcase\n\n\nEmblemcase.Document\nEmblemcase Document", nullptr, nullptr},
    {57600, "Create a new document\nNew", "新建文档\n新建", "開新文件\n開新"},
    {57601, "Open a document\nOpen", "打开文档\n打开", "開啟文件\n開啟"},
    {57664, "Show the program's version\nAbout", "显示程序版本\n关于", "顯示程式版本\n關於"},
    {IDS_EMBLEMCASE_CAPS, "CAP", nullptr, nullptr},
    {IDS_EMBLEMCASE_NUM, "NUM", nullptr, nullptr},
    {IDS_EMBLEMCASE_SCRL, "SCRL", nullptr, nullptr},
};

// Three 16 x 15 buttons cut from the program's icon, on the transparent grey.
std::vector<BYTE> ButtonImages() {
  const std::vector<DWORD> icon = IconPixels(IDI_EMBLEMCASE, 16);
  std::vector<DWORD> bits(16 * 3 * 15, 0x00C0C0C0u);
  // Button b starts at column 16 * b of the 48-pixel strip. All three get the same picture,
  // without the icon's sixteenth row.
  for (int b = 0; b < 3; ++b)
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 16; ++x)
        bits[static_cast<size_t>(y * 48 + b * 16 + x)] = icon[static_cast<size_t>(y * 16 + x)];
  HBITMAP hBitmap = ::CreateBitmap(48, 15, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// Members are initialised in the order of declaration, so the buffers have to stay above the
// entries that take their addresses. A copy's entries would still point into the original's
// buffers.
struct Data {
  std::vector<BYTE> programIcon = IconFile(IDI_EMBLEMCASE);
  std::vector<BYTE> documentIcon = IconFile(IDI_VIEWER_DOCUMENT);
  std::vector<BYTE> buttons = ButtonImages();
  std::vector<vx::ResourceEntry> entries{
      {RT_ICON, IDI_EMBLEMCASE, 0, programIcon.data(), programIcon.size()},
      {RT_ICON, IDI_VIEWER_DOCUMENT, 0, documentIcon.data(), documentIcon.size()},
      {RT_MENU, IDR_EMBLEMCASE, 0, kMenu, sizeof(kMenu) - 1},
      {RT_TOOLBAR, IDR_EMBLEMCASE, 0, kToolBar, sizeof(kToolBar) - 1},
      {RT_BITMAP, IDR_EMBLEMCASE, 0, buttons.data(), buttons.size()},
      {RT_DIALOG, IDD_EMBLEMCASE_ABOUT, 0, kAbout, sizeof(kAbout) - 1},
  };
};

}  // namespace

const CResourceModule& EmblemcaseResources() {
  // Declared before the module, so it is built earlier and destroyed later than the module that
  // uses its entries.
  static const Data data;
  static const CResourceModule module("Emblemcase", kStrings, data.entries);
  return module;
}
