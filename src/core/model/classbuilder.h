/*
 * Turns a chain of property declarations into a ClassInfo whose getters and setters reach the
 * members of T through a TBaseObj reference. The constructor copies the base's properties, each
 * chained call adds or replaces one, and build() hands the result over. Member bindings end in
 * field_, getter and setter pairs in accessors_, and sub-objects in object(); all three start from
 * named_. The static casts in the accessors expect an object of T or of a class derived from it.
 */
#pragma once

#include "core/model/classinfo.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace core {

class TBaseObjList;

// Declares a model class's properties in write order, on top of its base's. Each property is bound either to
// a data member (the generated setter stores, then notifies as asked) or to a getter and a setter of the
// class (for setters with side effects). Object properties bind a std::unique_ptr member holding the owned
// sub-object. Used once per class inside its StaticClass():
//
//     static const ClassInfo info = ClassBuilder<Tpage, TBaseObjList>("Tpage")
//         .int64("bgcolor", &Tpage::m_bgcolor, WrittenUnless("4291611852"))
//         .boolean("landscape", &Tpage::landscape, &Tpage::setLandscape, WrittenUnless("false"))
//         .build();
template <class T, class Base> class ClassBuilder {
public:
    explicit ClassBuilder(const char* name)
    {
        // A class that lacks the macro would inherit its base's ThisModelClass, which differs from
        // T and stops compilation here.
        static_assert(std::is_same_v<typename T::ThisModelClass, T>, "declare PAGEWING_MODEL_CLASS in the class");
        m_info.name = QString::fromLatin1(name);
        // Base is void for a class without a model base; info.base then stays null and ends the
        // walk in inheritsFrom.
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            m_info.base = &Base::StaticClass();
            // The base's properties already include those of its own ancestors. Their accessors
            // cast to the class that declared them, which a T object also is.
            for (const PropInfo& prop : Base::StaticClass().props)
                m_info.addOrReplace(prop);
        }
        // The lambda captures nothing, so it remains valid after m_info is moved out. T needs a
        // constructor taking a TBaseObj*.
        m_info.create = [](TBaseObj* parent) -> std::unique_ptr<TBaseObj> { return std::make_unique<T>(parent); };
    }

    // In the member forms the field type must match exactly: a qint64 member does not bind to
    // int32(). With Notify::None, the default, the generated setter only stores.
    ClassBuilder& int32(const char* name, qint32 T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::Int32, name, field, std::move(omit), notify);
    }
    ClassBuilder& uint32(const char* name, quint32 T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::UInt32, name, field, std::move(omit), notify);
    }
    ClassBuilder& int64(const char* name, qint64 T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::Int64, name, field, std::move(omit), notify);
    }
    ClassBuilder& boolean(const char* name, bool T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::Bool, name, field, std::move(omit), notify);
    }
    ClassBuilder& real(const char* name, double T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::Double, name, field, std::move(omit), notify);
    }
    ClassBuilder& string(const char* name, QString T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::String, name, field, std::move(omit), notify);
    }
    ClassBuilder& ansiString(const char* name, QString T::*field, OmitRule omit, Notify notify = Notify::None)
    {
        return field_(PropKind::AnsiString, name, field, std::move(omit), notify);
    }

    // In the accessor forms the class's own setter decides about change tests and notification, so
    // there is no Notify argument. The method name fixes the value type, as the getter may return
    // another type that converts to it.
    template <class G, class S> ClassBuilder& int32(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<qint32>(PropKind::Int32, name, getter, setter, std::move(omit));
    }
    template <class G, class S> ClassBuilder& uint32(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<quint32>(PropKind::UInt32, name, getter, setter, std::move(omit));
    }
    template <class G, class S> ClassBuilder& int64(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<qint64>(PropKind::Int64, name, getter, setter, std::move(omit));
    }
    template <class G, class S> ClassBuilder& boolean(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<bool>(PropKind::Bool, name, getter, setter, std::move(omit));
    }
    template <class G, class S> ClassBuilder& real(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<double>(PropKind::Double, name, getter, setter, std::move(omit));
    }
    template <class G, class S> ClassBuilder& string(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<QString>(PropKind::String, name, getter, setter, std::move(omit));
    }
    template <class G, class S> ClassBuilder& ansiString(const char* name, G getter, S setter, OmitRule omit)
    {
        return accessors_<QString>(PropKind::AnsiString, name, getter, setter, std::move(omit));
    }

    // An owned sub-object, written as a child element named like the property.
    template <class C> ClassBuilder& object(const char* name, std::unique_ptr<C> T::*field)
    {
        static_assert(std::is_base_of_v<TBaseObj, C>);
        PropInfo prop = named_(PropKind::Object, name, WrittenAlways());
        // This runs while T's own ClassInfo is still being built, so C's declarations must not
        // lead back to T::StaticClass(): re-entering the initialisation of a static local is
        // undefined.
        prop.objectClass = &C::StaticClass();
        // Gives a borrowed pointer, null when the member is empty. The target is not const,
        // because a const unique_ptr does not make its pointee const.
        prop.object = [field](const TBaseObj& obj) -> TBaseObj* { return (static_cast<const T&>(obj).*field).get(); };
        m_info.addOrReplace(std::move(prop));
        return *this;
    }

    ClassInfo build() { return std::move(m_info); }

