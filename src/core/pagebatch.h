#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace core {

// The page converter's batch talk: one JSON object per line. The driver first names the document, then asks
// for pages one at a time; the converter answers each page with one line once all its files are in place.
// The password travels here rather than on the command line, where every user could read it.
struct PageBatchDocument {
    QString pdf;
    QString password;
    int quality = 80; // JPEG quality of the page movie
    int version = 9; // SWF version
};

// The files of one page; any target left empty is not written.
struct PageBatchRequest {
    int page = 0;
    QString swf;
    QString snapshot; // the page at stage size
    QString thumbnail; // fitted into ThumbnailBox
    QString text; // UTF-8, the words pdftotext gives
};

struct PageBatchReply {
    int page = 0;
    bool converted = false;
    QSize stage;
    QString error;
    // Set by the driver, never sent: it stopped the converter because the page took longer than it may.
    bool overTime = false;
};

inline constexpr int ThumbnailBox = 200;
// The converter writes each file under this suffix and renames it when whole; a converter that was stopped
// may leave such a file behind for its driver to remove.
inline constexpr QLatin1StringView PartSuffix(".part");

QByteArray EncodePageBatchDocument(const PageBatchDocument& document);
QByteArray EncodePageBatchRequest(const PageBatchRequest& request);
QByteArray EncodePageBatchReply(const PageBatchReply& reply);
// False when the line is no such object.
bool DecodePageBatchDocument(const QByteArray& line, PageBatchDocument& document);
bool DecodePageBatchRequest(const QByteArray& line, PageBatchRequest& request);
bool DecodePageBatchReply(const QByteArray& line, PageBatchReply& reply);

} // namespace core
