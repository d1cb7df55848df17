// The small two-sided board of the selection tests.
#include "SelectBoard.h"

#include <apertory/IDCodeManager.h>
#include <base/Collections.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <fixturedesk/SelectTestPt.h>

#include <sstream>

// Hands a newly created root to the other constructor, which keeps its reference without taking
// another.
CSelectBoard::CSelectBoard()
    : CSelectBoard(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {}

// Both sides must exist before the first pad, since AddPad puts its pad on a side's logic layer 0.
// NET_COUNT of 8 covers net numbers 0 to 7, the highest one used here being 5.
CSelectBoard::CSelectBoard(IIctGraphicData* pRoot) {
  m_pRoot = pRoot;
  m_pRoot->SetNetCount(NET_COUNT);
  m_pTop = AddSide(LAYER_TYPE_TOP);
  m_pBottom = AddSide(LAYER_TYPE_BOTTOM);
  AddRout();
  constexpr int HOLE = 3000;

  m_pR1 = AddPart("R1", 0);
  CString asValues[PART_TEXT_COUNT];
  asValues[PART_TEXT_VALUE] = "10K";
  m_pR1->SetValues(asValues, -1);
  // Pass 0 makes R1.1 at x 100000 in net 1, pass 1 makes R1.2 at x 120000 in net 2. Only the Top
  // pad becomes a pin; the Bottom pad is tied to it just by the same centre, net and hole size.
  for (int i = 0; i < 2; ++i) {
    const POINT pt = {100000 + 20000 * i, 100000};
    CString sName;
    sName.Format("R1.%d", i + 1);
    AddPin(m_pR1, AddPad(m_pTop, sName, pt, 1 + i, 10, HOLE), i + 1, m_pTop);
    AddPad(m_pBottom, sName + "b", pt, 1 + i, 10, HOLE);
  }
  m_pU1 = AddPart("U1", 1);
  AddPin(m_pU1, AddPad(m_pTop, "U1.1", {200000, 100000}, 2, 11), 1, m_pTop);
  AddPin(m_pU1, AddPad(m_pTop, "U1.2", {210000, 100000}, 3, 11), 2, m_pTop);
  m_pTP1 = AddPart("TP1", 18);
  AddPin(m_pTP1, AddPad(m_pBottom, "TP1.1", {300000, 100000}, 3, 10), 1, m_pBottom);

  AddPad(m_pTop, "V1t", {400000, 100000}, 2, 10, HOLE);
  AddPad(m_pBottom, "V1b", {400000, 100000}, 2, 10, HOLE);
  // AddPad opens every pad in the mask, so this one is closed afterwards.
  AddPad(m_pTop, "V2t", {500000, 100000}, 3, 10, HOLE)->SetMask(FALSE);
  // The corners lie around zero, not around the via's board position; -500 to 500 gives the 1000
  // wide opening.
  const RECT rcSmall = {-500, -500, 500, 500};
  AddPad(m_pBottom, "V2b", {500000, 100000}, 3, 10, HOLE)->SetAccessRect(&rcSmall);
  AddPad(m_pTop, "V3t", {600000, 100000}, 4, 10, HOLE);
  AddPad(m_pBottom, "V3b", {600000, 100000}, 4, 10, HOLE);
  AddPad(m_pTop, "S5", {650000, 100000}, 5, 12);

  // The two rows hold the nail types in opposite column order, so a test that mixes up a column
  // index and a nail type gets a different result.
  SetProbeType(0, 0, 2, 2000, 100000);
  SetProbeType(0, 1, 1, 5000, 100000);
  SetProbeType(1, 0, 1, 5000, 100000);
  SetProbeType(1, 1, 2, 2000, 100000);
}

// Gives back the single reference held, whether created here or handed in by the caller. The
// pointers from Pad() and the public members are not to be used after this.
CSelectBoard::~CSelectBoard() {
  m_pRoot->Release();
}

// Each side has its own aperture table, so the same codes are entered on both and a D-code means
// the same shape on either. The constructor places no pad with 13 or 14; they are there for pads a
// test adds.
IIctPhysicLayer* CSelectBoard::AddSide(int nType) {
  auto* pLayer = static_cast<IIctPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pLayer->SetLayerType(nType);
  IDCodeManager* pTable = pLayer->GetDCodeManager();
  pTable->AddCircle(6000, 10, 0);
  pTable->AddRect(6000, 4000, 0.0f, 11, 0);
  pTable->AddOblong(3000, 5700, 0.0f, 12, 0);
  pTable->AddOblong(3000, 6000, 0.0f, 13, 0);
  pTable->AddRect(6000, 6000, 45.0f, 14, 0);
  pLayer->AddLogicLayer()->SetPolarity(1);
  return pLayer;
}

void CSelectBoard::AddRout() {
  auto* pRout = static_cast<IDrlLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
  const POINT corners[4] = {{0, 0}, {700000, 0}, {700000, 200000}, {0, 200000}};
  // The modulo joins the last corner back to the first: slot 3 runs from (0,200000) to (0,0).
  for (int i = 0; i < 4; ++i) pRout->AddDrlSlot()->Set(corners[i], corners[(i + 1) % 4], 0, 1);
  pRout->SetLayerType(LAYER_TYPE_ROUL);  // a rout layer must close into an outline
}

// A hole of 0 or less leaves the pad without one. Names must be unique over both sides: a repeated
// name replaces the map entry, and the earlier pad stays on the board but shows as "?" in Dump and
// is missing from Reasons.
IPad* CSelectBoard::AddPad(IIctPhysicLayer* pLayer, const char* pszName, POINT pt, int nNet, int nDCode, int nHole) {
  IPad* pPad = pLayer->GetLogicLayer(0)->AddPad();
  pPad->SetCenterAndDCode(pt, nDCode);
  pPad->SetNet(nNet);
  pPad->SetMask(TRUE);
  if (nHole > 0) pPad->SetHole(&pt, nHole, nHole);
  m_pads[pszName] = pPad;
  return pPad;
}

IPart* CSelectBoard::AddPart(const char* pszName, int nClass) {
  IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
  pPart->SetName(pszName);
  pPart->SetPartClass(nClass);
  return pPart;
}

void CSelectBoard::AddPin(IPart* pPart, IPad* pPad, int nValue, IIctPhysicLayer* pLayer) {
  pPart->AddPin(pPad, nValue, pLayer);
}

// Size and spacing follow from the nail type: type 1 gives 4000 and 8000, type 2 gives 3000 and
// 6000. Types from 5 up would give a size of zero or less. Row 0, nail type 2 is named "S2".
void CSelectBoard::SetProbeType(int nRow, int nColumn, int nNailType, int nMinPad, int nMaxPad) {
  PROBE_TYPE_ENTRY entry;
  entry.sName.Format("%c%d", nRow == 0 ? 'S' : 'H', nNailType);
  entry.nTypeNo = nNailType;
  entry.nSize = 1000 * (5 - nNailType);
  entry.nProbeSpacing = 2 * entry.nSize;
  entry.nMinPad = nMinPad;
  entry.nMaxPad = nMaxPad;
  entry.nUsage = 2;
  entry.nComponentSpacingLow = 1000;
  entry.nComponentSpacingHigh = 3000;
  entry.nBoardSpacing = 2000;
  m_pRoot->GetProbeDB()->SetProbeType(nRow, nColumn, &entry);
}

// Searches by pointer, so only pads made through AddPad have a name.
std::string CSelectBoard::Name(IPad* pPad) const {
  for (const auto& [sName, pNamed] : m_pads)
    if (pNamed == pPad) return sName;
  return "?";
}

// The array must hold TP_NET pointers, as the cast from untyped pointers checks nothing. Flags
// such as "was" or "kept" appear only when set, so an expected text leaves them out otherwise.
std::string CSelectBoard::Dump(const CPtrArray& nets) const {
  std::ostringstream out;
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    const auto* pNet = static_cast<const TP_NET*>(nets[n]);
    out << "NET " << pNet->nNet << " w" << pNet->nWanted;
    for (INT_PTR i = 0; i < pNet->asFourWirePins.GetSize(); ++i) out << " " << pNet->asFourWirePins[i].GetString();
    out << "\n";
    for (INT_PTR c = 0; c < pNet->aCands.GetSize(); ++c) {
      const auto* p = static_cast<const TP_CAND*>(pNet->aCands[c]);
      out << "  " << Name(p->pPad) << " L" << p->nLevel << " F" << int(p->bForced) << "/" << p->nForceKind << " S"
          << int(p->bSelected) << " smd" << int(p->bSmd) << " part" << p->nPart << " probes";
      for (INT_PTR k = 0; k < p->aProbes.GetSize(); ++k) out << (k == 0 ? "" : ",") << p->aProbes[k];
      out << " cur" << p->nProbe << " nail" << p->nNailType << " @" << p->ptTest.x << "," << p->ptTest.y;
      if (p->bWasTestPoint) out << " was";
      if (p->bProbeKept) out << " kept";
      if (p->bBackup) out << " backup" << int(p->bNotFirst);
      if (p->nNailTypes != 0) out << " mask" << p->nNailTypes;
      out << "\n";
    }
  }
  return out.str();
}

std::string CSelectBoard::Reasons() const {
  std::ostringstream out;
  for (const auto& [sName, pPad] : m_pads) {
    // Cleared for each pad so that a sub-reason from the previous one cannot carry over.
    char cSub = 0;
    const int nReason = pPad->GetUntestReason(&cSub);
    out << sName << ":" << nReason;
    // The cast prints the number; a plain char would go out as a character. Reason 2 with
    // sub-reason 1 on S5 reads "S5:2/1 ", including the space that ends every entry.
    if (cSub != 0) out << "/" << int(cSub);
    out << " ";
  }
  return out.str();
}
