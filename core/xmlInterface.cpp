#include "core/xmlInterface.h"

#include "core/FixedText.h"
#include "core/XmlFileAccess.h"

#include <QByteArray>
#include <QMutexLocker>
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace {

const char* const kRootName = "Parameters";
const char* const kItem = "item";

const char* textOrEmpty(const char* text)
{
    return text ? text : "";
}

bool isEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

// Decimal value of the text's leading sign and digits (after leading blanks);
// 0 when there are none. Out-of-range values are clamped.
long long leadingNumber(const char* text)
{
    if (text == nullptr)
        return 0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f'
           || *text == '\v')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value < LLONG_MAX / 10)
            value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

int toInt(const char* text)
{
    return static_cast<int>(std::clamp<long long>(leadingNumber(text), INT_MIN, INT_MAX));
}

template <std::size_t N>
std::string fieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

bool attributeEquals(const TiXmlElement* element, const char* name, const char* value)
{
    if (isEmpty(value))
        return false;
    const char* stored = element->Attribute(name);
    return stored != nullptr && std::strcmp(stored, value) == 0;
}

bool anyAttributeEquals(const TiXmlElement* element, const char* value)
{
    if (isEmpty(value))
        return false;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        if (std::strcmp(a->Value(), value) == 0)
            return true;
    }
    return false;
}

TiXmlElement* childWithAttribute(TiXmlElement* parent, const char* name, const char* value)
{
    if (parent == nullptr)
        return nullptr;
    for (TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (attributeEquals(e, name, value))
            return e;
    }
    return nullptr;
}

TiXmlElement* childWithAnyAttribute(TiXmlElement* parent, const char* value)
{
    if (parent == nullptr)
        return nullptr;
    for (TiXmlElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (anyAttributeEquals(e, value))
            return e;
    }
    return nullptr;
}

// The record of a key: a key that is some record's index means that record,
// even when an earlier record carries the same text in another attribute
// (a macro or profile named "2"); otherwise any attribute, so names still work.
TiXmlElement* findRecord(TiXmlElement* parent, const char* key)
{
    if (TiXmlElement* byIndex = childWithAttribute(parent, "index", key))
        return byIndex;
    return childWithAnyAttribute(parent, key);
}

TiXmlElement* section(TiXmlElement* record, const char* name)
{
    return record ? record->FirstChildElement(name) : nullptr;
}

TiXmlElement* profileSection(TiXmlElement& root, const char* profileKey, const char* name)
{
    return section(findRecord(&root, profileKey), name);
}

TiXmlElement* customLightSection(TiXmlElement& root, const char* profileIndex)
{
    return section(childWithAttribute(&root, "index", profileIndex), "customLight");
}

TiXmlElement* customLed(TiXmlElement& root, const char* profileIndex, const char* ledIndex)
{
    return childWithAttribute(customLightSection(root, profileIndex), "index", ledIndex);
}

const char* lightSectionName(int selector)
{
    switch (selector) {
    case 0: return "light0";
    case 1: return "light1";
    case 2: return "light2";
    default: return nullptr;
    }
}

TiXmlElement* lightSection(TiXmlElement& root, const char* profileKey, int selector)
{
    const char* name = lightSectionName(selector);
    return name ? profileSection(root, profileKey, name) : nullptr;
}

TiXmlElement* lightItem(TiXmlElement* lights, int ledType)
{
    if (lights == nullptr)
        return nullptr;
    for (TiXmlElement* e = lights->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* type = e->Attribute("ledType");
        if (type != nullptr && toInt(type) == ledType)
            return e;
    }
    return nullptr;
}

TiXmlElement* previousSiblingElement(TiXmlElement* element)
{
    for (TiXmlNode* n = element->PreviousSibling(); n; n = n->PreviousSibling()) {
        if (TiXmlElement* e = n->ToElement())
            return e;
    }
    return nullptr;
}

template <std::size_t N>
void copyAttribute(char (&field)[N], const TiXmlElement* element, const char* name)
{
    if (const char* value = element->Attribute(name))
        FixedText::copy(field, value);
}

TiXmlElement* appendChild(TiXmlNode* parent, const char* name)
{
    auto* child = new TiXmlElement(name);
    parent->LinkEndChild(child);
    return child;
}

struct LightField
{
    const char* name;
    int32_t colorInfoData::*member;
};

