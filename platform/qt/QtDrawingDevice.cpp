/*
 * Holds the installed surface device in one static, first the screen's TQtDC maker, and makes
 * every surface DC with it.
 */
#include "platform/qt/QtDrawingDevice.h"

#include <utility>

#include "platform/qt/QtDC.h"

namespace platform {

namespace {

std::unique_ptr<TDC> ScreenDC(QImage& surface) { return std::make_unique<TQtDC>(surface); }

TSurfaceDevice& Device() {
  static TSurfaceDevice device = ScreenDC;
  return device;
}

}  // namespace

std::unique_ptr<TDC> MakeSurfaceDC(QImage& surface) { return Device()(surface); }

TSurfaceDevice SetSurfaceDevice(TSurfaceDevice device) {
  // Empty restores ScreenDC, so MakeSurfaceDC never calls an empty function.
  return std::exchange(Device(), device ? std::move(device) : TSurfaceDevice(ScreenDC));
}

}  // namespace platform
