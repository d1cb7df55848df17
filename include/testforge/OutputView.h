// CFunction_OutputView: the command "OutputView", which writes the current job as a viewer
// document (".vvw") for the read-only viewer: a scrambled header, a version stamp, six scrambled
// document texts and the board, cut down to the ticked layers and, when asked, to the pads of
// the graphic layers.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/String.h>

#include "TestforgeExport.h"

class CArchive;

class TESTFORGE_API CFunction_OutputView : public CFunctionModuleBase {
public:
  /// The settings from "Vexa-ICT\Testforge\OutputView", each applied when present. The
  /// password is never read from there.
  CFunction_OutputView();
  /// Stores the settings; the password is not stored, and an old stored one is removed.
  ~CFunction_OutputView() override;

  /// Asks for the layers, the path and the texts, then writes the document; "Fail to do!" when
  /// the writer fails.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Writes the document to sPath: layer i keeps its features when layerChecks[i] is nonzero.
  /// The file is written under a temporary name and renamed into place once complete, so a
  /// failure leaves any earlier document as it was. TRUE when it was written.
  BOOL WriteViewFile(CByteArray& layerChecks, const CString& sPath, IFunctionModuleInfo* pInfo);

  /// The items before the board: header, version, custom name, password, date and the three
  /// document texts, each text scrambled.
  void WriteHeader(CArchive& ar, const CString& sCustomName, const CString& sDate) const;

  /// The proposed path: job, "\", title, "-View\", title, ".vvw" ("Untitled" for no title).
  static CString ProposedPath(const CString& sJobName, const CString& sTitle);

  CString m_sCorpName;
  CString m_sWorkNo;
  CString m_sDescription;
  /// Lives as long as the command: it goes into the document only.
  CString m_sPassword;
  BOOL m_bOutputLine = TRUE;

protected:
  /// The date written into the document: today, "%B %d, %Y" with English month names.
  virtual CString GetDateText() const;

private:
  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputView module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputView();
