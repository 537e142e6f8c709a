#pragma once

#include "platform/messages.h"

#include <QString>
#include <QThread>

#include <atomic>

namespace import {

class TOfficeConverter;

// Turns one Office document into a PDF off the main thread, so that the window stays responsive while the
// progress dialog runs: the Office converter's Word path first, else the virtual printer's job. The run of
// the progress dialog ends with CM_PUBLISH_FINISH from the thread, or with the print job's CM_PRINT_DONE.
// A stop request is honoured between the converter's calls; the converter itself stops when its calling
// thread is interrupted (the process runner kills its tool). The converter is borrowed, and is called from
// this thread only while it runs.
class OfficeConversionThread : public QThread {
    Q_OBJECT
public:
    enum class Outcome { None, Declined, Converted, Printing };

    OfficeConversionThread(
        TOfficeConverter& converter, QString source, QString target, platform::WindowHandle progressWindow);
    ~OfficeConversionThread() override;

    // What the thread got to; read once it has ended.
    Outcome outcome() const { return m_outcome; }

protected:
    void run() override;

private:
    TOfficeConverter& m_converter;
    QString m_source;
    QString m_target;
    platform::WindowHandle m_progress;
    std::atomic<Outcome> m_outcome { Outcome::None };
};

} // namespace import
