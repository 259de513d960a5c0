#pragma once
// An error raised while an object, band or page is calculated during a build is not shown
// at once: it is recorded, and the build stops and shows it when it has ended.

#include <exception>

namespace fr {

// Sets ErrorRecorded and makes ErrorText the calculation-error message, lines separated by
// CR: the heading, the lines of CurrentObject's Memo, an empty line, "Report:" with
// CurrentReport's name, "Object:" with CurrentObject's name (when there is one), an empty
// line and the error's message. Sets OuterReport's terminate flag.
void RecordCalculationError(const std::exception& error);

}  // namespace fr
