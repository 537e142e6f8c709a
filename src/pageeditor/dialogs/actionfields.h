#pragma once

#include <QString>
#include <QStringList>

namespace core {
class Taction;
class Teffmenter;
} // namespace core

namespace pageeditor {

// The style movies the click-action editor offers, as full paths.
struct TActionStyles {
    QStringList galleries;
    QStringList videoSkins;
    QStringList musicSkins;
};

// The targets the link kind offers, as the viewer reads them.
QStringList LinkTargets();
// The viewer functions the built-in function kind offers.
QStringList BuiltInFunctions();

// What the click-action editor's controls hold: the dialog shows these and tests drive them directly.
struct TActionFields {
    int kind = 0; // 0 when "Mouse Click Action" is cleared
    QString page = QStringLiteral("1");
    QString link;
    QString target; // empty until chosen: the viewer then opens a new window
    QString email;
    QString winTitle;
    QString winWidth;
    QString winHeight;
    QString winContents;
    QString function;
    QString jsFunction;
    QString video;
    QString swf;
    QStringList pictures;
    QStringList tracks;
    int galleryStyle = 0; // indexes into TActionStyles, -1 for none
    int videoSkin = 0;
    int musicSkin = 0;
    // The mouse-enter part, used only when shown.
    bool effectShown = false;
    int effectId = 0;
    QString effectParam1;
    QString effectParam2;
};

// Fills the controls from an element's action and effect. A music or gallery action with no rows yet reads
// its playlist (src) or gallery file (galxml).
TActionFields LoadActionFields(
    const core::Teffmenter& effect, const core::Taction& action, bool effectShown, const TActionStyles& styles);

// Builds the new effect and action from the controls into newEffect and newAction (copies of the old ones
// on entry) and says whether anything changed. With the effect part hidden the effect stays as loaded.
bool ApplyActionFields(const TActionFields& fields, const TActionStyles& styles, const core::Teffmenter& oldEffect,
    const core::Taction& oldAction, core::Teffmenter& newEffect, core::Taction& newAction);

// Copies an action with its working values, which Assign leaves out; MusicXML only when asked.
void CopyActionWithWorkingValues(const core::Taction& from, core::Taction& to, bool withMusicXml);

} // namespace pageeditor
