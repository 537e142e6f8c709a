#pragma once

#include <QString>

namespace core {
class Taction;
}

namespace publish {

struct PublishContext;

// Copies the files of every page element (elements 1 and up) and of their click actions into
// files/elements/ under fixed names keyed "<book-wide page index>_<element index>" (the first page's first
// picture is Image_0_1.png), rewriting the project copy's references. A reference is rewritten only after its
// file was copied; missing files keep their reference, and a shape without its file is left out. Beside
// every staged movie goes a JPEG of its first frame. Sends a step per page (15 to 50) and stops within one page.
void CopyPublishElements(PublishContext& context);

} // namespace publish
