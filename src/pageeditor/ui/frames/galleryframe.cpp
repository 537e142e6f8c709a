/*
 * Builds a property row from the base class's name, geometry, layer and style groups, left to
 * right in call order, and copies a values struct into the controls under a LoadScope, so that
 * loading reports no change.
 */
#include "pageeditor/ui/frames/galleryframe.h"

#include <QLabel>

namespace pageeditor::ui {

TGalleryFrame::TGalleryFrame(FrameHost& host, QWidget* parent)
    : PropFrame(host, parent)
{
    addElementGroups();
    lblStyle = makeLabel("lblStyle", QStringLiteral("Style"));
    addStyleGroup(lblStyle);
    finishRow();
    finishCreate();
}

void TGalleryFrame::Load(const GalleryFrameValues& values)
{
    LoadScope loading(*this);
    loadGeometry(values.geometry);
    loadStyle(values.stylePath, values.stylePicture);
}

GalleryFrameValues TGalleryFrame::values() const
{
    GalleryFrameValues values;
    values.geometry = geometryValues();
    values.stylePath = stylePath();
    values.stylePicture = stylePicture();
    return values;
}

} // namespace pageeditor::ui
