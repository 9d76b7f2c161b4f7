#pragma once

#include "core/xmlInterface.h"
#include "support/XmlStoreFiles.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace kbtest {

// A profile file with two empty profiles ("1" and "2") in a temporary folder,
// the store that works on it, and a view of the key items on disk.
class KeyAssignProfileFixture
{
public:
    KeyAssignProfileFixture()
        : file(QStringLiteral("velmarProFile.xml"))
    {
        store.CreateXmlFile(file.c());
        store.AddProfileNode(file.c(), "1", "Profile1", "", "");
        store.AddProfileNode(file.c(), "2", "Profile2", "", "");
    }

    const char* path() const { return file.c(); }

    void addItem(const char* profile, const char* keyCode, const char* operateType,
                 const char* value, const char* keyChar = "X")
    {
        store.AddKeyItem(file.c(), profile, keyCode, keyChar, operateType, "1", "1", value);
    }

    // Every key item of the profile, in file order, as its attributes in
    // file order: "keyCode=4 keyChar=A operateType=3 repeatNum=1 mode=1 Value=6".
    QStringList items(const QString& profileIndex) const
    {
        QStringList result;
        QXmlStreamReader xml(file.bytes());
        int depth = 0;
        int profileDepth = -1;
        bool inKeys = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 2 && xml.attributes().value(QStringLiteral("index")) == profileIndex)
                    profileDepth = depth;
                else if (profileDepth == 2 && depth == 3 && xml.name() == QLatin1String("macro"))
                    inKeys = true;
                else if (inKeys && depth == 4 && xml.name() == QLatin1String("item")) {
                    QStringList attributes;
                    for (const QXmlStreamAttribute& a : xml.attributes())
                        attributes << a.name().toString() + QLatin1Char('=') + a.value().toString();
                    result << attributes.join(QLatin1Char(' '));
                }
            } else if (token == QXmlStreamReader::EndElement) {
                if (depth == 3)
                    inKeys = false;
                if (depth == 2)
                    profileDepth = -1;
                --depth;
            }
        }
        return result;
    }

    xmlInterface store;
    StoreFile file;
};

} // namespace kbtest
