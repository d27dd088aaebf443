#include "platform/qt/QtDialogUnits.h"

#include <QFontMetrics>

#include <algorithm>

#include "platform/qt/QtText.h"

namespace platform {

namespace {
// Multiplies, then divides with rounding to the nearest, as the original system did.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
}  // namespace

// The faces that take a template face's place where fontconfig's own choice would not
// show every text of the templates whole in its box. The boxes are in dialog units of
// the face itself, so what counts is how tall and wide the face draws its letters for
// its height and its average width:
// - "MS Sans Serif" was a bitmap face drawn anew for each size. At 8 points DejaVu Sans
//   keeps every text inside its box; at 10 points (the page on where the book must
//   lie) it wraps the first text to three lines in a box of two and a half, where
//   Liberation Sans takes two.
// - "Times New Roman": in Liberation Serif and DejaVu Serif the second line of the
//   general help's first text reaches 3 pixels below its box of 15/8 rows. Nimbus
//   Roman, URW's Times, draws its letters smaller for its height, and ends on the box's
//   last row; the about box fits with it too.
// The face named by the template follows each substitute, so a machine without it
// draws with fontconfig's choice.
struct TSubstitute {
  const char* Face;
  int Points;  // 0: every size
  const char* Family;
};
constexpr TSubstitute Substitutes[] = {
    {"MS Sans Serif", 10, "Liberation Sans"},
    {"Times New Roman", 0, "Nimbus Roman"},
};

QFont DialogFont(const char* face, int points) {
  const QString family = ToQString(face ? face : "");
  points = points > 0 ? points : 8;
  QFont font(family);
  for (const TSubstitute& substitute : Substitutes) {
    if (family == QLatin1String(substitute.Face) && (substitute.Points == 0 || substitute.Points == points)) {
      font.setFamilies({QString::fromLatin1(substitute.Family), family});
    }
  }
  // Points at 96 dots per inch, as the templates were laid out.
  font.setPixelSize(MulDiv(points, 96, 72));
  return font;
}

TDialogUnits TDialogUnits::FromMetrics(int alphabetWidth, int height) {
  TDialogUnits units;
  units.AverageWidth = std::max(1, (alphabetWidth / 26 + 1) / 2);
  units.Height = std::max(1, height);
  return units;
}

TDialogUnits TDialogUnits::ForFont(const QFont& font) {
  const QFontMetrics metrics(font);
  return FromMetrics(metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                     metrics.height());
}

int TDialogUnits::X(int units) const { return MulDiv(units, AverageWidth, 4); }
int TDialogUnits::Y(int units) const { return MulDiv(units, Height, 8); }

QRect TDialogUnits::ToPixels(int x, int y, int width, int height) const {
  return QRect(X(x), Y(y), X(width), Y(height));
}

}  // namespace platform
