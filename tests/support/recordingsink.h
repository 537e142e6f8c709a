#pragma once

#include "core/jobsink.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

namespace testsupport {

// Records what a worker reports, in order: "start", "text <text>", "step <done>/<total>", "page <done>/<total>",
// "thumb <file>", "snapshot <swf>", "prepare", "ready <kind>", "finish", "cancel". Snapshots are drawn on the
// worker by the default routine. Read the lists once the worker has ended.
class RecordingSink : public core::JobSink {
public:
    void ProgressStart() override { record(QStringLiteral("start")); }
    void ProgressText(const QString& text) override;
    void ProgressStep(int done, int total) override;
    void ProgressPage(int done, int total) override;
    void PageThumb(const QString& thumbFile) override;
    void SnapshotSwf(const QString& swfFile) override;
    void PrepareWorkFiles() override { record(QStringLiteral("prepare")); }
    void ProjectReady(int kind) override { record(QStringLiteral("ready %1").arg(kind)); }
    void JobFinished() override { record(QStringLiteral("finish")); }
    void JobCancelled() override { record(QStringLiteral("cancel")); }
    bool StopRequested() const override { return stopAfter >= 0 && ++calls > stopAfter; }

    // The events whose first word is one of `kinds`, in order.
    QStringList seen(const QStringList& kinds) const;

    QStringList events;
    QStringList texts, steps, pages, thumbs; // the arguments of each kind
    int stopAfter = -1; // stop requested from this many questions on
    mutable int calls = 0;
    std::function<void(const QString&)> onSnapshot; // after the snapshot was drawn, on the worker
    std::function<void(const QString&)> onThumb; // after the thumbnail was recorded, on the worker

private:
    void record(const QString& event);

    std::mutex m_lock;
};

} // namespace testsupport
