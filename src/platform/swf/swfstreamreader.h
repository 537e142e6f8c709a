#pragma once

#include "platform/swf/bitsengine.h"

#include <QByteArray>
#include <QString>

namespace platform::swf {

// Reads an SWF movie's header, plain ("FWS") or zlib-compressed ("CWS"), keeps every tag byte after it
// untouched, lets the stage size change and writes the movie again. A movie that could not be read is
// never saved. Never throws.
class TSWFStreamReader {
public:
    // Reads the file when a name is given; a reader without a file is a new, empty, valid movie.
    explicit TSWFStreamReader(const QString& fileName = QString());

    // Reads a whole movie from memory.
    bool readFrom(const QByteArray& data);

    bool isValid() const { return m_valid; }
    bool isCompressed() const { return m_compressed; }
    void setCompressed(bool compressed) { m_compressed = compressed; }
    QByteArray signature() const { return m_signature; }
    quint8 version() const { return m_version; }
    void setVersion(quint8 version) { m_version = version; }
    // The length field of the header as read or last written.
    quint32 fileLength() const { return m_fileLength; }
    SwfRect rect() const { return m_rect; }
    void setRect(const SwfRect& rect) { m_rect = rect; }
    quint16 frameRate() const { return m_frameRate; }
    void setFrameRate(quint16 rate) { m_frameRate = rate; }
    quint16 frameCount() const { return m_frameCount; }
    void setFrameCount(quint16 count) { m_frameCount = count; }
    const QByteArray& body() const { return m_body; }
    void setBody(const QByteArray& body) { m_body = body; }
    // Why the last read or save failed.
    QString errorText() const { return m_error; }

    int width() const { return (m_rect.Xmax - m_rect.Xmin) / 20; }
    int height() const { return (m_rect.Ymax - m_rect.Ymin) / 20; }
    // False, changing nothing, when the stage would not fit the RECT record.
    bool setWidth(int width);
    bool setHeight(int height);

    // The whole movie as it would be saved; empty when it cannot be saved.
    QByteArray toBytes();
    // Writes through a temporary file renamed over the target, so a failure leaves the target as it was.
    bool save(const QString& fileName);

private:
    bool fail(const QString& message);

    QByteArray m_signature = "FWS";
    bool m_valid = true;
    bool m_compressed = false;
    quint8 m_version = 8;
    quint32 m_fileLength = 0;
    SwfRect m_rect;
    quint16 m_frameRate = 0;
    quint16 m_frameCount = 0;
    QByteArray m_body;
    QString m_error;
};

// Sets the stage of the source movie and saves it as the target (which may be the source). On failure
// returns false with the message for the user in *message; the target is then untouched.
bool ResizeSwfStage(const QString& source, const QString& target, int width, int height, QString* message = nullptr);

// The stage size in pixels. A missing file or a name without ".swf" gives false with the message and leaves
// the sizes alone; an unreadable movie gives false and 0 x 0.
bool GetSwfSize(const QString& file, int& width, int& height, QString* message = nullptr);

} // namespace platform::swf
