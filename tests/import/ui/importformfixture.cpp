/*
 * Prepares the program state that the import dialog needs and makes the input files for its tests.
 * SetUp loads the interface language into a global that text() reads and TearDown drops, so text()
 * works only between the two. The file helpers write below the sandbox root and return the full
 * path, ready for the host's chosen files.
 */
#include "importformfixture.h"

#include "core/book/imageelems.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "import/bookarrangement.h"
#include "import/importmodule.h"
#include "support/testpdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

namespace importtest {

QString SrcOf(const core::TProject& project, int index)
{
    const auto* img = dynamic_cast<const core::Timg*>(import::GetPageAt(project, index)->GetElement(0));
    // A first element that is no picture makes the cast null and gives the same empty string as a
    // picture without a source.
    return img && img->GetSrc(0) ? img->GetSrc(0)->nodevalue() : QString();
}

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void SaveScreenshot(QWidget& widget, const QString& name)
{
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    widget.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + name);
}

void ImportFormTest::SetUp()
{
    import::InitImportModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    QDir().mkpath(core::GetWorkPagesFolder());
}

void ImportFormTest::TearDown() { core::GlobalUILanguage.reset(); }

QString ImportFormTest::threePagePdf()
{
    return WriteFile(path(QStringLiteral("Three.pdf")),
        BuildPdf({ { 612, 792, 0, "Page one" }, { 612, 792, 0, "Page two" }, { 612, 792, 0, "Page three" } }));
}

QString ImportFormTest::png(const QString& name)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.save(path(name));
    return path(name);
}

QString ImportFormTest::text(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

} // namespace importtest
