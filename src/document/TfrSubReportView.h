#pragma once
// A placeholder that makes another template page print inside the band that holds it.

#include <cstdint>

#include "document/TfrView.h"

namespace fr {

class TfrSubReportView : public TfrView {
public:
    TfrSubReportView() {
        ObjectType = kSubReportObject;
        BaseName = "SubReport";
    }

    const char* className() const override { return "TfrSubReportView"; }

    // The base record, then PageIndex, in every version.
    void ReadRecord(Stream& stream) override;
    void WriteRecord(Stream& stream) override;
    // A white box with a black outline and the object's name in Arial 8, clipped to the
    // box. Its frame width becomes 1 for good.
    void Paint(fr::Canvas& canvas) override;

    // A sub-report object adds nothing to a designer's popup menu.
    void AddPopupItems(QMenu& menu) override { (void)menu; }

    // 0-based index of the template page that prints in place of this object.
    std::int32_t PageIndex = 0;
};

}  // namespace fr
