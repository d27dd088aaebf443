// A client DC: drawing on a window's surface outside its paint. What it draws stays on
// the screen until the next paint (the loading banner relies on this).

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string_view>
#include <utility>

#include "platform/qt/QtDrawingDevice.h"
#include "platform/qt/QtNativeWindow.h"

namespace platform {

namespace {

// A device context on the window's surface; what it drew shows when it is released.
// A pending paint is not done here: it would erase what was just drawn (the loading
// banner is drawn while the view may still be invalid, and must stay while the load
// runs); it comes when control is back in the loop.
class TSurfaceDC : public TDC {
public:
  TSurfaceDC(std::unique_ptr<TDC> surface, QWidget* widget) : Surface(std::move(surface)), Widget(widget) {}
  ~TSurfaceDC() override {
    Surface.reset();  // the drawing ends, so that the surface can be shown
    if (!Drew || !Widget || !Widget->isVisible()) return;
    TWindow* window = WindowOfWidget(Widget);
    TNativeWindow* native = window ? window->Native() : nullptr;
    if (native == nullptr || native->Widget != Widget) return;
    native->BlitOnly = true;
    Widget->repaint();
    native->BlitOnly = false;
    if (native->PaintPending) Widget->update();
  }
  TSurfaceDC(const TSurfaceDC&) = delete;
  TSurfaceDC& operator=(const TSurfaceDC&) = delete;

  void SetBkColor(TColor color) override { Surface->SetBkColor(color); }
  void SetTextColor(TColor color) override { Surface->SetTextColor(color); }
  void SelectObject(const TFont& font) override { Surface->SelectObject(font); }
  void RestoreFont() override { Surface->RestoreFont(); }
  void TextOut(int x, int y, std::string_view text) override {
    Drew = true;
    Surface->TextOut(x, y, text);
  }
  int GetTextExtent(std::string_view text) override { return Surface->GetTextExtent(text); }
  TTextMetrics GetTextMetrics() override { return Surface->GetTextMetrics(); }
  TFontHandle GetCurrentFont() override { return Surface->GetCurrentFont(); }

private:
  std::unique_ptr<TDC> Surface;
  QPointer<QWidget> Widget;
  bool Drew = false;
};

QImage& ScratchSurface() {
  static QImage scratch(1, 1, QImage::Format_RGB32);
  return scratch;
}

}  // namespace

std::unique_ptr<TDC> TWindow::GetClientDC() {
  if (!IsCreated()) return MakeSurfaceDC(ScratchSurface());
  NativePart->FitSurface();
  return std::make_unique<TSurfaceDC>(MakeSurfaceDC(NativePart->Surface), NativePart->Widget);
}

}  // namespace platform
