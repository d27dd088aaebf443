#include "platform/qt/QtListFeed.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QStringList>
#include <QTimer>

#include <utility>

#include "platform/qt/QtPaintThrottle.h"

namespace platform {

namespace {

// The entries of one list widget on their way to it; a child of the widget, so that it
// goes with it.
class TListFeed : public QObject {
public:
  explicit TListFeed(QListWidget& view) : QObject(&view), View(view) {
    setObjectName(Name);
    Timer.setSingleShot(true);
    QObject::connect(&Timer, &QTimer::timeout, this, [this] { Show(); });
    // The user acts on every entry there is: a key or a click first shows those waiting.
    View.installEventFilter(this);
    View.viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        if (!Waiting.isEmpty()) Show();
        break;
      default: break;
    }
    return false;
  }

  static TListFeed& Of(QListWidget& view) {
    auto* feed = dynamic_cast<TListFeed*>(view.findChild<QObject*>(Name, Qt::FindDirectChildrenOnly));
    return feed != nullptr ? *feed : *new TListFeed(view);
  }

  void Append(const QString& text) {
    Waiting.append(text);
    if (Timer.isActive()) return;
    const qint64 since = LastShown.isValid() ? LastShown.elapsed() : RepaintInterval;
    if (since >= RepaintInterval) {
      Show();
    } else {
      Timer.start(static_cast<int>(RepaintInterval - since));
    }
  }

  void Show() {
    Timer.stop();
    if (Waiting.isEmpty()) return;
    LastShown.start();
    for (const QString& text : std::as_const(Waiting)) AddRow(text);
    Waiting.clear();
  }

  // An emptied list starts afresh: its first entry shows at once.
  void Clear() {
    Timer.stop();
    Waiting.clear();
    View.clear();
    LastShown.invalidate();
    RowSize = QSize();
  }

private:
  static constexpr const char* Name = "quorvelListFeed";

  void AddRow(const QString& text) {
    auto* item = new QListWidgetItem(text);
    if (RowSize.isValid()) item->setSizeHint(RowSize);
    View.addItem(item);
    if (!RowSize.isValid() && !text.isEmpty()) RowSize = View.sizeHintForIndex(View.indexFromItem(item));
  }

  QListWidget& View;
  QStringList Waiting;
  QTimer Timer;
  QElapsedTimer LastShown;
  QSize RowSize;
};

}  // namespace

void AppendListEntry(QListWidget& view, const QString& text) { TListFeed::Of(view).Append(text); }

void ClearListEntries(QListWidget& view) { TListFeed::Of(view).Clear(); }

void ShowWaitingListEntries(QListWidget& view) { TListFeed::Of(view).Show(); }

}  // namespace platform
