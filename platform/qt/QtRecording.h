#pragma once
// The hook through which tests and benchmarks record what windows draw; the shipped
// programs leave it empty.

#include "platform/DC.h"

namespace platform {

// Where every paint and client DC draws instead of the screen while a recording is
// active (tests and benchmarks set it); null otherwise.
struct TRecordingTarget {
  TDrawLog* Log = nullptr;
  TFixedMetrics Metrics;
};
TRecordingTarget* ActiveRecording();
void SetActiveRecording(TRecordingTarget* target);

}  // namespace platform
