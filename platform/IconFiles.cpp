/*
 * Builds the SVG drawing by scanning each of the 32 rows left to right. Each run of neighbouring
 * pixels with the same palette index becomes one rectangle, one pixel high, filled with that
 * palette colour written as hex.
 */
#include "platform/IconFiles.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::string IconSvg(const TIconResource& icon) {
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\""
      " shape-rendering=\"crispEdges\">\n";
  char element[96];
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32;) {
      const int index = IconPixel(icon, x, y);
      // For example, a row starting "00001112" gives a rectangle at x 0 of width 4, then one at x
      // 4 of width 3.
      int end = x + 1;
      while (end < 32 && IconPixel(icon, end, y) == index) ++end;
      // IconPixel yields only 0 to 15, so this index stays inside the 16-entry palette.
      const TColor& colour = icon.Palette[static_cast<std::size_t>(index)];
      std::snprintf(element, sizeof element,
                    "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n", x, y,
                    end - x, colour.Red, colour.Green, colour.Blue);
      svg += element;
      x = end;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace platform
