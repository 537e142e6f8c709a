#pragma once

#include <QString>

namespace core {

class TBaseElem;
class TBaseMobile;
class TMbookinfo;
class TMbutton;
class TMtext;
class Tarea;
class TProject;
class Ttxt;

// The project's side of bookinfo.xml: the title, the password when it is used, and which menu buttons show.
// The preview and the mobile publication both write it, so their phones show the same book.
void ApplyProjectToMobileBookInfo(const TProject& project, TMbookinfo& info);

// An element's record on its page (counted from 1) of a book of that page size: its place and size.
void PlaceMobileRecord(TBaseMobile& record, const TBaseElem& element, int pageNumber, int pageWidth, int pageHeight);
// A text's record: content and font; a dynamic or bubble text's click address as it is, so that a web link
// stays one.
void ApplyTextToMobileText(const Ttxt& text, TMtext& record);
// A shape's look on its button record: its style's name, fill and border.
void ApplyShapeToMobileButton(const Tarea& shape, TMbutton& record);
// The name the viewer draws a style by: the one a publication kept, else the style movie's base name
// ("elements/shape/Star.swf" -> "Star"); "" for none.
QString MobileStyleName(const QString& movie, const QString& kept = {});

} // namespace core
