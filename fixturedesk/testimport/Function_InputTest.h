// CFunction_InputTest: the test-file import command. On a worker thread it asks for the nails,
// parts and pins lists of a finished fixture in "Input Test File" and reads them into a new pair
// of test layers "Top_Test" and "Bot_Test": nails as test pads, parts and pins as test parts and
// feet, nails merged into the feet they probe. The paths, ticks and unit live as long as the
// command. A ticked list that cannot be read is named in the output pane and in a closing box,
// and the run then does not end "Done".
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
  /// The lists of the ticked groups that could not be opened in the current run.
  const CStringArray& UnreadFiles() const { return m_unreadFiles; }
  /// Board units per file unit of the current run.
  double m_dScale = UNITS_PER_INCH;
  /// The host's output pane of the current run.
  IOutputWnd* m_pOutput = nullptr;
  /// Names a ticked list that could not be opened, in the pane now and in the closing box.
  void NoteUnread(const CString& sPath);

private:
  /// Reads the parts and pins lists into the layers; whether a layer got test parts.
  BOOL ReadPartsAndPins(ITestLayer* pTop, ITestLayer* pBottom, INetName* pNets);
  void ShowClosingBoxes(int nFootless, int nMisnumbered);

  CStringArray m_unreadFiles;
};