const LightField kLightFields[] = {
    {"ledKeyboardOrSide", &colorInfoData::ledKeyboardOrSide},
    {"ledType", &colorInfoData::ledType},
    {"ledBrightness", &colorInfoData::ledBrightness},
    {"ledSpeed", &colorInfoData::ledSpeed},
    {"ledModeR", &colorInfoData::ledModeR},
    {"ledModeG", &colorInfoData::ledModeG},
    {"ledModeB", &colorInfoData::ledModeB},
    {"ledBgR", &colorInfoData::ledBgR},
    {"ledBgG", &colorInfoData::ledBgG},
    {"ledBgB", &colorInfoData::ledBgB},
    {"ledDirection", &colorInfoData::ledDirection},
    {"ledModeType", &colorInfoData::ledModeType},
    {"ledOpenOrClose", &colorInfoData::ledOpenOrClose},
    {"ledUpdate", &colorInfoData::ledUpdate},
};

void writeLight(TiXmlElement* item, const colorInfoData& data)
{
    for (const LightField& f : kLightFields)
        item->SetAttribute(f.name, data.*f.member);
}

void readLight(const TiXmlElement* item, colorInfoData* data)
{
    for (const LightField& f : kLightFields) {
        if (const char* value = item->Attribute(f.name))
            data->*f.member = toInt(value);
    }
}

TiXmlElement* appendMacroEvent(TiXmlElement* parent, const MacroEventRecord& event)
{
    TiXmlElement* item = appendChild(parent, kItem);
    item->SetAttribute("mark", fieldText(event.mark));
    item->SetAttribute("delay", fieldText(event.delay));
    item->SetAttribute("type", fieldText(event.type));
    item->SetAttribute("keyCode", fieldText(event.keyCode));
    item->SetAttribute("codeName", fieldText(event.codeName));
    item->SetAttribute("operateExplain", fieldText(event.operateExplain));
    return item;
}

MacroEventRecord readMacroEvent(const TiXmlElement* item)
{
    MacroEventRecord event;
    copyAttribute(event.mark, item, "mark");
    copyAttribute(event.delay, item, "delay");
    copyAttribute(event.type, item, "type");
    copyAttribute(event.keyCode, item, "keyCode");
    copyAttribute(event.codeName, item, "codeName");
    copyAttribute(event.operateExplain, item, "operateExplain");
    return event;
}

void appendMacroEvents(const TiXmlElement* record, QList<MacroEventRecord>* events)
{
    if (record == nullptr || events == nullptr)
        return;
    for (const TiXmlElement* e = record->FirstChildElement(); e; e = e->NextSiblingElement())
        events->append(readMacroEvent(e));
}

// The n-th (0-based) event of a press: the items whose mark is the whole condition.
TiXmlElement* eventOfPress(TiXmlElement* record, const char* mark, int n)
{
    if (record == nullptr)
        return nullptr;
    for (TiXmlElement* e = record->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (attributeEquals(e, "mark", mark) && n-- == 0)
            return e;
    }
    return nullptr;
}

void readIndexNamePairs(TiXmlElement& root, QList<IndexNamePair>* pairs)
{
    // Unique by index text (the first record wins), then by numeric value;
    // equal values keep the order of their index texts.
    std::vector<std::pair<QByteArray, QByteArray>> found;
    for (const TiXmlElement* e = root.FirstChildElement(); e; e = e->NextSiblingElement()) {
        const QByteArray index(textOrEmpty(e->Attribute("index")));
        const auto same = [&index](const auto& p) { return p.first == index; };
        if (std::none_of(found.begin(), found.end(), same))
            found.emplace_back(index, QByteArray(textOrEmpty(e->Attribute("name"))));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const long long va = leadingNumber(a.first.constData());
        const long long vb = leadingNumber(b.first.constData());
        return va != vb ? va < vb : a.first < b.first;
    });
    QList<IndexNamePair> result;
    for (const auto& p : found)
        result.append({QString::fromUtf8(p.first), QString::fromUtf8(p.second)});
    *pairs = result;
}

CustomLedKeyRecord readCustomLedKey(const TiXmlElement* item)
{
    CustomLedKeyRecord record;
    copyAttribute(record.keyCode, item, "keyCode");
    copyAttribute(record.codeName, item, "codeName");
    record.indexX = toInt(item->Attribute("indexX"));
    record.indexY = toInt(item->Attribute("indexY"));
    record.colorR = toInt(item->Attribute("colorR"));
    record.colorG = toInt(item->Attribute("colorG"));
    record.colorB = toInt(item->Attribute("colorB"));
    record.transparentNum = toInt(item->Attribute("transparentNum"));
    return record;
}

void appendCustomLedKeys(const TiXmlElement* led, QList<CustomLedKeyRecord>* records)
{
    if (led == nullptr || records == nullptr)
        return;
    for (const TiXmlElement* e = led->FirstChildElement(); e; e = e->NextSiblingElement())
        records->append(readCustomLedKey(e));
}

