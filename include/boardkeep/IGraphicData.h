// IGraphicData: the root of one board, geometry side: the layer list, nets and net names, the
// default tool table, and the serialisation of the whole job.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IDrlLayer;
class IFeature;
class ILayerList;
class IValueRecord;
class IVectorFont;

class IGraphicData {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual BOOL Serialize(CArchive& ar, IValueRecord* pOptions) = 0;
  virtual void ResetContent() = 0;
  virtual void SetNetCount(int nCount) = 0;
  virtual int GetNetCount() = 0;
  virtual CString* GetJobName(CString* pName) = 0;
  virtual void SetJobName(const CString& sName) = 0;
  /// No reference added.
  virtual ILayerList* GetLayerList() = 0;
  virtual IVectorFont* GetVectorFont() = 0;
  virtual IDrlLayer* GetToolTableLayer() = 0;
  /// "" for a negative net or one beyond the names.
  virtual CString* GetNetName(CString* pName, int nNet) = 0;
  virtual void SetNetName(int nNet, const char* pszName) = 0;
  /// Index of the (upper-cased) name, -1 when none.
  virtual int FindNet(const char* pszName) = 0;
  virtual void SetOrigin(const POINT& pt) = 0;
  virtual POINT* GetOrigin(POINT* pPt) = 0;
  virtual BOOL GetSnapPoint(IFeature* pFeature, const POINT& cursor, POINT* pPt) = 0;
  virtual void RemoveLayer(int nIndex) = 0;

  virtual ~IGraphicData() = default;
};
