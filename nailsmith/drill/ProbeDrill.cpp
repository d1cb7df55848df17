// Probes to fixture drill layers.
#include "drill/ProbeDrill.h"

#include "drill/ProbeToolCheck.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/IUnit.h>
#include <nailsmith/ProbeRecords.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/Function_DataInput.h>

#include <cmath>
#include <map>
#include <vector>

namespace nailsmith {

namespace {

// Turns the probes of a fixture side into drill layers, one chosen plate at a time, and adds them
// to the layer list. For each plate the probes are collected four times, once per pairing of hole
// class and backup state, each into its own DRILL_TARGET; merges then join these, with options
// deciding which tools are shared. Holes come from a plain type entry or from a pattern layer that
// is copied, turned and moved. Tool numbers are the database's own with bDbTools, otherwise they
// are assigned by size. The tool table is finished after the last merge, since its numbers may
// change there.
DRL_TOOL PlainTool(int nSize) {
  DRL_TOOL tool;
  tool.nSize = nSize;
  return tool;
}

/// The entry of the plate in the pattern item's list of the side, or null.
const PROBE_TOOL_PAIR* PatternEntry(const PROBE_SPECIAL_HOLE& pattern, int nTool, BOOL bTop, int nItem) {
  const PROBE_SPECIAL_ITEM* pItem = FindPatternItem(pattern, nTool);
  if (pItem == nullptr) return nullptr;
  const CProbeToolList& tools = bTop ? pItem->topTools : pItem->bottomTools;
  // A list shorter than the plate's index means that the pattern tool has no fixture tool on this
  // plate.
  return nItem < tools.GetSize() ? &tools[nItem] : nullptr;
}

bool IsEmptyFrame(const RECT& rc) {
  return rc.right <= rc.left || rc.bottom <= rc.top;
}

/// The turn of a pattern in degrees, within one revolution; a turn that is no number is none.
float PatternAngle(float fAngle) {
  // std::fmod of an infinity gives NaN, so this test has to come first.
  if (!std::isfinite(fAngle)) return 0.0f;
  // The sign is kept: 450 becomes 90 and -450 becomes -90, while a full 360 becomes 0 and lets the
  // caller skip the rotation.
  return std::fmod(fAngle, 360.0f);
}

bool IsBackupPad(IProbe* pProbe) {
  return pProbe->GetAttached() != nullptr && IsBackupProbe(pProbe);
}

}  // namespace

// The options are copied, but the interface pointers are kept as raw pointers and must outlive the
// run.
CProbeDrillRun::CProbeDrillRun(const DRILL_RUN_OPTIONS& options, ICreateGraphicObj* pFactory, IProbeDB* pDB,
                               ILayerList* pLayers, IDrlLayer* pToolTable, IDraw* pDraw, const CString& sTitle,
                               POINT ptFixtureOffset)
    : m_options(options),
      m_pFactory(pFactory),
      m_pDB(pDB),
      m_pLayers(pLayers),
      m_pToolTable(pToolTable),
      m_pDraw(pDraw),
      m_sTitle(sTitle),
      m_ptFixtureOffset(ptFixtureOffset),
      m_pEdit(pFactory->CreateGraphicEdit()) {}

// Defaulted here because m_types owns PROBE_TYPE_ENTRY objects through unique_ptr, which needs the
// complete type to delete them; the header only declares it.
CProbeDrillRun::~CProbeDrillRun() = default;

void CProbeDrillRun::ConvertSide(IFixtureSetting* pSetting, const CArray<int, int>& items, IProbeList* pProbes,
                                 IProbeList* pOther, BOOL bTop) {
  // Without a second list, mirrored units take their probes from the same list as the others.
  if (pOther == nullptr) pOther = pProbes;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const int nItem = items[i];
    // nItem indexes both the setting's plates and the tool lists of the type entries, so an index
    // outside the setting is skipped here.
    if (nItem < 0 || nItem >= pSetting->GetItemCount()) continue;
    FIXTURE_ITEM item;
    pSetting->GetItem(nItem, &item);
    ConvertFixtureItem(item, nItem, pProbes, pOther, bTop);
  }
}

DRILL_TARGET CProbeDrillRun::NewTarget() const {
  DRILL_TARGET target;
  target.pLayer.Reset(m_pFactory->CreateDrlLayer());
  return target;
}