// Runs change on the loaded document and, when it changed something (change
// returns true), saves it back, all under the store's lock. A file that is
// missing or does not parse is left untouched. True when the change is on disk.
template <typename Change>
bool changeFile(const char* path, Change&& change)
{
    QMutexLocker locker(&XmlFileAccess::mutex());
    TiXmlDocument doc;
    if (!XmlFileAccess::load(path, doc))
        return false;
    if (!change(*doc.RootElement()))
        return false;
    return XmlFileAccess::save(path, doc);
}

// Runs read on the loaded document under the store's lock; false when the
// file is missing or does not parse (read is then not called).
template <typename Read>
bool readFile(const char* path, Read&& read)
{
    QMutexLocker locker(&XmlFileAccess::mutex());
    TiXmlDocument doc;
    if (!XmlFileAccess::load(path, doc))
        return false;
    read(*doc.RootElement());
    return true;
}

} // namespace

xmlInterface::xmlInterface()
    : QObject(nullptr)
{
    registerColorInfoDataMetaType();
}

xmlInterface::~xmlInterface() = default;

// ---------------------------------------------------------------- files, records

bool xmlInterface::CreateXmlFile(const char* path)
{
    QMutexLocker locker(&XmlFileAccess::mutex());
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    appendChild(&doc, kRootName);
    return XmlFileAccess::save(path, doc);
}

bool xmlInterface::IsReadableFile(const char* path)
{
    return path != nullptr && XmlFileAccess::isLoadable(QString::fromUtf8(path));
}

xmlInterface::NodeHandle xmlInterface::FindNode(const char* path, const char* key)
{
    auto doc = std::make_shared<TiXmlDocument>();
    {
        QMutexLocker locker(&XmlFileAccess::mutex());
        if (!XmlFileAccess::load(path, *doc))
            return nullptr;
    }
    const TiXmlElement* record = findRecord(doc->RootElement(), key);
    if (record == nullptr)
        return nullptr;
    return NodeHandle(doc, record);
}

bool xmlInterface::DeleteNode(const char* path, const char* key)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        return record != nullptr && root.RemoveChild(record);
    });
}

bool xmlInterface::ModifyNodeName(const char* path, const char* key, const char* name)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        if (record == nullptr)
            return false;
        record->SetAttribute("name", textOrEmpty(name));
        return true;
    });
}

void xmlInterface::SelectAllNodes(const char* path, QList<IndexNamePair>* pairs)
{
    if (pairs == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) { readIndexNamePairs(root, pairs); });
}

// ---------------------------------------------------------------- macros

bool xmlInterface::AddMacroNode(const char* path, const char* index, const char* name)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* macro = appendChild(&root, "macro");
        macro->SetAttribute("index", textOrEmpty(index));
        macro->SetAttribute("name", textOrEmpty(name));
        return true;
    });
}

bool xmlInterface::AddMacroItems(const char* path, const char* key,
                                 const QList<MacroEventRecord>& events)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        if (record == nullptr)
            return false;
        for (const MacroEventRecord& event : events)
            appendMacroEvent(record, event);
        return true;
    });
}

bool xmlInterface::InsertToSpecifyPositionItem(const char* path, const char* key, int position,
                                               const QList<MacroEventRecord>& events)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        if (record == nullptr || position < 0)
            return false;
        TiXmlElement* before = record->FirstChildElement();
        for (int i = 0; i < position && before; ++i)
            before = before->NextSiblingElement();
        for (const MacroEventRecord& event : events) {
            TiXmlElement* item = appendMacroEvent(record, event);
            if (before) {
                record->InsertBeforeChild(before, *item);
                record->RemoveChild(item);
            }
        }
        return true;
    });
}

bool xmlInterface::DeleteItem(const char* path, const char* key, const char* condition)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        if (record == nullptr)
            return false;
        bool removed = false;
        TiXmlElement* e = record->FirstChildElement();
        while (e) {
            TiXmlElement* next = e->NextSiblingElement();
            if (attributeEquals(e, "mark", condition))
                removed = record->RemoveChild(e) || removed;
            e = next;
        }
        return removed;
    });
}

bool xmlInterface::ClearMacroItems(const char* path, const char* key)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        if (record == nullptr)
            return false;
        record->Clear();
        return true;
    });
}

