#pragma once
// The device contexts that windows draw with. On the screen a paint and a client DC draw
// on the window's surface (TQtDC); a driver may put its own device in the screen's place,
// as the tests' driver puts one that records every call. The shipped programs install
// none.

#include <QImage>

#include <functional>
#include <memory>

#include "platform/DC.h"

namespace platform {

// Makes the device context that draws on a window's surface.
using TSurfaceDevice = std::function<std::unique_ptr<TDC>(QImage& surface)>;

// A device context on `surface`, from the installed device.
std::unique_ptr<TDC> MakeSurfaceDC(QImage& surface);

// Installs `device` in the screen's place; an empty one puts the screen's back. Returns
// the one it replaced.
TSurfaceDevice SetSurfaceDevice(TSurfaceDevice device);

}  // namespace platform
