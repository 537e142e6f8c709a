/*
 * Builds the small numbered book that the preview tests open, on disk and in a project, and the
 * host settings they open it with. MakePreviewBook prepares the work folder, draws the pictures,
 * links them into one chapter, then writes the viewer files and the book's XML. Both functions ask
 * core::GetWorkFolder for the folder, so MakeTestHost points at the place the book was written to;
 * the tests create their sandbox before calling either one.
 */
#include "previewbook.h"

#include "core/book/book.h"
#include "core/book/imageelems.h"
#include "core/bookhelpers/projectbook.h"
#include "core/model/addnew.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "preview/workfiles.h"
#include "preview/workfolder.h"
#include "support/testsandbox.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace previewtest {

QString MakePreviewBook(core::TProject& project, int pages)
{
    preview::PrepareWorkFolder();
    const QString work = core::GetWorkFolder(true);
    const QString pictures = work + QStringLiteral("files/pages/");
    const QString low = work + QStringLiteral("files/images/en/low/");
    QDir().mkpath(pictures);
    QDir().mkpath(low);
    core::TBookEx& book = *project.book();
    book.Setpagewidth(600);
    book.Setpageheight(800);
    core::Tchapter* chapter = book.AddChapter();
    for (int n = 1; n <= pages; ++n) {
        QImage image(600, 800, QImage::Format_RGB32);
        // The hue steps by 47 degrees and wraps at 360: page 1 gets 47, page 2 gets 94, page 8
        // gets 376 - 360 = 16.
        image.fill(QColor::fromHsv((n * 47) % 360, 90, 240));
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 96, QFont::Bold));
        painter.drawText(image.rect(), Qt::AlignCenter, QString::number(n));
        painter.end();
        const QString name = QStringLiteral("page%1").arg(n);
        image.save(pictures + name + QStringLiteral(".jpg"));
        // A quarter of 600 by 800 on each side, so the small picture keeps its proportions.
        image.scaled(150, 200).save(low + name + QStringLiteral(".jpg"));
        core::Tpage* page = core::AddNewItem<core::Tpage>(*chapter);
        auto* picture = core::AddNewItem<core::Timg>(*page);
        picture->Setwidth(600);
        picture->Setheight(800);
        core::AddNewItem<core::Tsrc>(*picture)->Setnodevalue(pictures + name + QStringLiteral(".jpg"));
    }
    // Runs after the loop, when the project already holds its pages.
    preview::PrepareWorkFiles(project);
    core::WriteBookXml(&project);
    return work;
}

preview::ui::PreviewHost MakeTestHost(core::ui::TProgressForm& progress, QStringList& warnings)
{
    preview::ui::PreviewHost host;
    host.progress = &progress;
    host.workFolder = core::GetWorkFolder(true);
    host.viewerArchive = testsupport::ProgramFolder() + QStringLiteral("Tuvell.dll");
    // Holds a reference to the caller's list, as host.progress holds a pointer to the caller's
    // dialog: both must outlive the host. The warning's title is dropped.
    host.warn = [&warnings](const QString& text, const QString&) { warnings << text; };
    return host;
}

} // namespace previewtest
