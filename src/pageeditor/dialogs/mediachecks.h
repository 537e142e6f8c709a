#pragma once

#include <QString>
#include <QStringList>

namespace pageeditor {

// The kinds of ShowAddMediaDialog.
enum TMediaKind { mkPicture = 0, mkMusic = 1, mkGallery = 2, mkSwf = 3, mkVideo = 4 };

// What the media dialog shows and accepts for one kind. Filters are in the program's "caption|patterns|..."
// form; acceptedEndings is empty for kinds that take no address.
struct TMediaKindInfo {
    QString localCaption;
    QString onlineCaption;
    QString title;
    QString filter;
    QString folderKey; // the remembered folder of TPageEditConfig
    QString acceptedEndings;
    QString example; // shown after a refused address
};
const TMediaKindInfo& MediaKindInfo(int kind);

QString PictureFilter();
QString MusicFilter();
QString SwfFilter();
QString VideoFilter();

// "All|*.png;*.gif|PNG|*.png" -> "All (*.png *.gif);;PNG (*.png)", for QFileDialog.
QString QtFileFilter(const QString& filter);
// True when the file name ends with one of the filter's patterns, in any case.
bool MatchesFileFilter(const QString& filter, const QString& fileName);

// A web address is anything with a scheme ("://"); the rest is a local path.
bool IsWebAddress(const QString& text);
// Only http:// and https:// with a host may be stored as an address.
bool IsAcceptableAddress(const QString& text);
// The address's ending (of its path, not its query) is one whole token of the list ("*.JPG;*.PNG" or a
// filter; "*.DV*.M4V" counts as two tokens).
bool AcceptsOnlineEnding(const QString& endings, const QString& address);

// The language key of the warning for a value of the media dialog, empty when it is fine. A local file must
// exist, be a file and read as its kind (a picture decodes, an SWF reads).
QString CheckMediaValue(int kind, bool online, const QString& text);
// The same for a local picture, an SWF or a sound, without the emptiness check.
QString CheckLocalFile(int kind, const QString& path);

} // namespace pageeditor
