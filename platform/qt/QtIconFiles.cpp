// The icon's PNG pictures for the desktop's icon theme, written by the build.

#include <QImage>
#include <QString>

#include "platform/IconFiles.h"
#include "platform/qt/QtIcons.h"

namespace platform {

bool WriteIconPng(const TIconResource& icon, int size, const std::string& path) {
  if (size <= 0) return false;
  const QImage picture = IconImage(icon).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
