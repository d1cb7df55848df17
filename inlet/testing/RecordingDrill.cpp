// The recording test drill layer.
#include "RecordingDrill.h"

#include <cstdio>

namespace {

// Writes each drill call as a line in m_calls, in call order, and answers 1 for success. Points go
// through PointText and the tool suffix through ToolText, so the spelling is uniform; tests
// compare these lines, so a changed space or word breaks them.
std::string ToolText(int nTool) {
  return " T" + std::to_string(nTool);
}

}  // namespace

int CRecordingDrill::AddDrl(POINT* pPos, int nTool) {
  m_calls.push_back("drl " + PointText(*pPos) + ToolText(nTool));
  return 1;
}

int CRecordingDrill::AddLine(POINT* pFrom, POINT* pTo, int nFlag, int nTool) {
  // A nonzero flag means routed, as in AddCircle, but zero reads "slot" here and "drilled" there.
  m_calls.push_back("line " + PointText(*pFrom) + " " + PointText(*pTo) + (nFlag ? " routed" : " slot") +
                    ToolText(nTool));
  return 1;
}

int CRecordingDrill::AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int bClockwise, int nTool) {
  m_calls.push_back("arc " + PointText(*pCentre) + " " + PointText(*pStart) + " " + PointText(*pEnd) +
                    (bClockwise ? " cw" : " ccw") + ToolText(nTool));
  return 1;
}

int CRecordingDrill::AddCircle(POINT* pCentre, LONG nRadius, int nFlag, int nTool) {
  m_calls.push_back("circle " + PointText(*pCentre) + " r" + std::to_string(nRadius) +
                    (nFlag ? " routed" : " drilled") + ToolText(nTool));
  return 1;
}

int CRecordingDrill::DefineTool(int nTool, LONG nSize, double fF, double fS, double fB, double fH, LONG nZ) {
  char text[160];
  // %g drops trailing zeros, so a feed of 1.50 is written "F1.5".
  std::snprintf(text, sizeof text, "tool T%d %d F%g S%g B%g H%g Z%d", nTool, nSize, fF, fS, fB, fH, nZ);
  m_calls.emplace_back(text);
  return 1;
}