bool xmlInterface::UpDateItem(const char* path, const char* key, const char* condition,
                              int skipFirst, const MacroEventRecord& event)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* item = eventOfPress(findRecord(&root, key), condition, skipFirst == 1 ? 1 : 0);
        if (item == nullptr)
            return false;
        item->SetAttribute("delay", fieldText(event.delay));
        item->SetAttribute("type", fieldText(event.type));
        item->SetAttribute("keyCode", fieldText(event.keyCode));
        item->SetAttribute("codeName", fieldText(event.codeName));
        return true;
    });
}

bool xmlInterface::MoveItem(const char* path, const char* key, const char* condition,
                            int direction, int second)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* record = findRecord(&root, key);
        TiXmlElement* target = eventOfPress(record, condition, second == 1 ? 1 : 0);
        if (target == nullptr)
            return false;
        if (direction == 1) {
            if (TiXmlElement* before = previousSiblingElement(target)) {
                record->InsertBeforeChild(before, *target);
                return record->RemoveChild(target);
            }
        } else if (direction == 0) {
            if (TiXmlElement* after = target->NextSiblingElement()) {
                record->InsertAfterChild(after, *target);
                return record->RemoveChild(target);
            }
        }
        return false;
    });
}

void xmlInterface::SelectAll(const char* path, const char* key, QList<MacroEventRecord>* events)
{
    const NodeHandle record = FindNode(path, key);
    if (record)
        appendMacroEvents(record.get(), events);
}

// ---------------------------------------------------------------- profiles

bool xmlInterface::AddProfileNode(const char* path, const char* index, const char* name,
                                  const char* proFileAppName, const char* proFileAppIco)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* config = appendChild(&root, "config");
        config->SetAttribute("index", textOrEmpty(index));
        config->SetAttribute("name", textOrEmpty(name));
        config->SetAttribute("proFileAppName", textOrEmpty(proFileAppName));
        config->SetAttribute("proFileAppIco", textOrEmpty(proFileAppIco));
        for (const char* s : {"light0", "light1", "light2", "customColor", "customLight", "ribbon",
                              "macro", "dpi"})
            appendChild(config, s);
        TiXmlElement* setting = appendChild(appendChild(config, "function"), "Setting");
        setting->SetAttribute("feature1", "0");
        setting->SetAttribute("feature2", "0");
        setting->SetAttribute("feature3", "0");
        setting->SetAttribute("feature4", "1");
        appendChild(config, "bindMacro");
        return true;
    });
}

void xmlInterface::SelectAllProfileNodes(const char* path, QList<IndexNamePair>* pairs)
{
    SelectAllNodes(path, pairs);
}

void xmlInterface::SelectProfileNode(const char* path, const char* profileKey,
                                     ProfileRecord* record)
{
    // A read never rewrites the file.
    readFile(path, [&](TiXmlElement& root) {
        const TiXmlElement* config = findRecord(&root, profileKey);
        if (config == nullptr || record == nullptr)
            return;
        copyAttribute(record->index, config, "index");
        copyAttribute(record->name, config, "name");
        copyAttribute(record->proFileAppName, config, "proFileAppName");
        copyAttribute(record->proFileAppIco, config, "proFileAppIco");
    });
}

bool xmlInterface::ModifyProfileNode(const char* path, const char* profileKey, const char* name,
                                     const char* proFileAppName, const char* proFileAppIco)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* config = findRecord(&root, profileKey);
        if (config == nullptr)
            return false;
        config->SetAttribute("name", textOrEmpty(name));
        config->SetAttribute("proFileAppName", textOrEmpty(proFileAppName));
        config->SetAttribute("proFileAppIco", textOrEmpty(proFileAppIco));
        return true;
    });
}

bool xmlInterface::ExportNode(const char* path, const char* profileKey, const char* targetPath)
{
    QMutexLocker locker(&XmlFileAccess::mutex());
    TiXmlDocument source;
    TiXmlDocument target;
    if (!XmlFileAccess::load(path, source) || !XmlFileAccess::load(targetPath, target))
        return false;
    const TiXmlElement* config = findRecord(source.RootElement(), profileKey);
    if (config == nullptr || target.RootElement()->InsertEndChild(*config) == nullptr)
        return false;
    return XmlFileAccess::save(targetPath, target);
}

bool xmlInterface::ImportNode(const char* path, const char* importPath, const char* key)
{
    QMutexLocker locker(&XmlFileAccess::mutex());
    TiXmlDocument imported;
    TiXmlDocument profiles;
    if (!XmlFileAccess::load(importPath, imported) || !XmlFileAccess::load(path, profiles))
        return false;
    TiXmlElement* root = profiles.RootElement();
    const TiXmlElement* config = findRecord(imported.RootElement(), key);
    if (config == nullptr)
        return false;
    QList<IndexNamePair> existing;
    readIndexNamePairs(*root, &existing);
    TiXmlNode* copy = root->InsertEndChild(*config);
    if (copy == nullptr)
        return false;
    // A copy whose index is not above every index of the file gets the
    // next free number, so imports never duplicate a profile's index.
    if (!existing.isEmpty()) {
        const long long highest = leadingNumber(existing.last().index.toUtf8().constData());
        if (highest >= leadingNumber(config->Attribute("index")) && highest < LLONG_MAX)
            copy->ToElement()->SetAttribute("index", QByteArray::number(highest + 1).constData());
    }
    return XmlFileAccess::save(path, profiles);
}

