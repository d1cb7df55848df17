// CRecordingSink: every sink call as a line of text, with real pads and parts to return.
#include "RecordingSink.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>

#include <algorithm>

namespace {

// Turns the calls of an import into lines of text, kept in call order, while giving the reader
// real pads and parts to work with. Small helpers format points, boxes, numbers and texts, the
// methods join them into a line, and Record appends it. Objects created here are registered under
// names such as pad#1 and part#1, so later lines refer to them by name and not by address. Some
// calls depend on earlier ones: surface holes on the last surface's layer, and pads by code on a
// custom pad finished before on the same layer. Progress steps, unit queries and cancel polls
// leave no line.
BOOL IsLayerNumber(int nLayer) {
  return nLayer >= 0 && nLayer < 300;
}

// Contains no blank, so a point stays one field of its line, as in "(10,-5)". A missing point
// reads "null".
std::string Pt(const POINT* p) {
  if (p == nullptr) return "null";
  return "(" + std::to_string(p->x) + "," + std::to_string(p->y) + ")";
}

// Points are parted by blanks, as in "[(0,0) (10,0)]". A null array or a count of zero or less
// gives "[]".
std::string Pts(const POINT* pPoints, int nCount) {
  std::string s = "[";
  for (int i = 0; i < nCount && pPoints != nullptr; ++i) s += (i > 0 ? " " : "") + Pt(&pPoints[i]);
  return s + "]";
}

// Writes left, top, right, bottom in that order. Plain commas and no round brackets tell it apart
// from a list of points.
std::string Rc(const RECT* r) {
  if (r == nullptr) return "null";
  return "[" + std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) + "," +
         std::to_string(r->bottom) + "]";
}

// The %g format keeps six significant digits and drops trailing zeros: 90.0 gives "90", and the
// float 0.1 gives "0.1" although its value as a double is slightly larger.
std::string Num(double d) {
  CString s;
  s.Format("%g", d);
  return s.str();
}

// The quotes keep an empty text, "", apart from a missing one, null. Quotes inside the text are
// copied as they are.
std::string Txt(LPCSTR psz) {
  return psz == nullptr ? "null" : "\"" + std::string(psz) + "\"";
}

// Starts with a blank so that it can be appended directly: width 10, layer 2 and net 5 give " w10
// L2 n5".
std::string Ln(LONG nWidth, int nLayer, int nNet) {
  return " w" + std::to_string(nWidth) + " L" + std::to_string(nLayer) + " n" + std::to_string(nNet);
}

// The form for calls without a line width; the number of arguments selects it.
std::string Ln(int nLayer, int nNet) {
  return " L" + std::to_string(nLayer) + " n" + std::to_string(nNet);
}

// Any non-zero value reads 1, so a flag passed as -1 or 2 gives the same line as TRUE.
std::string Bool(BOOL b) {
  return b ? "1" : "0";
}

/// Whether a file's place starts at nAt: at the message's start, after the "Error: " it starts
/// with, or after "the first remark: ".
bool PlaceStarts(const std::string& sText, size_t nAt) {
  // Reads a character straight away, so the position must lie inside the text.
  if (sText[nAt] != '/') return false;
  const auto follows = [&](const std::string& sBefore) {
    // The size test has to come first: near the start of the text the unsigned subtraction would
    // wrap to a huge position, and compare would throw.
    return nAt >= sBefore.size() && sText.compare(nAt - sBefore.size(), sBefore.size(), sBefore) == 0;
  };
  // "Error: " is 7 characters long, so a place after it can only begin at position 7; the same
  // word further on does not count. The remark's lead-in is accepted anywhere in the message.
  return nAt == 0 || (nAt == 7 && follows("Error: ")) || follows("the first remark: ");
}

