// Converting the typed scan links into tokens.
#include "scan/ScanLinkText.h"

#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>

#include "res/ScanResource.h"
#include "scan/ScanPartClasses.h"

namespace {

// Cuts text into links and names, checks each name against the part index and builds the token
// list. The record of used names spans all links and is not reset by a conversion, so each
// conversion needs a new object.
bool IsNameSeparator(char c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\n';
}

bool IsMiddleClass(int nClass) {
  return nClass == kClassResistor || nClass == kClassCapacitor || nClass == kClassChoke;
}

}  // namespace

CScanLinkText::CScanLinkText(IPartManager* pParts) : m_pParts(pParts), m_names(pParts) {
  m_used.assign(static_cast<size_t>(pParts != nullptr ? pParts->GetPartCount() : 0), 0);
}

BOOL CScanLinkText::ParseLink(const CString& sLink) {
  CStringArray names;
  int nStart = 0;
  for (int i = 0; i <= sLink.GetLength(); ++i) {
    if (i < sLink.GetLength() && !IsNameSeparator(sLink[i])) continue;
    CString sName = sLink.Mid(nStart, i - nStart);
    nStart = i + 1;
    // A carriage return is no separator, so trimming removes the one left before a line feed.
    sName.Trim();
    sName.MakeUpper();
    if (sName.IsEmpty()) continue;
    const int nPart = m_names.Find(sName);
    const bool bUsed = nPart >= 0 && m_used[static_cast<size_t>(nPart)];
    if (nPart < 0 || bUsed) {
      m_nMessage = nPart < 0 ? IDS_DECALWORK_SCAN_NOT_EXIST : IDS_DECALWORK_SCAN_HAS_EXISTED;
      m_sName = sName;
      return FALSE;
    }
    m_used[static_cast<size_t>(nPart)] = 1;
    names.Add(sName);
  }
  if (names.IsEmpty()) return TRUE;
  // The separator goes in only between links that have names, so the list never starts or ends
  // with "*".
  if (!m_tokens.IsEmpty()) m_tokens.Add("*");
  m_tokens.Append(names);
  return TRUE;
}

// "*U1,U2*U3" gives U1, U2, *, U3; the empty piece before the first "*" is skipped.
BOOL CScanLinkText::Convert(const CString& sText) {
  m_tokens.RemoveAll();
  int nStart = 0;
  for (int i = 0; i <= sText.GetLength(); ++i) {
    if (i < sText.GetLength() && sText[i] != '*') continue;
    const CString sLink = sText.Mid(nStart, i - nStart);
    nStart = i + 1;
    if (!sLink.IsEmpty() && !ParseLink(sLink)) return FALSE;
  }
  // Text of separators alone also counts as nothing typed.
  if (!m_tokens.IsEmpty() || m_pParts == nullptr) return TRUE;
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || IsMiddleClass(pPart->GetPartClass())) continue;
    CString sName;
    m_tokens.Add(*pPart->GetName(&sName));
  }
  return TRUE;
}