// ---------------------------------------------------------------- key assignments

bool xmlInterface::AddKeyItem(const char* path, const char* profileKey, const char* keyCode,
                              const char* keyChar, const char* operateType,
                              const char* repeatNum, const char* mode, const char* Value)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* keys = profileSection(root, profileKey, "macro");
        if (keys == nullptr)
            return false;
        TiXmlElement* item = appendChild(keys, kItem);
        item->SetAttribute("keyCode", textOrEmpty(keyCode));
        item->SetAttribute("keyChar", textOrEmpty(keyChar));
        item->SetAttribute("operateType", textOrEmpty(operateType));
        item->SetAttribute("repeatNum", textOrEmpty(repeatNum));
        item->SetAttribute("mode", textOrEmpty(mode));
        item->SetAttribute("Value", textOrEmpty(Value));
        return true;
    });
}

bool xmlInterface::DeleteKeyItem(const char* path, const char* profileKey, const char* keyCode)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* keys = profileSection(root, profileKey, "macro");
        TiXmlElement* item = childWithAttribute(keys, "keyCode", keyCode);
        return item != nullptr && keys->RemoveChild(item);
    });
}

void xmlInterface::SelectKeyItem(const char* path, const char* profileKey, const char* keyCode,
                                 KeyAssignRecord* record)
{
    if (record == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) {
        if (TiXmlElement* profile = findRecord(&root, profileKey))
            KeyAssignmentEdit(profile).readKeyItem(keyCode, record);
    });
}

void xmlInterface::SelectAllKeyCodes(const char* path, const char* profileKey,
                                     QStringList* keyCodes)
{
    if (keyCodes == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) {
        TiXmlElement* keys = profileSection(root, profileKey, "macro");
        for (TiXmlElement* e = keys ? keys->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement()) {
            if (const char* code = e->Attribute("keyCode"))
                keyCodes->append(QString::fromUtf8(code));
        }
    });
}

int xmlInterface::CountKeyItemsByValue(const char* path, const char* profileKey,
                                       const char* operateType, const char* value)
{
    int count = -1;
    readFile(path, [&](TiXmlElement& root) {
        if (TiXmlElement* profile = findRecord(&root, profileKey))
            count = KeyAssignmentEdit(profile).countKeyItemsByValue(operateType, value);
    });
    return count;
}

xmlInterface::KeyAssignmentEdit::KeyAssignmentEdit(TiXmlElement* profile)
    : m_profile(profile)
{
}

bool xmlInterface::KeyAssignmentEdit::readKeyItem(const char* keyCode,
                                                  KeyAssignRecord* record) const
{
    const TiXmlElement* item = childWithAttribute(section(m_profile, "macro"), "keyCode", keyCode);
    if (item == nullptr || record == nullptr)
        return false;
    copyAttribute(record->keyCode, item, "keyCode");
    copyAttribute(record->keyChar, item, "keyChar");
    copyAttribute(record->operateType, item, "operateType");
    copyAttribute(record->repeatNum, item, "repeatNum");
    copyAttribute(record->mode, item, "mode");
    copyAttribute(record->Value, item, "Value");
    return true;
}

int xmlInterface::KeyAssignmentEdit::countKeyItemsByValue(const char* operateType,
                                                          const char* value) const
{
    int count = 0;
    TiXmlElement* keys = section(m_profile, "macro");
    for (TiXmlElement* e = keys ? keys->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement()) {
        if (attributeEquals(e, "operateType", operateType) && attributeEquals(e, "Value", value))
            ++count;
    }
    return count;
}

void xmlInterface::KeyAssignmentEdit::deleteKeyItem(const char* keyCode)
{
    // Every item of the key goes, so a file that somehow holds two cannot
    // keep an old one behind the new.
    TiXmlElement* keys = section(m_profile, "macro");
    while (TiXmlElement* item = childWithAttribute(keys, "keyCode", keyCode)) {
        keys->RemoveChild(item);
        m_changed = true;
    }
}

