// The nail records of a nail list, held as untyped pointers, by index.
#pragma once

#include <wirebridge/NailList.h>

inline NAIL_INFO* NailAt(const CPtrArray& nails, INT_PTR i) {
  return static_cast<NAIL_INFO*>(nails.GetAt(i));
}
