#pragma once

namespace publish {

struct PublishContext;

// The staging steps that gather the viewer's and the book's files into the staging root, in the order the
// publication runs them. Sources come from the work folder, else from the program folder; nothing is written
// into the work folder. Missing optional sources are logged and left out.

// The book's folders (files/, files/images/, ..., js/, files/search_index/).
void CreateFolders(const PublishContext& context);
// Plugins, assets, viewer interface (the work's, else the program's archive), sounds and flags, languages.
void CopyStaticFolder(const PublishContext& context);
// Exactly langs/<code>/ per valid code of BookLangs, and its flag (none.png when there is none).
void CopyBookLanguages(const PublishContext& context);
// The work's data files, with the program's button list and a default About window when missing.
void CopyDataFolder(const PublishContext& context);
// Bookcase thumbnails to files/elements/bc<n>.jpg and the list to files/data/bookcase.xml.
void CopyBookcaseFolder(PublishContext& context);
// The work's other files (never name.dat: it holds PDF passwords), search texts and project.xml.
void CopyPublishOtherFiles(PublishContext& context);

} // namespace publish
