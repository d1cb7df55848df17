// The find command.
#include "find/Function_FindGraphic.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <common/Saturate.h>
#include <ui/PropertySheet.h>

#include <algorithm>

#include "find/FindPages.h"
#include "find/FindSearch.h"
#include "res/FixturedeskResource.h"

namespace {

// Shows the find sheet with the criteria of the last use, stores what the user confirmed, and runs
// the search that belongs to the page in front. The command prepares the pane and the stored
// pointers, and only then calls the search, which depends on them.
constexpr int kNavigationWidth = 100;
constexpr int kIconSize = 48;

}  // namespace

void CFunction_FindGraphic::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  // A stored page outside 0 to 2 is brought back to an existing page. These numbers follow the
  // order of the AddPage calls below, which must match the PAGE values.
  CPropertySheet sheet(IDS_FIND, nullptr, static_cast<UINT>(std::clamp(m_nPage, 0, 2)));
  CProppageFindPart partPage;
  CProppageFindNet netPage;
  CProppageFindProbe probePage;
  partPage.m_pRoot = netPage.m_pRoot = probePage.m_pRoot = pRoot;
  partPage.m_pUnitInfo = probePage.m_pUnitInfo = pUnitInfo;
  partPage.m_c = m_part;
  netPage.m_c = m_net;
  probePage.m_c = m_probe;
  probePage.m_c.nMode = std::min(probePage.m_c.nMode, static_cast<int>(FIND_PROBE_CRITERIA::BY_BELOW));
  const double dScale = pUnitInfo != nullptr ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  // Sizes are stored in board units but edited in the current unit. With a scale of 10, a stored
  // 50 is shown as 5.0, and OK converts it back.
  probePage.m_dMinSize = m_probe.nMinSize / dScale;
  probePage.m_dMaxSize = m_probe.nMaxSize / dScale;
  sheet.AddPage(&partPage);
  sheet.AddPage(&netPage);
  sheet.AddPage(&probePage);
  sheet.SetLook(CPropertySheet::PropSheetLook_OutlookBar, kNavigationWidth);
  sheet.SetIconsList(IDB_FIND_PAGES, kIconSize, RGB(255, 0, 255));
  // Cancel leaves all stored criteria and the page as they were, since the pages worked on copies.
  if (sheet.DoModal() != IDOK) return;

  m_part = partPage.m_c;
  m_net = netPage.m_c;
  m_probe = probePage.m_c;
  m_probe.nMinSize = pUnitInfo != nullptr ? pUnitInfo->ValueFromUnit(probePage.m_dMinSize, kCurrentUnit)
                                          : TruncTo<int>(probePage.m_dMinSize);
  m_probe.nMaxSize = pUnitInfo != nullptr ? pUnitInfo->ValueFromUnit(probePage.m_dMaxSize, kCurrentUnit)
                                          : TruncTo<int>(probePage.m_dMaxSize);
  m_nPage = sheet.GetActiveIndex();
  m_pInfo = pInfo;
  m_pOutput = pInfo->GetOutputWnd();
  // Tested after the criteria are stored, so they are kept even when there is no board or pane to
  // search with.
  if (m_pOutput == nullptr || pRoot == nullptr) return;
  m_pOutput->ResetContent();
  m_pOutput->OutputText(FixturedeskString(IDS_FIND), nullptr, nullptr);
  Search();
}

// Any page number other than net or probe runs the part search.
void CFunction_FindGraphic::Search() {
  CFindSearch search(dynamic_cast<IIctGraphicData*>(m_pInfo->GetGraphicData()), m_pOutput, m_pInfo->GetUnitInfo());
  if (m_nPage == PAGE_NET)
    search.FindNets(m_net);
  else if (m_nPage == PAGE_PROBE)
    search.FindProbes(m_probe);
  else
    search.FindParts(m_part);
}
