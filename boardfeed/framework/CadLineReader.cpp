// CCadLineReader: line reading, progress and comment skipping of the line formats.
#include "framework/CadLineReader.h"

#include <base/Prompt.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/Saturate.h>

#include "framework/LineSpace.h"
#include "res/BoardfeedResource.h"

// Feeds a design file line by line to a format that overrides Parse. ReadDesign opens the file and
// runs Parse, which pulls lines through ReadLine or ReadLineView; both test for a user abort and
// then use ReadCounted, which counts progress and stops at a line too long.
CCadLineReader::CCadLineReader() : m_pFile(std::make_unique<CTextLineFile>()) {}

CCadLineReader::~CCadLineReader() = default;

int CCadLineReader::GetLineNumber() {
  return m_pFile->GetLine();
}

BOOL CCadLineReader::ReadDesign(const CString& sPath) {
  if (!m_pFile->Open(sPath)) {
    StopWithBox(m_pFile->OpenFailure(BoardfeedString(IDS_FAIL_OPEN_FILE)));
    return FALSE;
  }
  SetFileName(m_pFile->GetName());
  m_nProgressCount = 0;
  // A file of 50,000 bytes gives a step of 500. Under 100 bytes the step is 0, and each line that
  // is not empty moves the progress.
  m_nProgressStep = SatLong(m_pFile->GetLength() / 100);
  const BOOL bResult = Parse();
  StopAtLongLine();
  return bResult;
}

bool CCadLineReader::StopAtLongLine() {
  if (!m_pFile->IsLineTooLong()) return false;
  ReportLineTooLong(m_pFile->GetLine());
  return true;
}

BOOL CCadLineReader::Parse() {
  return FALSE;
}

BOOL CCadLineReader::IsComment(const CString&) {
  return FALSE;
}

BOOL CCadLineReader::ReadCounted(std::string_view& sLine) {
  if (!m_pFile->ReadLine(sLine)) {
    StopAtLongLine();
    return FALSE;
  }
  m_nProgressCount += static_cast<int>(sLine.size());
  if (m_nProgressCount > m_nProgressStep) {
    // Only one step is taken off per line and the rest carries over: with a step of 500, a line of
    // 1,200 leaves 700, so the next line steps again.
    m_nProgressCount -= m_nProgressStep;
    if (m_pSink != nullptr) m_pSink->StepProgress();
  }
  return TRUE;
}

BOOL CCadLineReader::ReadLine(CString& sLine, BOOL bRaw) {
  if (CheckUserAbort()) return FALSE;
  std::string_view sRead;
  for (;;) {
    if (!ReadCounted(sRead)) return FALSE;
    if (!bRaw) sRead = TrimLeftView(sRead);
    // Copied before the test below, as IsComment takes a CString.
    sLine.SetString(sRead.data(), static_cast<int>(sRead.size()));
    if (bRaw || (!sRead.empty() && !IsComment(sLine))) return TRUE;
  }
}

BOOL CCadLineReader::ReadLineView(std::string_view& sLine, BOOL bRaw) {
  if (CheckUserAbort()) return FALSE;
  for (;;) {
    if (!ReadCounted(sLine)) return FALSE;
    if (bRaw) return TRUE;
    sLine = TrimLeftView(sLine);
    if (!sLine.empty()) return TRUE;
  }
}

void CCadLineReader::PushBackLine(const CString& sLine) {
  m_pFile->PushBackLine(sLine);
}

void CCadLineReader::Rewind() {
  m_pFile->Rewind();
  m_nProgressCount = 0;
  if (m_pSink != nullptr) m_pSink->SetProgressPos(0);
}
