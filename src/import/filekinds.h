#pragma once

#include <QString>
#include <QStringList>

namespace import {

// The kinds of files the import takes: one PDF, one Office document, or pictures and SWF movies.
constexpr int KindPdf = 0;
constexpr int KindOffice = 1;
constexpr int KindPicture = 2;
constexpr int KindOther = 255;
constexpr int KindNone = -1;

// A file's kind by its first bytes (PDF, SWF, the picture formats, EMF and WMF), else by its exact
// lower-case extension; a file without a known signature or extension is KindOther.
int FileKindOf(const QString& path);

// What a choice of files amounts to. Links (".lnk") are dropped first.
struct ImportChoice {
    int kind = KindNone; // KindNone when nothing is left or the kinds are mixed
    QStringList files; // the choice without links
    bool mixed = false; // several files that are not all pictures or movies
};

// One file gives its own kind; several give KindPicture only when every one is a picture or movie.
ImportChoice ClassifyImportFiles(const QStringList& files);

} // namespace import
