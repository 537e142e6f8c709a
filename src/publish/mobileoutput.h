#pragma once

namespace publish {

struct PublishContext;

// The mobile version under mobile/ of the staging root: the mobile viewer (Tuvell.dll of the program folder)
// is unpacked first, so that the data files the element and page steps and WriteMobileData make replace any
// the archive carries.

// Unpacks the viewer into mobile/; a missing or unreadable archive fails the publication naming it.
void UnpackMobileViewer(const PublishContext& context);
// bookinfo.xml, the check tokens of pages.xml and sounds.xml, bookmarks.xml (pages counted from 1) and
// contents.xml (the work's table of contents, when there is one).
void WriteMobileData(const PublishContext& context);
// The mobile-only publication (format 1): the viewer, the element and page steps making mobile files only,
// and the data files (85).
void PublishMobileOnly(PublishContext& context);

} // namespace publish
