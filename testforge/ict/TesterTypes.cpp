// The table of the tester types, by type id.
#include "TesterTypes.h"

namespace {

// Keeps one constant row per tester type and hands it out by reference, with the type id as the
// row's index. The order of the rows is thus the numbering itself: a row inserted in the middle
// would shift the ids of all rows after it.
constexpr FirstDialog kOption = FirstDialog::OutputOption;
constexpr FirstDialog kPath = FirstDialog::OutputPath;

// The values follow the field order of TesterTypeInfo. Row 3, for example, is "_HP": it opens the
// output option dialog first, has a tester dialog, writes the basic set and uses wire list mode 2.
// Row 11, "_WILLTECH", has empty texts and no first dialog, but must stay to keep the rows after
// it in place.
constexpr TesterTypeInfo kTypes[] = {
    {"_JET", "Output Jet...", "-JET", kOption, true, true, true, -1},
    {"_TR", "Output TR...", "-TRI", kOption, true, true, false, -1},
    {"_TERADYNE", "Output Teradyne...", "-Teradyne", kOption, true, true, false, 0},
    {"_HP", "Output HP...", "-HP", kOption, true, true, false, 2},
    {"_GENRAD", "Output Genrad...", "-Genrad", kOption, true, true, false, 1},
    {"_TAKAYA", "Output Takaya...", "-TAKAYA", kOption, true, true, false, -1},
    {"_TESCON", "Output TESCON...", "-TESCON", kOption, true, true, false, -1},
    {"_OKANO", "Output Okano...", "-Okano", kOption, true, true, false, -1},
    {"_SRC", "Output SRC...", "-SRC", kOption, true, true, false, -1},
    {"_FLYING_TAKAYA", "Output Flying Takaya...", "-Flying_TAKAYA", kPath, true, false, false, -1},
    {"_HIOKI", "Output HIOKI...", "-HIOKI", kOption, false, true, false, -1},
    {"_WILLTECH", "", "", FirstDialog::None, false, false, false, -1},
    {"_SEICA", "Output Flying Seica...", "-Flying_SEICA", kPath, false, false, false, -1},
    {"_SanXing", "Output SanXing...", "-SanXing", kOption, true, true, false, -1},
    {"_Spectrum", "Output Spectrum...", "-Spectrum", kOption, true, true, false, -1},
    {"_FLYING_TERADYNE", "Output Flying Teradyne...", "-Flying_Teradyne", kPath, false, false, false, -1},
    {"_AGILENTI1000", "Output Agilent I1000...", "-AgilentI1000", kOption, false, true, true, -1},
};

}  // namespace

const TesterTypeInfo& TesterTypeOf(int nType) {
  return kTypes[nType];
}
