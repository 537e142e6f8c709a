#pragma once

#include "core/book/book.h"

#include <memory>

namespace testsupport {

// The element kinds a page can hold, each with a click action and effects where it has them: image, SWF,
// YouTube, Flickr, GIF, text, dynamic text, bubble text, gallery, video, Vimeo, playlist, shape.
constexpr int ElementKindCount = 13;
std::unique_ptr<core::TBaseElem> MakeSampleElement(int kind, int serial);
// One chapter with a portrait page holding every element kind and a landscape page.
std::unique_ptr<core::TBook> MakeBookWithEveryElementKind();

} // namespace testsupport
