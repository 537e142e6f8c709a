#pragma once

#include <QString>

namespace core {

// The pieces of the check digest the mobile viewer compares with the book: the lower-case hex MD5 of the
// company name followed by the decimal page width and height. Put together in the order sounds, bookinfo,
// pages they give the whole digest.
struct MobileCheckTokens {
    QString sounds; // characters 1-10
    QString bookinfo; // characters 11-21
    QString pages; // characters 22-32
};

MobileCheckTokens MakeMobileCheckTokens(const QString& companyName, qint32 pageWidth, qint32 pageHeight);

} // namespace core