void xmlInterface::KeyAssignmentEdit::addKeyItem(const KeyAssignRecord& record)
{
    TiXmlElement* keys = section(m_profile, "macro");
    if (keys == nullptr) {
        m_failed = true;
        return;
    }
    TiXmlElement* item = appendChild(keys, kItem);
    item->SetAttribute("keyCode", fieldText(record.keyCode));
    item->SetAttribute("keyChar", fieldText(record.keyChar));
    item->SetAttribute("operateType", fieldText(record.operateType));
    item->SetAttribute("repeatNum", fieldText(record.repeatNum));
    item->SetAttribute("mode", fieldText(record.mode));
    item->SetAttribute("Value", fieldText(record.Value));
    m_changed = true;
}

void xmlInterface::KeyAssignmentEdit::deleteBindMacro(const char* index)
{
    TiXmlElement* bound = section(m_profile, "bindMacro");
    if (TiXmlElement* macro = childWithAttribute(bound, "index", index)) {
        bound->RemoveChild(macro);
        m_changed = true;
    }
}

void xmlInterface::KeyAssignmentEdit::addBindMacro(const char* index, const char* name,
                                                   const QList<MacroEventRecord>& events)
{
    TiXmlElement* bound = section(m_profile, "bindMacro");
    if (bound == nullptr) {
        m_failed = true;
        return;
    }
    TiXmlElement* macro = appendChild(bound, "macro");
    macro->SetAttribute("index", textOrEmpty(index));
    macro->SetAttribute("name", textOrEmpty(name));
    for (const MacroEventRecord& event : events)
        appendMacroEvent(macro, event);
    m_changed = true;
}

bool xmlInterface::EditKeyAssignments(const char* path, const char* profileKey,
                                      const std::function<void(KeyAssignmentEdit&)>& edit)
{
    QMutexLocker locker(&XmlFileAccess::mutex());
    TiXmlDocument doc;
    if (!XmlFileAccess::load(path, doc))
        return false;
    TiXmlElement* profile = findRecord(doc.RootElement(), profileKey);
    if (profile == nullptr)
        return false;
    KeyAssignmentEdit changes(profile);
    edit(changes);
    if (changes.m_failed)
        return false;
    return !changes.m_changed || XmlFileAccess::save(path, doc);
}

// ---------------------------------------------------------------- bound macros

bool xmlInterface::AddBindMacro(const char* path, const char* profileKey, const char* index,
                                const char* name, const QList<MacroEventRecord>& events)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* bound = profileSection(root, profileKey, "bindMacro");
        if (bound == nullptr)
            return false;
        TiXmlElement* macro = appendChild(bound, "macro");
        macro->SetAttribute("index", textOrEmpty(index));
        macro->SetAttribute("name", textOrEmpty(name));
        for (const MacroEventRecord& event : events)
            appendMacroEvent(macro, event);
        return true;
    });
}

bool xmlInterface::DeleteBindMacro(const char* path, const char* profileKey, const char* index,
                                   const char* name)
{
    // Matched by index only: a copy's name may equal another copy's index.
    Q_UNUSED(name);
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* bound = profileSection(root, profileKey, "bindMacro");
        if (bound == nullptr)
            return false;
        TiXmlElement* macro = childWithAttribute(bound, "index", index);
        return macro != nullptr && bound->RemoveChild(macro);
    });
}

void xmlInterface::SelectBindMacroItems(const char* path, const char* profileKey,
                                        const char* macroKey, QList<MacroEventRecord>* events)
{
    readFile(path, [&](TiXmlElement& root) {
        TiXmlElement* bound = profileSection(root, profileKey, "bindMacro");
        appendMacroEvents(childWithAttribute(bound, "index", macroKey), events);
    });
}

// ---------------------------------------------------------------- game-mode switches

bool xmlInterface::ModifyFunctionSetting(const char* path, const char* profileKey,
                                         const char* feature1, const char* feature2,
                                         const char* feature3, const char* feature4)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* function = profileSection(root, profileKey, "function");
        if (function == nullptr)
            return false;
        TiXmlElement* former = function->FirstChildElement();
        TiXmlElement* setting = appendChild(function, "Setting");
        setting->SetAttribute("feature1", textOrEmpty(feature1));
        setting->SetAttribute("feature2", textOrEmpty(feature2));
        setting->SetAttribute("feature3", textOrEmpty(feature3));
        setting->SetAttribute("feature4", textOrEmpty(feature4));
        if (former)
            function->RemoveChild(former);
        return true;
    });
}

