#pragma once

#include "core/model/classinfo.h"

#include <QString>

#include <functional>

// Gives a model class its identity: its own table (StaticClass, defined in its .cpp with ClassBuilder) and the
// virtual ClassType through which copying, writing and the registry see the object's exact class.
#define PAGEWING_MODEL_CLASS(Class)                                                                                    \
public:                                                                                                                \
    using ThisModelClass = Class;                                                                                      \
    static const core::ClassInfo& StaticClass();                                                                       \
    const core::ClassInfo& ClassType() const override { return StaticClass(); }                                        \
                                                                                                                       \
private:

namespace core {

class ModelXml;
class TBaseObjList;
class XmlElement;

// The base of every model object: its declared properties are its data. It knows its parent (not owned),
// reports changes up the parent chain, copies itself through its property table and writes and reads
// itself as one XML element. A tree is used by one thread at a time.
class TBaseObj {
public:
    using ThisModelClass = TBaseObj;
    using ChangeHandler = std::function<void(TBaseObj*)>;

    explicit TBaseObj(TBaseObj* AParent = nullptr);
    virtual ~TBaseObj();
    TBaseObj(const TBaseObj&) = delete;
    TBaseObj& operator=(const TBaseObj&) = delete;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& ClassType() const { return StaticClass(); }
    QString ClassName() const { return ClassType().name; }
    template <class C> bool Is() const { return ClassType().inheritsFrom(C::StaticClass()); }

    TBaseObj* Parent() const { return m_Parent; }
    bool IsChanged() const { return m_IsChanged; }
    bool Loading() const { return m_Loading; }
    const ChangeHandler& OnChange() const { return m_OnChange; }
    void SetOnChange(ChangeHandler handler) { m_OnChange = std::move(handler); }

    // Sets IsChanged, calls OnChange and climbs the parent chain; nothing while the object is being read.
    virtual void Changed();
    // Copies OnChange and every property by name (sub-objects deeply), then reports the change.
    virtual void Assign(const TBaseObj& Source);
    // Whether the writer leaves the property out; by default the property's "written unless" rule.
    virtual bool IsDefault(const PropInfo& prop, const QString& valueText) const;

    // Index in the parent list, -1 when the parent is no list or does not hold this object.
    int IndexInParent() const;
    // Deletes this object from its parent list (which frees it); a list error when it is not there.
    void DeleteSelf();

    // Generic property access by declared name (ASCII case ignored); ModelError for an unknown name or a
    // text that the property's kind does not accept.
    PropValue PropertyValue(QStringView name) const;
    void SetPropertyValue(QStringView name, const PropValue& value);
    QString PropertyText(QStringView name) const;
    void SetPropertyText(QStringView name, const QString& text);

    // Properties only; lists add their items.
    virtual void WriteToNode(XmlElement& element) const;
    virtual void ReadFromNode(const XmlElement& element);

private:
    friend class ModelXml;
    friend class TBaseObjList;
    const PropInfo& requireProp(QStringView name) const;

    bool m_IsChanged = false;
    ChangeHandler m_OnChange;
    TBaseObj* m_Parent = nullptr;
    bool m_Loading = false;
};

} // namespace core
