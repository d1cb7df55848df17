// The GenRad fixture command's eight drill files: the board's drill holes, the receptacle
// holes, the nail holes and the drill list without the holes receptacles cover, top and bottom.
#include <IFunctionModuleInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>
#include <strakel/OutputExcellon.h>
#include <wirebridge/Function_ConvertGRFixtureToNails.h>
#include <wirebridge/SpnReader.h>

#include <deque>
#include <unordered_map>

#include "text/OutputFolder.h"
#include "text/PaneLine.h"

namespace {

// Tool numbers.
constexpr int kNoPinTool = 5;
// Tools 5, 6, 7 and 61 are used as they stand, while 10, 20 and 50 are bases to which a probe
// class of 1 to 4 is added. That gives 11 to 14, 21 to 24 and 51 to 54, so a new fixed number has
// to stay out of those ranges and out of 1 to 4, the plain class tools.
constexpr int kToolingTool = 6;
constexpr int kTestjetTool = 7;
constexpr int kCoreTool = 10;
constexpr int kDrilledPadTool = 20;
constexpr int kNamedTool = 50;
constexpr int kTopAccessTool = 61;

// Hole sizes in millimetres.
constexpr double kClassSizes[] = {1.75, 1.4, 0.985, 0.7};
constexpr double kToolingSize = 3.95;
constexpr double kTestjetSize = 1.75;
constexpr double kNoPinSize = 0.985;
constexpr double kTopAccessSize = 1.75;

LONG MmToUnits(double fMm) {
  return IMath::Long(fMm * UNITS_PER_MM);
}

// Takes the position in mils, as the report records hold it, but the size already in internal
// units. Callers therefore convert sizes with MmToUnits or GetProbeHoleSize and leave positions
// alone.
void AddHole(IDrlLayer* pLayer, double x, double y, int nTool, LONG nSize) {
  AddSpnHole(pLayer, CFunction_ConvertGRFixtureToNails::MilsToUnits(x),
             CFunction_ConvertGRFixtureToNails::MilsToUnits(y), nTool, nSize);
}

// The cast is unchecked because the array stores bare pointers: T has to be the very type the list
// was filled with.
template <class T>
const T* RecordAt(const CPtrArray& list, INT_PTR i) {
  return static_cast<const T*>(list.GetAt(i));
}

// Holes of one size and tool at every record of a list (records begin with X and Y).
template <class T>
void AddHoles(const CPtrArray& list, IDrlLayer* pLayer, int nTool, double fMm) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    AddHole(pLayer, RecordAt<T>(list, i)->m_fX, RecordAt<T>(list, i)->m_fY, nTool, MmToUnits(fMm));
}

// Tool and size both come from the clamped class, so the two agree even when a record's class is
// out of range.
void AddDrillInfoHoles(const CPtrArray& drills, IDrlLayer* pLayer) {
  for (INT_PTR i = 0; i < drills.GetSize(); ++i) {
    const auto* p = RecordAt<GR_DRILL_INFO>(drills, i);
    AddHole(pLayer, p->m_fX, p->m_fY, CFunction_ConvertGRFixtureToNails::ClampProbeClass(p->m_nProbeClass),
            CFunction_ConvertGRFixtureToNails::GetProbeHoleSize(p->m_nProbeClass));
  }
}

void AddKindZeroHoles(const CPtrArray& additional, IDrlLayer* pLayer) {
  for (INT_PTR i = 0; i < additional.GetSize(); ++i) {
    const auto* p = RecordAt<GR_ADD_WIRING_INFO>(additional, i);
    if (p->m_nKind == 0) AddHole(pLayer, p->m_fX, p->m_fY, kNoPinTool, MmToUnits(kNoPinSize));
  }
}

