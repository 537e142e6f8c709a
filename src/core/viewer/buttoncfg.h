#pragma once

#include "core/model/baseproj.h"

#include <QStringList>

#include <functional>

namespace core {

// One toolbar button of the viewer, by name, and whether it shows.
class Tbuttoncfg : public core::TBaseObjList {
    PAGEWING_MODEL_CLASS(Tbuttoncfg)
public:
    explicit Tbuttoncfg(core::TBaseObj* AParent = nullptr);
    QString name;
    bool visible = true;
};

// buttoncfg.xml: the viewer's toolbar buttons in toolbar order. The set comes from the program folder's
// default file; the program only switches buttons on and off.
class Tbuttoncfgs : public core::TBaseProj {
    PAGEWING_MODEL_CLASS(Tbuttoncfgs)
public:
    explicit Tbuttoncfgs(core::TBaseObj* AParent = nullptr);
    Tbuttoncfg* Button(int index) const { return ItemAs<Tbuttoncfg>(index); }
    // The first button of that name (case-sensitive), or null.
    Tbuttoncfg* Find(const QString& name) const;
    // The whole list as the fragment the preview receives; its element is "Tbuttoncfgs", as in the file.
    QString FragmentXml() const;
};

// The buttons that one check box of the book settings switches ("rck_cover" -> btn_first, btn_last); empty
// for a name that is no such check box.
QStringList ToolbarButtonsOfCheckBox(const QString& checkBox);

// Loads the configuration file, switches the first button of that name, saves the file (also when no
// button has the name) and hands the whole list to `send`. Failures to load or save are ModelErrors.
void SetToolbarButtonVisible(
    const QString& file, const QString& name, bool visible, const std::function<void(const QString& fragment)>& send);

} // namespace core
