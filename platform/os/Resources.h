#pragma once
// The resources that travel inside the program file, found by type and name as the
// system's resource lookup finds them: the name compared without regard to case.

#include <QByteArrayView>
#include <QStringView>

#include <optional>
#include <span>

enum class TResourceType : int {
    Icon = 3,
    RCData = 10,
    GroupIcon = 14,
};

struct TResource {
    TResourceType type;
    const char* name;
    QByteArrayView bytes;  // the resource's data, in place in the program image
};

std::optional<QByteArrayView> FindResource(std::span<const TResource> resources, TResourceType type,
                                           QStringView name);
