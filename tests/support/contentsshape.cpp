/*
 * Flattens a contents tree into one line by recursion, so a test can compare it as a single
 * string; the root's own title and page are left out.
 */
#include "support/contentsshape.h"

#include "core/toc/content.h"

#include <QStringList>

namespace testsupport {

namespace {

QString shape(const core::Tcontent& entry)
{
    QStringList parts;
    for (int i = 0; i < entry.Count(); ++i) {
        const core::Tcontent* child = entry.GetItem(i);
        QString text = child->title() + u':' + QString::number(child->page());
        // Leaves get no brackets: B:5 with the children c:6 and d:7 gives "B:5[c:6 d:7]".
        if (child->Count() > 0)
            text += u'[' + shape(*child) + u']';
        parts << text;
    }
    return parts.join(u' ');
}

} // namespace

std::string ContentsShape(const core::Tcontent& entry) { return shape(entry).toStdString(); }

std::string ContentsFileShape(const QString& path)
{
    core::Tcontent contents;
    contents.LoadFromFile(path);
    return ContentsShape(contents);
}

} // namespace testsupport
