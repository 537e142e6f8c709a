#pragma once

#include <QString>
#include <QStringList>

namespace core {
class TBaseElem;
class Tpage;
} // namespace core

namespace pageeditor {

// The outline lists a page's elements top layer first and leaves out the page image (element 0): of a page
// node's c children, the one at position i stands for element c - i.

// The child standing for `element`; -1 when there is none.
int ElementNodePosition(int childCount, int element);
// The element the child at `position` stands for; -1 when there is no such child.
int NodeElement(int childCount, int position);
// Where the node of an element just put at `element` goes among the `childCount` nodes there were: before the
// child at the returned position, or after the last when it equals `childCount`.
int InsertNodePosition(int childCount, int element);
// Whether a search for the page node of `globalIndex` among `nodeCount` nodes starts from the last one.
bool SearchPageNodeBackwards(int globalIndex, int nodeCount);

// The element's caption; without one, the word the editor names an element of its kind with, so that its node
// never reads as an empty line. Empty for anything that is not an element.
QString GetElementCaption(const core::TBaseElem* element);
// The captions of a page's element nodes, top layer first.
QStringList ElementNodeCaptions(const core::Tpage& page);

} // namespace pageeditor
