#include "document/TfrMemoView.h"

#include "document/TfrGlobals.h"

namespace fr {

TfrMemoView::TfrMemoView() {
    ObjectType = kMemoObject;
    Font.charset = ReportCharset;
    BaseName = "Memo";
    Flags = kFlagStretched | kFlagWordWrap;
}

}  // namespace fr
