// A board for the component class commands: named components with a class, an outline and BOM
// texts set in one call, a view with a title, and the text of files the commands write.
#pragma once

#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPartClassTable.h>

#include <fstream>
#include <sstream>
#include <string>

#include "StudyBoard.h"

namespace decaltest {

inline std::string ReadText(const std::string& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& sPath, const std::string& sText) {
  std::ofstream(sPath, std::ios::binary) << sText;
}

class CClassBoard : public CStudyBoard {
public:
  /// A component without pins; texts null leaves it without BOM texts.
  IPart* Named(const char* pszName, int nClass = -1, int nDecal = -1, const char* pszValue = nullptr,
               const char* pszTolPlus = "", const char* pszTolMinus = "") {
    IPart* pPart = Parts()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetPartClass(nClass);
    pPart->SetDecal(nDecal);
    if (pszValue != nullptr) {
      const CString texts[PART_TEXT_COUNT] = {pszValue, pszTolPlus, pszTolMinus, "", ""};
      pPart->SetValues(texts, -1);
    }
    return pPart;
  }
  IDecalTable* Decals() const { return m_root->GetDecalTable(); }
  IPartClassTable* Classes() const { return m_root->GetPartClassTable(); }
  /// Gives the class its name headers and nothing else.
  void Headers(int nClass, std::initializer_list<const char*> headers) {
    PART_CLASS record;
    for (const char* psz : headers) record.asPrefixes.Add(psz);
    Classes()->SetClass(nClass, &record);
  }
};

class CTitledView : public CStudyView {
public:
  CString GetTitle() override { return m_sTitle; }
  CString m_sTitle = "DEMO.JOB";
};

class CClassHost : public CStudyHost {
public:
  explicit CClassHost(const CStudyBoard& board) : CStudyHost(board) { m_pGraphicWnd = &m_titled; }
  CTitledView m_titled;
};

inline std::string Text(IPart* pPart, int nText) {
  CString texts[PART_TEXT_COUNT];
  return pPart->GetValues(texts) ? std::string(texts[nText].GetString()) : std::string("<none>");
}

}  // namespace decaltest
