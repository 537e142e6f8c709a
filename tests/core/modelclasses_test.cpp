/*
 * Checks the property tables of the model classes in two ways: as a text listing compared with a
 * golden file, and by writing and reading real objects. ClassesWithAncestors gathers the classes
 * from ProgramModelClasses, and the tests then work from ClassInfo alone: create makes the object
 * and props names what to set. A class added to that list is therefore covered without a new test.
 */
#include "core/model/baseproj.h"
#include "core/model/classinfo.h"
#include "core/model/xmlelement.h"
#include "core/modelclasses.h"

#include "goldenfile.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace core;

namespace {

// The program's classes and their ancestors, each once, by name.
std::vector<const ClassInfo*> ClassesWithAncestors()
{
    std::set<const ClassInfo*> seen;
    for (const ClassInfo* info : ProgramModelClasses()) {
        // Walks up the base pointers until the root class, whose base is null. The set absorbs
        // ancestors shared by several classes.
        for (const ClassInfo* c = info; c; c = c->base)
            seen.insert(c);
    }
    std::vector<const ClassInfo*> result(seen.begin(), seen.end());
    // The set is ordered by address, which can differ from run to run. Sorting by name gives the
    // listing a stable order, without which the golden comparison would fail at random.
    std::sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return result;
}

QString DumpClasses()
{
    QString text;
    for (const ClassInfo* info : ClassesWithAncestors()) {
        text += info->name + (info->base ? QStringLiteral(" : ") + info->base->name : QString()) + QLatin1Char('\n');
        // What the constructor sets decides item names and accepted items as much as the table does.
        const std::unique_ptr<TBaseObj> obj = info->create(nullptr);
        // The list and tree checks are separate ifs, not alternatives, so an object that is both
        // gets both parts in the listing.
        if (const auto* list = dynamic_cast<const TBaseObjList*>(obj.get())) {
            // All texts go into one arg call, which fills the markers in a single pass, so a
            // percent sign in one of them is not taken for a marker. Parts that do not apply
            // become empty strings.
            text += QStringLiteral("  items: prefix \"%1\"%2%3%4%5\n")
                        .arg(list->ItemPrefix(), list->StripPrefix() ? QString() : QStringLiteral(", not stripped"),
                            list->NoItems() ? QStringLiteral(", none") : QString(),
                            list->ItemClass() ? QStringLiteral(", class ") + list->ItemClass()->name : QString(),
                            list->ItemKind() ? QStringLiteral(", kind ") + list->ItemKind()->name : QString());
            if (!list->ElementName().isEmpty())
                text += QStringLiteral("  element name \"%1\"\n").arg(list->ElementName());
        }
        if (const auto* tree = dynamic_cast<const TBaseProj*>(obj.get()))
            text += QStringLiteral("  root \"%1\"\n").arg(tree->RootName());
        int order = 0;
        // The running number makes the order of the table part of the golden text: a property
        // inserted in the middle renumbers those after it. Object properties list their class,
        // plain ones the rule for leaving them out.
        for (const PropInfo& prop : info->props) {
            text += QStringLiteral("  %1 %2").arg(order++).arg(prop.name);
            if (prop.xmlName != prop.name)
                text += QStringLiteral(" (xml %1)").arg(prop.xmlName);
            text += QLatin1Char(' ') + PropKindName(prop.kind);
            text += prop.isObject() ? QLatin1Char(' ') + prop.objectClass->name
                                    : QStringLiteral(", ") + prop.omit.describe();
            text += QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace

// The golden file is reviewed against the model tables; PAGEWING_UPDATE_GOLDEN=1 rewrites it after a change.
TEST(ModelClasses, PropertyTablesMatchTheReviewedGoldenFile)
{
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("modelclasses.golden.txt"), DumpClasses().toUtf8());
}

TEST(ModelClasses, EveryProgramClassWritesReadsAndWritesTheSameText)
{
    testsupport::TestSandbox sandbox;
    for (const ClassInfo* info : ClassesWithAncestors()) {
        SCOPED_TRACE(info->name.toStdString());
        const auto first = info->create(nullptr);
        for (const PropInfo& prop : info->props) {
            // Bool properties need a Boolean word, while "7" does for numbers and texts alike.
            // Sub-objects are not set and keep what the constructor gave them.
            if (!prop.isObject())
                first->SetPropertyText(
                    prop.name, prop.kind == PropKind::Bool ? QStringLiteral("true") : QStringLiteral("7"));
        }
        XmlElement written(QStringLiteral("x"));
        first->WriteToNode(written);
        const QByteArray text = written.toXml(false, true);
        const auto second = info->create(nullptr);
        // The parsed tree is a temporary that is gone at the end of this statement, so the object
        // must not keep references into it.
        second->ReadFromNode(*XmlElement::parse(text));
        XmlElement rewritten(QStringLiteral("x"));
        second->WriteToNode(rewritten);
        // Compares two written texts, so a value that was already left out of the first goes
        // unnoticed here. The next test looks at those values.
        EXPECT_EQ(rewritten.toXml(false, true).toStdString(), text.toStdString());
    }
}

// A value its rule would leave out must still come back: reading keeps what a new object holds, which is
// not always the value the rule names (an empty title reads back as the default title otherwise). Each
// plain property is tried on the object and on each sub-object it owns, which reading fills in place.
TEST(ModelClasses, EveryValueARuleLeavesOutReadsBackAsWritten)
{
    using Locate = std::function<TBaseObj*(TBaseObj&)>;
    for (const ClassInfo* info : ClassesWithAncestors()) {
        // Each owner is a name and a function that finds the object, not a pointer, because the
        // same owner has to be found again in every newly created object below.
        std::vector<std::pair<QString, Locate>> owners { { info->name, [](TBaseObj& obj) { return &obj; } } };
        for (const PropInfo& prop : info->props) {
            if (prop.isObject())
                owners.emplace_back(info->name + u'.' + prop.name, [&prop](TBaseObj& obj) { return prop.object(obj); });
        }
        for (const auto& [where, locate] : owners) {
            const auto probe = info->create(nullptr);
            const TBaseObj* owner = locate(*probe);
            // A sub-object that a new object does not hold has nothing to try.
            if (!owner)
                continue;
            // The table is taken from the object actually found, which may be of a more derived
            // class than the property declares.
            for (const PropInfo& prop : owner->ClassType().props) {
                // Rules of other kinds carry no list of texts to try.
                if (prop.isObject() || prop.omit.kind != OmitRule::Kind::Texts)
                    continue;
                for (const QString& text : prop.omit.texts) {
                    SCOPED_TRACE((where + u'.' + prop.name + QStringLiteral(" = \"") + text + u'"').toStdString());
                    const auto first = info->create(nullptr);
                    locate(*first)->SetPropertyText(prop.name, text);
                    // The expected value is read back from the object instead of using the rule's
                    // text, because the object may spell the same value differently.
                    const QString expected = locate(*first)->PropertyText(prop.name);
                    XmlElement written(QStringLiteral("x"));
                    first->WriteToNode(written);
                    // Starts from the constructor's values. If the attribute was left out, the
                    // check below passes just when the constructor already holds the value that
                    // was set.
                    const auto second = info->create(nullptr);
                    second->ReadFromNode(*XmlElement::parse(written.toXml(false, true)));
                    EXPECT_EQ(locate(*second)->PropertyText(prop.name).toStdString(), expected.toStdString());
                }
            }
        }
    }
}
