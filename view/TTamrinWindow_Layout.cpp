// Layout and scrolling: the row height and the page size from the display font and
// LineSpace, the vertical scroll bar, and the go-to after a search.

#include "view/TTamrinWindow.h"

#include <algorithm>
#include <cstdint>

#include "search/SearchState.h"
#include "settings/Settings.h"

namespace TScrollCode = platform::TScrollCode;

void TTamrinWindow::UpdateLayout() {
  std::unique_ptr<platform::TDC> dc = GetClientDC();
  const platform::TSelectedFont font(*dc, TextFont.get());

  const platform::TTextMetrics metrics = dc->GetTextMetrics();
  // LineSpace comes from the settings file and may be any 32-bit value, so the sum is
  // taken in 64 bits. One that cancels the font's height makes rows one pixel apart, so
  // that the page size below never divides by zero; one beyond what a row height holds
  // makes a row taller than any window, so the page has no rows.
  const std::int64_t height = std::int64_t{metrics.Height} + metrics.ExternalLeading + LineSpace;
  LineHeight = static_cast<std::int32_t>(std::clamp<std::int64_t>(height, 1, INT32_MAX));

  // Whole rows only: a partly visible row at the bottom does not count.
  LinesPerPage = GetClientRect().Bottom / LineHeight;

  // The last page is always full, and the top line is never negative.
  if (LineCount - 1 < LinesPerPage) {
    TopLine = 0;
  } else if (TopLine > LineCount - LinesPerPage) {
    TopLine = LineCount - LinesPerPage;
  }
  if (TopLine < 0) {
    TopLine = 0;
  }

  // The range ends at LineCount, not LineCount - 1: the thumb can go one place past the
  // last full page, and the scroll handler takes it back.
  ScrollInfo.Mask = platform::ScrollInfoMask::All;
  ScrollInfo.Min = 0;
  ScrollInfo.Max = LineCount;
  ScrollInfo.Page = static_cast<unsigned>(LinesPerPage > 0 ? LinesPerPage : 0);
  ScrollInfo.Pos = TopLine;
  SetScrollInfo(ScrollInfo, true);
}

void TTamrinWindow::EvSize(unsigned sizeType, const platform::TSize& size) {
  TFrameWindow::EvSize(sizeType, size);
  UpdateLayout();
  Invalidate(true);
}

void TTamrinWindow::EvVScroll(unsigned scrollCode, unsigned thumbPosition,
                              platform::TScrollBarHandle scrollBar) {
  TFrameWindow::EvVScroll(scrollCode, thumbPosition, scrollBar);

  // A page moves by one row less than a page, so the row at the edge stays in view.
  const std::int32_t step = LinesPerPage - 1;
  const std::int32_t bottom = LineCount - LinesPerPage;
  const auto thumb = static_cast<std::int32_t>(thumbPosition);

  switch (scrollCode) {
    case TScrollCode::LineUp:
      if (TopLine > 0) TopLine = TopLine - 1;
      break;
    case TScrollCode::LineDown:
      TopLine = TopLine + 1;
      if (TopLine > bottom) TopLine = bottom;
      break;
    case TScrollCode::PageUp:
      TopLine = TopLine - step >= 0 ? TopLine - step : 0;
      break;
    case TScrollCode::PageDown:
      TopLine = TopLine + step;
      if (TopLine > bottom) TopLine = bottom;
      break;
    case TScrollCode::ThumbPosition:
    case TScrollCode::ThumbTrack:
      TopLine = thumb > bottom ? bottom : thumb;
      break;
    case TScrollCode::Top:
      TopLine = 0;
      break;
    case TScrollCode::Bottom:
      TopLine = bottom;
      break;
    default:
      break;
  }

  // With fewer lines than rows, bottom is negative; the layout brings TopLine back to 0.
  UpdateLayout();
  Invalidate(true);
}

void TTamrinWindow::GoToTargetLine() {
  if (TargetLine < 1) {
    return;
  }
  // Where the thumb put at TargetLine brings the view (no further than the last full
  // page), in one step: the end the scroll to the top and TargetLine steps down make.
  TopLine = std::min(TargetLine, LineCount - LinesPerPage);
  UpdateLayout();
  Invalidate(true);
}
