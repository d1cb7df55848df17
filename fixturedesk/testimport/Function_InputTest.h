// CFunction_InputTest: the test-file import command. On a worker thread it asks for the nails,
// parts and pins lists of a finished fixture in "Input Test File" and reads them into a new pair
// of test layers "Top_Test" and "Bot_Test": nails as test pads, parts and pins as test parts and
// feet, nails merged into the feet they probe. The paths, ticks and unit live as long as the
// command. The lists are applied one by one: a ticked list that cannot be opened, or that its
// reader refuses, adds nothing and is named in the output pane and in a closing box; the run then
// closes with the lists applied and the lists refused, and does not end "Done".
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <common/BoardUnits.h>
#include <strakel/ThreadFunctionModule.h>

class INetName;
class IOutputWnd;
class ITestLayer;

class CFunction_InputTest : public CThreadFunctionModule {
public:
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Input Test".
  void GetDoingDescription(CString& sDescription) override;
  /// The import proper; TRUE when at least one test layer was added.
  virtual BOOL ImportTestFiles(IFunctionModuleInfo* pInfo);

  /// After the dialog: the import, its closing lines and boxes. Whether it ended "Done".
  BOOL RunImport(IFunctionModuleInfo* pInfo);

  CString m_sNailsPath;
  CString m_sPartsPath;
  CString m_sPinsPath;
  int m_bReadNails = 0;
  int m_bReadParts = 0;
  /// 0 inch, 1 mm.
  int m_nUnit = 0;

protected:
  /// Board units per file unit of the current run.
  double m_dScale = UNITS_PER_INCH;
  /// The host's output pane of the current run.
  IOutputWnd* m_pOutput = nullptr;
  /// Names a ticked list that could not be opened, in the pane now and in the closing box.
  void NoteUnread(const CString& sPath);
  /// Notes how a ticked list's reading ended: applied, or refused (its reader said why).
  void NoteRead(const CString& sPath, BOOL bApplied);

private:
  /// Reads the parts and pins lists into the layers; whether a layer got test parts.
  BOOL ReadPartsAndPins(ITestLayer* pTop, ITestLayer* pBottom, INetName* pNets);
  void ShowClosingBoxes(int nFootless, int nMisnumbered);
  /// The lines that say which lists were applied and which refused, and the box of the refused.
  void TellRefusedLists();

  CStringArray m_appliedFiles;
  CStringArray m_refusedFiles;
};