/// A message that names a file by its place in a folder ("/tmp/boardfeed-a1b2c3/board.cad:12:
/// ...", "Error: /tmp/boardfeed-a1b2c3/board.cad holds no ...; the first remark: /tmp/...")
/// names it by its name alone ("board.cad:12: ..."), so that a line does not depend on where
/// the tests made their temporary folder. A place ends at a blank or ": ".
std::string WithoutFolder(const std::string& sText) {
  // Walks the text once. For "/tmp/a/board.cad:12: x" the place starts at 0, its last slash is at
  // 6, and copying goes on from 7, which gives "board.cad:12: x".
  std::string sOut;
  for (size_t nAt = 0; nAt < sText.size();) {
    // Ordinary characters are copied one by one, so a slash in running text, as in "and/or", is
    // kept.
    if (!PlaceStarts(sText, nAt)) {
      sOut += sText[nAt++];
      continue;
    }
    // A failed find returns npos, the largest value, so the minimum is the nearer end that exists
    // and is npos only when there is neither. The colon before a line number has no blank after it
    // and does not end the place.
    const size_t nEnd = std::min(sText.find(' ', nAt), sText.find(": ", nAt));
    // Searches backwards from the end of the place. A slash is always found, at the latest the one
    // at nAt itself, so the position moves forward and the loop ends.
    const size_t nSlash = sText.rfind('/', nEnd == std::string::npos ? sText.size() - 1 : nEnd);
    nAt = nSlash + 1;
  }
  return sOut;
}

}  // namespace

CRecordingSink::CRecordingSink() = default;

// Releases the objects in the order they were made, pads first. Pointers given to a reader carry
// no reference of their own and are good only while the sink lives.
CRecordingSink::~CRecordingSink() {
  for (IPad* pPad : m_pads) pPad->Release();
  for (IPart* pPart : m_parts) pPart->Release();
}

// The last line ends with a line break too, and a sink without calls gives an empty text.
std::string CRecordingSink::Text() const {
  std::string s;
  for (const std::string& sLine : m_lines) s += sLine + "\n";
  return s;
}

// Matches the beginning of a line, so "AddArc" also finds the AddArc3 lines, while "AddArc " with
// a blank finds only AddArc. An empty prefix returns every line, and a line shorter than the
// prefix simply does not match.
std::vector<std::string> CRecordingSink::LinesOf(const std::string& sPrefix) const {
  std::vector<std::string> lines;
  for (const std::string& sLine : m_lines) {
    if (sLine.compare(0, sPrefix.size(), sPrefix) == 0) lines.push_back(sLine);
  }
  return lines;
}

// The prefix includes the blank after the operation name, so what remains starts with the message
// itself. A position recorded with the message stays at its end.
std::vector<std::string> CRecordingSink::Messages() const {
  const std::string sPrefix = "ReportMessage ";
  std::vector<std::string> lines;
  for (const std::string& sLine : LinesOf(sPrefix)) lines.push_back(sLine.substr(sPrefix.size()));
  return lines;
}

// Looks up by address. A null pointer and an object this sink did not make both read "null". The
// address is compared as void*, so a pad passed as IFeature* is found only if that base sits at
// the same address as IPad.
std::string CRecordingSink::NameOf(const void* pObject) const {
  const auto it = m_names.find(pObject);
  return it == m_names.end() ? "null" : it->second;
}

void CRecordingSink::Record(const std::string& sLine) {
  m_lines.push_back(sLine);
}

// The common path of the pad calls: on a layer from 0 to 299 it makes a pad, otherwise it returns
// null and uses up no number. The line is written in both cases and ends with the result, as in
// "-> pad#1" or "-> null".
IPad* CRecordingSink::NewPad(const std::string& sLine, POINT* pPos, int nLayer) {
  IPad* pPad = nullptr;
  if (IsLayerNumber(nLayer)) {
    pPad = GetICreateGraphicObj()->CreatePad();
    // AddPart reads this centre back when it has to work out a part's position from its pins.
    if (pPos != nullptr) pPad->SetCenter(*pPos);
    m_pads.push_back(pPad);
    // Taken after the push, so numbering starts at 1 and runs on across all pad shapes. The entry
    // has to exist before the line is recorded, or the new pad would read "null".
    m_names[pPad] = "pad#" + std::to_string(m_pads.size());
  }
  Record(sLine + " -> " + NameOf(pPad));
  return pPad;
}

// Gives lines such as "AddLine (0,0) (100,0) w10 L1 n3".
void CRecordingSink::AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) {
  Record("AddLine " + Pt(pFrom) + " " + Pt(pTo) + Ln(nWidth, nLayer, nNet));
}

void CRecordingSink::AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer,
                             int nNet) {
  Record("AddArc3 " + Pt(pCentre) + " " + Pt(pStart) + " " + Pt(pEnd) + " cw" + Bool(bClockwise) +
         Ln(nWidth, nLayer, nNet));
}

