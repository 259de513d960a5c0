#pragma once
// The platform's paper and bin codes for what CUPS and Qt name otherwise: papers by QPageSize
// (its Windows id), bins by the IPP media-source keyword.

#include <QPageSize>
#include <string_view>

namespace fr {

// The Windows paper code of a page size; 0 when it has none (Qt gives 0 or 256 for those).
int windowsPaperCode(const QPageSize& pageSize);
// The standard page size of a Windows paper code; an invalid QPageSize for other codes.
QPageSize pageSizeOfPaperCode(int code);
// The Windows bin code of a media source (auto 7, top 1, bottom 2, ...); 0 when it has none.
int windowsBinCode(std::string_view mediaSource);

}  // namespace fr
