/*
 * Turns typed property values into the text of model files and back. Writing goes by the
 * alternative that the variant holds, reading by the kind of the property, so a value makes the
 * round trip only when it has the alternative that Fits() expects. Neither direction depends on
 * the user's locale.
 */
#include "core/model/propvalue.h"

#include "core/model/modelerror.h"

#include <cmath>

namespace core {

namespace {

QString DoubleText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // With 15 significant digits 0.1 stays "0.1", where 17 would give "0.10000000000000001". A
    // double that needs more than 15 digits comes back slightly changed.
    return QString::number(value, 'g', 15);
}

// `word` in lower case; ASCII case ignored, and only ASCII case.
bool IsAsciiWord(QStringView text, const char* word)
{
    // "tru" fails inside the loop when the text runs out, "truex" at the end because 4 is not its
    // length. Nothing is trimmed, so a space before or after the word also makes it fail.
    qsizetype i = 0;
    for (; word[i]; ++i) {
        if (i >= text.size())
            return false;
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c += 32;
        if (c != char16_t(word[i]))
            return false;
    }
    return i == text.size();
}

} // namespace

QString ValueTextOf(const PropValue& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            // Each branch is picked at compile time for its alternative; the three integer types
            // share the last one.
            if constexpr (std::is_same_v<V, QString>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            else if constexpr (std::is_same_v<V, double>)
                return DoubleText(v);
            else
                return QString::number(v);
        },
        value);
}

QString ValueText(PropKind kind, const PropValue& value) { return ValueTextOf(value); }

PropValue ValueFromText(PropKind kind, QStringView text)
{
    bool ok = false;
    switch (kind) {
    case PropKind::Int32: {
        // Spaces around the number are allowed, so " 12 " gives 12. A number out of range counts
        // as no number: "2147483648" gives 0.
        const qint32 v = text.trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    case PropKind::UInt32: {
        // A negative number does not convert, so "-1" gives 0 and does not wrap around.
        const quint32 v = text.trimmed().toUInt(&ok);
        return ok ? v : 0u;
    }
    case PropKind::Int64: {
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            throw ModelError(QStringLiteral("'%1' is not a valid integer value").arg(text.toString()));
        return v;
    }
    case PropKind::Bool:
        if (IsAsciiWord(text, "true"))
            return true;
        if (IsAsciiWord(text, "false"))
            return false;
        throw ModelError(QStringLiteral("Invalid property value '%1'").arg(text.toString()));
    case PropKind::Double: {
        const double v = text.trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    }
    case PropKind::String:
    case PropKind::AnsiString:
        return text.toString();
    case PropKind::Object:
        break;
    }
    // Reached for the object kind, whose content is read from a child element instead.
    throw ModelError(QStringLiteral("An object property has no text value"));
}

// Nothing is converted here: a qint32 does not fit an Int64 property, even though its number
// would.
bool Fits(PropKind kind, const PropValue& value)
{
    switch (kind) {
    case PropKind::Int32:
        return std::holds_alternative<qint32>(value);
    case PropKind::UInt32:
        return std::holds_alternative<quint32>(value);
    case PropKind::Int64:
        return std::holds_alternative<qint64>(value);
    case PropKind::Bool:
        return std::holds_alternative<bool>(value);
    case PropKind::Double:
        return std::holds_alternative<double>(value);
    case PropKind::String:
    case PropKind::AnsiString:
        return std::holds_alternative<QString>(value);
    case PropKind::Object:
        break;
    }
    return false;
}

} // namespace core
