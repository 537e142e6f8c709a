/*
 * Hashes the company name and page size once and cuts the digest into three adjoining pieces.
 */
#include "core/viewer/mobiletokens.h"

#include <QCryptographicHash>

namespace core {

MobileCheckTokens MakeMobileCheckTokens(const QString& companyName, qint32 pageWidth, qint32 pageHeight)
{
    const QString text = companyName + QString::number(pageWidth) + QString::number(pageHeight);
    const QString digest
        = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    // Offsets 0, 10 and 21 take 10 + 11 + 11 = 32 characters, a whole hex MD5.
    return { digest.mid(0, 10), digest.mid(10, 11), digest.mid(21, 11) };
}

} // namespace core
