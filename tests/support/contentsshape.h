#pragma once

#include <QString>

#include <string>

namespace core {
class Tcontent;
}

namespace testsupport {

// A table of contents in one line: "title:page" per entry, children in brackets, e.g. "A:1[a:2 b:3] B:5".
std::string ContentsShape(const core::Tcontent& entry);
// The same for a toc.xml file (raises ModelError when it cannot be read).
std::string ContentsFileShape(const QString& path);

} // namespace testsupport