// Here a is the start angle and s the sweep, both written as received without bringing them into a
// range.
void CRecordingSink::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer,
                            int nNet) {
  Record("AddArc " + Pt(pCentre) + " r" + std::to_string(nRadius) + " a" + Num(fStart) + " s" + Num(fSweep) +
         Ln(nWidth, nLayer, nNet));
}

IPad* CRecordingSink::AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) {
  return NewPad("AddPadCircle " + Pt(pPos) + " d" + std::to_string(nDiameter) + Ln(nLayer, nNet), pPos, nLayer);
}

IPad* CRecordingSink::AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) {
  return NewPad("AddPadSquare " + Pt(pPos) + " s" + std::to_string(nSize) + " a" + Num(dAngle) + Ln(nLayer, nNet), pPos,
                nLayer);
}

// A pad 40 wide and 20 high, turned by 90, reads "AddPadRect (0,0) 40x20 a90 L1 n3 -> pad#1" if it
// is the first.
IPad* CRecordingSink::AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) {
  return NewPad("AddPadRect " + Pt(pPos) + " " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + " a" +
                    Num(dAngle) + Ln(nLayer, nNet),
                pPos, nLayer);
}

IPad* CRecordingSink::AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) {
  return NewPad("AddPadOblong " + Pt(pPos) + " " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + " a" +
                    Num(dAngle) + Ln(nLayer, nNet),
                pPos, nLayer);
}

IPad* CRecordingSink::AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) {
  return NewPad(
      "AddPadDonut " + Pt(pPos) + " o" + std::to_string(nOuter) + " i" + std::to_string(nInner) + Ln(nLayer, nNet),
      pPos, nLayer);
}

IPad* CRecordingSink::AddPadDCode(POINT* pPos, float fAngle, BOOL bMirror, int nDCode, int nLayer, int nNet) {
  const std::string sLine = "AddPadDCode " + Pt(pPos) + " a" + Num(fAngle) + " m" + Bool(bMirror) + " D" +
                            std::to_string(nDCode) + Ln(nLayer, nNet);
  // Layer and code are looked up as a pair, so a code finished on layer 1 is unknown on layer 2.
  // An unknown code is refused even on a valid layer, and the refusal is still recorded.
  if (!m_dcodes.contains({nLayer, nDCode})) {
    Record(sLine + " -> null");
    return nullptr;
  }
  return NewPad(sLine, pPos, nLayer);
}

// No pad object is made, and the answer returned is not part of the line; it can be told from the
// layer number.
BOOL CRecordingSink::AddPadThermal(POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nLayer,
                                   int nNet) {
  Record("AddPadThermal " + Pt(pPos) + " o" + std::to_string(nOuter) + " i" + std::to_string(nInner) + " g" +
         std::to_string(nGap) + " a" + Num(fAngle) + Ln(nLayer, nNet));
  return IsLayerNumber(nLayer);
}

void CRecordingSink::AddDrlHole(POINT* pPos, LONG nDiameter, int nLayer, int nNet) {
  Record("AddDrlHole " + Pt(pPos) + " d" + std::to_string(nDiameter) + Ln(nLayer, nNet));
}

void CRecordingSink::AddDrlSlot(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) {
  Record("AddDrlSlot " + Pt(pFrom) + " " + Pt(pTo) + Ln(nWidth, nLayer, nNet));
}

void CRecordingSink::AddDrlCircle(POINT* pCentre, LONG nDiameter, LONG nToolSize, int nLayer, int nNet) {
  Record("AddDrlCircle " + Pt(pCentre) + " d" + std::to_string(nDiameter) + " t" + std::to_string(nToolSize) +
         Ln(nLayer, nNet));
}

// The layer is remembered for the holes that follow, and a later surface replaces it.
void CRecordingSink::AddSurface(POINT* pPoints, int nCount, LONG nWidth, int nLayer, int nNet) {
  m_nSurfaceLayer = nLayer;
  Record("AddSurface " + Pts(pPoints, nCount) + Ln(nWidth, nLayer, nNet));
}

BOOL CRecordingSink::AddSurfaceHole(POINT* pPoints, int nCount, int nLayer) {
  // A hole needs at least three points and the layer of the latest surface. The value -1 counts as
  // no surface, so a hole on layer -1 cannot match it by accident. Nothing is reset here, so one
  // surface can take several holes.
  const BOOL bAdded = m_nSurfaceLayer != -1 && m_nSurfaceLayer == nLayer && nCount >= 3;
  Record("AddSurfaceHole " + Pts(pPoints, nCount) + " L" + std::to_string(nLayer) + " -> " + Bool(bAdded));
  return bAdded;
}

