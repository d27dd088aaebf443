// A client DC: drawing on a window's surface outside its paint. What it draws stays on
// the screen until the next paint (the loading banner relies on this).

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/qt/QtDC.h"
#include "platform/qt/QtNativeWindow.h"
#include "platform/qt/QtRecording.h"

namespace platform {

namespace {

// A device context on the window's surface; what it drew shows when it is released.
// A pending paint is not done here: it would erase what was just drawn (the loading
// banner is drawn while the view may still be invalid, and must stay while the load
// runs); it comes when control is back in the loop.
class TSurfaceDC : public TQtDC {
public:
  TSurfaceDC(QImage& surface, QWidget* widget) : TQtDC(surface), Widget(widget) {}
  ~TSurfaceDC() override {
    End();
    if (!Drew() || !Widget || !Widget->isVisible()) return;
    TWindow* window = WindowOfWidget(Widget);
    TNativeWindow* native = window ? window->Native() : nullptr;
    if (native == nullptr || native->Widget != Widget) return;
    native->BlitOnly = true;
    Widget->repaint();
    native->BlitOnly = false;
    if (native->PaintPending) Widget->update();
  }

private:
  QPointer<QWidget> Widget;
};

QImage& ScratchSurface() {
  static QImage scratch(1, 1, QImage::Format_RGB32);
  return scratch;
}

}  // namespace

std::unique_ptr<TDC> TWindow::GetClientDC() {
  if (TRecordingTarget* recording = ActiveRecording()) {
    return std::make_unique<TRecordingDC>(*recording->Log, recording->Metrics);
  }
  if (!IsCreated()) return std::make_unique<TQtDC>(ScratchSurface());
  NativePart->FitSurface();
  return std::make_unique<TSurfaceDC>(NativePart->Surface, NativePart->Widget);
}

}  // namespace platform
