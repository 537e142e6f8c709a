/*
 * Applies the rules that tell which property values the writer may leave out, builds those rules
 * for the property tables, and puts rules and kinds into words. The lower-casing helper for model
 * names is here as well.
 */
#include "core/model/propinfo.h"

namespace core {

// Compares texts, not typed values, so a rule must spell a default as ValueText does: "0" matches
// a double of zero, "0.0" does not. Upper and lower case count as different.
bool OmitRule::omits(const QString& valueText) const
{
    switch (kind) {
    case Kind::Never:
        return false;
    case Kind::Always:
        return true;
    case Kind::Texts:
        return texts.contains(valueText);
    case Kind::Blank:
        return valueText.trimmed().isEmpty();
    }
    // Reached only by a value outside the enum, which then counts as written.
    return false;
}

QString OmitRule::describe() const
{
    switch (kind) {
    case Kind::Never:
        return QStringLiteral("always written");
    case Kind::Always:
        return QStringLiteral("never written");
    case Kind::Texts: {
        // The texts "0" and "1" give: unless "0" or "1".
        QStringList quoted;
        for (const QString& text : texts)
            quoted << QLatin1Char('"') + text + QLatin1Char('"');
        return QStringLiteral("unless ") + quoted.join(QStringLiteral(" or "));
    }
    case Kind::Blank:
        return QStringLiteral("unless blank");
    }
    return {};
}

OmitRule WrittenAlways() { return { OmitRule::Kind::Never, {} }; }
OmitRule WrittenNever() { return { OmitRule::Kind::Always, {} }; }
OmitRule WrittenUnless(const QString& text) { return { OmitRule::Kind::Texts, { text } }; }
OmitRule WrittenUnless(const QStringList& texts) { return { OmitRule::Kind::Texts, texts }; }
// Wider than WrittenUnless with an empty text, which leaves out the empty string but still writes
// one made of spaces.
OmitRule WrittenUnlessBlank() { return { OmitRule::Kind::Blank, {} }; }

QString PropKindName(PropKind kind)
{
    switch (kind) {
    case PropKind::Int32:
        return QStringLiteral("int32");
    case PropKind::UInt32:
        return QStringLiteral("uint32");
    case PropKind::Int64:
        return QStringLiteral("int64");
    case PropKind::Bool:
        return QStringLiteral("bool");
    case PropKind::Double:
        return QStringLiteral("double");
    case PropKind::String:
        return QStringLiteral("string");
    case PropKind::AnsiString:
        return QStringLiteral("ansistring");
    case PropKind::Object:
        return QStringLiteral("object");
    }
    return {};
}

// "A" is 65 and "a" is 97, hence the 32. Letters outside A to Z stay as they are, so the result
// does not depend on the locale.
QString AsciiLower(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return result;
}

} // namespace core