void xmlInterface::SelectFunctionSetting(const char* path, const char* profileKey,
                                         FunctionSettingRecord* record)
{
    if (record == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) {
        TiXmlElement* function = profileSection(root, profileKey, "function");
        const TiXmlElement* setting = function ? function->FirstChildElement() : nullptr;
        if (setting == nullptr)
            return;
        copyAttribute(record->feature1, setting, "feature1");
        copyAttribute(record->feature2, setting, "feature2");
        copyAttribute(record->feature3, setting, "feature3");
        copyAttribute(record->feature4, setting, "feature4");
    });
}

// ---------------------------------------------------------------- lights

bool xmlInterface::AddLightItem(const char* path, const char* profileKey,
                                const colorInfoData& data)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* lights = lightSection(root, profileKey, data.ledKeyboardOrSide);
        if (lights == nullptr)
            return false;
        writeLight(appendChild(lights, kItem), data);
        return true;
    });
}

bool xmlInterface::SelectLightItem(const char* path, const char* profileKey, int selector,
                                   int ledType, colorInfoData* data)
{
    bool found = false;
    readFile(path, [&](TiXmlElement& root) {
        const TiXmlElement* item = lightItem(lightSection(root, profileKey, selector), ledType);
        found = item != nullptr;
        if (item && data)
            readLight(item, data);
    });
    return found;
}

bool xmlInterface::ModifyLightItem(const char* path, const char* profileKey, int selector,
                                   int ledType, const colorInfoData& data)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* item = lightItem(lightSection(root, profileKey, selector), ledType);
        if (item == nullptr)
            return false;
        writeLight(item, data);
        return true;
    });
}

bool xmlInterface::IsHaveLightItem(const char* path, const char* profileKey, int selector,
                                   int ledType)
{
    bool found = false;
    readFile(path, [&](TiXmlElement& root) {
        found = lightItem(lightSection(root, profileKey, selector), ledType) != nullptr;
    });
    return found;
}

// ---------------------------------------------------------------- colour swatches

bool xmlInterface::AddCustomColorItem(const char* path, const char* profileKey, int index,
                                      int actionStatus, int colorR, int colorG, int colorB,
                                      int transparentNum)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* swatches = profileSection(root, profileKey, "customColor");
        if (swatches == nullptr)
            return false;
        TiXmlElement* item = appendChild(swatches, kItem);
        item->SetAttribute("index", index);
        item->SetAttribute("actionStatus", actionStatus);
        item->SetAttribute("colorR", colorR);
        item->SetAttribute("colorG", colorG);
        item->SetAttribute("colorB", colorB);
        item->SetAttribute("transparentNum", transparentNum);
        return true;
    });
}

void xmlInterface::SelectCustomColorItems(const char* path, const char* profileKey,
                                          QList<CustomColorRecord>* records)
{
    if (records == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) {
        TiXmlElement* swatches = profileSection(root, profileKey, "customColor");
        for (TiXmlElement* e = swatches ? swatches->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement()) {
            CustomColorRecord record;
            record.index = toInt(e->Attribute("index"));
            record.actionStatus = toInt(e->Attribute("actionStatus"));
            record.colorR = toInt(e->Attribute("colorR"));
            record.colorG = toInt(e->Attribute("colorG"));
            record.colorB = toInt(e->Attribute("colorB"));
            record.transparentNum = toInt(e->Attribute("transparentNum"));
            records->append(record);
        }
    });
}

bool xmlInterface::DeleteCustomColorItem(const char* path, const char* profileKey,
                                         const char* index)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* swatches = profileSection(root, profileKey, "customColor");
        TiXmlElement* item = childWithAttribute(swatches, "index", index);
        return item != nullptr && swatches->RemoveChild(item);
    });
}

// ---------------------------------------------------------------- custom lights

bool xmlInterface::AddCustomLedNode(const char* path, const char* profileIndex, const char* index,
                                    const char* name, const char* isUsing, int usingFlagIndex)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* lights = customLightSection(root, profileIndex);
        if (lights == nullptr)
            return false;
        TiXmlElement* led = appendChild(lights, "customLed");
        led->SetAttribute("index", textOrEmpty(index));
        led->SetAttribute("name", textOrEmpty(name));
        led->SetAttribute("isUsing", textOrEmpty(isUsing));
        led->SetAttribute("usingFlagIndex", usingFlagIndex);
        return true;
    });
}

namespace {
void writeCustomLedKey(TiXmlElement* led, const CustomLedKeyRecord& record)
{
    TiXmlElement* item = appendChild(led, kItem);
    item->SetAttribute("keyCode", fieldText(record.keyCode));
    item->SetAttribute("codeName", fieldText(record.codeName));
    item->SetAttribute("indexX", record.indexX);
    item->SetAttribute("indexY", record.indexY);
    item->SetAttribute("colorR", record.colorR);
    item->SetAttribute("colorG", record.colorG);
    item->SetAttribute("colorB", record.colorB);
    item->SetAttribute("transparentNum", record.transparentNum);
}
} // namespace

