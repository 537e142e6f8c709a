/*
 * Extracts the captions of a live editor window into a fresh language file and compares its form
 * element, as text, with the one in the shipped English file, so a caption added or changed on one
 * side only fails the test.
 */
#include "windowfixture.h"

#include "core/ui/formtranslator.h"
#include "support/testsandbox.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The window's element of a language file, as text.
QString formElement(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    // The path is part of the text, so two unreadable files still compare as different.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("<unreadable %1>").arg(path);
    const QDomElement element = document.documentElement()
                                    .firstChildElement(QStringLiteral("Forms"))
                                    .firstChildElement(QStringLiteral("TPageEditorfrm"));
    QString text;
    QTextStream stream(&text);
    element.save(stream, 2);
    return text;
}

} // namespace

TEST(PageEditorLanguage, TheLanguageFileHoldsEveryCaptionOfTheWindow)
{
    windowtest::WindowFixture f;
    const QString extracted = f.sandbox.root() + QStringLiteral("en.xml");
    ASSERT_TRUE(core::ui::SaveFormCaptionsToLanguageFile(extracted, f.window.get()));
    const QString shipped = formElement(testsupport::ProgramFolder() + QStringLiteral("UILanguages/en.xml"));
    // Compared as std::string so that a mismatch prints readable text.
    EXPECT_EQ(shipped.toStdString(), formElement(extracted).toStdString());
}
