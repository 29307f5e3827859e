// The program entry. The main window is not built yet: until it is, the program lists
// the topics its embedded resource carries and ends, so that the start command
// already exercises the build and the resource.
#include "resource/FormWalker.h"
#include "resource/ProgramResources.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Windows1250.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    try {
        const QByteArrayView form =
            FindResource(ProgramResources(), TResourceType::RCData, u"TMENUGL").value_or(QByteArrayView());
        const FormWalk walk = WalkForm(form);
        out << "Kalvento: the main window is not built yet. The program carries these topics:\n";
        for (const FormRecord& record : walk.root.children) {
            for (const FormProperty& property : record.properties) {
                if (record.objectName != "Dane" || property.name != "StoredItems") {
                    continue;
                }
                for (const FormCollectionItem& item : property.value.items) {
                    for (const FormProperty& field : item.properties) {
                        if (field.name == "Name") {
                            out << "  " << FromWindows1250(field.value.bytes) << '\n';
                        }
                    }
                }
            }
        }
    } catch (const Exception& error) {
        out << "Kalvento: " << error.Message() << '\n';
        return 1;
    }
    return 0;
}
