// The probe classes of a mask as text, and the text as a mask.
#pragma once

#include <base/String.h>

namespace testability {

/// For each bit b from 0 to 7 that is set, the number b + 1, joined by "," in ascending order.
CString NailTypeListText(int nMask);
/// Numbers 1 to 8 separated by ","; blanks around a number and a final "," are allowed. FALSE
/// for no number, more than eight, an empty piece or a number outside 1 to 8.
bool ParseNailTypeList(const CString& sText, int& nMask);

}  // namespace testability
