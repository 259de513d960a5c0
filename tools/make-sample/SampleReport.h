#pragma once
// The bundled sample report: four pages of text in Latin and Chinese (code page 936 bytes),
// frames of every style, lines, a JPEG picture, and a last page on A4 landscape. Needs
// ReportPrinter and the report library's start-up objects.

#include "document/TfrReport.h"

namespace fr::sample {

// Fills the report's prepared pages.
void fillSampleReport(TfrReport& report);

}  // namespace fr::sample
