/*
 * Resolves interface languages and their flag pictures to paths, looking in the user's roots first
 * and the program's roots second. Folder lookups go through matchingFolder, which lists the root's
 * sub-folders and compares names with SameLanguageCode. Flags are found by a lower-cased file name
 * instead. Nothing is cached, so each call sees the folders as they are on disk.
 */
#include "core/languages/languagefolders.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/foldertree.h"
#include "core/pathgetter.h"

#include <QDir>
#include <QFileInfo>

namespace core {

namespace {

// A sub-folder whose name matches Code without regard to case, or "".
QString matchingFolder(const QString& Root, const QString& Code)
{
    QStringList names;
    ListSubfolders(Root, names);
    // Roots must end with "/", since the name is appended directly. The result keeps the folder's
    // own spelling: code "DE" with a folder "de" gives Root + "de/".
    for (const QString& name : names) {
        if (SameLanguageCode(name, Code))
            return Root + name + u'/';
    }
    return {};
}

} // namespace

LanguageRoots LanguageRoots::Current()
{
    return { GetExeLangsFolder(), GetExeFlagsFolder(), UserDataFolder() + QStringLiteral("langs/"),
        UserDataFolder() + QStringLiteral("flags/") };
}

bool SameLanguageCode(const QString& A, const QString& B)
{
    // Blanks around either code are ignored as well, so " EN " matches "en".
    return A.trimmed().compare(B.trimmed(), Qt::CaseInsensitive) == 0;
}

int IndexOfLanguageCode(const QStringList& Codes, const QString& Code)
{
    for (int i = 0; i < Codes.size(); ++i) {
        if (SameLanguageCode(Codes[i], Code))
            return i;
    }
    return -1;
}

QString LanguageFolder(const LanguageRoots& Roots, const QString& Code)
{
    if (!IsValidLanguageCode(Code))
        return {};
    const QString user = matchingFolder(Roots.userLangs, Code);
    return user.isEmpty() ? matchingFolder(Roots.programLangs, Code) : user;
}

bool IsProgramLanguage(const LanguageRoots& Roots, const QString& Code)
{
    return IsValidLanguageCode(Code) && !matchingFolder(Roots.programLangs, Code).isEmpty();
}

QString NoFlagFile(const LanguageRoots& Roots)
{
    const QString user = Roots.userFlags + QStringLiteral("none.png");
    // The program's path is returned without a check that the file exists.
    return QFileInfo::exists(user) ? user : Roots.programFlags + QStringLiteral("none.png");
}

QString FlagFile(const LanguageRoots& Roots, const QString& Code)
{
    if (IsValidLanguageCode(Code)) {
        // The name is built, not searched: " DE " becomes "de.png".
        const QString name = Code.trimmed().toLower() + QStringLiteral(".png");
        for (const QString& root : { Roots.userFlags, Roots.programFlags }) {
            if (QFileInfo(root + name).isFile())
                return root + name;
        }
    }
    return NoFlagFile(Roots);
}

QStringList AvailableLanguageCodes(const LanguageRoots& Roots)
{
    QStringList codes;
    for (const QString& root : { Roots.userLangs, Roots.programLangs }) {
        QStringList names;
        ListSubfolders(root, names);
        for (const QString& name : names) {
            // With "DE" in the user's root and "de" in the program's, only "DE" is listed.
            if (IsValidLanguageCode(name) && IndexOfLanguageCode(codes, name) < 0)
                codes << name;
        }
    }
    return codes;
}

} // namespace core