void CRecordingSink::AddTextBox(LPCSTR pszText, RECT* pBox, int nAngle, BOOL bMirror, int nLayer) {
  Record("AddTextBox " + Txt(pszText) + " " + Rc(pBox) + " a" + std::to_string(nAngle) + " m" + Bool(bMirror) + " L" +
         std::to_string(nLayer));
}

// In this line w is the text's weight, not a line width, and j holds the horizontal and vertical
// justification.
void CRecordingSink::AddText(LPCSTR pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, BOOL bMirror,
                             int nHorzJust, int nVertJust, int nLayer) {
  Record("AddText " + Txt(pszText) + " " + Pt(pPos) + " h" + std::to_string(nHeight) + " w" + std::to_string(nWeight) +
         " a" + std::to_string(nAngle) + " m" + Bool(bMirror) + " j" + std::to_string(nHorzJust) + "," +
         std::to_string(nVertJust) + " L" + std::to_string(nLayer));
}

IPart* CRecordingSink::AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                               CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) {
  // Copied before *pPos may be overwritten below, so that the line can show the position as it was
  // passed in.
  const POINT given = pPos != nullptr ? *pPos : POINT{BOARD_UNSET, BOARD_UNSET};
  std::string sPins;
  // Starts empty and grows by the pin centres; left greater than right afterwards means that no
  // centre was found.
  RECT box = BOARD_EMPTY_EXTENT;
  for (int i = 0; i < nPinCount; ++i) {
    // Missing arrays are replaced by defaults: no pin reads "null", no layer reads -1, and numbers
    // count from 1. A full entry looks like "pad#1:L0:1:A1".
    IFeature* pPin = ppPins != nullptr ? ppPins[i] : nullptr;
    sPins += (i > 0 ? " " : "") + NameOf(pPin) + ":L" + std::to_string(pPinLayers != nullptr ? pPinLayers[i] : -1) +
             ":" + std::to_string(pPinNumbers != nullptr ? pPinNumbers[i] : i + 1);
    // The list of names may be shorter than the pin count; pins beyond it are written without a
    // name.
    if (pPinNames != nullptr && i < pPinNames->GetSize()) sPins += ":" + (*pPinNames)[i].str();
    // The cast gives null for a missing pin or one that is not a pad. Such a pin is still listed
    // in the line but does not widen the box.
    auto* pPad = dynamic_cast<IPad*>(pPin);
    POINT centre{};
    if (pPad == nullptr || pPad->GetCenter(&centre) == nullptr) continue;
    // Only centres count, not pad sizes. Pins at (0,0) and (100,50) give a box whose middle is
    // (50,25).
    box = {std::min(box.left, centre.x), std::min(box.top, centre.y), std::max(box.right, centre.x),
           std::max(box.bottom, centre.y)};
  }
  // As the host does: an unset position becomes the centre of the pins.
  if (pPos != nullptr && pPos->x == BOARD_UNSET && pPos->y == BOARD_UNSET && box.left <= box.right)
    *pPos = {Midpoint(box.left, box.right), Midpoint(box.top, box.bottom)};
  // A part is made whatever the pins and position are, so the reader always gets one.
  IPart* pPart = GetICreateGraphicObj()->CreatePart();
  m_parts.push_back(pPart);
  m_names[pPart] = "part#" + std::to_string(m_parts.size());
  // The line shows the position as given and adds " at " with the new one only if it was changed.
  // The pointer test keeps a missing position reading "null" instead of the placeholder values.
  Record("AddPart " + Txt(pszName) + " " + Pt(pPos == nullptr ? nullptr : &given) + " a" + std::to_string(nAngle) +
         " h" + std::to_string(nHeight) + " pins[" + sPins + "] -> " + NameOf(pPart) +
         (pPos != nullptr && (pPos->x != given.x || pPos->y != given.y) ? " at " + Pt(pPos) : ""));
  return pPart;
}

void CRecordingSink::SetPartPackage(IPart* pPart, int nPackage) {
  Record("SetPartPackage " + NameOf(pPart) + " " + std::to_string(nPackage));
}

