// An empty aperture table owned by the test that asked for it.
#pragma once

#include <apertory/IDCodeManager.h>
#include <common/QvRef.h>

using TablePtr = CQvRef<IDCodeManager>;

inline TablePtr NewTable() {
  return TablePtr(CreateIDCodeManager());
}