// The position is passed apart from the record because callers also drill an insertion's tool at
// the coordinates of a wire or of an additional wiring entry.
void AddInsertionHole(const GR_INSERTION_INFO* p, double x, double y, IDrlLayer* pLayer) {
  int nTool = 0;
  LONG nSize = 0;
  CFunction_ConvertGRFixtureToNails::GetInsertionTool(p, &nTool, &nSize);
  AddHole(pLayer, x, y, nTool, nSize);
}

void AddInsertionHoles(const CPtrArray& insertions, IDrlLayer* pLayer) {
  for (INT_PTR i = 0; i < insertions.GetSize(); ++i) {
    const auto* p = RecordAt<GR_INSERTION_INFO>(insertions, i);
    AddInsertionHole(p, p->m_fX, p->m_fY, pLayer);
  }
}

void AddSparePinHoles(const CPtrArray& insertions, IDrlLayer* pLayer) {
  for (INT_PTR i = 0; i < insertions.GetSize(); ++i) {
    const auto* p = RecordAt<GR_INSERTION_INFO>(insertions, i);
    // Takes names made of an S and a whole number, such as S12, and passes over S alone. The
    // length test comes first, so that an empty name, which size rows have, is not indexed.
    if (p->m_sName.GetLength() < 2 || p->m_sName[0] != 'S' || !ICorekit::IsIntText(p->m_sName.Mid(1))) continue;
    AddInsertionHole(p, p->m_fX, p->m_fY, pLayer);
  }
}

void AddTopAccessInsertionHoles(const CPtrArray& insertions, IDrlLayer* pLayer) {
  for (INT_PTR i = 0; i < insertions.GetSize(); ++i) {
    const auto* p = RecordAt<GR_INSERTION_INFO>(insertions, i);
    // The length test asks for at least one character after the prefix, so TOPACCESS1 is drilled
    // and a bare TOPACCESS is not.
    if (p->m_sName.GetLength() > 9 && p->m_sName.Left(9) == "TOPACCESS")
      AddHole(pLayer, p->m_fX, p->m_fY, kTopAccessTool, MmToUnits(kTopAccessSize));
  }
}

struct PointKey {
  LONG x;
  LONG y;
  bool operator==(const PointKey& o) const { return x == o.x && y == o.y; }
};

struct PointHash {
  size_t operator()(const PointKey& k) const {
    // The unsigned cast keeps a negative y in the low 32 bits. Without it the sign would spread
    // over the upper half, where x is.
    return std::hash<long long>()((static_cast<long long>(k.x) << 32) ^ static_cast<unsigned long>(k.y));
  }
};

}  // namespace

// An internal unit is a hundredth of a mil, so 1250.5 mils become 125050.
LONG CFunction_ConvertGRFixtureToNails::MilsToUnits(double fMils) {
  return IMath::Long(fMils * 100.0);
}

int CFunction_ConvertGRFixtureToNails::ClampProbeClass(int nClass) {
  // A class outside 1 to 4 becomes 1, not the nearest one: both 0 and 7 give 1.
  return nClass >= 1 && nClass <= 4 ? nClass : 1;
}

LONG CFunction_ConvertGRFixtureToNails::GetProbeHoleSize(int nClass) {
  // Classes count from 1 and the table from 0, so class 3 reads entry 2, 0.985 mm. The clamp keeps
  // the index inside the table.
  return MmToUnits(kClassSizes[ClampProbeClass(nClass) - 1]);
}

// The size follows from the class alone, while the tool number also tells the kind of row. For
// class 2 the size is 1.4 mm and the tool is 52 for a named row, 2 for a routed via, 22 for a
// drilled pad and 12 for other size rows. A row flagged both as routed via and as drilled pad
// counts as a routed via.
void CFunction_ConvertGRFixtureToNails::GetInsertionTool(const GR_INSERTION_INFO* p, int* pTool, LONG* pSize) {
  const int nClass = ClampProbeClass(p->m_nProbeClass);
  *pSize = GetProbeHoleSize(nClass);
  if (!p->m_bSizeRow)
    *pTool = nClass + kNamedTool;
  else if (p->m_bRoutedVia)
    *pTool = nClass;
  else
    *pTool = nClass + (p->m_bDrilledPad ? kDrilledPadTool : kCoreTool);
}

