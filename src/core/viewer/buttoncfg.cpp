/*
 * Describes the viewer's toolbar buttons to the model layer and switches single buttons in their
 * file. SetToolbarButtonVisible runs a whole cycle on a local list: load, find, change, save, then
 * pass the same list on as XML, so that the file and the receiver get the same state.
 * ToolbarButtonsOfCheckBox supplies button names of the kind that function takes, one call for
 * each name.
 */
#include "core/viewer/buttoncfg.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tbuttoncfg::StaticClass()
{
    // Built on the first call and kept for the run, so the reference stays valid and its address
    // can be stored, as the constructor of Tbuttoncfgs does.
    static const ClassInfo info = ClassBuilder<Tbuttoncfg, TBaseObjList>("Tbuttoncfg")
                                      .ansiString("name", &Tbuttoncfg::name, WrittenAlways())
                                      .boolean("visible", &Tbuttoncfg::visible, WrittenAlways())
                                      .build();
    return info;
}

Tbuttoncfg::Tbuttoncfg(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

const ClassInfo& Tbuttoncfgs::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tbuttoncfgs, TBaseProj>("Tbuttoncfgs").build();
    return info;
}

Tbuttoncfgs::Tbuttoncfgs(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    m_ItemKind = &Tbuttoncfg::StaticClass();
}

Tbuttoncfg* Tbuttoncfgs::Find(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        // The null test comes first, so a position for which Button gives null is passed over.
        if (Tbuttoncfg* button = Button(i); button && button->name == name)
            return button;
    }
    return nullptr;
}

QString Tbuttoncfgs::FragmentXml() const { return GetXml(RootName()); }

QStringList ToolbarButtonsOfCheckBox(const QString& checkBox)
{
    // Whole names are compared, case-sensitively, so "rck_search" does not catch "rck_searchbox"
    // and the order of the rows does not matter.
    static const std::pair<const char*, QStringList> table[] = {
        { "rck_about", { QStringLiteral("btn_about") } },
        { "rck_bookcase", { QStringLiteral("btn_bookcase") } },
        { "rck_bookmark", { QStringLiteral("btn_bookmarks") } },
        { "rck_cover", { QStringLiteral("btn_first"), QStringLiteral("btn_last") } },
        { "rck_download", { QStringLiteral("btn_download") } },
        { "rck_draw", { QStringLiteral("btn_draw") } },
        { "rck_exit", { QStringLiteral("btn_exit") } },
        { "rck_lang", { QStringLiteral("btn_lang") } },
        { "rck_music", { QStringLiteral("btn_mute") } },
        { "rck_playstop", { QStringLiteral("btn_play"), QStringLiteral("btn_pause") } },
        { "rck_prenext", { QStringLiteral("btn_previous"), QStringLiteral("btn_next") } },
        { "rck_print", { QStringLiteral("btn_print") } },
        { "rck_screen", { QStringLiteral("btn_fullscreen") } },
        { "rck_searchbox", { QStringLiteral("goto_page") } },
        { "rck_search", { QStringLiteral("btn_search") } },
        { "rck_share", { QStringLiteral("btn_share") } },
        { "rck_slider", { QStringLiteral("slider") } },
        { "rck_textsheep", { QStringLiteral("btn_textselect") } },
        { "rck_thumbnail", { QStringLiteral("btn_thumbnails") } },
        { "rck_toc", { QStringLiteral("btn_toc") } },
        { "rck_zoombar", { QStringLiteral("zoomslider") } },
        { "rck_zoom", { QStringLiteral("btn_zoomin"), QStringLiteral("btn_zoomout") } },
    };
    for (const auto& [box, buttons] : table) {
        if (checkBox == QLatin1String(box))
            return buttons;
    }
    return {};
}

void SetToolbarButtonVisible(
    const QString& file, const QString& name, bool visible, const std::function<void(const QString& fragment)>& send)
{
    Tbuttoncfgs buttons;
    buttons.LoadFromFile(file);
    if (Tbuttoncfg* button = buttons.Find(name))
        button->visible = visible;
    // Saving comes before sending: when it fails with an exception, the receiver hears nothing of
    // a state that is not in the file.
    buttons.SaveToFile(file);
    // Calling an empty std::function throws, so a caller with no receiver may pass none.
    if (send)
        send(buttons.FragmentXml());
}

} // namespace core
