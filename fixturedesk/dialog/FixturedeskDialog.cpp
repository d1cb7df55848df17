// The library's dialog base.
#include "FixturedeskDialog.h"

#include <base/ResourceScope.h>

#include "res/FixturedeskResource.h"

// Keeps the library's resources in scope for the whole modal run.
INT_PTR CFixturedeskDialog::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}
