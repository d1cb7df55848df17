// A small board for the reference-test tests: a Top and (unless left out) a Bottom copper layer
// with round pads of 6000 (aperture 10) and rectangles of 2000 x 3000 (aperture 11), and the two
// reference test layers "Top_Test" and "Bot_Test" sharing one net-name list, all on the import
// tests' host (output pane, progress bar, inch with five decimals, part pane).
#pragma once

#include <base/Geometry.h>

#include <string>
#include <vector>

#include "../ImportHost.h"

class IIctPhysicLayer;
class IPad;
class ITestFoot;
class ITestLayer;
class ITestPad;
class ITestPart;

class CReferBoard {
public:
  explicit CReferBoard(bool bBottom = true);

  IPad* AddPad(IIctPhysicLayer* pLayer, POINT pt, int nNet, int nDCode = 10);
  /// A numbered nail of the reference in reference net nNet ("N<nNet>").
  ITestPad* AddNail(ITestLayer* pLayer, POINT pt, int nNumber, int nNet = 0, int nNailType = 1);
  ITestPart* AddTestPart(ITestLayer* pLayer, const char* pszName, int nAngle = 0);
  ITestFoot* AddFoot(ITestPart* pPart, POINT pt, int nFootNo, int nNet = 0, bool bOtherSide = false);
  /// The output pane's lines.
  const std::vector<std::string>& Lines() const { return host.output.lines; }

  importtest::CImportHost host;
  IIctPhysicLayer* m_pTop = nullptr;
  IIctPhysicLayer* m_pBottom = nullptr;
  ITestLayer* m_pTopTest = nullptr;
  ITestLayer* m_pBotTest = nullptr;
  int m_nTopTest = -1;
  int m_nBotTest = -1;
};
