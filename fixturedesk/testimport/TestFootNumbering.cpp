// Removing footless test parts and numbering test feet by their pin names.
#include "testimport/TestFootNumbering.h"

#include <IOutputWnd.h>
#include <base/Array.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>

#include <vector>

#include "res/FixturedeskResource.h"

namespace {

/// Numbers the feet of one part; FALSE when the sorter could not order the names.
BOOL RenumberFeet(IBoardfeed* pSorter, ITestPart* pPart) {
  // The two lists run in parallel: names[k] is the pin name of named[k]. Unnamed feet stay out of
  // both, so the sorter sees no empty name.
  CStringArray names;
  std::vector<ITestFoot*> named;
  const int nFeet = pPart->GetFootCount();
  for (int i = 0; i < nFeet; ++i) {
    CString sName;
    ITestFoot* pFoot = pPart->GetFoot(i);
    if (pFoot->GetName(&sName)->IsEmpty()) continue;
    names.Add(sName);
    named.push_back(pFoot);
  }
  std::vector<int> numbers(named.size() + 1, 0);
  // A part without named feet counts as sorted and the sorter is not called.
  const BOOL bSorted = named.empty() || pSorter->SortPinNames(&names, numbers.data());
  // The numbers are applied even when the sorter reports failure; bSorted only decides the return
  // value.
  for (size_t i = 0; i < named.size(); ++i) named[i]->SetFootNo(numbers[i]);
  // Unnamed feet continue after the count of named ones: with 3 named and 2 unnamed feet, the
  // unnamed get 4 and 5.
  int nNext = static_cast<int>(named.size());
  for (int i = 0; i < nFeet; ++i) {
    CString sName;
    ITestFoot* pFoot = pPart->GetFoot(i);
    if (pFoot->GetName(&sName)->IsEmpty()) pFoot->SetFootNo(++nNext);
  }
  return bSorted;
}

}  // namespace

int RemoveFootlessTestParts(ITestLayer* pLayer, IOutputWnd* pOutput) {
  int nRemoved = 0;
  // Counting down keeps the indexes still to visit valid when RemoveTestPart takes one out.
  for (int i = pLayer->GetTestPartCount() - 1; i >= 0; --i) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (pPart->GetFootCount() != 0) continue;
    CString sName;
    CString sText;
    sText.Format(FixturedeskString(IDS_COMPONENT_NO_PIN), pPart->GetName(&sName)->GetString());
    // The message goes out without layer and part pointers, as the part is about to leave the
    // layer.
    if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
    pLayer->RemoveTestPart(i);
    ++nRemoved;
  }
  return nRemoved;
}

int RenumberTestFeetByPinNames(ITestLayer* pLayer, IOutputWnd* pOutput) {
  CQvRef<IBoardfeed> sorter(CreateIBoardfeed());
  if (!sorter) return 0;
  int nFailed = 0;
  for (int i = pLayer->GetTestPartCount() - 1; i >= 0; --i) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    // A part that fails is reported and counted, and the loop goes on with the remaining parts.
    if (RenumberFeet(sorter.Get(), pPart)) continue;
    ++nFailed;
    CString sName;
    const CString sText = FixturedeskString(IDS_PIN_NO_ERR) + ":" + *pPart->GetName(&sName);
    if (pOutput != nullptr) pOutput->OutputText(sText, pLayer, pPart);
  }
  return nFailed;
}
