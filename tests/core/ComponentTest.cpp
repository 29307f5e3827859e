/*
 * Checks component naming, ownership and the loading flag. A name must be an identifier without
 * accented letters, and an empty name is accepted. No two components of one owner may share a
 * name, whatever the case. An owner releases what it owns, and loading lasts from BeginLoading
 * until Loaded.
 */
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

TEST(Component, NamesMustBeIdentifiers)
{
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"Tlo", true}, {"PkSzukajWzoru", true}, {"_x1", true}, {"", true},
        {"1abc", false}, {"Tło", false}, {"a b", false}, {"a.b", false},
    };
    for (const Case& c : cases) {
        TComponent component;
        const QString name = QString::fromUtf8(c.name);
        if (c.valid) {
            EXPECT_NO_THROW(component.SetName(name)) << c.name;
            EXPECT_EQ(component.Name(), name);
        } else {
            try {
                component.SetName(name);
                ADD_FAILURE() << "accepted " << c.name;
            } catch (const EComponentError& error) {
                EXPECT_EQ(error.Message(), QStringLiteral("''%1'' is not a valid component name").arg(name));
            }
        }
    }
}

TEST(Component, SiblingsMayNotShareANameWhateverItsCase)
{
    TComponent owner;
    auto* first = new TComponent(&owner);
    auto* second = new TComponent(&owner);
    first->SetName(QStringLiteral("Dane"));
    try {
        second->SetName(QStringLiteral("DANE"));
        FAIL() << "duplicate accepted";
    } catch (const EComponentError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("A component named DANE already exists"));
    }
    // The failed rename leaves the second component with the empty name it had.
    EXPECT_EQ(second->Name(), QString());
    first->SetName(QStringLiteral("dane"));  // renaming itself is no clash
    // Lookup ignores case as well, and a name that no component holds gives null.
    EXPECT_EQ(owner.FindComponent(u"DANE"), first);
    EXPECT_EQ(owner.FindComponent(u"Dane2"), nullptr);
}

TEST(Component, TheOwnerReleasesItsComponents)
{
    // A QPointer turns null when its object is destroyed, which shows that the owner deleted the
    // child at the end of the block.
    QPointer<TComponent> child;
    {
        TComponent owner;
        child = new TComponent(&owner);
        EXPECT_EQ(child->Owner(), &owner);
        EXPECT_EQ(child->GetOwner(), &owner);
        EXPECT_EQ(owner.Components(), QList<TComponent*>{child.data()});
    }
    EXPECT_TRUE(child.isNull());
}

TEST(Component, LoadingLastsUntilTheEndOfLoadNotification)
{
    TComponent component;
    EXPECT_FALSE(component.IsLoading());
    component.BeginLoading();
    EXPECT_TRUE(component.IsLoading());
    component.Loaded();
    EXPECT_FALSE(component.IsLoading());
}

}  // namespace
