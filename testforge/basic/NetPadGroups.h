// Net pad groups: the pads of one board side gathered per net and thinned to one pad per
// position, so that a report can say where a net could still be probed. The groups own their
// pad lists, not the pads.
#pragma once

#include <base/Array.h>
#include <base/WinTypes.h>

#include <functional>

class CFootSigns;
class IPad;
class IPartManager;
class IPhysicLayer;

using CPadList = CArray<IPad*, IPad*>;
/// Indexed by net number; a slot is null for a net without collected pads.
using CNetPadGroups = CArray<CPadList*, CPadList*>;

/// Every live pad of the layer's positive logic layers, in layer order.
void ForEachPositivePad(IPhysicLayer* pLayer, const std::function<void(IPad*)>& visit);
/// Adds the live pads with a net of the layer's positive logic layers to the groups of their
/// nets, leaving out the own pad of a through-hole pin unless its part is a test point. Nets at
/// or past nNetCount are left out.
void CollectNetPads(IPhysicLayer* pLayer, CNetPadGroups& groups, IPartManager* pParts, const CFootSigns& signs,
                    int nNetCount);
/// Thins every group so that no two of its pads share a centre: of two neighbours (in x, then
/// y order) at one place a signed pad stays, else a masked later one, else the earlier one.
void RemoveSamePlacePads(CNetPadGroups& groups, const CFootSigns& signs);
/// Deletes every list and empties the groups.
void DeleteAllObjects(CNetPadGroups& groups);
