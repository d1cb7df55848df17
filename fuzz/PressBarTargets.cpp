// The press-bar component list target. Every entry read must name parts of the list: a plain
// index within it, or a pair of two such indices; a refused list still keeps only such entries.
// The part list is fixed: resistors, capacitors (SMD and drilled) and ICs with names that hold
// wildcard and format characters, so that patterns and pairs meet real names.
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <nailsmith/ProbeSpacingChecker.h>

#include <string>

#include "PressBarTargets.h"

namespace vxfuzz {
namespace {

// Answers every prompt at once without a word while a list is read, so that a refused list
// costs no output.
class CQuietPrompts : public vx::IPromptService {
public:
  int ShowMessage(const vx::MessagePrompt&) override { return IDOK; }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override { return {}; }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override { return {}; }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return {}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt&) override { return IDCANCEL; }
};

constexpr int kPartsPerFamily = 40;

void AddPart(IPartManager* pParts, IPhysicLayer* pLayer, const std::string& sName, bool bDrilled, int n) {
  IPart* pPart = pParts->CreatePart(nullptr);
  pPart->SetName(sName.c_str());
  IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
  const POINT pt = {n * 1000, 0};
  pPad->SetCenter(pt);
  if (bDrilled) pPad->SetHole(&pt, 300, 300);
  pPart->AddPin(pPad, 1, pLayer);
  pPart->CalcRects();
}

IIctGraphicData* Board() {
  static CQvRef<IIctGraphicData> root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
  static bool bBuilt = false;
  if (bBuilt) return root.Get();
  bBuilt = true;
  auto* pLayer = static_cast<IPhysicLayer*>(root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(LAYER_TYPE_TOP);
  pLayer->AddLogicLayer();
  IPartManager* pParts = root->GetPartManager();
  int n = 0;
  for (int i = 1; i <= kPartsPerFamily; ++i) {
    AddPart(pParts, pLayer, "R" + std::to_string(i), false, n++);
    AddPart(pParts, pLayer, "C" + std::to_string(i), i % 2 == 0, n++);
    AddPart(pParts, pLayer, "U" + std::to_string(i), i % 3 == 0, n++);
  }
  for (const char* pszName : {"%S%N", "A*B", "Q?1", "X&Y", "LONG/S", "P/D"})
    AddPart(pParts, pLayer, pszName, false, n++);
  return root.Get();
}

bool ValidEntry(int nEntry, int nCount) {
  const auto nValue = static_cast<unsigned>(nEntry);
  const unsigned nHigh = nValue >> 16;
  if (nHigh == 0) return nEntry < nCount;
  return static_cast<int>(nValue & 0xFFFFu) < nCount && static_cast<int>(nHigh) - 1 < nCount;
}

}  // namespace

LoadResult RunPressBarList(const BYTE* pData, size_t nSize) {
  IPartManager* pParts = Board()->GetPartManager();
  const CString sList(std::string(reinterpret_cast<const char*>(pData), nSize).c_str());
  CArray<int, int> entries;
  CQuietPrompts quiet;
  vx::IPromptService* pBefore = vx::SetPromptService(&quiet);
  const BOOL bRead = ParsePressBarPartList(sList, entries, pParts);
  vx::SetPromptService(pBefore);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    if (!ValidEntry(entries[i], pParts->GetPartCount())) return LoadResult::ContractBroken;
  }
  if (bRead && entries.IsEmpty()) return LoadResult::ContractBroken;
  return bRead ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace vxfuzz
