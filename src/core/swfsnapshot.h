#pragma once

#include <QSize>
#include <QString>

namespace core {

// The size a page snapshot takes for a box: the stage scaled by the larger of the two ratios, so that the
// picture covers the box (one side may exceed it); w = boxH * stageW div stageH when the height ratio is the
// larger or equal one, else h = boxW * stageH div stageW. Empty when the stage or the box has no area.
QSize SnapshotSizeInBox(const QSize& stage, const QSize& box);

// Where a movie's snapshot goes when no target is named: the movie's path with ".jpg".
QString SnapshotPathOf(const QString& swf);

// Frame 1 of a movie rendered at `size` ("ShowAll") and written to `target` by its extension (JPEG at the
// default quality for .jpg), replacing the target only when the whole picture was written. False, writing
// nothing, when the movie cannot be read or has no stage, or the picture cannot be written. Any thread.
bool SnapshotSwf(const QString& swf, const QString& target, const QSize& size);
// The same at the movie's stage size, or at SnapshotSizeInBox(stage, box).
bool SnapshotSwfAtStage(const QString& swf, const QString& target);
bool SnapshotSwfInBox(const QString& swf, const QString& target, const QSize& box);

} // namespace core
