// CScanLinkText: the typed scan links turned into a token list: the text cut at every "*" into
// links, each link split into component names at commas, blanks, tabs and line feeds, in
// capitals; a name that is no component, or one used before, stops the conversion.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <vector>

#include "scan/PartNameIndex.h"

class IPartManager;

class CScanLinkText {
public:
  explicit CScanLinkText(IPartManager* pParts);

  /// Names with "*" between links; with nothing typed, one link of every live component but
  /// resistors, capacitors and chokes. FALSE at a bad name, the tokens then as far as they came.
  BOOL Convert(const CString& sText);
  /// One link's names appended to the tokens.
  BOOL ParseLink(const CString& sLink);

  CStringArray m_tokens;
  /// After a failed conversion: the message (" not exist!" or " has existed!") and the name.
  UINT m_nMessage = 0;
  CString m_sName;

private:
  IPartManager* m_pParts;
  CPartNameIndex m_names;
  std::vector<char> m_used;
};
