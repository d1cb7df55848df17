// The design-rule check's passes.
#include "check/DrcRules.h"

#include "common/SideLayer.h"
#include "res/FixturedeskResource.h"

#include <corekit/LenientNumber.h>
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Runs the design-rule passes over one board and writes what they find to the output pane, and
// converts the class list to and from its stored text. The map passes come first because they fill
// the table of nails by net, which the pin checks of the component pass then look up. The name
// pass stands alone and compares components with one another. All passes add to one count of
// findings, which the caller gets back.
constexpr int kSideTop = 1;
constexpr int kSideBottom = 2;

CString PartName(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

bool IsNamed(const CString& sName) {
  return !sName.IsEmpty() && sName != "?";
}

// One run of the check. It keeps a reference to the options, so they must outlive it, and reads
// the net count once at construction as the upper bound for valid nets.
class CDrcRun {
public:
  CDrcRun(IGraphicData* pData, const DrcOptions& options, IOutputWnd* pOutput)
      : m_pData(pData), m_options(options), m_pOutput(pOutput), m_nNetCount(pData->GetNetCount()) {}

  int Run() {
    m_pOutput->OutputText("---" + FixturedeskString(IDS_DRC) + "---", nullptr, nullptr);
    ILayerList* pList = m_pData->GetLayerList();
    // The top side's nails always fill the table, reported or not.
    if (IIctPhysicLayer* pTop = SideLayer(pList, LAYER_TYPE_TOP)) MapPass(pTop, m_options.bTop != 0);
    // The bottom side's nails enter the table only when that side is chosen. Both sides share the
    // table, so a net with nail 5 on top and nail 7 on the bottom is reported during this second
    // pass.
    IIctPhysicLayer* pBottom = SideLayer(pList, LAYER_TYPE_BOTTOM);
    if (pBottom != nullptr && m_options.bBottom) MapPass(pBottom, true);
    auto* pIct = dynamic_cast<IIctGraphicData*>(m_pData);
    IPartManager* pParts = pIct != nullptr ? pIct->GetPartManager() : nullptr;
    // Without ICT data or a part manager the map findings still count.
    if (pParts == nullptr) return m_nFindings;
    ComponentPass(pParts);
    if (m_options.bUniqueName) NamePass(pParts);
    return m_nFindings;
  }

private:
  // Writes one line and counts it. NamePass does its own counting and therefore writes to the pane
  // directly.
  void Finding(const CString& sText, ILayer* pLayer, IFeature* pFeature) {
    m_pOutput->OutputText(sText, pLayer, pFeature);
    ++m_nFindings;
  }
  bool ValidNet(int nNet) const { return nNet >= 0 && nNet < m_nNetCount; }

  void MapPass(IIctPhysicLayer* pLayer, bool bReport) {
    IMapManager* pMap = pLayer->GetMapManager();
    if (pMap == nullptr) return;
    for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
      IMapPt* pPt = pMap->GetMapPt(i);
      // A map point without an owner has no net to look up, so it is passed over without a
      // finding.
      if (pPt == nullptr || pPt->IsDeleted() || pPt->GetOwner() == nullptr) continue;
      auto* pOwner = static_cast<IGraphicFeature*>(pPt->GetOwner());
      const int nNumber = pPt->GetNumber();
      if (nNumber == -1) {
        if (bReport) Finding(FixturedeskString(IDS_TP_NO_NAIL), pLayer, pPt);
        continue;
      }
      const int nNet = pOwner->GetNet();
      // A net outside the board's nets is as good as none.
      if (!ValidNet(nNet)) {
        if (bReport) Finding(FixturedeskString(IDS_TP_NO_NET), pLayer, pOwner);
        continue;
      }
      // Pads with a non-zero GetExtInt stay out of the nail table, though the number and net
      // checks above still apply to them. The type code is tested first because the cast to IPad
      // depends on it.
      if (pOwner->GetTypeCode() == OBJ_PAD && static_cast<IPad*>(static_cast<IFeature*>(pOwner))->GetExtInt() != 0)
        continue;
      EnterNail(nNet, nNumber, bReport, pLayer, pOwner);
    }
  }

  // Records the first nail of a net and compares later ones with that first. Entries hold the
  // number plus one so that 0 can mean "no nail": nail 0 is stored as 1, nail 5 as 6. A repeat of
  // the same number is no finding.
  void EnterNail(int nNet, int nNumber, bool bReport, ILayer* pLayer, IFeature* pOwner) {
    // The table grows on demand, so net 9 on an empty table makes ten entries. The caller has
    // checked the net's range. The reference below must be taken after the resize, which can move
    // the entries.
    if (static_cast<size_t>(nNet) >= m_nails.size()) m_nails.resize(static_cast<size_t>(nNet) + 1, 0);
    int& nEntry = m_nails[static_cast<size_t>(nNet)];
    if (nEntry == 0) {
      nEntry = nNumber + 1;
      return;
    }
    if (nEntry != nNumber + 1 && bReport) Finding(FixturedeskString(IDS_TWO_NAILS_IN_NET), pLayer, pOwner);
  }

  // Nets beyond the table's end were never entered and count as having no nail.
  bool HasNail(int nNet) const {
    return nNet >= 0 && static_cast<size_t>(nNet) < m_nails.size() && m_nails[static_cast<size_t>(nNet)] != 0;
  }

  // With neither side chosen no component passes.
  bool PassesSide(IPart* pPart) const {
    if (m_options.bTop && m_options.bBottom) return true;
    return pPart->IsOnBottom() ? m_options.bBottom != 0 : m_options.bTop != 0;
  }

  // In the listed scope an empty class list exempts all components.
  bool BomApplies(IPart* pPart) const {
    if (!m_options.bCheckPartBom) return false;
    if (m_options.nBomScope == 0) return true;
    const auto& classes = m_options.classes;
    return std::find(classes.begin(), classes.end(), pPart->GetPartClass()) != classes.end();
  }

  // The first value alone decides; a failed read counts as no BOM.
  static bool HasBom(IPart* pPart) {
    CString values[8];
    return pPart->GetValues(values) && !values[0].IsEmpty();
  }

  void ComponentPass(IPartManager* pParts) {
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted() || !PassesSide(pPart)) continue;
      CheckComponent(pPart);
    }
  }

  void CheckComponent(IPart* pPart) {
    const CString sName = PartName(pPart);
    const int nPins = pPart->GetPinCount();
    // A component without pins has no first layer, so its findings carry a null layer.
    ILayer* pFirstLayer = nPins > 0 ? pPart->GetPinLayer(0) : nullptr;
    // An unnamed component gets the name finding in place of the BOM one, while the height and pin
    // checks below still run.
    if (!IsNamed(sName))
      Finding(FixturedeskString(IDS_PART_NAME_EMPTY), pFirstLayer, pPart);
    else if (BomApplies(pPart) && !HasBom(pPart))
      Finding(FixturedeskString(IDS_PART_NO_BOM) + sName, pFirstLayer, pPart);
    if (m_options.bPartHeightNotZero && pPart->GetHeight() == 0)
      Finding(FixturedeskString(IDS_PART_HEIGHT_ZERO) + sName, pFirstLayer, pPart);
    if (nPins < 2) Finding(FixturedeskString(IDS_PIN_LACK) + sName, pFirstLayer, pPart);
    for (int j = 0; j < nPins; ++j) CheckPin(pPart, sName, j);
  }

  // Tests pad, side, net and nail in that order and stops at the first failure, since each later
  // test needs what the earlier one established. A pin thus yields at most one finding.
  void CheckPin(IPart* pPart, const CString& sName, int nPin) {
    int nNumber = 0;
    IFeature* pPin = pPart->GetPin(nPin, &nNumber);
    IPhysicLayer* pLayer = pPart->GetPinLayer(nPin);
    CString sNumber;
    sNumber.Format("(%d)", nNumber);
    // The null tests must come first, as FindFeature is called on the layer with the pin. A result
    // of -1 means the pin's feature is not on the layer named for it.
    if (pPin == nullptr || pPin->IsDeleted() || pLayer == nullptr || pLayer->FindFeature(pPin) == -1) {
      Finding(FixturedeskString(IDS_PIN_NO_PAD) + sName + sNumber, pLayer, pPart);
      return;
    }
    const int nType = pLayer->GetLayerType();
    if (nType != LAYER_TYPE_TOP && nType != LAYER_TYPE_BOTTOM) {
      Finding(FixturedeskString(IDS_PIN_NOT_ON_SIDE) + sName + sNumber, pLayer, pPart);
      return;
    }
    // The class test guards the cast; a pin of another class gets -1 and is reported as having no
    // net.
    const int nNet = pPin->GetFeatureClass() == FEATURE_GRAPHIC ? static_cast<IGraphicFeature*>(pPin)->GetNet() : -1;
    if (!ValidNet(nNet)) {
      Finding(FixturedeskString(IDS_PIN_NO_NET) + sName + sNumber, pLayer, pPart);
      return;
    }
    if (m_options.bCheckFootNail && !HasNail(nNet)) {
      // Pin 3 of U1 reads "U1.3" here instead of "U1(3)", and the finding points at the pin rather
      // than the component.
      sNumber.Format(".%d", nNumber);
      Finding(FixturedeskString(IDS_PIN_NO_NAIL) + sName + sNumber, pLayer, pPin);
    }
  }

  struct NameRecord {
    IPart* pPart;
    CString sName;
    int nSide;
  };

  // Components sharing a name, grouped by the name first and the side second, so that no other
  // name can fall between the top and bottom copies of one name.
  void NamePass(IPartManager* pParts) {
    std::vector<NameRecord> records;
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      IPart* pPart = pParts->GetPart(i);
      if (pPart == nullptr || pPart->IsDeleted() || !PassesSide(pPart)) continue;
      CString sName = PartName(pPart);
      if (!IsNamed(sName)) continue;
      records.push_back({pPart, sName, pPart->IsOnBottom() ? kSideBottom : kSideTop});
    }
    // Equal names become neighbours, which the grouping loop relies on. The stable sort keeps the
    // part manager's order among copies on one side.
    std::stable_sort(records.begin(), records.end(), [](const NameRecord& a, const NameRecord& b) {
      const int n = std::strcmp(a.sName.GetString(), b.sName.GetString());
      return n != 0 ? n < 0 : a.nSide < b.nSide;
    });
    struct Group {
      size_t nFirst;
      size_t nCount;
      int nMask;
    };
    std::vector<Group> groups;
    // Compares each record with the one before it. For A, A, A, B, C, C the groups are A from
    // index 0 with 3 records and C from index 4 with 2.
    for (size_t i = 1; i < records.size(); ++i) {
      if (records[i].sName != records[i - 1].sName) continue;
      // A new group opens when the last one does not end right at i. It starts with the previous
      // record, whose match has just been found, and that record's side.
      if (groups.empty() || groups.back().nFirst + groups.back().nCount != i)
        groups.push_back({i - 1, 1, records[i - 1].nSide});
      groups.back().nCount++;
      groups.back().nMask |= records[i].nSide;
      // Counts the repeats, not the first copy: three components of one name add 2, though the
      // listing below writes three lines.
      ++m_nFindings;
    }
    // Lists names repeated on top first, then those on the bottom, then those on both sides, whose
    // mask is 1 | 2 = 3.
    for (int nMask : {kSideTop, kSideBottom, kSideTop | kSideBottom})
      for (const Group& group : groups) {
        if (group.nMask != nMask) continue;
        for (size_t k = group.nFirst; k < group.nFirst + group.nCount; ++k) {
          IPart* pPart = records[k].pPart;
          ILayer* pLayer = pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
          m_pOutput->OutputText(FixturedeskString(IDS_PART_NAME_SAME) + records[k].sName, pLayer, pPart);
        }
      }
  }

  IGraphicData* m_pData;
  const DrcOptions& m_options;
  IOutputWnd* m_pOutput;
  int m_nNetCount;
  std::vector<int> m_nails;
  int m_nFindings = 0;
};

