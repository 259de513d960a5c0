/*
 * Asks CUPS about one printer and wraps the answers. The destination and its info are fetched once
 * in the constructor and serve each later question.
 */
#include "platform/printing/CupsDestination.h"

namespace fr {

CupsDestination::CupsDestination(const std::string& printer)
    : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr)) {
    if (dest_) info_ = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_);
}

CupsDestination::~CupsDestination() {
    // The info is released before the destination it was made from; either may be null after a
    // failed lookup.
    if (info_) cupsFreeDestInfo(info_);
    if (dest_) cupsFreeDests(1, dest_);
}

// The attribute belongs to info_, so it must not be used after this object is gone.
ipp_attribute_t* CupsDestination::supported(const char* option) const {
    return info_ ? cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest_, info_, option) : nullptr;
}

ipp_attribute_t* CupsDestination::defaultValue(const char* option) const {
    return info_ ? cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest_, info_, option) : nullptr;
}

std::string CupsDestination::optionLabel(const char* option) const {
    const char* text =
        info_ ? cupsLocalizeDestOption(CUPS_HTTP_DEFAULT, dest_, info_, option) : nullptr;
    // Null and empty texts both fall back to the keyword.
    return text && *text ? text : option;
}

std::string CupsDestination::valueLabel(const char* option, const char* value) const {
    const char* text =
        info_ ? cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest_, info_, option, value) : nullptr;
    return text && *text ? text : value;
}

}  // namespace fr
