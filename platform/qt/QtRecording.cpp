// Where paints and client DCs draw while tests or benchmarks record them.

#include "platform/qt/QtRecording.h"

namespace platform {

namespace {
TRecordingTarget* Recording = nullptr;
}  // namespace

TRecordingTarget* ActiveRecording() { return Recording; }
void SetActiveRecording(TRecordingTarget* target) { Recording = target; }

}  // namespace platform
