// CCountingSink: one counter per sink operation and one shared pad and part to return.
#include "CountingSink.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <common/BoardUnits.h>

#include <cstring>
#include <numeric>

namespace {

// The operation names in slot order, the index of each counter.
constexpr const char* kNames[CCountingSink::kOperationCount] = {
    "AddLine",
    "AddArc3",
    "AddArc",
    "AddPadCircle",
    "AddPadSquare",
    "AddPadRect",
    "AddPadOblong",
    "AddPadDonut",
    "AddPadDCode",
    "AddPadThermal",
    "AddDrlHole",
    "AddDrlSlot",
    "AddDrlCircle",
    "AddSurface",
    "AddSurfaceHole",
    "AddTextBox",
    "AddText",
    "AddPart",
    "SetPartPackage",
    "BeginCustomPad",
    "AddCustomCircle",
    "AddCustomRect",
    "AddCustomLine",
    "AddCustomArc3",
    "AddCustomArc",
    "AddCustomPolygon",
    "EndCustomPad",
    "StepProgress",
    "SetProgressPos",
    "SetProgressText",
    "GetUnitScale",
    "SetLayer",
    "SetNetName",
    "SetNetCount",
    "SetPadHole",
    "SetPadMaskFeature",
    "SetPadMaskOpening",
    "SetJobName",
    "SetPartInfo",
    "BeginPartShape",
    "AddPartShapeLine",
    "AddPartShapeArc",
    "AddPartShapeArcSweep",
    "PlacePartShape",
    "CreatePackageShape",
    "SetSourcePath",
    "ReportMessage",
    "IsCancelled",
};

// The upper bound is exclusive: 0 and 299 pass, -1 and 300 fail.
BOOL IsLayer(int nLayer) {
  return nLayer >= 0 && nLayer < 300;
}

}  // namespace

// Both objects are made up front, so an Add call costs no allocation here. The sink keeps the
// reference that creation gives it until the destructor.
CCountingSink::CCountingSink()
    : m_pPad(GetICreateGraphicObj()->CreatePad()), m_pPart(GetICreateGraphicObj()->CreatePart()) {}

// Gives back the one reference held on each object. Pointers handed out by the Add calls carry no
// reference of their own, so a caller must not use them after the sink is gone, nor release them
// without adding a reference first.
CCountingSink::~CCountingSink() {
  m_pPad->Release();
  m_pPart->Release();
}

// Searches the name table for an exact, case-sensitive match and uses the position found as the
// slot. "AddPart" is the eighteenth name, hence slot 17, the number its method passes to Count.
// Inserting a name in the middle shifts the later slots, so their numbers must move with it. The
// name must not be null.
long long CCountingSink::GetCount(const char* pszOperation) const {
  for (int i = 0; i < kOperationCount; ++i) {
    if (std::strcmp(kNames[i], pszOperation) == 0) return m_counts[static_cast<size_t>(i)];
  }
  // Kept apart from 0, which means a known operation that was not called.
  return -1;
}

// Progress steps, unit queries and cancel polls are in the sum too, so it is larger than the
// number of items drawn. The 0LL start value makes the addition run in long long; a plain 0 would
// add up in int.
long long CCountingSink::GetTotal() const {
  return std::accumulate(m_counts.begin(), m_counts.end(), 0LL);
}

// Counts before the layer is tested, so a refused pad is counted as well.
IPad* CCountingSink::Pad(int nSlot, int nLayer) {
  Count(nSlot);
  return IsLayer(nLayer) ? m_pPad : nullptr;
}

void CCountingSink::AddLine(POINT*, POINT*, LONG, int, int) {
  Count(0);
}

void CCountingSink::AddArc3(POINT*, POINT*, POINT*, BOOL, LONG, int, int) {
  Count(1);
}

void CCountingSink::AddArc(POINT*, LONG, float, float, LONG, int, int) {
  Count(2);
}

IPad* CCountingSink::AddPadCircle(POINT*, LONG, int nLayer, int) {
  return Pad(3, nLayer);
}

IPad* CCountingSink::AddPadSquare(POINT*, LONG, double, int nLayer, int) {
  return Pad(4, nLayer);
}

IPad* CCountingSink::AddPadRect(POINT*, LONG, LONG, double, int nLayer, int) {
  return Pad(5, nLayer);
}

IPad* CCountingSink::AddPadOblong(POINT*, LONG, LONG, double, int nLayer, int) {
  return Pad(6, nLayer);
}

IPad* CCountingSink::AddPadDonut(POINT*, LONG, LONG, int nLayer, int) {
  return Pad(7, nLayer);
}

IPad* CCountingSink::AddPadDCode(POINT*, float, BOOL, int, int nLayer, int) {
  return Pad(8, nLayer);
}

// Does not go through Pad because the caller gets a yes or no and no object, but the layer test is
// the same.
BOOL CCountingSink::AddPadThermal(POINT*, LONG, LONG, LONG, float, int nLayer, int) {
  Count(9);
  return IsLayer(nLayer);
}

