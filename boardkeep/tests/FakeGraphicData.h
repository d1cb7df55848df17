// A graphic-data root for the tests of property rows: it holds net names and a net count.
#pragma once

#include <boardkeep/IGraphicData.h>

#include <base/Collections.h>
#include <common/QvUnknown.h>

// Reference counting comes from IQvUnknownImpl, so tests create the object with new and end it
// with Release.
class CFakeGraphicData : public IQvUnknownImpl<IGraphicData> {
public:
  BOOL Serialize(CArchive&, IValueRecord*) override { return FALSE; }
  void ResetContent() override {}
  void SetNetCount(int nCount) override { m_nNetCount = nCount; }
  int GetNetCount() override { return m_nNetCount; }
  CString* GetJobName(CString* pName) override { return pName; }
  void SetJobName(const CString&) override {}
  ILayerList* GetLayerList() override { return nullptr; }
  IVectorFont* GetVectorFont() override { return nullptr; }
  IDrlLayer* GetToolTableLayer() override { return nullptr; }
  // A net outside the array gives an empty string, not an error, and overwrites whatever the
  // caller's string held.
  CString* GetNetName(CString* pName, int nNet) override {
    *pName = (nNet >= 0 && nNet < m_asNames.GetSize()) ? m_asNames[nNet] : CString();
    return pName;
  }
  void SetNetName(int nNet, const char* pszName) override {
    if (nNet < 0) return;
    // Naming a net beyond the end leaves the nets between with empty names: net 3 on an empty
    // array makes four entries.
    if (nNet >= m_asNames.GetSize()) m_asNames.SetSize(nNet + 1);
    CString sName(pszName);
    // Names are stored in upper case and FindNet raises its argument too, so "gnd" and "GND"
    // match.
    sName.MakeUpper();
    m_asNames[nNet] = sName;
  }
  int FindNet(const char* pszName) override {
    CString sName(pszName);
    sName.MakeUpper();
    // With duplicate names the lowest net number wins.
    for (INT_PTR i = 0; i < m_asNames.GetSize(); ++i) {
      if (m_asNames[i] == sName) return static_cast<int>(i);
    }
    return -1;
  }
  void SetOrigin(const POINT&) override {}
  POINT* GetOrigin(POINT* pPt) override { return pPt; }
  BOOL GetSnapPoint(IFeature*, const POINT&, POINT*) override { return FALSE; }
  void RemoveLayer(int) override {}

private:
  // Kept apart from the names: setting a name never raises the count, so a test must set both.
  int m_nNetCount = 0;
  CStringArray m_asNames;
};
