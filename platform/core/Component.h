#pragma once
// A component: a persistent object with an owner that releases it, a name unique
// among the owner's components, a free integer tag and a loading state that the
// form stream reader sets while it reads the component.

#include "Persistent.h"

#include <QList>
#include <QPoint>
#include <QString>

class TComponent : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    // The owner releases this component when it is itself released.
    explicit TComponent(TComponent* owner = nullptr);

    TComponent* Owner() const;
    TPersistent* GetOwner() const override { return Owner(); }
    QList<TComponent*> Components() const;
    TComponent* FindComponent(QStringView name) const;

    QString Name() const { return objectName(); }
    // Fails with "''%s'' is not a valid component name" for a non-identifier and with
    // "A component named %s already exists" when another component of the same owner
    // has the name, case ignored. An empty name is allowed.
    virtual void SetName(const QString& name);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // Places the component on the component whose record contains its own; only
    // visual controls take a parent.
    virtual void SetParentComponent(TComponent*) {}

    // Where a non-visual component sat on the design surface; no effect at run time.
    QPoint DesignPosition() const { return designPosition_; }
    bool ReadCustomValue(QStringView name, TValueReader& reader) override;

    bool IsLoading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    // The end-of-load notification; overrides finish their own setup, then call this.
    virtual void Loaded() { loading_ = false; }

private:
    int tag_ = 0;
    bool loading_ = false;
    QPoint designPosition_;
};

bool IsValidIdentifier(QStringView name);