// Builds the plate's main layer in a and, with bBakTestToOther, a separate backup layer in d.
// Merging copies only features that are not deleted, so the feature counts tested below are counts
// of holes that will really be drilled.
void CProbeDrillRun::ConvertFixtureItem(const FIXTURE_ITEM& item, int nItem, IProbeList* pProbes, IProbeList* pOther,
                                        BOOL bTop) {
  DRILL_TARGET a = NewTarget();  // normal holes, DIP class
  DRILL_TARGET b = NewTarget();  // normal holes, SMD class
  DRILL_TARGET c = NewTarget();  // backup holes, SMD class
  DRILL_TARGET d = NewTarget();  // backup holes, DIP class
  const CString sName = m_sTitle + "_" + item.sText2;
  a.pLayer->SetName(sName);
  CollectProbeHoles(pProbes, pOther, bTop, nItem, b, FALSE, CLASS_SMD);
  CollectProbeHoles(pProbes, pOther, bTop, nItem, a, FALSE, CLASS_DIP);
  CollectProbeHoles(pProbes, pOther, bTop, nItem, c, TRUE, CLASS_SMD);
  CollectProbeHoles(pProbes, pOther, bTop, nItem, d, TRUE, CLASS_DIP);
  if (c.pLayer->GetFeatureCount() > 0 || d.pLayer->GetFeatureCount() > 0) {
    // Backup holes get a layer of their own, finished and added before the main one. Otherwise
    // they join the normal holes of their own class first, so that the later merge of b into a
    // carries the SMD backup holes along.
    if (m_options.bBakTestToOther) {
      MergeDrlLayer(d, c.pLayer.Get(), !m_options.bSmdHoleToolDetach);
      FinishToolTable(d.pLayer.Get());
      d.pLayer->SetName(sName + "_bak");
      AppendLayer(std::move(d.pLayer));
    } else {
      MergeDrlLayer(a, d.pLayer.Get(), m_options.bMixBakTestTool);
      MergeDrlLayer(b, c.pLayer.Get(), m_options.bMixBakTestTool);
    }
  }
  MergeDrlLayer(a, b.pLayer.Get(), !m_options.bSmdHoleToolDetach);
  // A plate without probe holes gets no main layer, even when it has around holes.
  if (a.pLayer->GetFeatureCount() == 0) return;
  if (m_options.bCreateAround && item.pLayer != nullptr) {
    if (m_ptFixtureOffset.x == 0 && m_ptFixtureOffset.y == 0) {
      MergeDrlLayer(a, item.pLayer, m_options.bMixAroundTool);
    } else {
      // The around layer belongs to the fixture item, so the offset is applied to a copy; moving
      // the original would shift it again on every conversion.
      CQvRef<IDrlLayer> pCopy(m_pFactory->CreateDrlLayer());
      pCopy->CopyFrom(item.pLayer);
      POINT offset = m_ptFixtureOffset;
      CDrlLayerEditor(pCopy.Get()).MoveLayer(m_pFactory, &offset);
      MergeDrlLayer(a, pCopy.Get(), m_options.bMixAroundTool);
    }
  }
  // This has to follow the around merge, so that the around tools are numbered and sorted with the
  // rest.
  FinishToolTable(a.pLayer.Get());
  AppendLayer(std::move(a.pLayer));
}

void CProbeDrillRun::AppendLayer(CQvRef<IDrlLayer> pLayer) {
  pLayer->ApplyDrillColors(m_pDraw);
  // One random colour serves pads and lines, so the whole layer shows in a single colour.
  const COLORREF crColor = CFunction_DataInput::RandColor();
  pLayer->SetPadColor(crColor);
  pLayer->SetLineColor(crColor);
  m_pLayers->AddLayer(pLayer.Detach());
}

void CProbeDrillRun::CollectProbeHoles(IProbeList* pProbes, IProbeList* pOther, BOOL bTop, int nItem,
                                       DRILL_TARGET& target, BOOL bBackup, HOLE_CLASS nClass) {
  // The first call, with no unit, takes the probes at their own positions; each unit that is not
  // deleted then repeats them, transformed. With three such units, a probe marked as in-unit
  // yields four holes and any other probe just one.
  AddProbeHoles(pProbes, bTop, nItem, target, nullptr, bBackup, nClass);
  const int nUnits = m_pLayers->GetUnitCount(TRUE);
  for (int i = 0; i < nUnits; ++i) {
    IUnit* pUnit = m_pLayers->GetUnit(i);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    AddProbeHoles(pUnit->IsMirrored() ? pOther : pProbes, bTop, nItem, target, pUnit, bBackup, nClass);
  }
}

