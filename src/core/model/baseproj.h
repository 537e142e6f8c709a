#pragma once

#include "core/model/baseobjlist.h"

#include <QByteArray>

#include <memory>
#include <type_traits>

namespace core {

// A model tree stored as one XML file: it remembers its file, root element name and version, and whether it
// is new or modified since it was last loaded or saved. Failures of loading and saving are ModelErrors.
class TBaseProj : public TBaseObjList {
    PAGEWING_MODEL_CLASS(TBaseProj)
public:
    explicit TBaseProj(TBaseObj* AParent = nullptr);

    // Also copies FileName, RootName and IsNew (not Modified, not Version).
    void AssignFrom(const TBaseObjList& Source) override;
    // Also marks the tree modified, even while its items are being read.
    void NotifyListChanged() override;

    QString FileName() const { return m_FileName; }
    bool IsNew() const { return m_IsNew; }
    bool Modified() const { return m_Modified; }
    void SetModified(bool value) { m_Modified = value; }
    // The class name unless a model constructor set another.
    QString RootName() const { return m_RootName.isEmpty() ? ClassName() : m_RootName; }
    void SetRootName(const QString& name) { m_RootName = name; }
    QString Version() const { return m_Version; }

    // Creates missing folders, writes the file (replacing it whole, never half) and clears the flags.
    void SaveToFile(const QString& FileName);
    // SaveToFile with the remembered FileName; nothing when there is none.
    void Save();
    void LoadFromFile(const QString& FileName);

    // The file's text: declaration, root named RootName with "version" first, indented. Sets Version.
    QByteArray SaveXmlText();
    // Reads a whole document; the root's name is not compared with RootName.
    void LoadXmlText(const QByteArray& data);

protected:
    virtual void SaveXml(const QString& FileName);
    virtual void LoadXml(const QString& FileName);
    virtual void AfterSave() { }
    virtual void AfterLoad() { }

private:
    QString m_FileName;
    bool m_IsNew = true;
    bool m_Modified = true;
    QString m_RootName;
    QString m_Version;
};

} // namespace core

namespace core {

// Builds an owned sub-object for a class-typed property: a tree kind (TBaseProj) gets no parent, so its
// changes stop at it; any other kind gets the owner as Parent and ParentList.
template <class C> std::unique_ptr<C> CreateOwned(TBaseObj* owner)
{
    if constexpr (std::is_base_of_v<TBaseProj, C>)
        return std::make_unique<C>();
    else
        return std::make_unique<C>(owner);
}

} // namespace core