// Matches holes by exact centre in internal units and ignores tool and size. Each receptacle hole
// marks at most one drill hole as deleted, the earliest added at that centre: with two drill holes
// and one receptacle hole at a point, the second drill hole stays. Features are marked, not taken
// out of the layer, so the same layer can be written again.
void CFunction_ConvertGRFixtureToNails::RemoveCoveredHoles(IDrlLayer* pDrills, IDrlLayer* pReceptacles) {
  std::unordered_map<PointKey, std::deque<IDrlFeature*>, PointHash> byCentre;
  for (int i = 0; i < pDrills->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pDrills->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted()) continue;
    POINT centre{};
    pFeature->GetCenter(&centre);
    byCentre[PointKey{centre.x, centre.y}].push_back(pFeature);
  }
  for (int i = 0; i < pReceptacles->GetFeatureCount(); ++i) {
    IDrlFeature* pFeature = pReceptacles->GetFeature(i);
    if (pFeature == nullptr) continue;
    POINT centre{};
    pFeature->GetCenter(&centre);
    const auto it = byCentre.find(PointKey{centre.x, centre.y});
    // The queue is empty once earlier receptacle holes have used up the drill holes at this
    // centre.
    if (it == byCentre.end() || it->second.empty()) continue;
    it->second.front()->SetDeleted(TRUE);
    it->second.pop_front();
  }
}

BOOL CFunction_ConvertGRFixtureToNails::WriteExcellonFile(const CString& sPath, IDrlLayer* pLayer) {
  COutputExcellon writer(&m_FileFormat, 0, TRUE);
  return writer.Output(sPath, pLayer) ? TRUE : FALSE;
}

// Fills six layers and writes eight files, since the two drill layers are written twice: complete
// first, then again after RemoveCoveredHoles has marked them.
BOOL CFunction_ConvertGRFixtureToNails::OutputDrills(IFunctionModuleInfo* pInfo, const CString& sOutputFolder) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  if (pFactory == nullptr) return FALSE;
  CQvRef<IDrlLayer> layers[6];
  for (auto& layer : layers) {
    layer.Reset(pFactory->CreateDrlLayer());
    // All layers exist before the first file is written, so a failure here leaves no file behind.
    if (!layer) return FALSE;
  }
  IDrlLayer* pDrillTop = layers[0].Get();
  IDrlLayer* pDrillBot = layers[1].Get();
  IDrlLayer* pReceptacleTop = layers[2].Get();
  IDrlLayer* pReceptacleBot = layers[3].Get();
  BOOL bAllWritten = TRUE;
  auto write = [&](IDrlLayer* pLayer, const char* pszName) {
    // The non-short-circuit &= still writes this file after an earlier one failed, and one failure
    // makes the final result FALSE. It relies on WriteExcellonFile returning exactly TRUE or
    // FALSE.
    bAllWritten &= WriteExcellonFile(JoinPath(sOutputFolder, pszName), pLayer);
  };
  PaneLine(m_pOutputWnd, "Output drills.drl...");
  OutputDrillHoles(pDrillTop, pDrillBot);
  write(pDrillTop, "drill-t.drl");
  write(pDrillBot, "drill-b.drl");
  PaneLine(m_pOutputWnd, "Output receptacle.drl...");
  OutputReceptacleHoles(pReceptacleTop, pReceptacleBot);
  write(pReceptacleTop, "receptacle-t.drl");
  write(pReceptacleBot, "receptacle-b.drl");
  PaneLine(m_pOutputWnd, "Output nails.drl...");
  OutputNailHoles(layers[4].Get(), layers[5].Get());
  write(layers[4].Get(), "nail-t.drl");
  write(layers[5].Get(), "nail-b.drl");
  PaneLine(m_pOutputWnd, "Output drills_bak.drl...");
  // Has to come after drill-t.drl and drill-b.drl are written and after the receptacle layers are
  // filled: it changes the drill layers and reads the others.
  RemoveCoveredHoles(pDrillTop, pReceptacleTop);
  RemoveCoveredHoles(pDrillBot, pReceptacleBot);
  write(pDrillTop, "drill-t-Bak.drl");
  write(pDrillBot, "drill-b-Bak.drl");
  return bAllWritten;
}

