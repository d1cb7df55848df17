// Merging nails into the feet they probe: a test pad named "part.pin" hands its nail number and
// nail type to that pin's foot and goes.
#pragma once

class ITestLayer;

/// For each named test pad of pSide: the foot of the first part of that name on pSide whose pin
/// name matches and that lies on this side, else the first part of that name on pOther and its
/// foot of that pin on the other side, takes the pad's nail number and type, and the pad is
/// removed. The number of pads merged.
int MergeNailsIntoFeet(ITestLayer* pSide, ITestLayer* pOther);
