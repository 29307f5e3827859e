/*
 * Finds the RCDATA resource named after the root's class and reads it in place as a form stream;
 * throws EResNotFound with the class name when none exists.
 */
#include "FormResource.h"

#include "FormErrors.h"
#include "FormReader.h"

void ReadComponentResource(TComponent& root, const TFormClasses& classes, std::span<const TResource> resources)
{
    const QString className = root.ClassName();
    const std::optional<QByteArrayView> stream = FindResource(resources, TResourceType::RCData, className);
    if (!stream) {
        throw EResNotFound(FormatMessage(kResourceNotFound, {className}));
    }
    // Resources lie in the program image for the whole process.
    ReadForm(root, classes, *stream, TStreamBytes::Lasting);
}
