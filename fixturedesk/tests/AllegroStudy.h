// The Allegro board of the corpus prepared for study: brought in through its photoplot and drill
// files, its copper sides typed, two footprints of the top side studied by rectangle as a person
// would and made packages of its library; and the copies of a footprint counted from the pads
// alone, by their apertures and relative positions, to compare with what the study finds.
#pragma once

#include <DialogScript.h>
#include <IFunctionModule.h>
#include <IUndo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyCommands.h>
#include <decalwork/StudyTools.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../decalwork/res/DecalworkResource.h"
#include "CorpusImport.h"

namespace allegrostudy {

using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// A pad with the size of its aperture as placed.
struct BoardPad {
  IPad* pPad = nullptr;
  POINT pt{};
  LONG nWidth = 0;
  LONG nHeight = 0;
};

inline std::set<IFeature*> PinsOfParts(IPartManager* pParts) {
  std::set<IFeature*> pins;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    for (int j = 0; j < pPart->GetPinCount(); ++j) pins.insert(pPart->GetPin(j, nullptr));
  }
  return pins;
}

// The pads of the layer that no component holds; the clear pads of a negative image are holes in
// the copper, not pads.
inline std::vector<BoardPad> FreePads(IPhysicLayer* pLayer, IPartManager* pParts) {
  const std::set<IFeature*> pins = PinsOfParts(pParts);
  std::vector<BoardPad> pads;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic->GetPolarity() == 0) continue;
    for (int k = 0; k < pLogic->GetPadCount(); ++k) {
      BoardPad pad;
      pad.pPad = pLogic->GetPad(k);
      if (pad.pPad->IsDeleted() || pins.count(pad.pPad) != 0) continue;
      pad.pPad->GetCenter(&pad.pt);
      pLayer->GetDCodeManager()->GetDCodeInfo(pad.pPad->GetDCode(), &pad.nWidth, &pad.nHeight, nullptr, nullptr,
                                              nullptr, nullptr);
      pads.push_back(pad);
    }
  }
  return pads;
}

// The free pads of one aperture size whose centres lie in the box.
inline std::vector<BoardPad> PadsIn(const std::vector<BoardPad>& pads, const RECT& box, LONG nWidth, LONG nHeight) {
  std::vector<BoardPad> found;
  for (const BoardPad& pad : pads) {
    if (pad.nWidth != nWidth || pad.nHeight != nHeight) continue;
    if (pad.pt.x >= box.left && pad.pt.x <= box.right && pad.pt.y >= box.top && pad.pt.y <= box.bottom)
      found.push_back(pad);
  }
  return found;
}

// The offset turned by a quarter turns and, for the far side, mirrored in x first.
inline POINT Turned(POINT d, int nQuarters, bool bMirror) {
  if (bMirror) d.x = -d.x;
  for (int i = 0; i < nQuarters; ++i) d = POINT{-d.y, d.x};
  return d;
}

inline const BoardPad* PadAt(const std::vector<BoardPad>& pads, POINT pt, LONG nWidth, LONG nHeight) {
  constexpr LONG kSlack = 20;
  for (const BoardPad& pad : pads) {
    if (std::abs(pad.pt.x - pt.x) <= kSlack && std::abs(pad.pt.y - pt.y) <= kSlack && pad.nWidth == nWidth &&
        pad.nHeight == nHeight)
      return &pad;
  }
  return nullptr;
}

// The distinct groups of free pads that repeat the pattern at a quarter-turn angle: every pad of
// the same aperture size (turned with the group) at the same relative place.
inline int CountCopies(const std::vector<BoardPad>& pattern, const std::vector<BoardPad>& pads, bool bMirror) {
  std::set<std::vector<IPad*>> copies;
  for (const BoardPad& anchor : pads) {
    for (int nQuarters = 0; nQuarters < 4; ++nQuarters) {
      std::vector<IPad*> group;
      for (const BoardPad& member : pattern) {
        const POINT d = Turned({member.pt.x - pattern[0].pt.x, member.pt.y - pattern[0].pt.y}, nQuarters, bMirror);
        const bool bSwap = nQuarters % 2 != 0;
        const BoardPad* pFound = PadAt(pads, {anchor.pt.x + d.x, anchor.pt.y + d.y},
                                       bSwap ? member.nHeight : member.nWidth, bSwap ? member.nWidth : member.nHeight);
        if (pFound == nullptr) break;
        group.push_back(pFound->pPad);
      }
      if (group.size() != pattern.size()) continue;
      std::sort(group.begin(), group.end());
      copies.insert(group);
    }
  }
  return static_cast<int>(copies.size());
}

