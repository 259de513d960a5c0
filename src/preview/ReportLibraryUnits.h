#pragma once
// The report library's units for a program that shows reports: the printer object first,
// then the library's start-up objects with the preview's windows registered for them; they
// end in reverse order. Made once, after the application object, and ended while it still
// exists.

namespace fr {

class ReportLibraryUnits {
public:
    ReportLibraryUnits();
    ~ReportLibraryUnits();
    ReportLibraryUnits(const ReportLibraryUnits&) = delete;
    ReportLibraryUnits& operator=(const ReportLibraryUnits&) = delete;
};

}  // namespace fr
