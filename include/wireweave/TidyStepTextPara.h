// The tip parameters shared by every tip command of the process, and the nail spacing of the
// tips. A worker may read them while the user interface changes them, so every access goes
// through a lock and a run works on a copy taken at its start.
#pragma once

#include <base/WinTypes.h>

#include "WireweaveExport.h"

struct TIDY_STEP_TEXT_PARA {
  int m_nTextHeight = 7500;
  BOOL m_bVertText = FALSE;
  BOOL m_bNotTidyNoPlace = TRUE;
  BOOL m_bIgnoreLineCross = FALSE;
  BOOL m_bAutoDownSize = TRUE;
  int m_nBestTextLineLength = 7874;
};

/// Lengths above this (1000 inch) are taken for damaged values.
constexpr int kMaxTipLength = 100000000;
constexpr int kDefaultTextStep = 5;

/// The record with a height or line length outside 1 .. kMaxTipLength set back to its default.
WIREWEAVE_API TIDY_STEP_TEXT_PARA SaneTidyPara(const TIDY_STEP_TEXT_PARA& para);
/// The spacing, or the default when it is not above 0.
WIREWEAVE_API int SaneTextStep(int nStep);

/// A copy of the shared record.
WIREWEAVE_API TIDY_STEP_TEXT_PARA GetSharedTidyPara();
/// Replaces the shared record (damaged lengths fall back to the defaults).
WIREWEAVE_API void SetSharedTidyPara(const TIDY_STEP_TEXT_PARA& para);
WIREWEAVE_API int GetSharedTextStep();
WIREWEAVE_API void SetSharedTextStep(int nStep);

/// Loads the record and the spacing from "Vexa-ICT\Wireweave\TidyStepText" (values present only).
WIREWEAVE_API void LoadSharedTidyPara();
/// Stores the record and the spacing under the same key, those changed since they were loaded or
/// last stored; nothing before they were loaded. Called where the user confirms them and at the end.
WIREWEAVE_API void StoreSharedTidyPara();
