/*
 * Turns a worker's reports into strings: one common list with a kind word before each event, and
 * separate lists of the bare arguments. Optional hooks run on the reporting thread once their
 * event is recorded.
 */
#include "support/recordingsink.h"

namespace testsupport {

namespace {

QString fraction(int done, int total) { return QStringLiteral("%1/%2").arg(done).arg(total); }

} // namespace

void RecordingSink::record(const QString& event)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    events << event;
}

void RecordingSink::ProgressText(const QString& text)
{
    texts << text;
    record(QStringLiteral("text ") + text);
}

void RecordingSink::ProgressStep(int done, int total)
{
    steps << fraction(done, total);
    record(QStringLiteral("step ") + fraction(done, total));
}

void RecordingSink::ProgressPage(int done, int total)
{
    pages << fraction(done, total);
    record(QStringLiteral("page ") + fraction(done, total));
}

void RecordingSink::PageThumb(const QString& thumbFile)
{
    thumbs << thumbFile;
    record(QStringLiteral("thumb ") + thumbFile);
    // The lock is free again by now, so a hook may report events itself without a deadlock.
    if (onThumb)
        onThumb(thumbFile);
}

void RecordingSink::SnapshotSwf(const QString& swfFile)
{
    // The base class draws first, so the hook finds the picture finished.
    JobSink::SnapshotSwf(swfFile);
    record(QStringLiteral("snapshot ") + swfFile);
    if (onSnapshot)
        onSnapshot(swfFile);
}

QStringList RecordingSink::seen(const QStringList& kinds) const
{
    QStringList found;
    for (const QString& event : events) {
        // The text before the first space is the kind: "step 1/3" counts as "step".
        if (kinds.contains(event.section(u' ', 0, 0)))
            found << event;
    }
    return found;
}

} // namespace testsupport
