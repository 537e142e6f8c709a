#pragma once

#include "core/uilanguage.h"
#include "support/testsandbox.h"

#include <QByteArray>

// Writes a language index and a language file whose "Forms" section is the given XML, loads it as the
// global language, and unloads it at the end of the test.
class LanguageFixture {
public:
    LanguageFixture(const testsupport::TestSandbox& sandbox, const QByteArray& forms);
    ~LanguageFixture();
    const core::TUILanguage& language() const { return *core::GlobalUILanguage; }
    QString languageFile() const { return m_languageFile; }

private:
    QString m_languageFile;
};

// Loads a language from a language file written by the test (for example by SaveFormCaptionsToLanguageFile).
void LoadGlobalLanguageFrom(const testsupport::TestSandbox& sandbox, const QString& languageFile);
