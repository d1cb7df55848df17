// CObjExtraInfo: the extra-information object: one read-only group of text rows.
#pragma once

#include <boardkeep/IObjExtraInfo.h>
#include <common/QvUnknown.h>

#include <vector>

// Collects caption, description and value texts through AddInfo and shows them as the rows of a
// single property group, whose row count follows the number of texts added.
class CObjExtraInfo : public IQvUnknownImpl<IObjExtraInfo> {
public:
  CObjExtraInfo();

  int GetPropGroupCount() override { return 1; }
  void GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) override;
  void GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) override;
  // Refuses each edit, in line with the read-only flag GetPropRow puts on the rows.
  BOOL SetPropValue(int, int, const PROP_ROW&) override { return FALSE; }
  CString* GetTypeName(CString* pName) override;

  void SetCaption(const CString& sCaption) override { m_sCaption = sCaption; }
  void AddInfo(const CString& sCaption, const CString& sDescription, const CString& sValue) override;

private:
  struct Row {
    CString sCaption;
    CString sDescription;
    CString sValue;
  };

  CString m_sCaption;
  std::vector<Row> m_rows;
};