void CFunction_ConvertGRFixtureToNails::AddToolingHoles(IDrlLayer* pTop, IDrlLayer* pBot) {
  if (!m_bToolingPin) return;
  // The same holes go into the drill and the receptacle layers, so a tooling hole alone at its
  // centre is marked as covered by RemoveCoveredHoles.
  AddHoles<GR_DRILL_INFO>(m_aToolingTop, pTop, kToolingTool, kToolingSize);
  AddHoles<GR_DRILL_INFO>(m_aToolingBot, pBot, kToolingTool, kToolingSize);
}

void CFunction_ConvertGRFixtureToNails::AddNoPinHoles(IDrlLayer* pTop, IDrlLayer* pBot) {
  if (!m_bNoPin) return;
  AddKindZeroHoles(m_aAdditionalTop, pTop);
  AddKindZeroHoles(m_aAdditionalBot, pBot);
}

void CFunction_ConvertGRFixtureToNails::OutputDrillHoles(IDrlLayer* pTop, IDrlLayer* pBot) {
  // The drill list goes in first, and RemoveCoveredHoles takes holes in that order: where a
  // tooling hole shares a centre with a drill hole, the drill hole is the first to be marked.
  AddDrillInfoHoles(m_aDrillTop, pTop);
  AddDrillInfoHoles(m_aDrillBot, pBot);
  AddToolingHoles(pTop, pBot);
  // Capacitive plates are added to the drill layers and not to the receptacle layers.
  if (m_bTestjetHole) {
    AddHoles<GR_DRILL_INFO>(m_aCapacitiveTop, pTop, kTestjetTool, kTestjetSize);
    AddHoles<GR_DRILL_INFO>(m_aCapacitiveBot, pBot, kTestjetTool, kTestjetSize);
  }
  AddNoPinHoles(pTop, pBot);
}

void CFunction_ConvertGRFixtureToNails::OutputReceptacleHoles(IDrlLayer* pTop, IDrlLayer* pBot) {
  AddInsertionHoles(m_aInsertionTop, pTop);
  AddInsertionHoles(m_aInsertionBot, pBot);
  if (m_bTransferPin) AddTopAccessWireHoles(pTop, pBot);
  AddToolingHoles(pTop, pBot);
  AddNoPinHoles(pTop, pBot);
}

void CFunction_ConvertGRFixtureToNails::OutputNailHoles(IDrlLayer* pTop, IDrlLayer* pBot) {
  if (m_bSparePin) {
    AddSparePinHoles(m_aInsertionTop, pTop);
    AddSparePinHoles(m_aInsertionBot, pBot);
  }
  if (m_bTransferPin) {
    AddTopAccessInsertionHoles(m_aInsertionTop, pTop);
    AddTopAccessWireHoles(pTop, pBot);
  }
  // Resource wires are drilled whatever the options say; power wires need m_bPowerInjection.
  AddWireHoles(m_aResourcesTop, m_aInsertionTop, pTop);
  AddWireHoles(m_aResourcesBot, m_aInsertionBot, pBot);
  if (m_bPowerInjection) {
    AddWireHoles(m_aPowerTop, m_aInsertionTop, pTop);
    AddWireHoles(m_aPowerBot, m_aInsertionBot, pBot);
  }
  AddToolingHoles(pTop, pBot);
  // Called without a switch because it tests m_bNoPin and m_bTransferPin itself, entry by entry.
  AddAdditionalWiringHoles(m_aAdditionalTop, m_aInsertionTop, pTop);
  AddAdditionalWiringHoles(m_aAdditionalBot, m_aInsertionBot, pBot);
}

