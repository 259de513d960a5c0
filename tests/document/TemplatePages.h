#pragma once
// Building a report's template pages in a test: pages of the default paper, and objects of
// any kind by name.

#include <memory>
#include <utility>

#include "document/TfrPage.h"
#include "document/TfrReport.h"

namespace fr::test {

inline TfrPage& addPage(TfrReport& report) {
    report.Pages->AddPage();
    return *report.Pages->PageList.back();
}

template <typename Kind>
Kind& add(TfrPage& page, const char* name) {
    auto object = std::make_unique<Kind>();
    object->Name = name;
    Kind& kept = *object;
    page.ObjectList.push_back(std::move(object));
    return kept;
}

}  // namespace fr::test
