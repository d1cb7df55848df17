// The MFC-style collections in one include: arrays, lists and maps.
#pragma once

#include <base/Array.h>
#include <base/List.h>
#include <base/Map.h>
