/*
 * Checks that the English language file covers the publishing dialogs. One test collects the text
 * keys quoted in the dialog sources and looks each up under Constants. The other builds the three
 * dialogs, lets the program write their captions to a file, and compares that with the Forms part
 * of the English file. A new key or a changed caption therefore has to be entered in en.xml as
 * well.
 */
#include "core/project/project.h"
#include "core/ui/formtranslator.h"
#include "publish/ui/htmladvanceform.h"
#include "publish/ui/outputform.h"
#include "publish/ui/publishform.h"
#include "standinpublishhost.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace publishuitest {
namespace {

const QString EnglishFile = QStringLiteral(PAGEWING_SOURCE_FOLDER "/data/UILanguages/en.xml");

// Gives an empty document when the file cannot be opened. Looking up children in it yields null
// elements, which the callers' assertions then report.
QDomDocument readDocument(const QString& path)
{
    QDomDocument document;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        document.setContent(&file);
    return document;
}

// Writes the element as indented text, so that two elements from different files can be compared
// as strings and a failure shows the difference.
QString elementText(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 2);
    return text;
}

TEST(PublishDialogTexts, EveryKeyTheDialogsUseIsInTheEnglishFile)
{
    const QDomElement constants
        = readDocument(EnglishFile).documentElement().firstChildElement(QStringLiteral("Constants"));
    ASSERT_FALSE(constants.isNull());
    // Matches a key only as a complete quoted literal and captures it without the quotes. A key
    // put together at run time is not found this way.
    static const QRegularExpression key(QStringLiteral("\"(LANG_[A-Z0-9_]+)\""));
    const QDir sources(QStringLiteral(PAGEWING_SOURCE_FOLDER "/src/publish/ui"));
    int found = 0;
    for (const QString& name : sources.entryList({ QStringLiteral("*.cpp") })) {
        QFile file(sources.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(file.readAll());
        for (auto it = key.globalMatch(source); it.hasNext();) {
            const QString used = it.next().captured(1);
            ++found;
            const QDomElement text = constants.firstChildElement(used);
            EXPECT_FALSE(text.isNull()) << name.toStdString() << ": " << used.toStdString();
            EXPECT_FALSE(text.text().trimmed().isEmpty()) << used.toStdString();
        }
    }
    // A wrong source folder would give an empty file list and a loop that checks nothing, so a
    // minimum number of keys is required.
    EXPECT_GT(found, 10) << "the sources were read";
}

// The English file holds each dialog's captions as the dialog is built, so that a translation covers them.
TEST(PublishDialogTexts, TheEnglishFileHoldsEachDialogsCaptions)
{
    testsupport::TestSandbox sandbox;
    core::TProject project;
    StandInPublishHost host;
    publish::ui::OutputActions actions;
    // Declared after the project, host and actions, so the dialogs are destroyed before the
    // objects they were built with.
    std::vector<std::unique_ptr<QWidget>> forms;
    forms.push_back(std::make_unique<publish::ui::TPublishForm>(project, host, publish::ui::TPublishForm::Mode::Batch));
    forms.push_back(std::make_unique<publish::ui::TOutputForm>(QStringLiteral("/out/Book/index.html"), actions));
    forms.push_back(std::make_unique<publish::ui::THtmlAdvanceForm>(project));
    const QDomElement english = readDocument(EnglishFile).documentElement().firstChildElement(QStringLiteral("Forms"));
    for (const auto& form : forms) {
        // Keeps the part after the last pair of colons: publish::ui::TOutputForm becomes
        // TOutputForm, the element name used in the language file.
        const QString className
            = QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), -1);
        SCOPED_TRACE(className.toStdString());
        const QString written = sandbox.root() + className + QStringLiteral(".xml");
        ASSERT_TRUE(core::ui::SaveFormCaptionsToLanguageFile(written, form.get()));
        const QDomElement expected = readDocument(written)
                                         .documentElement()
                                         .firstChildElement(QStringLiteral("Forms"))
                                         .firstChildElement(className);
        ASSERT_FALSE(expected.isNull());
        // Compares the whole element, so a caption that is missing, left over or in another order
        // fails as well as a changed one.
        EXPECT_EQ(elementText(english.firstChildElement(className)).toStdString(), elementText(expected).toStdString());
    }
}

} // namespace
} // namespace publishuitest
