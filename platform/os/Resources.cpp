/*
 * Finds a resource by a straight scan, returning the first entry of the asked type whose name,
 * read as Latin-1, SameTextAscii matches the asked name.
 */
#include "Resources.h"

#include "platform/core/TextCompare.h"

#include <QString>

std::optional<QByteArrayView> FindResource(std::span<const TResource> resources, TResourceType type,
                                           QStringView name)
{
    for (const TResource& resource : resources) {
        if (resource.type == type && SameTextAscii(QString::fromLatin1(resource.name), name)) {
            return resource.bytes;
        }
    }
    return std::nullopt;
}
