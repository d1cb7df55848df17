// The dialog templates of one group in the three languages, made once by their makers (the
// argument is the language's index: English, simplified and traditional Chinese) and listed as
// resource entries.
#pragma once

#include <base/ResourceModule.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

using DialogMaker = std::string (*)(int);
using DIALOG_MAKER = std::pair<UINT, DialogMaker>;

/// The three texts of every dialog, in the dialogs' order.
std::vector<std::string> MakeDialogTexts(std::span<const DIALOG_MAKER> dialogs);
/// Appends one entry per dialog and language; the texts must outlive the entries.
void AppendDialogEntries(std::span<const DIALOG_MAKER> dialogs, const std::vector<std::string>& texts,
                         std::vector<vx::ResourceEntry>& entries);
