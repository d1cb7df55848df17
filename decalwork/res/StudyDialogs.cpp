// The templates of the component study dialogs in English, simplified and traditional Chinese.
#include <string>
#include <vector>

#include "res/DecalworkResource.h"

namespace {

std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

// The labels of "Component study checking" in one language.
struct CheckStudyTexts {
  const char* pszCaption;
  const char* pszNote;
  const char* pszName;
  const char* pszUnmask;
  const char* pszOk;
  const char* pszCancel;
};

std::string CheckStudyDialog(const CheckStudyTexts& t) {
  return "DIALOG 0, 0, 240, 96\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) +
         "\n"
         "BEGIN\n"
         "  LTEXT " +
         Quoted(t.pszNote) +
         ", IDC_STATIC, 7, 7, 226, 20\n"
         "  LTEXT " +
         Quoted(t.pszName) +
         ", IDC_STATIC, 7, 33, 70, 10\n"
         "  EDITTEXT 14000, 80, 31, 153, 14, ES_AUTOHSCROLL\n"
         "  AUTOCHECKBOX " +
         Quoted(t.pszUnmask) +
         ", 12070, 7, 53, 226, 10\n"
         "  DEFPUSHBUTTON " +
         Quoted(t.pszOk) +
         ", IDOK, 129, 75, 50, 14\n"
         "  PUSHBUTTON " +
         Quoted(t.pszCancel) +
         ", IDCANCEL, 183, 75, 50, 14\n"
         "END\n";
}

const std::string kCheckStudy[3] = {
    CheckStudyDialog({"Component study checking",
                      "Refer to Layer mask, Find part pin that not studied, Copy them to one new layer:",
                      "New layer name:", "Include unmask PAD", "OK", "Cancel"}),
    CheckStudyDialog({"元件学习检查", "参照层阻焊，找出未学习的元件引脚，复制到一个新层：", "新层名：",
                      "包括无阻焊焊盘", "确定", "取消"}),
    CheckStudyDialog({"元件學習檢查", "參照層防焊，找出未學習的元件接腳，複製到一個新層：", "新層名：",
                      "包括無防焊焊墊", "確定", "取消"}),
};

const LANGID kLanguages[3] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

void AddDialog(std::vector<vx::ResourceEntry>* pEntries, UINT nId, const std::string (&templates)[3]) {
  for (int i = 0; i < 3; ++i)
    pEntries->push_back({RT_DIALOG, nId, kLanguages[i], templates[i].data(), templates[i].size()});
}

}  // namespace

std::vector<vx::ResourceEntry> StudyDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_CHECK_STUDY, kCheckStudy);
  return entries;
}
