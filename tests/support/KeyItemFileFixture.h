/*
 * Builds a profile file and a macro file in a temporary folder through the xmlInterface store,
 * then reads the profile file back from disk so tests can check what the store actually wrote.
 * readXmlTree parses a whole file into nested XmlNode values and keeps each element's attributes
 * in file order. profile() picks one profile element by its index attribute. keyItems,
 * functionSettings and boundMacros flatten one section of that element into text lines. The store
 * takes C strings, so both paths are held as UTF-8 byte arrays whose constData stays valid for the
 * fixture's lifetime.
 */
#pragma once

#include "core/FixedText.h"
#include "core/MacroEventRecord.h"
#include "core/xmlInterface.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// A profile file and a macro file in a temporary folder, made through the
// store as the program makes them, and read back from disk as plain text for
// the checks: a key item reads "keyCode=4 keyChar=A operateType=1 ...", with
// its attributes in file order.
namespace kbtest {

// Attributes are ordered pairs rather than a map, so text() reproduces file order and attribute()
// returns the first match when a key repeats.
struct XmlNode
{
    QString name;
    QList<QPair<QString, QString>> attributes;
    QList<XmlNode> children;

    QString attribute(const QString& key) const
    {
        for (const auto& a : attributes) {
            if (a.first == key)
                return a.second;
        }
        // A missing attribute and an empty value both give an empty string.
        return QString();
    }
    QString text() const
    {
        QStringList parts;
        for (const auto& a : attributes)
            parts << a.first + QLatin1Char('=') + a.second;
        // With attributes (index,1) and (name,Macro1) the result is "index=1 name=Macro1"; with no
        // attributes it is an empty string.
        return parts.join(QLatin1Char(' '));
    }
    const XmlNode* child(const QString& childName) const
    {
        for (const XmlNode& c : children) {
            if (c.name == childName)
                return &c;
        }
        return nullptr;
    }
};

inline XmlNode readXmlTree(const QString& path)
{
    XmlNode root;
    QFile file(path);
    // An unreadable file yields an empty root, so profile() finds nothing and every list accessor
    // returns empty.
    if (!file.open(QIODevice::ReadOnly))
        return root;
    QXmlStreamReader reader(&file);
    // The root is a synthetic node above the document, so the file's top element ends up as
    // root.children.first().
    QList<XmlNode*> stack{&root};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XmlNode node;
            node.name = reader.name().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                node.attributes.append({a.name().toString(), a.value().toString()});
            stack.last()->children.append(node);
            // The new element becomes the parent of everything read until its end element pops it.
            stack.append(&stack.last()->children.last());
        } else if (reader.isEndElement()) {
            stack.removeLast();
        }
    }
    return root;
}

class KeyItemFiles
{
public:
    // m_dir is declared before both path members, so the folder exists by the time their
    // initializers call its path().
    KeyItemFiles()
        : m_profilePath((m_dir.path() + QStringLiteral("/profiles.xml")).toUtf8())
        , m_macroPath((m_dir.path() + QStringLiteral("/velmarMacro.xml")).toUtf8())
    {
        // Both files are created here, so every add call can assume they already exist.
        xml.CreateXmlFile(profilePath());
        xml.CreateXmlFile(macroPath());
    }

    const char* profilePath() const { return m_profilePath.constData(); }
    const char* macroPath() const { return m_macroPath.constData(); }
    QString profileFile() const { return QString::fromUtf8(m_profilePath); }
    QString folder() const { return m_dir.path(); }

    void addProfile(int index, const QString& name)
    {
        xml.AddProfileNode(profilePath(), QByteArray::number(index).constData(),
                           name.toUtf8().constData(), "", "");
    }
    void addMacro(int index, const QString& name, const QList<MacroEventRecord>& events)
    {
        const QByteArray key = QByteArray::number(index);
        xml.AddMacroNode(macroPath(), key.constData(), name.toUtf8().constData());
        xml.AddMacroItems(macroPath(), key.constData(), events);
    }
    void addKeyItem(int profile, int keyCode, const char* keyChar, int operateType,
                    const char* repeatNum, const char* mode, const QByteArray& value)
    {
        // keyCode, operateType and profile are converted to decimal text, while repeatNum, mode
        // and value go through exactly as given.
        xml.AddKeyItem(profilePath(), QByteArray::number(profile).constData(),
                       QByteArray::number(keyCode).constData(), keyChar,
                       QByteArray::number(operateType).constData(), repeatNum, mode,
                       value.constData());
    }

    QByteArray profileBytes() const
    {
        QFile f(profileFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The profile element of that index, read from disk.
    XmlNode profile(int index) const
    {
        const XmlNode tree = readXmlTree(profileFile());
        // Only direct children of the file's top element are searched; when no index matches, an
        // empty XmlNode comes back with no sections.
        if (!tree.children.isEmpty()) {
            for (const XmlNode& config : tree.children.first().children) {
                if (config.attribute(QStringLiteral("index")) == QString::number(index))
                    return config;
            }
        }
        return XmlNode();
    }
    // Every key item of the profile, in file order.
    QStringList keyItems(int profileIndex) const
    {
        return childTexts(profileIndex, QStringLiteral("macro"));
    }
    // Every bound macro of the profile: its attributes and the code names of
    // its events, e.g. "index=1 name=Macro1 [A,A]".
    QStringList boundMacros(int profileIndex) const
    {
        QStringList result;
        const XmlNode config = profile(profileIndex);
        if (const XmlNode* section = config.child(QStringLiteral("bindMacro"))) {
            for (const XmlNode& macro : section->children) {
                QStringList names;
                for (const XmlNode& item : macro.children)
                    names << item.attribute(QStringLiteral("codeName"));
                // A macro with no event items still appears, ending in " []".
                result << macro.text() + QStringLiteral(" [") + names.join(QLatin1Char(','))
                        + QLatin1Char(']');
            }
        }
        return result;
    }
    QStringList functionSettings(int profileIndex) const
    {
        return childTexts(profileIndex, QStringLiteral("function"));
    }

    // The store is public so tests can call further store operations on these same files.
    xmlInterface xml;

private:
    // Each call rereads and reparses the file, so the result reflects disk at that moment.
    QStringList childTexts(int profileIndex, const QString& sectionName) const
    {
        QStringList result;
        const XmlNode config = profile(profileIndex);
        if (const XmlNode* section = config.child(sectionName)) {
            for (const XmlNode& child : section->children)
                result << child.text();
        }
        return result;
    }

    QTemporaryDir m_dir;
    QByteArray m_profilePath;
    QByteArray m_macroPath;
};

} // namespace kbtest
