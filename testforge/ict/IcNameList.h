// Reading a typed list of part names into part-list indexes, without showing anything: the
// part that the option dialogs and the fuzz target share.
#pragma once

#include <base/Collections.h>
#include <base/String.h>

class IPartManager;

struct IcNameReading {
  int nFound = 0;
  int nMissing = 0;
  /// The unknown names as the box lists them: the first twenty, each in double quotes, joined
  /// by ","; then ", ..." and how many there are in all.
  CString sMissing;
};

/// Appends the index of every name of sText found in the part list (in order, duplicates
/// kept) and gathers the unknown ones. Names are separated by commas, blanks, tabs and line
/// feeds, lose white space at both ends and are looked up in upper case. Linear in the text.
IcNameReading ReadIcNames(const CString& sText, CArray<int, int>& indexes, IPartManager* pParts);
