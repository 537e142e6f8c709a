/*
 * Compares the captions that the import's dialogs would write to a language file with the English
 * file shipped with the program. Each dialog is built without being shown, its entries are saved
 * to a sandbox file, and both files are walked side by side to list what the shipped one lacks.
 */
#include "core/project/project.h"
#include "core/ui/formtranslator.h"
#include "import/ui/importform.h"
#include "import/ui/multilangform.h"
#include "import/ui/passwordform.h"
#include "import/ui/sizeadvanceform.h"
#include "standinimporthost.h"
#include "support/testsandbox.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace import::ui {
namespace {

// A file that cannot be opened or parsed, a missing Forms element and a missing dialog all give a
// null element, so callers need just one test.
QDomElement formElement(const QString& languageFile, const QString& form)
{
    QDomDocument document;
    QFile file(languageFile);
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return {};
    return document.documentElement().firstChildElement(QStringLiteral("Forms")).firstChildElement(form);
}

// The paths ("a/b/c") of the elements under `element` that the language file lacks below `shipped`.
void collectMissing(const QDomElement& element, const QDomElement& shipped, const QString& path, QStringList& missing)
{
    // A missing element is reported once and its children are not visited. Caption texts are not
    // compared, only whether the attribute is there.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString childPath = path + u'/' + child.tagName();
        const QDomElement counterpart = shipped.firstChildElement(child.tagName());
        if (counterpart.isNull() || (child.hasAttribute("Caption") && !counterpart.hasAttribute("Caption")))
            missing << childPath;
        else
            collectMissing(child, counterpart, childPath, missing);
    }
}

QString textOf(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 2);
    return text;
}

// Every named control of the import's dialogs has its entry in the English language file, so that each
// language file can give it a caption: the entries the program itself would write are all there.
TEST(ImportFormTexts, EveryNamedControlHasItsEntryInTheLanguageFile)
{
    testsupport::TestSandbox sandbox;
    importtest::StandInImportHost host;
    core::TProject project;
    // The dialogs are given as functions so that each is built in its own round of the loop. The
    // names must equal the element names in the language files.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> dialogs[] = {
        { "TImportForm", [&] { return std::make_unique<TImportForm>(&project, host); } },
        { "TPasswordForm", [] { return std::make_unique<TPasswordForm>(); } },
        { "TSizeAdvanceForm",
            [&] { return std::make_unique<TSizeAdvanceForm>(QStringList { "Custom" }, true, &project); } },
        { "TMultiLangForm", [] { return std::make_unique<TMultiLangForm>(); } },
    };
    const QString shippedFile = testsupport::ProgramFolder() + QStringLiteral("UILanguages/en.xml");
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        const QString written = sandbox.root() + QLatin1String(name) + QStringLiteral(".xml");
        const std::unique_ptr<QWidget> dialog = make();
        ASSERT_TRUE(core::ui::SaveFormCaptionsToLanguageFile(written, dialog.get()));
        const QDomElement wanted = formElement(written, QLatin1String(name));
        // Without this check a dialog that wrote no entries would pass, since there would be
        // nothing to miss.
        ASSERT_FALSE(wanted.firstChildElement().isNull()) << "the dialog has named controls";
        const QDomElement shipped = formElement(shippedFile, QLatin1String(name));
        // The test goes on after a failure here: with a null element every direct child is then
        // listed as missing.
        EXPECT_FALSE(shipped.isNull()) << "the dialog has no element";
        QStringList missing;
        collectMissing(wanted, shipped, QLatin1String(name), missing);
        EXPECT_TRUE(missing.isEmpty()) << "missing: " << missing.join(QStringLiteral(", ")).toStdString()
                                       << "\nthe dialog's entries:\n"
                                       << textOf(wanted).toStdString();
    }
}

} // namespace
} // namespace import::ui
