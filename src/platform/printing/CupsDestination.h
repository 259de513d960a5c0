#pragma once
// One printer of the CUPS scheduler with what it supports (cupsGetNamedDest and
// cupsCopyDestInfo: the scheduler's IPP printer attributes), held for the time of one
// question and freed with this object.

#include <cups/cups.h>

#include <string>

namespace fr {

class CupsDestination {
public:
    explicit CupsDestination(const std::string& printer);
    ~CupsDestination();
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    // False when the scheduler does not know the printer or cannot tell what it supports;
    // then every question below answers nothing.
    bool valid() const { return info_ != nullptr; }

    // The printer's option-supported and option-default attributes; nullptr when it has none.
    ipp_attribute_t* supported(const char* option) const;
    ipp_attribute_t* defaultValue(const char* option) const;
    // An option's name and a value of it as the printer shows them to a user (UTF-8); the
    // keyword itself when the printer has no text for it.
    std::string optionLabel(const char* option) const;
    std::string valueLabel(const char* option, const char* value) const;

private:
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

}  // namespace fr
