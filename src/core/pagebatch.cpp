/*
 * Writes the converter's batch messages as one compact JSON object per line and reads them back.
 * Encoders go through line() and decoders through object(), after which the decoders test the keys
 * that mark their kind of message. Page requests and replies are both recognised by a numeric
 * "page", so the reader must know from its side of the talk which one to expect. Optional keys
 * that are missing fall back to defaults instead of failing the line.
 */
#include "core/pagebatch.h"
#include "core/pagebatchinfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace core {

namespace {

// Compact output has no line breaks of its own and JSON escapes those inside strings, so the added
// newline is the only one and ends the message.
QByteArray line(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'; }

// Fails on an empty line, broken JSON or a top-level array, and leaves the output object untouched
// then.
bool object(const QByteArray& line, QJsonObject& object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.trimmed(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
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
    // Leaves the switch for the shared return below, which also gives a value outside the enum a
    // text.
    case PageBatchInfo::Open::Unreadable:
        break;
    }
    return QStringLiteral("unreadable");
}

} // namespace

QByteArray EncodePageBatchDocument(const PageBatchDocument& document)
{
    return line({ { "pdf", document.pdf }, { "password", document.password }, { "quality", document.quality },
        { "version", document.version } });
}

QByteArray EncodePageBatchRequest(const PageBatchRequest& request)
{
    return line({ { "page", request.page }, { "swf", request.swf }, { "snapshot", request.snapshot },
        { "thumbnail", request.thumbnail }, { "text", request.text } });
}

QByteArray EncodePageBatchReply(const PageBatchReply& reply)
{
    // An unset QSize travels as -1 by -1 and comes back just as invalid.
    return line({ { "page", reply.page }, { "converted", reply.converted }, { "width", reply.stage.width() },
        { "height", reply.stage.height() }, { "error", reply.error } });
}

bool DecodePageBatchDocument(const QByteArray& text, PageBatchDocument& document)
{
    QJsonObject o;
    if (!object(text, o) || !o.value("pdf").isString())
        return false;
    document.pdf = o.value("pdf").toString();
    document.password = o.value("password").toString();
    // 80 and 9 apply when the key is missing or holds no integer. The ranges are tested only after
    // the fields are written, so document is already changed when, say, quality 101 gives false.
    document.quality = o.value("quality").toInt(80);
    document.version = o.value("version").toInt(9);
    return document.quality >= 0 && document.quality <= 100 && document.version >= 1 && document.version <= 255;
}

bool DecodePageBatchRequest(const QByteArray& text, PageBatchRequest& request)
{
    QJsonObject o;
    if (!object(text, o) || !o.value("page").isDouble())
        return false;
    request.page = o.value("page").toInt();
    // A missing target key reads as an empty string, which means that this file is not wanted.
    request.swf = o.value("swf").toString();
    request.snapshot = o.value("snapshot").toString();
    request.thumbnail = o.value("thumbnail").toString();
    request.text = o.value("text").toString();
    return true;
}

bool DecodePageBatchReply(const QByteArray& text, PageBatchReply& reply)
{
    QJsonObject o;
    if (!object(text, o) || !o.value("page").isDouble())
        return false;
    // overTime keeps whatever the caller's struct holds, as no key carries it.
    reply.page = o.value("page").toInt();
    reply.converted = o.value("converted").toBool();
    reply.stage = QSize(o.value("width").toInt(), o.value("height").toInt());
    reply.error = o.value("error").toString();
    return true;
}

QByteArray EncodePageBatchInfoRequest(const PageBatchInfoRequest& request)
{
    return line({ { "info", true }, { "outline", request.outline }, { "sizes", request.sizes } });
}

QByteArray EncodePageBatchInfo(const PageBatchInfo& info)
{
    // Doubles are written in their shortest exact form, so the driver sees the very numbers poppler gave.
    QJsonObject facts { { "open", openText(info.open) }, { "pages", info.pageCount }, { "width", info.firstWidth },
        { "height", info.firstHeight }, { "rotation", info.firstRotation },
        { "outline", QString::fromLatin1(info.outline.toBase64()) } };
    // The key is sent only when there are boxes, each as an array of width, height and rotation,
    // for example [612,792,0].
    if (!info.pages.empty()) {
        QJsonArray boxes;
        for (const PageBatchPageBox& box : info.pages)
            boxes.append(QJsonArray { box.width, box.height, box.rotation });
        facts.insert("sizes", boxes);
    }
    return line(facts);
}

bool DecodePageBatchInfoRequest(const QByteArray& line, PageBatchInfoRequest& request)
{
    QJsonObject o;
    // The comparison wants the JSON value true itself; 1 or "true" fails. Page requests carry no
    // such key, which keeps the two kinds apart.
    if (!object(line, o) || o.value("info") != QJsonValue(true))
        return false;
    request.outline = o.value("outline").toBool();
    request.sizes = o.value("sizes").toBool();
    return true;
}

bool DecodePageBatchInfo(const QByteArray& line, PageBatchInfo& info)
{
    QJsonObject o;
    if (!object(line, o) || !o.value("open").isString() || !o.value("pages").isDouble())
        return false;
    const QString open = o.value("open").toString();
    // Any text other than "ok" or "password" counts as unreadable, so an unknown state does not
    // pass as an open document.
    info.open = open == u"ok" ? PageBatchInfo::Open::Ok
        : open == u"password" ? PageBatchInfo::Open::WrongPassword
                              : PageBatchInfo::Open::Unreadable;
    info.pageCount = o.value("pages").toInt();
    info.firstWidth = o.value("width").toDouble();
    info.firstHeight = o.value("height").toDouble();
    info.firstRotation = o.value("rotation").toInt();
    // The outline is raw bytes, which a JSON string could not hold as they are, hence the Base64
    // form.
    info.outline = QByteArray::fromBase64(o.value("outline").toString().toLatin1());
    // Clearing first keeps boxes of an earlier message out of a reused struct. Entries past
    // MaxListedPages are dropped while pageCount keeps the number sent, and a box that is too
    // short gets 0 for its missing values.
    info.pages.clear();
    const QJsonArray boxes = o.value("sizes").toArray();
    for (qsizetype i = 0; i < boxes.size() && i < MaxListedPages; ++i) {
        const QJsonArray box = boxes.at(i).toArray();
        info.pages.push_back({ box.at(0).toDouble(), box.at(1).toDouble(), box.at(2).toInt() });
    }
    return true;
}

} // namespace core
