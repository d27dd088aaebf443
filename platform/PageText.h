#pragma once
// The page a window shows as text, as screen readers read it.
//
// A window whose class says ReadAsDocument is told to assistive technology as a
// read-only document named by its frame's caption. Its painter describes each page as
// it draws it: one row per row drawn, top to bottom, each row the runs of text drawn on
// it left to right in their colours. The platform reads the page to screen readers line
// by line, finds a character where it was drawn (measuring with the page's font, as the
// painter did), and tells them when a page differs from the one before. The page is one
// page of a document (DocumentText.h), the whole text that screen readers read on in.

#include <memory>
#include <string>
#include <vector>

#include "platform/Colour.h"
#include "platform/Font.h"

namespace platform {

// Text drawn in one colour, its left edge `Left` pixels into the row.
struct TTextRun {
  std::string Text;
  TColor Color;
  int Left = 0;
  friend bool operator==(const TTextRun&, const TTextRun&) = default;
};

// One row: its top in the client area, and what was drawn on it (nothing for a blank
// row). `Line` is the document's number of the first source line the row shows, and
// `Part` is 0 for the row of that line, -1 for a blank row drawn above it: the document
// row is TDocumentText::RowOfLine(Line) + Part.
struct TTextRow {
  int Top = 0;
  std::vector<TTextRun> Runs;
  int Line = -1;
  int Part = 0;
  friend bool operator==(const TTextRow&, const TTextRow&) = default;
};

class TDocumentText;

struct TPageText {
  std::vector<TTextRow> Rows;   // none for an empty page
  int RowHeight = 0;            // pixels from one row's top to the next one's
  TFontDescription Font;        // what the runs were drawn and measured in; {}: the default font
  TColor Background{255, 255, 255};  // the cells the runs were drawn on
  // The document the page is a page of; a new one whenever the rows it would give change.
  std::shared_ptr<const TDocumentText> Document;
  friend bool operator==(const TPageText&, const TPageText&) = default;
};

}  // namespace platform