BOOL CRecordingSink::BeginCustomPad(int nLayer) {
  // Kept even when negative, because EndCustomPad uses it to decide whether there is a pad to
  // finish.
  m_nCustomLayer = nLayer;
  Record("BeginCustomPad L" + std::to_string(nLayer) + " -> " + Bool(nLayer >= 0));
  return nLayer >= 0;
}

void CRecordingSink::AddCustomCircle(POINT* pCentre, LONG nDiameter, int nExposure) {
  Record("AddCustomCircle " + Pt(pCentre) + " d" + std::to_string(nDiameter) + " e" + std::to_string(nExposure));
}

void CRecordingSink::AddCustomRect(POINT* pCentre, LONG nWidth, LONG nHeight, float fAngle, int nExposure) {
  Record("AddCustomRect " + Pt(pCentre) + " " + std::to_string(nWidth) + "x" + std::to_string(nHeight) + " a" +
         Num(fAngle) + " e" + std::to_string(nExposure));
}

void CRecordingSink::AddCustomLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) {
  Record("AddCustomLine " + Pt(pFrom) + " " + Pt(pTo) + " w" + std::to_string(nWidth) + " e" +
         std::to_string(nExposure));
}

// The unnamed argument is left out of the line, so two calls that differ only in it read the same.
void CRecordingSink::AddCustomArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, int, LONG nWidth, int nExposure) {
  Record("AddCustomArc3 " + Pt(pCentre) + " " + Pt(pStart) + " " + Pt(pEnd) + " w" + std::to_string(nWidth) + " e" +
         std::to_string(nExposure));
}

void CRecordingSink::AddCustomArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                  int nExposure) {
  Record("AddCustomArc " + Pt(pCentre) + " r" + std::to_string(nRadius) + " a" + Num(fStart) + " s" + Num(fSweep) +
         " w" + std::to_string(nWidth) + " e" + std::to_string(nExposure));
}

void CRecordingSink::AddCustomPolygon(POINT* pPoints, int nCount, int nExposure) {
  Record("AddCustomPolygon " + Pts(pPoints, nCount) + " e" + std::to_string(nExposure));
}

int CRecordingSink::EndCustomPad() {
  // Stays -1 if no pad was begun or its layer was negative.
  int nDCode = -1;
  if (m_nCustomLayer >= 0) {
    // Inserts 10 for a layer seen for the first time and otherwise leaves its counter alone. Each
    // layer thus has its own series 10, 11, 12, and two layers can both have a code 10.
    auto [it, bNew] = m_nextDCode.try_emplace(m_nCustomLayer, 10);
    nDCode = it->second++;
    // From here on AddPadDCode accepts this code on this layer.
    m_dcodes.insert({m_nCustomLayer, nDCode});
  }
  // Closes the pad, so a second call without a new begin returns -1 and registers nothing.
  m_nCustomLayer = -1;
  Record("EndCustomPad -> " + std::to_string(nDCode));
  return nDCode;
}

// Only counted, so the recorded text does not change with how often a reader reports progress.
void CRecordingSink::StepProgress() {
  ++m_nProgressSteps;
}

void CRecordingSink::SetProgressPos(int nPos) {
  Record("SetProgressPos " + std::to_string(nPos));
}

void CRecordingSink::SetProgressText(LPCSTR pszText) {
  Record("SetProgressText " + Txt(pszText));
}

// Writes no line. Unit 0 is inches, 1 is millimetres, and any other number falls back to mils.
double CRecordingSink::GetUnitScale(int nUnit) {
  if (nUnit == 0) return UNITS_PER_INCH;
  return nUnit == 1 ? UNITS_PER_MM : UNITS_PER_MIL;
}

// A layer without a name reads null and one with an empty name reads "", so the two can be told
// apart.
void CRecordingSink::SetLayer(int nLayer, LPCSTR pszName, int nType, BOOL bDrill, int nSpanFrom, int nSpanTo) {
  Record("SetLayer L" + std::to_string(nLayer) + " " + Txt(pszName) + " t" + std::to_string(nType) + " drill" +
         Bool(bDrill) + " span" + std::to_string(nSpanFrom) + "-" + std::to_string(nSpanTo));
}

void CRecordingSink::SetNetName(int nNet, LPCSTR pszName) {
  Record("SetNetName " + std::to_string(nNet) + " " + Txt(pszName));
}

