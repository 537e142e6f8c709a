/*
 * Runs one Office conversion on its own thread: the printer is installed, SaveAsToPDF is tried,
 * and if it returns -1 ConvertDoctoPDF starts a print job. The result is stored in m_outcome
 * before the progress window is told.
 */
#include "import/officeconversion.h"

#include "core/orllog.h"
#include "core/workermessages.h"
#include "import/officeconverter.h"

namespace import {

OfficeConversionThread::OfficeConversionThread(
    TOfficeConverter& converter, QString source, QString target, platform::WindowHandle progressWindow)
    : m_converter(converter)
    , m_source(std::move(source))
    , m_target(std::move(target))
    , m_progress(progressWindow)
{
}

OfficeConversionThread::~OfficeConversionThread()
{
    // Blocks until run() has returned, so the thread no longer uses its members or the borrowed
    // converter.
    requestInterruption();
    wait();
}

void OfficeConversionThread::run()
{
    try {
        m_converter.InstallPrinter2(QStringLiteral("Orlanta LWM4 Printer"));
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("InstallPrinter2: ") + QString::fromUtf8(error.what()));
    }
    // Stands when both ways return -1, on a stop, or when either throws; an exception from
    // SaveAsToPDF also skips the print job.
    Outcome outcome = Outcome::Declined;
    try {
        if (!isInterruptionRequested() && m_converter.SaveAsToPDF(m_source, m_target) != -1)
            outcome = Outcome::Converted;
        else if (!isInterruptionRequested() && m_converter.ConvertDoctoPDF(m_source, m_target, m_progress) != -1)
            outcome = Outcome::Printing;
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("Office conversion of %1: %2").arg(m_source, QString::fromUtf8(error.what())));
    }
    m_outcome = outcome;
    // A print job ends the run itself.
    if (outcome != Outcome::Printing)
        platform::PostMessage(m_progress, core::CM_PUBLISH_FINISH);
}

} // namespace import
