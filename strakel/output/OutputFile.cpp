// The text files of the CAM writers and the file names they are given.
#include "OutputFile.h"

#include <base/File.h>

#include <cstdio>
#include <cstring>

// Gathers text for the writers in memory, saves finished bytes through a temporary file, and turns
// a free-form name into one that can stand as a single path component.
void COutputText::Line(const char* pszText) {
  m_sText += pszText;
  m_sText += "\r\n";
}

BOOL SaveFileReplacing(const CString& sPath, const void* pData, size_t nSize) {
  const CString sTemp = sPath + ".tmp";
  CFile file;
  if (!file.Open(sTemp, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  BOOL bWritten = FALSE;
  try {
    const char* pBytes = static_cast<const char*>(pData);
    constexpr size_t kChunk = 1u << 20;
    for (size_t nDone = 0; nDone < nSize; nDone += kChunk) {
      const size_t nCount = nSize - nDone < kChunk ? nSize - nDone : kChunk;
      file.Write(pBytes + nDone, static_cast<UINT>(nCount));
    }
    // Closing can throw as well, so it happens inside the try and before bWritten is set; a failed
    // close then counts as a failed write.
    file.Close();
    bWritten = TRUE;
  } catch (CException* e) {
    e->Delete();
    file.Abort();
  }
  if (bWritten && std::rename(sTemp, sPath) == 0) return TRUE;
  std::remove(sTemp);
  return FALSE;
}

CString SafeFileComponent(const CString& sName) {
  if (sName.IsEmpty() || sName == "." || sName == "..") return "_";
  CString sSafe = sName;
  for (int i = 0; i < sSafe.GetLength(); ++i) {
    // Read as unsigned, because a byte above 0x7f held in a signed char would be negative and
    // wrongly fall under the 0x20 test.
    const unsigned char c = static_cast<unsigned char>(sSafe[i]);
    if (c < 0x20 || c == 0x7f || std::strchr("/\\:*?\"<>|", c) != nullptr) sSafe.SetAt(i, '_');
  }
  return sSafe;
}
