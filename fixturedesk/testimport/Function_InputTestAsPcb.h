// CFunction_InputTestAsPcb: the command "InputTestAsPcb", which builds a board from nothing but
// a fixture's test files. In a new document it makes the copper layers "Top" and "Bot", turns
// every nail into a 10-mil test-point pad with its test-point kind, the parts and pins into
// components whose pins are pads (through-hole pins drilled), chooses the nails' probe types,
// numbers and chains the wiring map of each side with its tips, and names the board's nets. It
// keeps the test-file import's dialog, lists and closing lines; the hole size and the tip step
// are stored settings.
#pragma once

#include <corekit/OptionValues.h>
#include <iosfwd>
#include <memory>

#include "testimport/Function_InputTest.h"

class CRegularFileStream;

class CFunction_InputTestAsPcb : public CFunction_InputTest {
public:
  static constexpr const char* REG_KEY = "Vexa-ICT\\Fixturedesk\\InputTestAsPcb";
  static constexpr int DEFAULT_STEP_TEXT = 8;
  static constexpr LONG DEFAULT_HOLE_SIZE = 2000;

  /// Loads the two settings (defaults where the registry has none).
  CFunction_InputTestAsPcb();
  /// Stores the two settings when the key can be opened for writing.
  ~CFunction_InputTestAsPcb() override;
  CFunction_InputTestAsPcb(const CFunction_InputTestAsPcb&) = delete;
  CFunction_InputTestAsPcb& operator=(const CFunction_InputTestAsPcb&) = delete;

  /// A new document first; nothing when the view refuses it or a run is under way.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  /// "Input Test As PCB".
  void GetDoingDescription(CString& sDescription) override;
  /// "Input Test File as PCB", then the board; FALSE when cancelled or stopped.
  BOOL ImportTestFiles(IFunctionModuleInfo* pInfo) override;

  /// The board from the lists (null for a list not read), the second dialog already answered;
  /// FALSE when the user stopped the reading (what was read stays), and when no nails or pins
  /// list was applied: then the board is left as it was, without the two layers.
  BOOL BuildBoard(IFunctionModuleInfo* pInfo, std::istream* pNails, std::istream* pParts, std::istream* pPins);

  /// Every how many consecutive nails a tip is placed.
  int m_nStepText = DEFAULT_STEP_TEXT;
  /// Drill diameter of through-hole pins, board units.
  LONG m_nHoleSize = DEFAULT_HOLE_SIZE;

private:
  struct Run;

  /// Opens a ticked list; null (and the list named as unread) when it cannot be opened.
  /// The list at sPath when bTicked and it opens; else nullptr, the list noted unread when ticked.
  std::unique_ptr<CRegularFileStream> OpenList(BOOL bTicked, const CString& sPath);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};
