// The host of command benchmarks: a live board from the model's factory and the factory, with
// no panes and no view; and the milliseconds since a moment.
#pragma once

#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <common/QvRef.h>

#include <chrono>

namespace vxbench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class CBoardBenchHost : public CRecordingHost {
public:
  CBoardBenchHost() : m_data(GetICreateGraphicObj()->CreateGraphicData()) {}
  IGraphicData* GetGraphicData() override { return m_data.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

protected:
  CQvRef<IGraphicData> m_data;
};

}  // namespace vxbench