void CRecordingSink::SetNetCount(int nCount) {
  Record("SetNetCount " + std::to_string(nCount));
}

void CRecordingSink::SetPadHole(int nLayer, IPad* pPad, POINT* pCentre, LONG nDiameter, BOOL bPlated) {
  Record("SetPadHole L" + std::to_string(nLayer) + " " + NameOf(pPad) + " " + Pt(pCentre) + " d" +
         std::to_string(nDiameter) + " plated" + Bool(bPlated));
}

// The first L is the pad's layer and the second the mask's. The mask has a name only if it is an
// object made by this sink.
void CRecordingSink::SetPadMaskFeature(int nLayer, IPad* pPad, int nMaskLayer, IFeature* pMask) {
  Record("SetPadMaskFeature L" + std::to_string(nLayer) + " " + NameOf(pPad) + " L" + std::to_string(nMaskLayer) + " " +
         NameOf(pMask));
}

void CRecordingSink::SetPadMaskOpening(int nLayer, IPad* pPad, RECT* pOpening) {
  Record("SetPadMaskOpening L" + std::to_string(nLayer) + " " + NameOf(pPad) + " " + Rc(pOpening));
}

void CRecordingSink::SetJobName(LPCSTR pszName) {
  Record("SetJobName " + Txt(pszName));
}

void CRecordingSink::SetPartInfo(IPart* pPart, LPCSTR pszValue, LPCSTR pszDescription, LPCSTR pszTolPlus,
                                 LPCSTR pszTolMinus) {
  Record("SetPartInfo " + NameOf(pPart) + " " + Txt(pszValue) + " " + Txt(pszDescription) + " " + Txt(pszTolPlus) +
         " " + Txt(pszTolMinus));
}

void CRecordingSink::BeginPartShape() {
  Record("BeginPartShape");
}

// The shape layer is marked S, to keep it apart from the board layers marked L.
void CRecordingSink::AddPartShapeLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nShapeLayer) {
  Record("AddPartShapeLine " + Pt(pFrom) + " " + Pt(pTo) + " w" + std::to_string(nWidth) + " S" +
         std::to_string(nShapeLayer));
}

void CRecordingSink::AddPartShapeArc(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth,
                                     int nShapeLayer) {
  Record("AddPartShapeArc " + Pt(pCentre) + " " + Pt(pStart) + " " + Pt(pEnd) + " cw" + Bool(bClockwise) + " w" +
         std::to_string(nWidth) + " S" + std::to_string(nShapeLayer));
}

void CRecordingSink::AddPartShapeArcSweep(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                          int nShapeLayer) {
  Record("AddPartShapeArcSweep " + Pt(pCentre) + " r" + std::to_string(nRadius) + " a" + Num(fStart) + " s" +
         Num(fSweep) + " w" + std::to_string(nWidth) + " S" + std::to_string(nShapeLayer));
}

void CRecordingSink::PlacePartShape(IPart* pPart, int nAngle, BOOL bMirror) {
  Record("PlacePartShape " + NameOf(pPart) + " a" + std::to_string(nAngle) + " m" + Bool(bMirror));
}

// The index is written into the line and returned, so later SetPartPackage lines can be matched to
// it. The first package is 0, unlike pads and parts, which start at 1.
int CRecordingSink::CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) {
  const int nIndex = m_nPackages++;
  Record("CreatePackageShape " + Txt(pszName) + " a" + std::to_string(nAngle) + " m" + Bool(bMirror) + " -> " +
         std::to_string(nIndex));
  return nIndex;
}

// The path is written whole; the folder is cut off in messages only.
void CRecordingSink::SetSourcePath(LPCSTR pszPath) {
  Record("SetSourcePath " + Txt(pszPath));
}

// A null text is recorded as an empty message, not as "null", and the position is added only when
// there is one, as in " @(10,20)".
void CRecordingSink::ReportMessage(LPCSTR pszText, POINT* pPos) {
  Record("ReportMessage " + WithoutFolder(pszText != nullptr ? pszText : "") +
         (pPos != nullptr ? " @" + Pt(pPos) : ""));
}

// The count is raised before the test, so a limit of 1 cancels at the first poll. Once reached,
// the answer stays TRUE; a limit of 0 or less never cancels.
BOOL CRecordingSink::IsCancelled() {
  ++m_nPolls;
  return m_nCancelAtPoll > 0 && m_nPolls >= m_nCancelAtPoll;
}