void CProbeDrillRun::AddProbeHoles(IProbeList* pProbes, BOOL bTop, int nItem, DRILL_TARGET& target, IUnit* pUnit,
                                   BOOL bBackup, HOLE_CLASS nClass) {
  for (int i = 0; i < pProbes->GetCount(); ++i) {
    IProbe* pProbe = pProbes->GetAt(i);
    if (pProbe == nullptr || pProbe->IsDeleted()) continue;
    // Probes outside the step unit are drilled once, by the call without a unit.
    if (pUnit != nullptr && !pProbe->GetInUnit()) continue;
    // The backup state of an attached probe is settled here for the whole probe. For one that is
    // not attached it is left to AddPlainHole, which reads the probe's flag, or to
    // FilterSpecialHoles, which reads a flag for each hole.
    if (pProbe->GetAttached() != nullptr && IsBackupPad(pProbe) != (bBackup != FALSE)) continue;
    POINT pt;
    pProbe->GetPosition(&pt);
    if (pUnit != nullptr) pUnit->TransformPoint(&pt);
    const PROBE_TYPE_ENTRY* pEntry = TypeOf(pProbe);
    if (pEntry == nullptr) continue;
    const PROBE_TYPE_ENTRY& entry = *pEntry;
    // Only a hole probe whose type has usage 0 is DIP class; everything else counts as SMD. The
    // two classes exclude each other, so no probe is collected twice for one backup state.
    const bool bDip = pProbe->GetType() == PROBE_KIND_HOLE && entry.nUsage == 0;
    if (bDip != (nClass == CLASS_DIP)) continue;
    if (entry.pSpecialHole)
      AddPatternHoles(pProbe, entry, pt, bTop, nItem, target, bBackup);
    else
      AddPlainHole(pProbe, entry, pt, bTop, nItem, target, bBackup);
  }
}

// A failed read is stored as a null entry too, so the database is not asked again. The entries sit
// behind unique_ptr, so a returned pointer stays valid while the map grows.
const PROBE_TYPE_ENTRY* CProbeDrillRun::TypeOf(IProbe* pProbe) {
  const auto key = std::make_pair(pProbe->GetType(), pProbe->GetTypeIndex());
  auto it = m_types.find(key);
  if (it == m_types.end()) {
    auto pEntry = std::make_unique<PROBE_TYPE_ENTRY>();
    if (!m_pDB->GetProbeType(key.first, key.second, pEntry.get())) pEntry.reset();
    it = m_types.emplace(key, std::move(pEntry)).first;
  }
  return it->second.get();
}

// Adds one hole, or one circle for a big size, with the tool that the type entry gives for this
// plate. Nothing is added when the list has no entry for the plate, the size is not positive, or
// no valid tool number results.
void CProbeDrillRun::AddPlainHole(IProbe* pProbe, const PROBE_TYPE_ENTRY& entry, const POINT& pt, BOOL bTop, int nItem,
                                  DRILL_TARGET& target, BOOL bBackup) {
  const CProbeToolList& tools = bTop ? entry.topTools : entry.bottomTools;
  if (nItem >= tools.GetSize()) return;
  if (pProbe->GetAttached() == nullptr && (pProbe->GetBak() != 0) != (bBackup != FALSE)) return;
  const PROBE_TOOL_PAIR& fixture = tools[nItem];
  if (fixture.nLength <= 0) return;
  // With a threshold of 3000 and a circle tool of 1000, a size of 3200 becomes a circle with half
  // size 1600, cut with the 1000 tool; a size of exactly 3000 stays a plain hole.
  // CProbeToolCheck::CheckFixtureTool chooses the size in the same way, and the two must agree.
  const bool bBig = m_options.bBigHoleToCircle && fixture.nLength > m_options.nBigHoleThreshold;
  const int nToolSize = bBig ? static_cast<int>(m_options.nCircleToolSize) : fixture.nLength;
  int nTool = fixture.nNumber;
  if (m_options.bDbTools)
    DefineTool(target.pLayer.Get(), nTool, nToolSize);
  else
    nTool = ToolBySize(target, nToolSize);
  if (nTool < 1) return;
  if (bBig)
    target.pLayer->AddDrlCircle()->Set(pt, fixture.nLength / 2, 0, nTool);
  else
    target.pLayer->AddDrlHole()->Set(pt, nTool);
}