void CCountingSink::AddDrlHole(POINT*, LONG, int, int) {
  Count(10);
}

void CCountingSink::AddDrlSlot(POINT*, POINT*, LONG, int, int) {
  Count(11);
}

void CCountingSink::AddDrlCircle(POINT*, LONG, LONG, int, int) {
  Count(12);
}

void CCountingSink::AddSurface(POINT*, int, LONG, int, int) {
  Count(13);
}

// Accepts a hole without looking at its points, its layer or whether a surface came before.
BOOL CCountingSink::AddSurfaceHole(POINT*, int, int) {
  Count(14);
  return TRUE;
}

void CCountingSink::AddTextBox(LPCSTR, RECT*, int, BOOL, int) {
  Count(15);
}

void CCountingSink::AddText(LPCSTR, POINT*, LONG, LONG, int, BOOL, int, int, int) {
  Count(16);
}

// The pin arrays are not read and the position is not written back, so an unset position stays
// unset.
IPart* CCountingSink::AddPart(LPCSTR, POINT*, IFeature**, int*, int*, CStringArray*, int, int, int) {
  Count(17);
  return m_pPart;
}

void CCountingSink::SetPartPackage(IPart*, int) {
  Count(18);
}

// Refuses negative layers only: layer 300 passes here although a pad on it would be refused.
BOOL CCountingSink::BeginCustomPad(int nLayer) {
  Count(19);
  return nLayer >= 0;
}

void CCountingSink::AddCustomCircle(POINT*, LONG, int) {
  Count(20);
}

void CCountingSink::AddCustomRect(POINT*, LONG, LONG, float, int) {
  Count(21);
}

void CCountingSink::AddCustomLine(POINT*, POINT*, LONG, int) {
  Count(22);
}

void CCountingSink::AddCustomArc3(POINT*, POINT*, POINT*, int, LONG, int) {
  Count(23);
}

void CCountingSink::AddCustomArc(POINT*, LONG, float, float, LONG, int) {
  Count(24);
}

void CCountingSink::AddCustomPolygon(POINT*, int, int) {
  Count(25);
}

// Hands out the same code each time, even when no pad was begun. AddPadDCode ignores the code, so
// a pad placed with it depends on its layer alone.
int CCountingSink::EndCustomPad() {
  Count(26);
  return 10;
}

void CCountingSink::StepProgress() {
  Count(27);
}

void CCountingSink::SetProgressPos(int) {
  Count(28);
}

void CCountingSink::SetProgressText(LPCSTR) {
  Count(29);
}

// Returns real scales, so that coordinates computed from them have realistic sizes. Unit 0 is
// inches and 1 is millimetres; any other number, negative ones included, is taken as mils.
double CCountingSink::GetUnitScale(int nUnit) {
  Count(30);
  if (nUnit == 0) return UNITS_PER_INCH;
  return nUnit == 1 ? UNITS_PER_MM : UNITS_PER_MIL;
}

void CCountingSink::SetLayer(int, LPCSTR, int, BOOL, int, int) {
  Count(31);
}

void CCountingSink::SetNetName(int, LPCSTR) {
  Count(32);
}

void CCountingSink::SetNetCount(int) {
  Count(33);
}

void CCountingSink::SetPadHole(int, IPad*, POINT*, LONG, BOOL) {
  Count(34);
}

void CCountingSink::SetPadMaskFeature(int, IPad*, int, IFeature*) {
  Count(35);
}

void CCountingSink::SetPadMaskOpening(int, IPad*, RECT*) {
  Count(36);
}

void CCountingSink::SetJobName(LPCSTR) {
  Count(37);
}

void CCountingSink::SetPartInfo(IPart*, LPCSTR, LPCSTR, LPCSTR, LPCSTR) {
  Count(38);
}

void CCountingSink::BeginPartShape() {
  Count(39);
}

void CCountingSink::AddPartShapeLine(POINT*, POINT*, LONG, int) {
  Count(40);
}

void CCountingSink::AddPartShapeArc(POINT*, POINT*, POINT*, BOOL, LONG, int) {
  Count(41);
}

void CCountingSink::AddPartShapeArcSweep(POINT*, LONG, float, float, LONG, int) {
  Count(42);
}

void CCountingSink::PlacePartShape(IPart*, int, BOOL) {
  Count(43);
}

// Returns the index before raising it, so the packages are numbered 0, 1, 2 and so on.
int CCountingSink::CreatePackageShape(LPCSTR, int, BOOL) {
  Count(44);
  return m_nPackages++;
}

void CCountingSink::SetSourcePath(LPCSTR) {
  Count(45);
}

void CCountingSink::ReportMessage(LPCSTR, POINT*) {
  Count(46);
}

// Counts first, so the current poll is part of the comparison. With a limit of 3, polls 1 and 2
// answer FALSE and poll 3 and later ones answer TRUE. The limit is measured against slot 47, the
// same counter raised one line earlier.
BOOL CCountingSink::IsCancelled() {
  Count(47);
  return m_nCancelAtPoll > 0 && m_counts[47] >= m_nCancelAtPoll;
}
