// The mill-layer editor.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <strakel/MillLayerEditor.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <map>
#include <vector>

#include "LayerEditing.h"

namespace {

// The tool that stands in for a number the source layer does not define: 5 mil.
MILL_TOOL DefaultTool() {
  MILL_TOOL tool;
  tool.nSize = 500;
  return tool;
}

}  // namespace

CMillLayerEditor::CMillLayerEditor(IMillLayer* pLayer) : m_pLayer(pLayer) {}

CMillLayerEditor::~CMillLayerEditor() = default;

void CMillLayerEditor::ConvertByUnit(IMillPoly* pPoly, IUnit* pUnit) {
  const std::vector<POINT> outline = TransformedByUnit(pPoly->GetPoints(), pPoly->GetPointCount(), pUnit);
  pPoly->SetOutlinePoints(outline.data(), static_cast<int>(outline.size()));
}

void CMillLayerEditor::MoveLayer(ICreateGraphicObj* pFactory, POINT* pOffset) {
  MoveLayerBy(pFactory, m_pLayer, pOffset);
}

void CMillLayerEditor::CopyFeatureToMillLayer(IMillLayer* pSource) {
  CPtrArray aFeatures;
  for (int i = 0; i < pSource->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pSource->GetFeature(i);
    if (pFeature && !pFeature->IsDeleted()) aFeatures.Add(pFeature);
  }
  for (int i = 0; i < pSource->GetRemarkCount(); ++i) {
    IFeature* pRemark = pSource->GetRemark(i);
    if (pRemark && !pRemark->IsDeleted()) aFeatures.Add(pRemark);
  }
  CopyFeatureToMillLayer(aFeatures, pSource, nullptr);
}

void CMillLayerEditor::CopyFeatureToMillLayer(CPtrArray& aFeatures, IMillLayer* pSource,
                                              CUndoAddOrDeleteFeature* pUndo) {
  std::vector<IMillFeature*> copies;
  // Only the numbers in use are mapped, so a damaged job's huge numbers cost nothing.
  std::map<int, int> toolMap;
  for (INT_PTR i = 0; i < aFeatures.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(aFeatures[i]);
    IFeature* pCopy = pFeature->Clone();
    if (pCopy == nullptr) continue;
    pCopy->SetSelected(FALSE);
    if (pCopy->GetFeatureClass() == FEATURE_MILL) {
      auto* pMill = static_cast<IMillFeature*>(pCopy);
      m_pLayer->AddFeature(pMill);
      copies.push_back(pMill);
      const int nTool = static_cast<IMillFeature*>(pFeature)->GetTool();
      if (nTool > 0) toolMap[nTool] = nTool;
    } else {
      m_pLayer->AddRemark(pCopy);
    }
    if (pUndo) pUndo->PushFeature(pCopy);
  }
  for (auto& [nSource, nTarget] : toolMap) nTarget = PlaceTool(pSource, nSource);
  for (IMillFeature* pCopy : copies) {
    const auto it = toolMap.find(pCopy->GetTool());
    if (it != toolMap.end()) pCopy->SetTool(it->second);
  }
}

// The number under which this layer holds source tool nTool: an identical tool's, else nTool
// itself when free here (and within the table's range), else the first free one.
int CMillLayerEditor::PlaceTool(IMillLayer* pSource, int nTool) {
  MILL_TOOL tool;
  if (!pSource->GetTool(nTool, &tool)) tool = DefaultTool();
  const int nFound = m_pLayer->FindTool(tool);
  if (nFound >= 0) return nFound;
  if (!m_pLayer->GetTool(nTool, nullptr) && m_pLayer->SetTool(nTool, tool)) return nTool;
  return m_pLayer->AddTool(tool);
}
