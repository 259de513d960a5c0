#pragma once
// The preview's windows made known to the report library, which never links the preview:
// call RegisterPreview once before the library's start-up objects are made.

namespace fr {

void RegisterPreview();

}  // namespace fr
