// A board for the outline commands: the study board with its outline table at hand, components
// made of fresh pads in one call, and a host with a display unit in mil.
#pragma once

#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPad.h>
#include <DialogScript.h>
#include <stagehand/UnitInfo.h>
#include <ui/ComboBox.h>

#include <string>
#include <vector>

#include "StudyBoard.h"

namespace decaltest {

// The size dialog of the drawing tools and its field.
constexpr UINT kInputSizeDialog = 3055;
constexpr int kInputSizeField = 3189;

class COutlineBoard : public CStudyBoard {
public:
  using CStudyBoard::CStudyBoard;
  /// A component of round pads of the size at the centres, numbered 1..n.
  IPart* Placed(const char* pszName, const Centres& centres, IPhysicLayer* pLayer = nullptr, LONG nSize = 600) {
    IPhysicLayer* pOn = pLayer != nullptr ? pLayer : m_pTop;
    return Part(pszName, pOn, Pads(pOn, centres, nSize));
  }
  IDecalTable* Table() const { return m_root->GetDecalTable(); }
  /// The names of the live outline records in index order.
  std::vector<std::string> DecalNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < Table()->GetDecalCount(); ++i) {
      CString sName;
      if (Table()->GetDecalName(i, &sName)) names.push_back(sName.GetString());
    }
    return names;
  }
  /// An outline with the component's pads drawn as its third shape.
  int AddDecal(const char* pszName, const Centres& centres) {
    const int nDecal = Table()->AddDecal(pszName);
    CQvRef<IPhysicLayer> layer(GetICreateGraphicObj()->CreatePhysicLayer());
    layer->AddLogicLayer()->SetPolarity(1);
    Pads(layer.Get(), centres);
    DECAL_SHAPES shapes;
    shapes.pLayers[2] = layer.Get();
    Table()->SetDecalShapes(nDecal, &shapes);
    Table()->BuildDecalSurface(nDecal, FALSE);
    return nDecal;
  }
};

/// The texts of a combo box of the dialog, in its order.
inline std::vector<std::string> ComboItems(vx::test::CDialogDriver& d, int nId) {
  auto* pCombo = static_cast<CComboBox*>(d.Item(nId));
  std::vector<std::string> items;
  for (int i = 0; i < pCombo->GetCount(); ++i) {
    CString s;
    pCombo->GetLBText(i, s);
    items.push_back(s.GetString());
  }
  return items;
}

class COutlineHost : public CStudyHost {
public:
  explicit COutlineHost(const CStudyBoard& board) : CStudyHost(board) {}
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  CUnitInfo m_units{nullptr};
};

}  // namespace decaltest
