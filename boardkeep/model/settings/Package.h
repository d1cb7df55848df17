// CPackage: a footprint built from a placed part (IPackage).
#pragma once

#include <boardkeep/IPackage.h>
#include <common/BoardUnits.h>
#include <common/QvUnknown.h>

class CPackage : public IQvUnknownImpl<IPackage> {
public:
  static constexpr UINT kVersion = 2;

  CPackage() = default;
  ~CPackage() override;

  void SetName(const char* sName) override { m_sName = sName; }
  CString* GetName(CString* pName) override;
  BOOL CreateFromPart(IPart* pPart) override;
  BOOL Serialize(CArchive& ar) override;
  int GetPinCount() override;
  IFeature* GetPin(int nPin, int* pValue) override;
  CString* GetPinName(CString* pName, int nPin) override;
  IPhysicLayer* GetPinLayer(int nPin) override;
  ISurface* GetOutline() override { return m_pOutline; }
  RECT* CalcRect(RECT* pRect) override;
  void CopyFrom(IPackage* pSource) override;
  void SetKind(int nKind) override;
  int GetKind() override;
  void SetMillInflate(int nInflate) override { m_nMillInflate = nInflate; }
  int GetMillInflate() override { return m_nMillInflate; }
  void SetHeight(int nHeight) override;
  int GetHeight() override;
  BOOL IsSamePackage(IPackage* pOther) override;
  void SetOrigin(const POINT& pt) override { m_ptOrigin = pt; }
  POINT* GetOrigin(POINT* pPt) override;

private:
  void Drop();
  /// Makes a new template holding copies of the source part's pins moved by the offset, one
  /// new layer per source layer; with bTransformLayers the layers are then mirrored back for a
  /// bottom part and turned back by the part's angle.
  BOOL CopyPins(IPart* pSource, const POINT& offset, bool bTransformLayers);
  BOOL SerializeTemplate(CArchive& ar);
  BOOL SerializeOutline(CArchive& ar);

  IPart* m_pTemplate = nullptr;
  ISurface* m_pOutline = nullptr;
  CString m_sName;
  int m_nMillInflate = 0;
  POINT m_ptOrigin = {BOARD_UNSET, BOARD_UNSET};
};
