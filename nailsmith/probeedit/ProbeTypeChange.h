// The steps of a probe type change that the type change tool and its undo record share.
#pragma once

#include <base/Array.h>
#include <base/Collections.h>
#include <base/WinTypes.h>

class IProbeDB;

namespace probeedit {

/// Counts the probes of each kind into counts[4]; the single kind present, or -1 when the
/// probes are of several kinds (or none).
int CountProbeKinds(const CPtrArray& probes, int counts[4]);
/// Removes every probe that is not of the kind.
void KeepProbesOfKind(CPtrArray& probes, int nKind);
/// The first type of the kind, in database order, with the nail type and shape; -1 for none.
int FindTypeByNailShape(IProbeDB* pProbeDB, int nKind, int nNailType, int nShape);
/// Exchanges each probe's type index, and its kind when kinds is not empty, with the arrays'.
void SwapProbeTypes(const CPtrArray& probes, CArray<int, int>& kinds, CArray<int, int>& types);

}  // namespace probeedit
