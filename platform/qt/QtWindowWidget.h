#pragma once
// The widget of a plain window.

#include <QWidget>

namespace platform {

struct TNativeWindow;

// The widget of a plain window: it shows its surface, and hands its timers and its
// close request to the window object.
class TWindowWidget : public QWidget {
public:
  explicit TWindowWidget(QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  TNativeWindow* NativeOf() const;
};

}  // namespace platform
