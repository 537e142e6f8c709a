#pragma once

#include <QByteArray>
#include <QString>

namespace platform::swf {

// Our own movies name their role in a tag of their first frame: a code no SWF version defines, whose data
// is a signature and the role in UTF-8. Players skip tags they do not know, and the stage rewrite keeps
// the body, so the marker stays.
inline constexpr int kRoleTagCode = 1000;

// The role of the book viewer's movies: the viewer framework and the preloaders that start it.
inline QString BookViewerRole() { return QStringLiteral("bookviewer"); }
// The role of the page editor's movie, played by the editor's own canvas.
inline QString PageEditorRole() { return QStringLiteral("pageeditor"); }

// A frame label that may travel into an address or a page as it is: 1 to 40 ASCII letters, digits, "-" or "_".
bool IsPlainFrameLabel(const QString& label);

// The marker's tag data; empty for a role we do not write (empty, too long or with control characters).
QByteArray RoleTagData(const QString& role);

// The role a marker tag names; empty when the data is not our marker.
QString ReadRoleTag(const QByteArray& data);

} // namespace platform::swf
