/*
 * Works through one import job on its own thread and gives the dialog the results in blocking
 * messages. run() frames the work with the start and finish messages and picks the PDF or the
 * picture path. A sent message returns only after the dialog has handled it, so pointers to locals
 * and members can travel in it. Interruption is tested between steps, and a stopped job leaves out
 * its remaining results.
 */
#include "import/readfilethread.h"

#include "core/gdiutils.h"
#include "core/orllog.h"
#include "core/workermessages.h"
#include "import/filekinds.h"
#include "import/filemanager.h"
#include "import/quickpdf.h"
#include "platform/swf/swfstreamreader.h"

#include <QFileInfo>

namespace import {

TReadFileThread::TReadFileThread(platform::WindowHandle Dialog, int Kind, TFileBook* FileBook,
    const QStringList& SizeItems, const QString& toolFolder)
    : m_dialog(Dialog)
    , m_kind(Kind)
    , m_fileBook(FileBook)
    , m_sizeList(SizeItems)
    , m_toolFolder(toolFolder)
{
}

platform::LResult TReadFileThread::send(unsigned msg, platform::WParam wParam, platform::LParam lParam) const
{
    return platform::SendMessage(m_dialog, msg, wParam, lParam);
}

void TReadFileThread::run()
{
    send(core::CM_PROGRESS_START);
    // An exception must not leave a thread's run(), as that would end the program; it becomes a
    // log entry here.
    try {
        if (m_kind == KindPicture)
            readPictures();
        else
            readPdf();
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("Reading the chosen files failed: %1").arg(QString::fromLocal8Bit(error.what())));
    }
    // The dialog's Start waits for this, so it comes whatever happened before.
    send(core::CM_PUBLISH_FINISH);
}

void TReadFileThread::readPdf()
{
    TFileSheet* sheet = m_fileBook && m_fileBook->Count() > 0 ? m_fileBook->GetSheet(0) : nullptr;
    TFilePage* first = sheet && sheet->Count() > 0 ? sheet->GetPage(0) : nullptr;
    if (!first)
        return;
    const QString file = first->FileName();
    QString password = first->Password();
    TQuickPDF pdf(m_toolFolder);
    pdf.SetFileName(file);
    const quint8 opened = pdf.OpenWithPassword(password);
    // A tool run that was stopped also comes back with a code, so the interruption is tested
    // before the code is used. Otherwise stopping could be reported as a damaged file.
    if (isInterruptionRequested())
        return;
    if (opened == TQuickPDF::OpenNotPdf) {
        core::WriteLog(QStringLiteral("%1 is not a PDF file or is damaged.").arg(file));
        platform::PostMessage(m_dialog, core::CM_IMPORT_CANCEL, TQuickPDF::OpenNotPdf);
        return;
    }
    if (opened != TQuickPDF::OpenOk) {
        send(core::CM_ASK_PDF_PASSWORD, reinterpret_cast<platform::WParam>(&file),
            reinterpret_cast<platform::LParam>(&password));
        // The dialog leaves its answer in the entry, not in the local, so it has to be fetched
        // again after the message returns.
        password = first->Password();
        if (password.isEmpty()) {
            requestInterruption();
            platform::PostMessage(m_dialog, core::CM_IMPORT_CANCEL, 0);
            return;
        }
    }
    pdf.SetPassword(password);
    pdf.ReadPageSizes(password);
    if (isInterruptionRequested())
        return;
    send(core::CM_IMPORT_COUNT, platform::WParam(pdf.PageCount()));
    send(core::CM_PROGRESS_STEP, 0, 0);
    m_sizeList = pdf.SizeList();
    // The address is that of the member, because pdf and its own list end with this method.
    send(core::CM_IMPORT_SIZES, reinterpret_cast<platform::WParam>(&m_sizeList));
}

void TReadFileThread::readPictures()
{
    TFileSheet* sheet = m_fileBook && m_fileBook->Count() > 0 ? m_fileBook->GetSheet(0) : nullptr;
    if (!sheet)
        return;
    const int count = sheet->Count();
    send(core::CM_IMPORT_COUNT, platform::WParam(count));
    for (int i = 0; i < count && !isInterruptionRequested(); ++i) {
        const QString file = sheet->GetPage(i) ? sheet->GetPage(i)->FileName() : QString();
        int width = 0;
        int height = 0;
        QString message;
        // A movie that can be read but has a zero side counts as unreadable too.
        const bool read = QFileInfo(file).suffix().toLower() == QLatin1String("swf")
            ? platform::swf::GetSwfSize(file, width, height, &message) && width > 0 && height > 0
            : core::GetImageSize(file, width, height);
        if (!read) {
            core::WriteLog(QStringLiteral("The size of %1 cannot be read. %2").arg(file, message).trimmed());
            // The index is the position in the sheet, so it stays right although a skipped entry
            // adds nothing to the size list.
            m_unreadable << i;
            continue;
        }
        const QString text = QStringLiteral("%1 x %2").arg(width).arg(height);
        // Goes in just before the first size and so takes index 0. When no picture can be read,
        // the list stays as it was passed in.
        if (m_sizeList.isEmpty())
            m_sizeList << QStringLiteral("Custom");
        // Two pictures of 800 x 600 give one entry, at the place of the first.
        if (!m_sizeList.contains(text))
            m_sizeList << text;
    }
    if (isInterruptionRequested())
        return;
    send(core::CM_PROGRESS_STEP, 0, 0);
    send(core::CM_IMPORT_SIZES, reinterpret_cast<platform::WParam>(&m_sizeList));
}

} // namespace import
