// Aperture outlines as features and features as an aperture: the two conversions an image sink
// offers its readers between flashed apertures and drawn strokes.
#pragma once

#include <base/Array.h>

class IDCodeManager;
class IPhysicLayer;

/// Replaces every pad of a positive logic layer whose D-code is flagged by the strokes, arcs
/// and areas of its aperture's outline (same net); a pad whose outline holds clear parts stays
/// a pad. Flagged apertures from 10 up are then deleted unless a live feature still uses them.
void PadsToStrokes(IPhysicLayer* pLayer, const CByteArray& flags);

/// Defines nDCode in the table as a macro aperture drawn by every live pad, stroke, arc and area
/// of the source layer, each with the polarity of its logic layer. FALSE when nothing was made.
bool FeaturesToMacro(IDCodeManager* pTable, int nDCode, const char* pszName, IPhysicLayer* pSource);