bool xmlInterface::AddCustomLedItem(const char* path, const char* profileIndex,
                                    const char* customLedIndex, const CustomLedKeyRecord& record)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* led = customLed(root, profileIndex, customLedIndex);
        if (led == nullptr)
            return false;
        writeCustomLedKey(led, record);
        return true;
    });
}

void xmlInterface::SelectAllCustomLedNodes(const char* path, const char* profileIndex,
                                           QList<CustomLedRecord>* records)
{
    if (records == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) {
        TiXmlElement* lights = customLightSection(root, profileIndex);
        for (TiXmlElement* e = lights ? lights->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement()) {
            CustomLedRecord record;
            copyAttribute(record.index, e, "index");
            copyAttribute(record.name, e, "name");
            copyAttribute(record.isUsing, e, "isUsing");
            record.usingFlagIndex = toInt(e->Attribute("usingFlagIndex"));
            records->append(record);
        }
    });
}

void xmlInterface::SelectCustomLedItems(const char* path, const char* profileIndex,
                                        const char* customLedIndex,
                                        QList<CustomLedKeyRecord>* records)
{
    readFile(path, [&](TiXmlElement& root) {
        appendCustomLedKeys(customLed(root, profileIndex, customLedIndex), records);
    });
}

bool xmlInterface::ModifyCustomLedName(const char* path, const char* profileIndex,
                                       const char* customLedIndex, const char* name)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* led = customLed(root, profileIndex, customLedIndex);
        if (led == nullptr)
            return false;
        led->SetAttribute("name", textOrEmpty(name));
        return true;
    });
}

bool xmlInterface::ModifyCustomLedUsing(const char* path, const char* profileIndex,
                                        const char* customLedIndex, const char* isUsing,
                                        int usingFlagIndex)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* led = customLed(root, profileIndex, customLedIndex);
        if (led == nullptr)
            return false;
        led->SetAttribute("isUsing", textOrEmpty(isUsing));
        led->SetAttribute("usingFlagIndex", usingFlagIndex);
        return true;
    });
}

int xmlInterface::SelectUsingCustomLedIndex(const char* path, const char* profileIndex)
{
    int index = -1;
    readFile(path, [&](TiXmlElement& root) {
        TiXmlElement* lights = customLightSection(root, profileIndex);
        for (TiXmlElement* e = lights ? lights->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement()) {
            const char* flag = e->Attribute("usingFlagIndex");
            if (flag != nullptr && (toInt(flag) == 0 || toInt(flag) == 1)) {
                index = toInt(e->Attribute("index"));
                return;
            }
        }
    });
    return index;
}

bool xmlInterface::ClearCustomLedItems(const char* path, const char* profileIndex,
                                       const char* customLedIndex)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* led = customLed(root, profileIndex, customLedIndex);
        if (led == nullptr)
            return false;
        led->Clear();
        return true;
    });
}

bool xmlInterface::ReplaceCustomLedItems(const char* path, const char* profileIndex,
                                         const char* customLedIndex, const QList<CustomLedKeyRecord>& records)
{
    return changeFile(path, [&](TiXmlElement& root) {
        TiXmlElement* led = customLed(root, profileIndex, customLedIndex);
        if (led == nullptr)
            return false;
        led->Clear();
        for (const CustomLedKeyRecord& record : records)
            writeCustomLedKey(led, record);
        return true;
    });
}

void xmlInterface::SelectDefaultCustomLedItems(const char* path, const char* customLedIndex,
                                               QList<CustomLedKeyRecord>* records)
{
    readFile(path, [&](TiXmlElement& root) {
        appendCustomLedKeys(childWithAttribute(&root, "index", customLedIndex), records);
    });
}

// ---------------------------------------------------------------- device list

void xmlInterface::SelectHidList(const char* path, QList<HidListRecord>* records)
{
    if (records == nullptr)
        return;
    readFile(path, [&](TiXmlElement& root) {
        for (const TiXmlElement* e = root.FirstChildElement(); e; e = e->NextSiblingElement()) {
            HidListRecord record;
            copyAttribute(record.hidType, e, "hidType");
            copyAttribute(record.hidName, e, "hidName");
            record.keyNum = toInt(e->Attribute("keyNum"));
            copyAttribute(record.productName, e, "productName");
            copyAttribute(record.likeName, e, "likeName");
            records->append(record);
        }
    });
}
