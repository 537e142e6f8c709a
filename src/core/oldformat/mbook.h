#pragma once

#include "core/oldformat/oldobject.h"

#include <QByteArray>

namespace core {

// The book document of an old single-file project (root "book": simple properties as attributes, parts and
// lists as child elements), with the old defaults.
std::unique_ptr<OldObject> NewMBook();
// Page elements by their element name: "img", "gif", "snd", "vid", "area", "txt", else a plain element.
std::unique_ptr<OldObject> NewMPageElement(const QString& elementName);
// True for the elements that carry a file block (pictures, GIFs, sounds, videos).
bool IsMFileElement(const OldObject& element);

// ModelError when the block is no XML or an attribute does not fit its property (logged first).
void LoadMBook(OldObject& book, const QByteArray& xml);
void SaveMBook(const OldObject& book, const QString& path);

} // namespace core
