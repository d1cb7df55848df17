// The ICT side layers of a board.
#pragma once

class IIctPhysicLayer;
class ILayerList;

/// The first layer of the type as the ICT layer that holds its map and probes; null without one.
IIctPhysicLayer* SideLayer(ILayerList* pList, int nType);
