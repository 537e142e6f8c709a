#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// One entry per reader: it feeds the reader one input and checks what must hold for any input. The fuzz
// targets and the test that replays kept inputs call the same entries.
namespace fuzz {

// Empty when everything held, else what broke. A reader that refuses the input is no finding.
using Entry = QString (*)(QByteArrayView input);

struct Target {
    const char* name; // also the folder of its kept inputs
    Entry entry;
};

QString SwfFile(QByteArrayView input);
QString SwfBitmap(QByteArrayView input);
QString SwfShape(QByteArrayView input);
QString Inflate(QByteArrayView input);
QString ModelXml(QByteArrayView input);
QString Unzip(QByteArrayView input);
QString ZipReader(QByteArrayView input);
QString PdfInfo(QByteArrayView input);
QString IniFile(QByteArrayView input);
QString Request(QByteArrayView input);
QString OldProject(QByteArrayView input);
QString FtpAccount(QByteArrayView input);
QString LanguageFile(QByteArrayView input);
QString UILanguage(QByteArrayView input);

const std::vector<Target>& Targets();

// Once per process, before the first entry: the model classes and a private scratch folder (the
// temporary folder is pointed there, so that every work folder lies inside it).
void Prepare();
// Emptied before each use; ends with "/".
QString Scratch(const QString& name);
// Made when missing, else emptied; links inside are removed, never followed.
void Empty(const QString& folder);
// Every path under `root` that is not `inside` itself or under it, and every symbolic link anywhere.
QStringList StrayPaths(const QString& root, const QString& inside);
// The same, and empties `inside` on the way (links removed, never followed): one walk instead of two for a
// reader that writes much. `emptied` is false when something there could not be removed.
QStringList StrayPathsEmptying(const QString& root, const QString& inside, bool& emptied);
QString WriteInput(const QString& path, QByteArrayView input);

} // namespace fuzz