// Follows a name from wire to drill: a top resource wire carries the TOPACCESS name read ahead of
// it, and the top drill list gives that name's position. The hole goes into both layers at the
// same coordinates. A wire without a name, or with one the drill list lacks, adds nothing.
void CFunction_ConvertGRFixtureToNails::AddTopAccessWireHoles(IDrlLayer* pTop, IDrlLayer* pBot) {
  CNameIndex drills;
  IndexByName<GR_DRILL_INFO>(m_aDrillTop, drills);
  for (INT_PTR i = 0; i < m_aResourcesTop.GetSize(); ++i) {
    const auto* p = RecordAt<GR_WIRE_INFO>(m_aResourcesTop, i);
    if (p->m_sTopAccess.IsEmpty()) continue;
    const GR_DRILL_INFO* pHole = FindDrillByName(p->m_sTopAccess, drills);
    if (pHole == nullptr) continue;
    AddHole(pTop, pHole->m_fX, pHole->m_fY, kTopAccessTool, MmToUnits(kTopAccessSize));
    AddHole(pBot, pHole->m_fX, pHole->m_fY, kTopAccessTool, MmToUnits(kTopAccessSize));
  }
}

void CFunction_ConvertGRFixtureToNails::AddWireHoles(const CPtrArray& wires, const CPtrArray& insertions,
                                                     IDrlLayer* pLayer) {
  const CXYIndex index(insertions);
  for (INT_PTR i = 0; i < wires.GetSize(); ++i) {
    const auto* p = RecordAt<GR_WIRE_INFO>(wires, i);
    // The match is exact, without tolerance. A wire that stands on no insertion gets the class 1
    // hole, tool 1 at 1.75 mm.
    const auto* pInsertion = static_cast<const GR_INSERTION_INFO*>(index.Find(p->m_fX, p->m_fY));
    if (pInsertion != nullptr)
      AddInsertionHole(pInsertion, p->m_fX, p->m_fY, pLayer);
    else
      AddHole(pLayer, p->m_fX, p->m_fY, 1, GetProbeHoleSize(1));
  }
}

// The kind decides where the position comes from. Kind 0 has its own and needs no insertion. Kind
// 1 was read without one, so the insertion of the same name supplies it, and without that
// insertion there is no hole. Other kinds use their own position and borrow only the insertion's
// tool and size.
void CFunction_ConvertGRFixtureToNails::AddAdditionalWiringHoles(const CPtrArray& additional,
                                                                 const CPtrArray& insertions, IDrlLayer* pLayer) {
  CNameIndex index;
  IndexByName<GR_INSERTION_INFO>(insertions, index);
  for (INT_PTR i = 0; i < additional.GetSize(); ++i) {
    const auto* p = RecordAt<GR_ADD_WIRING_INFO>(additional, i);
    if (p->m_nKind == 0) {
      if (m_bNoPin) AddHole(pLayer, p->m_fX, p->m_fY, kNoPinTool, MmToUnits(kNoPinSize));
      continue;
    }
    if (!m_bTransferPin) continue;
    const GR_INSERTION_INFO* pInsertion = FindInsertionByName(p->m_sName, index);
    if (p->m_nKind == 1) {
      if (pInsertion != nullptr) AddInsertionHole(pInsertion, pInsertion->m_fX, pInsertion->m_fY, pLayer);
    } else if (pInsertion != nullptr) {
      AddInsertionHole(pInsertion, p->m_fX, p->m_fY, pLayer);
    } else {
      // Tool 51 with the class 1 size is what GetInsertionTool gives a named insertion of class 1.
      AddHole(pLayer, p->m_fX, p->m_fY, kNamedTool + 1, GetProbeHoleSize(1));
    }
  }
}
