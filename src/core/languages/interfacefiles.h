#pragma once

#include "core/languages/languagefolders.h"

#include <QList>

namespace core {

// The viewer's interface files of one language (files/langs/<code>/ of a work folder): which file each
// list of the languages tab shows, reading their texts and writing edited ones back.

struct LanguageFileView {
    QString file; // e.g. "megazine.xml"
    QString view; // the list's component name, e.g. "rlv_magazine"
    QString caption; // the group's caption
};
const QList<LanguageFileView>& LanguageFileMap();

// One text of an interface file: an element with `label` (shown), `name` and the translation as its text.
struct InterfaceText {
    QString label;
    QString name;
    QString text;
};

// The file of a folder named Name without regard to case, or "".
QString FindFileNoCase(const QString& Folder, const QString& Name);
// The texts of an interface file; none when it is missing or unreadable.
QList<InterfaceText> ReadInterfaceTexts(const QString& Path);
// Each edited text goes to an element of its label (lower case): the n-th text of a label to the n-th
// element of that label, as ReadInterfaceTexts listed them. The file is replaced whole. False, and the file untouched,
// when it cannot be read or written.
bool WriteInterfaceTexts(const QString& Path, const QList<InterfaceText>& Texts);
// The group of a list of Items texts is this high.
inline int LanguageGroupHeight(int Items) { return Items * 20 + 70; }

// The language shown after the book's list changed: the previous one when still there, else "en", else the
// first; "" for none.
QString SelectedLanguageAfter(const QStringList& Codes, const QString& Previous);

// The book's languages into the work folder: each code's folder (or the English one when the code has none)
// copied to WorkLangs/<code>/ when that is missing. Returns the codes that have their files there.
QStringList PrepareBookLanguages(const LanguageRoots& Roots, const QStringList& Codes, const QString& WorkLangs);
// Each code's flag (none.png when it has none) copied as WorkFlags/<lower-case code>.png. False when one fails.
bool CopyLanguageFlags(const LanguageRoots& Roots, const QStringList& Codes, const QString& WorkFlags);

} // namespace core
