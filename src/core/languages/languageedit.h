#pragma once

#include "core/languages/languagefolders.h"

#include <QList>

namespace core {

// What the language dialogs do to the language folders, without their widgets.

struct LanguageRow {
    QString code;
    bool ticked = false;
};

// The language editor's rows: the given codes ticked, then every other language with a folder. A given code
// that only the project has (ProjectLangs/<code>/) is copied into the user's languages first.
QList<LanguageRow> PrepareLanguageRows(
    const LanguageRoots& Roots, const QStringList& Given, const QString& ProjectLangs);
// The ticked codes in order; empty when none is ticked (OK refuses that).
QStringList TickedLanguageCodes(const QList<LanguageRow>& Rows);

// Deletes a user language. Refused with a language key: "en" (LANG_DELENG_ERROR), a program language
// (LANG_DELPROG_ERROR), an invalid code (LANG_CODE_INVALID); a folder that cannot go gives LANG_DELLANG_FAIL.
// "" when deleted.
QString DeleteUserLanguage(const LanguageRoots& Roots, const QString& Code);

struct AddLanguageRequest {
    QString code;
    QString copyFrom;
    // The flag picked in the flag dialog; "" keeps none.png.
    QString flag;
    // The user agreed to replace the user's flag of that code.
    bool replaceFlag = false;
};

struct AddLanguageOutcome {
    enum Status { Added, Refused, AskReplaceFlag };
    Status status = Refused;
    // The language key of the message (LANG_CODE_INVALID, LANG_LANG_EXIST, LANG_FLAG_EXIST, LANG_ADDLANG_FAIL)
    // and what fills its %1.
    QString messageKey;
    QString detail;
};

// Adds a language as a copy of another: the code checked, "exists" checked before anything is written, a flag
// from outside the flag folders written 24 x 24 as the user's <code>.png, the copy stamped with the code
// (every file's root id, LNG_LANGUAGE_NAME in megazine.xml) in a folder of its own that becomes the
// language's only when whole. On failure nothing is left behind.
AddLanguageOutcome AddLanguage(const LanguageRoots& Roots, const AddLanguageRequest& Request);

// Writes Code into a language folder's interface files, each replaced whole. False when one fails.
bool StampLanguageFolder(const QString& Folder, const QString& Code);

} // namespace core
