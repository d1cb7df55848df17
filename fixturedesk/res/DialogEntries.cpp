/*
 * Makes each dialog's template text once per language, then lists the texts as resource entries
 * that point into them.
 */
#include "DialogEntries.h"

#include <base/Language.h>

#include <array>

namespace {

constexpr std::array<LANGID, 3> kLanguages = {vx::kLangEnglish, vx::kLangSimplifiedChinese,
                                              vx::kLangTraditionalChinese};

}  // namespace

std::vector<std::string> MakeDialogTexts(std::span<const DIALOG_MAKER> dialogs) {
  std::vector<std::string> texts;
  for (const DIALOG_MAKER& dialog : dialogs)
    for (int n = 0; n < static_cast<int>(kLanguages.size()); ++n) texts.push_back(dialog.second(n));
  return texts;
}

void AppendDialogEntries(std::span<const DIALOG_MAKER> dialogs, const std::vector<std::string>& texts,
                         std::vector<vx::ResourceEntry>& entries) {
  for (size_t i = 0; i < dialogs.size(); ++i)
    for (size_t n = 0; n < kLanguages.size(); ++n) {
      // The texts lie dialog by dialog, three each: dialog 2 in language 1 is text 2 * 3 + 1 = 7.
      // MakeDialogTexts must have been given the same dialogs.
      const std::string& text = texts[i * kLanguages.size() + n];
      entries.push_back({RT_DIALOG, dialogs[i].first, kLanguages[n], text.data(), text.size()});
    }
}