// The import's host with a view whose drawing object finds the selected pads, as the frame's does.
class CStudyView : public CRecordingGraphicWnd {
public:
  CStudyView() : m_draw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_draw.Get(); }

private:
  CQvRef<IDraw> m_draw;
};

class CStudyHost : public nettest::CNetTestHost {
public:
  CStudyHost() { m_pGraphicWnd = &m_view; }

private:
  CStudyView m_view;
};

// The copper sides typed, the top one made the work layer; null without it.
inline IPhysicLayer* TypeSides(ILayerList* pList) {
  corpus::TypeAllegroSides(pList);
  const int nTop = pList->FindLayerByType(LAYER_TYPE_TOP);
  if (nTop < 0) return nullptr;
  pList->SetCurrentLayer(nTop);
  return dynamic_cast<IPhysicLayer*>(pList->GetLayer(nTop));
}

inline IPhysicLayer* Side(ILayerList* pList, int nType) {
  const int nIndex = pList->FindLayerByType(nType);
  return nIndex < 0 ? nullptr : dynamic_cast<IPhysicLayer*>(pList->GetLayer(nIndex));
}

// Studies the pads with the rectangle tool, the dialog's proposal taken under the name given and
// no search for copies; the component made, or null.
inline IPart* StudyByRectangle(IFunctionModuleInfo* pHost, const std::vector<BoardPad>& pads, const char* pszName) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("E_StudyPartRect", 1));
  auto* pTool = dynamic_cast<CFunctionE_StudyPartRect*>(module.Get());
  if (pTool == nullptr) return nullptr;
  pTool->BeginSelect(pHost);
  for (const BoardPad& pad : pads) pad.pPad->SetSelected(TRUE);
  Prompts().ExpectDialog(IDD_DECALWORK_STUDY_PART, DriveDialog([pszName](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_STUDY_SAMES, BST_UNCHECKED);
                           d.Type(IDC_DECALWORK_NAME, pszName);
                           d.Press(IDOK);
                         }));
  pTool->DoFunction(pHost, nullptr, CPoint(0, 0));
  IPart* pPart = StudiedPartMaker::GetLastStudiedPart();
  CString sName;
  return pPart != nullptr && *pPart->GetName(&sName) == pszName ? pPart : nullptr;
}

// A package of the board's library made from the studied component.
inline void AddPackage(IIctGraphicData* pRoot, IPart* pPart, const char* pszName) {
  CQvRef<IPackage> package(GetICreateGraphicObj()->CreatePackage());
  ASSERT_TRUE(package->CreateFromPart(pPart));
  package->SetName(pszName);
  package->SetKind(pPart->GetKind());
  pRoot->GetPackageLib()->AddPackage(package.Detach());
}

inline int LiveParts(IPartManager* pParts) {
  int nLive = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) nLive += pParts->GetPart(i)->IsDeleted() ? 0 : 1;
  return nLive;
}

// A footprint of the top side: the aperture size of its pads and a box around one copy.
struct Footprint {
  const char* pszName;
  LONG nWidth;
  LONG nHeight;
  RECT box;
  int nPins;
  int nKind;
};

// A three-pad transistor footprint repeated along the board, and the one two-row eight-pad group.
constexpr Footprint kFootprints[] = {
    {"Q1", 4000, 5500, {60000, 95000, 72000, 108000}, 3, PACKAGE_SOT23},
    {"U1", 7200, 2500, {60000, 8000, 86000, 28000}, 8, PACKAGE_SOIC},
};

}  // namespace allegrostudy
