#pragma once

#include <QString>

namespace core {
class TBackgd;
}

namespace publish {

struct PublishContext;

// The staging steps around the book's template and layout: the template's files, the project's settings
// taken from and written back into the staged layout, the background, music and logo, and book.xml.

// The template's files, the title font from the layout and, for a project without its own background, the
// layout's background. A work folder without layout.xml is read from the program's default layout.
void CopyTemplate(PublishContext& context);
// Background picture, background music and logo into fixed names; paths that name no file are emptied.
void CopyPublishBackground(PublishContext& context);
// The project's settings into the book and the staged layout.xml (the default layout when there is none).
void UpdatePublishLayout(PublishContext& context);
// UpdatePublishLayout, then book.xml (one chapter for a landscape book).
void CreatePublishMagXML(PublishContext& context);

// Takes a layout's book background ("image(...)", "color(n)", "gradient(style,n,n)") into the project's
// background. False, changing nothing, for a text that is empty or cannot be read.
bool ReadLayoutBackground(const QString& text, core::TBackgd& background);

} // namespace publish
