#pragma once
// The preview's windows made known to the report library, which never links the preview
// (the progress window, and the preview windows of reports): call RegisterPreview once
// before the library's start-up objects are made.

namespace fr {

void RegisterPreview();

}  // namespace fr
