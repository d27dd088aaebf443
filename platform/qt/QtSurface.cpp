// The surface of a window: what its client area shows. Paint draws on it after the
// class brush has erased it, and the widget shows it.

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>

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

// What erases the client area: the window's background colour when it was given one,
// else its class's brush; none when neither is there.
std::optional<TColor> TNativeWindow::EraseColor() const {
  if (Owner->Background) return Owner->Background;
  TWindowClass windowClass;
  Owner->GetWindowClass(windowClass);
  return windowClass.HasBackgroundBrush ? std::optional<TColor>(windowClass.BackgroundBrush) : std::nullopt;
}

void TNativeWindow::FitSurface() {
  const TRect client = ClientRect();
  const QSize size(std::max(client.Width(), 1), std::max(client.Height(), 1));
  if (Surface.size() == size) return;
  Surface = QImage(size, QImage::Format_RGB32);
  TWindowClass windowClass;
  Owner->GetWindowClass(windowClass);
  Surface.fill(ToQColor(EraseColor().value_or(windowClass.BackgroundBrush)));
  PaintPending = true;
  ErasePending = true;
}

void TNativeWindow::PaintNow(QWidget& widget) {
  FitSurface();
  if (PaintPending && !BlitOnly) {
    const bool erase = ErasePending;
    PaintPending = false;
    ErasePending = false;
    if (const std::optional<TColor> color = EraseColor(); erase && color) Surface.fill(ToQColor(*color));
    const std::unique_ptr<TDC> dc = MakeSurfaceDC(Surface);
    Owner->Paint(*dc, erase, ClientRect());
  }
  QPainter painter(&widget);
  painter.drawImage(0, 0, Surface);
}

}  // namespace platform
