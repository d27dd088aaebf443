#pragma once
// Pictures of the module's icon resources.

#include <QImage>
#include <QPixmap>

namespace platform {

struct TIconResource;

// The 32 x 32 picture of an icon resource, one pixel a digit of its rows.
QImage IconImage(const TIconResource& icon);

// The 32 x 32 picture of the icon resource `iconId`; a null pixmap for an unknown id.
QPixmap IconPixmap(int iconId);

}  // namespace platform
