#pragma once
// The decimal separator of the platform's format settings, and the number conversions that
// go with it (their home is platform/rtl/).

#include "platform/rtl/FloatToStrF.h"
#include "platform/rtl/StrToNumber.h"
#include "platform/rtl/TFormatSettings.h"

namespace fr {

class FormatSettings {
public:
    // The decimal separator of the current format settings (TFormatSettings::current()).
    static char decimalSeparator();
    // Replaces it (the display formats switch it while formatting; tests).
    static void setDecimalSeparator(char separator);
};

}  // namespace fr
