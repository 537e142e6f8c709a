#pragma once

#include "publish/publishcontext.h"

#include <QString>
#include <QStringList>

namespace publish::ui {

// The publish dialog's rules, free of widgets.

// The first output name not taken in `folder`: base, base1, base2, ...
QString DefaultOutputName(const QString& folder, const QString& base);

// The resolution box: the profile's comma-separated list with its default selected, then the book's page size
// ("<width>x<height>") selected when listed, else typed into the box over the default (`text` is always
// the page size, which the box shows).
struct ResolutionChoice {
    QStringList items;
    int index = -1;
    QString text;
};
ResolutionChoice ChooseResolution(
    const QString& resolutionList, const QString& defaultResolution, const QString& pageSize);
// The size a video is made at: the box's text, or the page size for "Keep original".
QString VideoSizeText(const QString& boxText, const QString& pageSize);
// "WxH" with both sides from 16 to 7680.
bool IsValidVideoSize(const QString& text);

// Why Start may not go on: the language key of the message, "" when it may.
QString CheckOutputFolder(const QString& folder);
QString CheckStart(const QString& folder, const QString& name, bool videoMode, const QString& videoSize);
// Makes a typed output folder that does not exist yet, as the default one is made; false (nothing made) for an
// empty or relative path, one that exists, or one that cannot be made.
bool MakeMissingOutputFolder(const QString& folder);
// <folder>/<name>/ exists and holds something: the user is asked before it is published into.
bool OutputFolderHoldsFiles(const QString& folder, const QString& name);

// What the batch list does with a chosen file, by its exact extension (ASCII case ignored).
enum class BatchFileKind { Pdf, Office, Other };
BatchFileKind BatchKindOf(const QString& path);

// The path the output dialog gets: the HTML folder's index.html, the single file, the program, the video
// (with the profile's extension), or the publication's folder for a batch; the other outputs give
// <folder>/<name>/<name>.
QString OutputDialogPath(const PublishRequest& request, const QString& videoExtension = QString());
// The folder the output dialog opens: the path itself when it ends with "/", else the folder holding it.
QString FolderOfOutput(const QString& outputPath);

// Puts <folder>/<name> first in the recent publications (recentpub.xml); false when the list cannot be saved.
bool AddRecentPublication(const PublishRequest& request);

} // namespace publish::ui
