// SerializeRecordVersion: the version word that opens a stand-alone record of the model.
#pragma once

#include <base/WinTypes.h>

class CArchive;

/// Storing writes nCurrent as a 4-byte number and sets *pStored to it; loading reads the
/// stored version into *pStored and answers FALSE when it is newer than nCurrent or negative.
BOOL SerializeRecordVersion(CArchive& ar, int nCurrent, int* pStored);
