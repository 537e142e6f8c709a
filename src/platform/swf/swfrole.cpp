/*
 * Builds and recognises the data of the role marker tag. Both directions apply the same limits, so
 * a role that could not be written is not accepted when read either.
 */
#include "platform/swf/swfrole.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace platform::swf {

namespace {

constexpr char kSignature[] = "PagewingRole"; // followed by a zero byte
constexpr qsizetype kSignatureBytes = sizeof(kSignature); // with the zero byte
constexpr qsizetype kMaxRoleBytes = 200;

// Rejects control characters anywhere in the role, line breaks and zero bytes included.
bool IsSoundRole(const QString& role)
{
    return !role.isEmpty()
        && std::none_of(role.cbegin(), role.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

bool IsPlainFrameLabel(const QString& label)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    return plain.match(label).hasMatch();
}

QByteArray RoleTagData(const QString& role)
{
    const QByteArray utf8 = role.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 100 two-byte letters just fit.
    if (!IsSoundRole(role) || utf8.size() > kMaxRoleBytes)
        return {};
    return QByteArray(kSignature, kSignatureBytes) + utf8;
}

QString ReadRoleTag(const QByteArray& data)
{
    // The signature test also ensures that the data is long enough for the slice below.
    if (!data.startsWith(QByteArrayView(kSignature, kSignatureBytes)) || data.size() > kSignatureBytes + kMaxRoleBytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString role = decoder(data.sliced(kSignatureBytes));
    // The error state is known only after the conversion above has run, so the order matters.
    return decoder.hasError() || !IsSoundRole(role) ? QString() : role;
}

} // namespace platform::swf