private:
    PropInfo named_(PropKind kind, const char* name, OmitRule omit)
    {
        PropInfo prop;
        prop.name = QString::fromLatin1(name);
        const QString lower = AsciiLower(prop.name);
        // TypeValue, for example, gets the xmlName type but keeps TypeValue as its name, and
        // findProp looks properties up by that name.
        prop.xmlName = lower == QLatin1String("repeatvalue") ? QStringLiteral("repeat")
            : lower == QLatin1String("typevalue")            ? QStringLiteral("type")
                                                             : prop.name;
        prop.kind = kind;
        prop.omit = std::move(omit);
        return prop;
    }

    template <class V> ClassBuilder& field_(PropKind kind, const char* name, V T::*field, OmitRule omit, Notify notify)
    {
        PropInfo prop = named_(kind, name, std::move(omit));
        prop.get = [field](const TBaseObj& obj) { return PropValue(static_cast<const T&>(obj).*field); };
        prop.set = [field, notify](TBaseObj& obj, const PropValue& value) {
            T& self = static_cast<T&>(obj);
            const V newValue = std::get<V>(value);
            // Compared before the store, which would otherwise hide the difference. Setting 5 over
            // 5 is silent with ObjectIfChanged but calls Changed() with ObjectAlways. A NaN never
            // equals itself, so it always counts as a change.
            const bool differs = !(self.*field == newValue);
            self.*field = newValue;
            switch (notify) {
            case Notify::None:
                break;
            case Notify::ObjectIfChanged:
                if (differs)
                    self.Changed();
                break;
            case Notify::ObjectAlways:
                self.Changed();
                break;
            case Notify::ListIfChanged:
            case Notify::ListAlways:
                // For a T that is not a list the branch is discarded at compile time, since such a
                // class need not have NotifyListChanged, and both list rules then only store.
                if constexpr (std::is_base_of_v<TBaseObjList, T>) {
                    if (differs || notify == Notify::ListAlways)
                        self.NotifyListChanged();
                }
                break;
            }
        };
        m_info.addOrReplace(std::move(prop));
        return *this;
    }

    template <class V, class G, class S>
    ClassBuilder& accessors_(PropKind kind, const char* name, G getter, S setter, OmitRule omit)
    {
        PropInfo prop = named_(kind, name, std::move(omit));
        prop.get
            = [getter](const TBaseObj& obj) { return PropValue(V(std::invoke(getter, static_cast<const T&>(obj)))); };
        prop.set = [setter](TBaseObj& obj, const PropValue& value) {
            std::invoke(setter, static_cast<T&>(obj), std::get<V>(value));
        };
        m_info.addOrReplace(std::move(prop));
        return *this;
    }

    ClassInfo m_info;
};

} // namespace core
