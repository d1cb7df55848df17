// An empty aperture table owned by the test that asked for it.
#pragma once

#include <apertory/IDCodeManager.h>
#include <testing/ReleasedPtr.h>

using TablePtr = vx::test::ReleasedPtr<IDCodeManager>;

inline TablePtr NewTable() {
  return TablePtr(CreateIDCodeManager());
}
