#pragma once

#include <QString>
#include <QStringList>

namespace core {

// Where the viewer's interface languages live: the program's folders (read-only in an install) and the
// user's, searched first, which take every language and flag the user adds.
struct LanguageRoots {
    QString programLangs;
    QString programFlags;
    QString userLangs;
    QString userFlags;
    // The program folder's langs/ and flags/, the user data folder's langs/ and flags/.
    static LanguageRoots Current();
};

// Whole codes, ASCII case ignored: "en" is not in "ben" or "en-gb".
bool SameLanguageCode(const QString& A, const QString& B);
int IndexOfLanguageCode(const QStringList& Codes, const QString& Code);

// The folder holding a language's interface files (ends with "/"), the user's before the program's; "" when
// neither has it or the code is not a valid one.
QString LanguageFolder(const LanguageRoots& Roots, const QString& Code);
// Whether the language is the program's own (such a language is never deleted).
bool IsProgramLanguage(const LanguageRoots& Roots, const QString& Code);
// The flag picture of a code (file names lower case), the user's before the program's; none.png (the
// user's, else the program's) when the code has none.
QString FlagFile(const LanguageRoots& Roots, const QString& Code);
QString NoFlagFile(const LanguageRoots& Roots);
// Every code with a folder, each once: the user's in name order, then the program's.
QStringList AvailableLanguageCodes(const LanguageRoots& Roots);

} // namespace core
