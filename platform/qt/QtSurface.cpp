// The surface of a window: what its client area shows. Paint draws on it after the
// class brush has erased it, and the widget shows it.

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/qt/QtDrawingDevice.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtText.h"

namespace platform {

TRect TNativeWindow::ClientRect() const {
  if (!Widget) return {};
  int width = Widget->width();
  if (VBar && BarVisible) width -= VBar->width();
  return {0, 0, std::max(width, 0), Widget->height()};
}

void TNativeWindow::FitSurface() {
  const TRect client = ClientRect();
  const QSize size(std::max(client.Width(), 1), std::max(client.Height(), 1));
  if (Surface.size() == size) return;
  TWindowClass windowClass;
  Owner->GetWindowClass(windowClass);
  Surface = QImage(size, QImage::Format_RGB32);
  Surface.fill(ToQColor(windowClass.BackgroundBrush));
  PaintPending = true;
  ErasePending = true;
}

void TNativeWindow::PaintNow(QWidget& widget) {
  FitSurface();
  if (PaintPending && !BlitOnly) {
    TWindowClass windowClass;
    Owner->GetWindowClass(windowClass);
    const bool erase = ErasePending;
    PaintPending = false;
    ErasePending = false;
    if (erase && windowClass.HasBackgroundBrush) Surface.fill(ToQColor(windowClass.BackgroundBrush));
    const std::unique_ptr<TDC> dc = MakeSurfaceDC(Surface);
    Owner->Paint(*dc, erase, ClientRect());
  }
  QPainter painter(&widget);
  painter.drawImage(0, 0, Surface);
}

}  // namespace platform
