/*
 * Reads and replaces the DecimalSeparator field of the object TFormatSettings::current() returns,
 * keeping no copy.
 */
#include "platform/FormatSettings.h"

namespace fr {

char FormatSettings::decimalSeparator() {
    return TFormatSettings::current().DecimalSeparator;
}

void FormatSettings::setDecimalSeparator(char separator) {
    TFormatSettings::current().DecimalSeparator = separator;
}

}  // namespace fr
