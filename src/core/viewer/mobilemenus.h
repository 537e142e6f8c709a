#pragma once

namespace core {

class TBaseElem;
class TBaseMobile;
class TMbookinfo;
class TMtext;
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

} // namespace core