void CProbeDrillRun::AddPatternHoles(IProbe* pProbe, const PROBE_TYPE_ENTRY& entry, const POINT& pt, BOOL bTop,
                                     int nItem, DRILL_TARGET& target, BOOL bBackup) {
  const PROBE_SPECIAL_HOLE& pattern = *entry.pSpecialHole;
  if (!pattern.pDrlLayer) return;
  // A pattern with an empty extent is not turned.
  const float fAngle = IsEmptyFrame(pattern.rcExtent) ? 0.0f : PatternAngle(pProbe->GetAngle());
  CQvRef<IDrlLayer> pCopy(m_pFactory->CreateDrlLayer());
  // Every step below changes the layer, so it works on a copy; the pattern is shared by all probes
  // of the type through the cache in m_types.
  pCopy->CopyFrom(pattern.pDrlLayer.Get());
  MapSpecialHoleTools(pCopy.Get(), entry, bTop, nItem);
  const POINT origin = {0, 0};
  // The pattern's origin is the probe's position, so the turn comes before the move. Turned after
  // it, the holes would swing around the layer's origin, away from the probe.
  if (fAngle != 0.0f) m_pEdit->RotateLayer(pCopy.Get(), fAngle, &origin);
  if (pt.x != 0 || pt.y != 0) m_pEdit->MoveLayer(pCopy.Get(), &pt);
  FilterSpecialHoles(pCopy.Get(), pProbe, bBackup);
  DropUnsizedHoles(pCopy.Get());
  MergeDrlLayer(target, pCopy.Get(), TRUE);
}

// Replaces the pattern's own tools by the fixture tools of the plate. By size, each tool keeps its
// number and only its size changes; with database numbers, both the tool table and the features
// are renumbered.
void CProbeDrillRun::MapSpecialHoleTools(IDrlLayer* pCopy, const PROBE_TYPE_ENTRY& entry, BOOL bTop, int nItem) const {
  const PROBE_SPECIAL_HOLE& pattern = *entry.pSpecialHole;
  const int nTools = pCopy->GetToolCount();
  if (!m_options.bDbTools) {
    for (int t = 1; t < nTools; ++t) {
      DRL_TOOL tool;
      if (!pCopy->GetTool(t, &tool)) continue;
      const PROBE_TOOL_PAIR* pEntry = PatternEntry(pattern, t, bTop, nItem);
      // Size 0 marks a tool without a fixture entry, and DropUnsizedHoles later deletes its holes.
      tool.nSize = pEntry != nullptr ? pEntry->nLength : 0;
      pCopy->SetTool(t, tool);
    }
    return;
  }
  // Old and new numbers may overlap, so the new tools are gathered first and set only after the
  // old ones are removed. If pattern tool 1 becomes 2 and tool 2 becomes 1, setting them at once
  // would let the loop meet tool 2 already overwritten. When two pattern tools get the same
  // number, the later size stands.
  std::map<int, int> scratch;  // database tool number -> size
  std::map<int, int> mapped;   // pattern tool -> database tool number
  for (int t = 1; t < nTools; ++t) {
    if (!pCopy->GetTool(t, nullptr)) continue;
    const PROBE_TOOL_PAIR* pEntry = PatternEntry(pattern, t, bTop, nItem);
    if (pEntry == nullptr) continue;
    scratch[pEntry->nNumber] = pEntry->nLength;
    pCopy->RemoveTool(t);
    mapped[t] = pEntry->nNumber;
  }
  for (const auto& [nTool, nSize] : scratch) pCopy->SetTool(nTool, PlainTool(nSize));
  for (int i = 0; i < pCopy->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pCopy->GetFeature(i);
    const auto it = mapped.find(pFeature->GetTool());
    // Tool 0 marks a feature without a fixture tool; MergeDrlLayer skips it.
    pFeature->SetTool(it != mapped.end() ? it->second : 0);
  }
}

// The probe's hole flags are addressed by feature index, so the copy must still have the pattern's
// feature order. Holes are therefore marked as deleted and not removed, which would shift the
// indexes that follow.
void CProbeDrillRun::FilterSpecialHoles(IDrlLayer* pCopy, IProbe* pProbe, BOOL bBackup) {
  for (int i = 0; i < pCopy->GetFeatureCount(); ++i) {
    const bool bHoleBackup = pProbe->GetHoleBak(i) != FALSE;
    if (bHoleBackup != (bBackup != FALSE) || pProbe->IsHoleDeleted(i)) pCopy->GetFeature(i)->SetDeleted(TRUE);
  }
}

