/*
 * Encodes and decodes the exchange that asks about a PDF as a whole: one request line, and one
 * answer line with the open state, page count, first page geometry and outline. Each message is a
 * single JSON object ended by a newline, built by line() and checked by object(). The decoders
 * reject a line without their marker keys and let other missing values default to zero, false or
 * empty.
 */
#include "core/pagebatchinfo.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace core {

namespace {

QByteArray line(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

bool object(const QByteArray& line, QJsonObject& object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    // Assigned only after the parse and the object test succeed, so a rejected line changes
    // nothing for the caller.
    object = document.object();
    return true;
}

QString openText(PageBatchInfo::Open open)
{
    switch (open) {
    case PageBatchInfo::Open::Ok:
        return QStringLiteral("ok");
    case PageBatchInfo::Open::WrongPassword:
        return QStringLiteral("password");
    case PageBatchInfo::Open::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

} // namespace

QByteArray EncodePageBatchInfoRequest(const PageBatchInfoRequest& request)
{
    return line({ { "info", true }, { "outline", request.outline } });
}

QByteArray EncodePageBatchInfo(const PageBatchInfo& info)
{
    // Doubles are written in their shortest exact form, so the driver sees the very numbers poppler gave.
    return line({ { "open", openText(info.open) }, { "pages", info.pageCount }, { "width", info.firstWidth },
        { "height", info.firstHeight }, { "rotation", info.firstRotation },
        { "outline", QString::fromLatin1(info.outline.toBase64()) } });
}

bool DecodePageBatchInfoRequest(const QByteArray& line, PageBatchInfoRequest& request)
{
    QJsonObject o;
    // A missing "info" key compares unequal to true and is rejected like false.
    if (!object(line, o) || o.value("info") != QJsonValue(true))
        return false;
    request.outline = o.value("outline").toBool();
    return true;
}

bool DecodePageBatchInfo(const QByteArray& line, PageBatchInfo& info)
{
    QJsonObject o;
    // Both keys are tested before info is touched, so a rejected line leaves the caller's struct
    // as it was.
    if (!object(line, o) || !o.value("open").isString() || !o.value("pages").isDouble())
        return false;
    const QString open = o.value("open").toString();
    // The texts mirror openText(); anything else, for instance "locked", becomes Unreadable.
    info.open = open == u"ok" ? PageBatchInfo::Open::Ok
        : open == u"password" ? PageBatchInfo::Open::WrongPassword
                              : PageBatchInfo::Open::Unreadable;
    info.pageCount = o.value("pages").toInt();
    info.firstWidth = o.value("width").toDouble();
    info.firstHeight = o.value("height").toDouble();
    info.firstRotation = o.value("rotation").toInt();
    // Undoes the encoder's Base64; a missing outline gives empty bytes.
    info.outline = QByteArray::fromBase64(o.value("outline").toString().toLatin1());
    return true;
}

} // namespace core
