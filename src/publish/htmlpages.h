#pragma once

#include <QString>

namespace publish {

struct PublishContext;

// The HTML pages made from the program's templates: "###width###" and "###height###" become the book's page
// size and "###name###" the movie's name; lines end with CR LF, the last one too, in UTF-8 without a mark.

// The start page. An analytics id (the project's Google value) replaces every "UA-xxxx-yy" when it is made of
// letters, digits and "-" only; otherwise (blank, or refused and logged) the block from "<!-- ga -->" through
// "<!-- ga end -->" is cut. Raises PublishError naming a template that is missing or a page not written.
// "###preloader###" is the look of the preloader movie (its frame label), which the viewer draws while the
// book loads; empty for a movie that names none.
void WriteIndexHtml(const PublishContext& context, const QString& templateFile, const QString& target);
// The embedding snippet of the output dialog from other/copy.html into <work>/copy.html; the name is the
// output name with ".swf" for the single SWF (HTML-escaped), else "book.swf".
void WriteCopyHtml(const PublishContext& context, bool swf);

// The preloader movie that becomes book.swf: <program>/preloader/<the project's Preloader>.swf, else
// bookcase.swf there (which may be missing too).
QString PreloaderMovie(const PublishContext& context);

} // namespace publish
