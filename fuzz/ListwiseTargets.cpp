// The BOM imports' target on a small board of mixed classes. The board keeps its components
// and their names, and every component is left with its BOM texts.
#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <listwise/Listwise.h>

#include <sstream>
#include <string>

#include "ListwiseTargets.h"
#include "bomimport/BomListReader.h"

namespace vxfuzz {
namespace {

// Takes whatever the imports report and only counts it, so a text full of bad lines needs no real
// window.
class CCountingOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override { ++m_nLines; }
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}

  int m_nLines = 0;
};

// The board an input starts from: seven part classes with four parts apiece, named R1 to R4, RN1
// to RN4 and so on. RunBomReport builds a new one per call, so parts changed by one input do not
// carry over to the next.
class CBoardHost : public CRecordingHost {
public:
  CBoardHost() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    const struct {
      const char* pszPrefix;
      int nClass;
    } kinds[] = {{"R", 3}, {"C", 5}, {"L", 14}, {"U", 0}, {"RN", 4}, {"TP", 18}, {"Q", 2}};
    for (const auto& kind : kinds) {
      for (int i = 1; i <= 4; ++i) {
        int nIndex = -1;
        IPart* pPart = m_root->GetPartManager()->CreatePart(&nIndex);
        pPart->SetName((kind.pszPrefix + std::to_string(i)).c_str());
        pPart->SetPartClass(kind.nClass);
      }
    }
  }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  IIctGraphicData* Root() const { return m_root.Get(); }

private:
  CQvRef<IIctGraphicData> m_root;
  CCountingOutput m_output;
};

// Seven kinds times four parts in CBoardHost. Changing either there but not here makes BoardSound
// fail whatever the input.
constexpr int kPartCount = 28;

// bEveryBlock adds the demand that each part has values; without it only the part count and the
// names are checked. The count comes first, so the fixed loop bound stays within the manager's
// parts.
bool BoardSound(CBoardHost& host, bool bEveryBlock) {
  IPartManager* pParts = host.Root()->GetPartManager();
  if (pParts->GetPartCount() != kPartCount) return false;
  for (int i = 0; i < kPartCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    CString sName;
    pPart->GetName(&sName);
    if (sName.IsEmpty() || (bEveryBlock && !pPart->GetValues(nullptr))) return false;
  }
  return true;
}

}  // namespace

LoadResult RunBomReport(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  // For example 20 gives layout 2, while 35 gives 17, the column list.
  const int nFormat = pData[0] % 18;
  CBoardHost host;
  if (nFormat < 17) {
    const std::string sText(reinterpret_cast<const char*>(pData) + 1, nSize - 1);
    // A report import that answers false is a broken contract, not a refusal, however damaged the
    // text.
    if (!ImportBomReportText(&host, sText, nFormat)) return LoadResult::ContractBroken;
    return BoardSound(host, true) ? LoadResult::Loaded : LoadResult::ContractBroken;
  }
  BOM_LIST_SETUP setup;
  size_t nPos = 1;
  // Ends with the input or after nine columns, whichever comes first: four bytes in all give three
  // columns.
  for (; nPos < nSize && nPos < 10; ++nPos) setup.columns.Add(pData[nPos] % BOM_COLUMN_TYPE_COUNT);
  if (CountBomColumns(setup.columns) == 0) return LoadResult::Refused;
  setup.nUnit = nSize > 10 ? pData[10] % 3 : 0;
  setup.nScale = nSize > 11 ? pData[11] % 6 : 0;
  // The list text starts at byte 12; an input of 12 bytes or fewer reads as an empty list.
  std::istringstream in(nSize > 12 ? std::string(reinterpret_cast<const char*>(pData) + 12, nSize - 12)
                                   : std::string());
  CCountingOutput output;
  CBomListReader(host.Root()->GetPartManager(), host.Root()->GetPartClassTable(), &output).Read(in, setup);
  return BoardSound(host, false) ? LoadResult::Loaded : LoadResult::ContractBroken;
}

}  // namespace vxfuzz
