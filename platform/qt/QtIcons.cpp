/*
 * Turns icon resources into 32 by 32 pictures, each pixel's colour looked up in the icon's palette
 * at the index IconPixel gives.
 */
#include "platform/qt/QtIcons.h"

#include <QImage>

#include "platform/Resources.h"
#include "platform/qt/QtText.h"

namespace platform {

QImage IconImage(const TIconResource& icon) {
  // RGB32 has no alpha channel, so every pixel comes out opaque.
  QImage image(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      image.setPixelColor(x, y, ToQColor(icon.Palette[static_cast<std::size_t>(IconPixel(icon, x, y))]));
    }
  }
  return image;
}

QPixmap IconPixmap(int iconId) {
  const TIconResource* icon = DefaultModule().FindIcon(iconId);
  if (icon == nullptr) return {};
  return QPixmap::fromImage(IconImage(*icon));
}

}  // namespace platform
