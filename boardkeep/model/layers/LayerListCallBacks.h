// CLayerListCallBacks: the listener array of a layer list and its three listener operations.
#pragma once

#include <boardkeep/ILayerList.h>
#include <common/QvUnknown.h>

#include <base/Collections.h>

class CLayerListCallBacks : public IQvUnknownImpl<ILayerList> {
public:
  void AddCallBack(ILayerListCallBack* pCallBack) override;
  int RemoveCallBack(ILayerListCallBack* pCallBack) override;
  void NotifyCallBacks(ILayerListCallBack* pExcept) override;

private:
  CArray<ILayerListCallBack*, ILayerListCallBack*> m_aCallBacks;
};
