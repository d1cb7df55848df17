// The shipped selection rules and probe types.
#include "DefaultSettings.h"

#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/BoardUnits.h>

namespace {

// Builds the shipped defaults from two constant tables, one of probe types and one of selection
// rules. Each Fill function first resets its target, then walks its table in row order and hands
// over one entry per row. Table sizes are in mils and pass through Mil, which converts to board
// units and rounds to the nearest whole unit for the non-negative values used here.
constexpr int Mil(double fMils) {
  return static_cast<int>(fMils * UNITS_PER_MIL + 0.5);
}

// No upper bound in practice: ten inches.
constexpr int NO_MAX = Mil(10000);

// A zero nMinPad marks a pin without pad limits, as the guide and assistant rows have.
struct PROBE_ROW {
  int nKind;
  const char* pszName;
  int nNailType;
  int nSize;          // mils
  int nProbeSpacing;  // mils
  int nMinPad;        // mils
  int nAssistType;
};

// Bigger probes (smaller nail types) need bigger pads; every type may serve any pad.
constexpr PROBE_ROW kProbes[] = {
    {PROBE_KIND_SMD, "SMD 100", 1, 54, 100, 40, 0},      {PROBE_KIND_SMD, "SMD 75", 2, 40, 75, 30, 0},
    {PROBE_KIND_SMD, "SMD 50", 3, 32, 50, 20, 0},        {PROBE_KIND_SMD, "SMD 39", 4, 24, 39, 12, 0},
    {PROBE_KIND_HOLE, "Hole 100", 1, 54, 100, 40, 0},    {PROBE_KIND_HOLE, "Hole 75", 2, 40, 75, 30, 0},
    {PROBE_KIND_HOLE, "Hole 50", 3, 32, 50, 20, 0},      {PROBE_KIND_HOLE, "Hole 39", 4, 24, 39, 12, 0},
    {PROBE_KIND_GUIDE, "Guide pin", 1, 125, 200, 0, 0},  {PROBE_KIND_ASSIST, "Normal", 1, 54, 100, 0, 0},
    {PROBE_KIND_ASSIST, "Press-bar", 1, 125, 200, 0, 3},
};

// Holds only what differs between rules; side and shape are the same for all and set in
// FillDefaultRules.
struct RULE_ROW {
  int nLevel;
  int nDrill;
  int nOnPartPin;
  int nTPFlag;
};

// Highest level first: test pads, vias, free SMD pads, through-hole pins, SMD pins.
constexpr RULE_ROW kRules[] = {{10, 2, 0, 1}, {8, 1, 0, 0}, {7, 0, 0, 0}, {5, 1, 1, 0}, {3, 0, 1, 0}};

}  // namespace

void FillDefaultProbeDB(IProbeDB* pDatabase) {
  pDatabase->SetDefaults();
  // Next free column per probe kind, so row order within a kind decides the column: "Normal" gets
  // 0 and "Press-bar" 1.
  int anColumn[PROBE_KIND_COUNT] = {};
  for (const PROBE_ROW& row : kProbes) {
    PROBE_TYPE_ENTRY entry;
    entry.sName = row.pszName;
    entry.nTypeNo = row.nNailType;
    entry.nSize = Mil(row.nSize);
    entry.nTopSize = entry.nSize;
    entry.nShownSize = entry.nSize;
    entry.nProbeSpacing = Mil(row.nProbeSpacing);
    entry.nBoardSpacing = Mil(40);
    entry.nComponentSpacingLow = Mil(20);
    entry.nComponentSpacingHigh = Mil(60);
    // Both limits depend on nMinPad: "SMD 75" gets 30 mils up to NO_MAX, the guide pin 0 and 0.
    entry.nMinPad = row.nMinPad > 0 ? Mil(row.nMinPad) : 0;
    entry.nMaxPad = row.nMinPad > 0 ? NO_MAX : 0;
    entry.nUsage = 2;
    entry.nAssistTestType = static_cast<BYTE>(row.nAssistType);
    pDatabase->SetProbeType(row.nKind, anColumn[row.nKind]++, &entry);
  }
}

void FillDefaultRules(ISelectTestPtRules* pRules) {
  // Emptying first keeps a repeated call from adding the five rules twice.
  pRules->RemoveAll(TRUE);
  pRules->m_sName = "Default";
  for (const RULE_ROW& row : kRules) {
    auto* pRule = new SELECT_TP_RULE;
    pRule->nNumber = row.nLevel;
    pRule->nSide = 2;
    pRule->nDrill = row.nDrill;
    pRule->nOnPartPin = row.nOnPartPin;
    pRule->nTPFlag = row.nTPFlag;
    pRule->nShape = 2;
    // The list keeps the raw pointer; nothing here deletes the rule.
    pRules->m_aRules.Add(pRule);
  }
}
