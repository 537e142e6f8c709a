#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace core {

// Windows metafiles (WMF, EMF), which Qt cannot read, drawn into a picture through LibreOffice.

// True when the bytes begin like a WMF (placeable or plain) or an EMF file.
bool IsMetafileData(const QByteArray& head);

// Converts the metafile into a picture trimmed to its drawing. A null image with `error` set when LibreOffice
// is missing or fails.
QImage LoadMetafileImage(const QString& file, QString* error);

} // namespace core
