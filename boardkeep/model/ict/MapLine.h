// CMapLine: a link of the wiring map between two map points (IMapLine).
#pragma once

#include <boardkeep/IMapLine.h>
#include <common/QvUnknown.h>

// Holds a reference on each end point, and the points in turn are told of the line through
// AttachMapLine, so ends must be changed through SetEnds.
class CMapLine : public IQvUnknownImpl<IMapLine> {
public:
  static constexpr int kVersion = 1;

  CMapLine() = default;
  ~CMapLine() override;

  void SetEnds(IMapPt* pFirst, IMapPt* pSecond) override;
  BOOL Serialize(CArchive& ar, IMapManager* pMap, UINT nVersion) override;
  int GetVersion() override { return kVersion; }
  // Detaches the line from both points, or attaches it again, but keeps the end pointers so that a
  // deletion can be undone.
  BOOL SetDeleted(BOOL bDeleted) override;
  BOOL IsDeleted() override { return m_bDeleted != 0; }
  IMapPt* GetEnd(BOOL bFirst) override { return bFirst ? m_pFirst : m_pSecond; }
  // A point that is neither end yields the first end, not null.
  IMapPt* GetOtherEnd(IMapPt* pPt) override { return pPt == m_pFirst ? m_pSecond : m_pFirst; }
  RECT* GetRect(RECT* pRect) override;
  void SetFlag(BYTE bFlag) override { m_bFlag = static_cast<signed char>(bFlag); }
  int GetFlag() override { return m_bFlag; }
  int GetChainEnds(IMapPt** ppFirst, IMapPt** ppSecond) override;
  void SetNumber(int nNumber) override { m_nNumber = nNumber; }
  int GetNumber() override { return m_nNumber; }

private:
  void ReleaseEnds();

  signed char m_bDeleted = 0;
  signed char m_bFlag = 1;
  IMapPt* m_pFirst = nullptr;
  IMapPt* m_pSecond = nullptr;
  // Not part of the stored record; it is 0 after loading into a new line.
  int m_nNumber = 0;
};