CString TrimLeadingBlanks(const CString& s) {
  CString t = s;
  t.TrimLeft(" ");
  return t;
}

}  // namespace

// Works through the text piece by piece and keeps what it has when it meets a bad one. "3,
// 5,3,40,7" gives 3 and 5: the second 3 is a repeat, and 40 is out of range, so 7 is not reached.
std::vector<int> ParsePartClass(const CString& sText) {
  std::vector<int> classes;
  CString sRest = TrimLeadingBlanks(sText);
  while (!sRest.IsEmpty()) {
    const int nComma = sRest.Find(',');
    const CString sPiece = nComma < 0 ? sRest : sRest.Left(nComma);
    if (sPiece.IsEmpty()) break;
    // A piece that is no whole number ends the list, as one out of range does.
    const int nClass = CLenientNumber::IntOr(sPiece.GetString(), -1);  // lenient: no number ends the list
    if (nClass < 0 || nClass >= kPartClassCount) break;
    // Each class once, and never more than there are classes.
    if (std::find(classes.begin(), classes.end(), nClass) == classes.end()) classes.push_back(nClass);
    if (static_cast<int>(classes.size()) == kPartClassCount) break;
    // Ends after the last piece, and also at a trailing comma.
    if (nComma < 0 || nComma + 1 >= sRest.GetLength()) break;
    sRest = TrimLeadingBlanks(sRest.Mid(nComma + 1));
  }
  return classes;
}

// ParsePartClass reads this text back: 3, 5 and 14 become "3,5,14", and an empty list gives an
// empty text.
CString FormatPartClass(const std::vector<int>& classes) {
  CString sText;
  for (size_t i = 0; i < classes.size(); ++i) {
    CString sPiece;
    sPiece.Format("%s%d", i == 0 ? "" : ",", classes[i]);
    sText += sPiece;
  }
  return sText;
}

// Both pointers must be valid, as the run uses them without a test.
int RunDrcCheck(IGraphicData* pData, const DrcOptions& options, IOutputWnd* pOutput) {
  return CDrcRun(pData, options, pOutput).Run();
}