void CProbeDrillRun::DropUnsizedHoles(IDrlLayer* pCopy) {
  for (int i = 0; i < pCopy->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pCopy->GetFeature(i);
    if (pCopy->GetToolSize(pFeature->GetTool()) == 0) pFeature->SetDeleted(TRUE);
  }
}

// The map saves a table search for each hole. It relies on the target's numbers staying fixed
// while holes are collected; FinishToolTable, which may renumber, runs later.
int CProbeDrillRun::ToolBySize(DRILL_TARGET& target, int nSize) {
  const auto it = target.sizeTools.find(nSize);
  if (it != target.sizeTools.end()) return it->second;
  const DRL_TOOL tool = PlainTool(nSize);
  int nTool = target.pLayer->FindTool(tool);
  if (nTool < 1) nTool = target.pLayer->AddTool(tool);
  // A number that did not make it into the table is turned into 0 and is not remembered.
  if (nTool < 1 || !target.pLayer->GetTool(nTool, nullptr)) return 0;
  target.sizeTools.emplace(nSize, nTool);
  return nTool;
}

void CProbeDrillRun::DefineTool(IDrlLayer* pLayer, int nTool, int nSize) {
  // The first size given to a number stays; a later definition with another size has no effect.
  if (pLayer->GetToolSize(nTool) == 0) pLayer->SetTool(nTool, PlainTool(nSize));
}

// Copies the undeleted features of pSource into the target and leaves the source as it is. The
// first pass finds the tools in use, the second gives each a number in the target, and the third
// clones the features under it. bShare counts only without database numbers.
void CProbeDrillRun::MergeDrlLayer(DRILL_TARGET& target, IDrlLayer* pSource, BOOL bShare) const {
  IDrlLayer* pTarget = target.pLayer.Get();
  const int nTools = pSource->GetToolCount();
  std::vector<bool> used(static_cast<size_t>(nTools > 0 ? nTools : 0), false);
  for (int i = 0; i < pSource->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pSource->GetFeature(i);
    const int nTool = pFeature->GetTool();
    // Tools without a live feature are not carried over, so they leave no idle entries in the
    // target.
    if (!pFeature->IsDeleted() && nTool >= 1 && nTool < nTools) used[static_cast<size_t>(nTool)] = true;
  }
  std::vector<int> mapped(used.size(), 0);
  for (int t = 1; t < nTools; ++t) {
    DRL_TOOL tool;
    if (!used[static_cast<size_t>(t)] || !pSource->GetTool(t, &tool)) continue;
    int nMapped = 0;
    if (m_options.bDbTools) {
      DefineTool(pTarget, t, tool.nSize);
      nMapped = pTarget->GetTool(t, nullptr) ? t : 0;
    } else {
      // Suppose source tool 2 matches target tool 1. When sharing, mapped[2] is 1 and both sets of
      // holes use one tool; otherwise -1 forces AddTool, and the same size gets a second entry.
      nMapped = bShare ? pTarget->FindTool(tool) : -1;
      if (nMapped < 1) nMapped = pTarget->AddTool(tool);
    }
    mapped[static_cast<size_t>(t)] = nMapped > 0 ? nMapped : 0;
  }
  for (int i = 0; i < pSource->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pSource->GetFeature(i);
    const int nTool = pFeature->GetTool();
    // A mapped value of 0 means that the target took no such tool, so its features are left out.
    if (pFeature->IsDeleted() || nTool < 1 || nTool >= nTools || mapped[static_cast<size_t>(nTool)] == 0) continue;
    auto* pClone = dynamic_cast<IDrlFeature*>(pFeature->Clone());
    if (pClone == nullptr) continue;
    pClone->SetTool(mapped[static_cast<size_t>(nTool)]);
    pTarget->AddFeature2(pClone);
  }
}

void CProbeDrillRun::FinishToolTable(IDrlLayer* pLayer) {
  const BOOL bRenumber = !m_options.bDbTools && m_options.bCopyToolIndex;
  CDrlLayerEditor editor(pLayer);
  // Sizes missing from the table pile up in m_missing over all layers of the run.
  if (m_options.bCopyToolInfo && m_pToolTable != nullptr) editor.CopyToolInfo(m_pToolTable, bRenumber, m_missing);
  // Sorting renumbers the tools, so it is left out for database numbers and where the numbers are
  // to come from the tool table.
  if (!m_options.bDbTools && !(m_options.bCopyToolInfo && bRenumber)) editor.SortToolBySize();
}

}  // namespace nailsmith
