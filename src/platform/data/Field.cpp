#include "platform/data/Field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/CodePage.h"
#include "platform/Stream.h"
#include "platform/StringList.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetError.h"
#include "platform/graphics/Picture.h"

namespace fr {
namespace {

double daysOf(QDate date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

double dayFraction(QTime time) {
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// The platform's date-time: whole days since 1899-12-30, the time of day as a fraction away
// from zero (so before 1899 too the whole part is the day).
double dateTimeValue(QDate date, QTime time) {
    const double days = daysOf(date);
    return days < 0 ? days - dayFraction(time) : days + dayFraction(time);
}

// ISO text (SQLite keeps dates and times as text): a date-time, a date or a time.
std::optional<double> parseDateTime(const QString& text, TFieldType type) {
    const QString trimmed = text.trimmed();
    QDateTime dateTime = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (dateTime.isValid()) {
        if (type == ftDate) return daysOf(dateTime.date());
        if (type == ftTime) return dayFraction(dateTime.time());
        return dateTimeValue(dateTime.date(), dateTime.time());
    }
    if (QDate date = QDate::fromString(trimmed, Qt::ISODate); date.isValid())
        return type == ftTime ? 0.0 : daysOf(date);
    if (QTime time = QTime::fromString(trimmed, Qt::ISODateWithMs); time.isValid())
        return type == ftDate ? 0.0 : dayFraction(time);
    return std::nullopt;
}

// Money as PostgreSQL writes it under its monetary locale: "$1,234.56", "-$1.00",
// "($1.00)", "1.234,56 €". The last separator followed by other than three digits is the
// decimal one; the rest group thousands.
std::optional<double> parseMoney(const QString& text) {
    std::string digits;
    std::optional<std::size_t> separatorAt;
    bool negative = false;
    for (QChar c : text) {
        if (c.isDigit()) {
            digits += static_cast<char>('0' + c.digitValue());
        } else if (c == u'.' || c == u',') {
            separatorAt = digits.size();
        } else if (c == u'-' || c == u'(') {
            negative = true;
        }
    }
    if (digits.empty()) return std::nullopt;
    if (separatorAt && digits.size() - *separatorAt != 3 && *separatorAt < digits.size())
        digits.insert(*separatorAt, 1, '.');
    const double value = std::stod(digits);
    return negative ? -value : value;
}

Variant integer(qint64 value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(value));
    return Variant(static_cast<std::int64_t>(value));
}

bool isDateType(TFieldType type) {
    return type == ftDate || type == ftTime || type == ftDateTime;
}

}  // namespace

Field::Field(DataSet& dataSet, int index, std::string name, TFieldType type)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type) {}

QVariant Field::raw() const {
    return dataSet_.rawValue(index_);
}

bool Field::isNull() const {
    return raw().isNull();
}

Variant Field::value() const {
    const QVariant raw = this->raw();
    if (raw.isNull()) return Variant::null();
    switch (raw.typeId()) {
        case QMetaType::Bool:
            return Variant(raw.toBool());
        case QMetaType::ULongLong:
            if (raw.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                return Variant(raw.toDouble());
            [[fallthrough]];
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong: {
            const qint64 value = raw.toLongLong();
            if (type_ == ftBoolean) return Variant(value != 0);
            if (type_ == ftFloat || type_ == ftCurrency) return Variant(static_cast<double>(value));
            return integer(value);
        }
        case QMetaType::Float:
        case QMetaType::Double:
            if (type_ == ftBoolean) return Variant(raw.toDouble() != 0);
            return Variant(raw.toDouble());
        case QMetaType::QDate:
            return Variant::date(daysOf(raw.toDate()));
        case QMetaType::QTime:
            return Variant::date(dayFraction(raw.toTime()));
        case QMetaType::QDateTime: {
            const QDateTime local = raw.toDateTime().toLocalTime();
            return Variant::date(dateTimeValue(local.date(), local.time()));
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = raw.toByteArray();
            return Variant(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        default:
            break;
    }
    const QString text = raw.toString();
    if (isDateType(type_)) {
        if (std::optional<double> days = parseDateTime(text, type_)) return Variant::date(*days);
    } else if (type_ == ftCurrency) {
        if (std::optional<double> money = parseMoney(text)) return Variant(*money);
    }
    return Variant(CodePage::ansi().fromUnicode(text));
}

std::string Field::displayText() const {
    if (onGetText) {
        std::string text;
        onGetText(*this, text, true);
        return text;
    }
    return VarToStr(value());
}

std::string Field::blobBytes() const {
    if (!IsBlobType(type_) && !IsTextType(type_)) {
        throw DataSetError(dataSet_.Name,
                           "the field \"" + CodePage::ansi().toUtf8(name_) + "\" holds no blob");
    }
    const Variant value = this->value();
    return value.isNull() ? std::string() : value.toString();
}

void Field::saveToStream(Stream& stream) const {
    const std::string bytes = blobBytes();
    stream.write(bytes.data(), bytes.size());
}

void Field::assignToStrings(StringList& lines) const {
    lines.setText(blobBytes());
}

void Field::assignToPicture(Picture& picture, GraphicKind kind) const {
    std::unique_ptr<Graphic> graphic = Picture::makeGraphic(kind);
    if (!graphic) {
        throw DataSetError(dataSet_.Name,
                           "the field \"" + CodePage::ansi().toUtf8(name_) +
                               "\" can become a bitmap, a JPEG image, an icon or a metafile, "
                               "no other kind of picture");
    }
    const std::string bytes = blobBytes();
    if (bytes.empty()) {
        picture.clear();
        return;
    }
    graphic->loadFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    picture.setGraphic(std::move(graphic));
}

}  // namespace fr
