/*
 * Carries out the device page's profile operations on the loaded keyboard's profile file. It works
 * through the store from KeyPathContext, and DeviceFiles supplies paths and per-profile settings.
 * A switch goes through changeProfile, which updates the files, rebuilds the key table through
 * KeyFunctionExecutor, refreshes the view and sends the lights through sendProfileLights.
 * m_customKeyCodes is the shared state: a switch fills it, keyAssigned and keyUnassigned keep it
 * current, and the next switch uses it to clear the old marks. When the store reports nothing
 * back, success is judged by comparing the file or the profile list before and after the change.
 */
#include "ui/mainwidget/devicePage/ProfileOperations.h"

#include "core/DDataManager.h"
#include "core/FixedText.h"
#include "core/HidReportProtocol.h"
#include "core/MacroEventRecord.h"
#include "core/colorInfoData.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/LightCommands.h"
#include "ui/mainwidget/devicePage/ProfileDialogs.h"
#include "ui/mainwidget/devicePage/ProfileView.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Light list numbers passed to defaultColorInfoData and SelectLightItem: the keyboard's list, then
// the side lights' list.
constexpr int kKeyList = 0;
constexpr int kSideList = 1;
// Leaves room below the usual 255-byte limit for the temporary name of an
// atomic save beside the file.
constexpr int kMaxFileNameBytes = 240;
// Its 4 characters are taken off the 240-byte limit before the name is cut, which leaves 236 bytes
// for the name itself.
const QString kExportSuffix = QStringLiteral(".xml");

// Counts the profile nodes the store lists for the file at path; deleteProfile uses this count to
// keep at least one profile.
int profileCount(xmlInterface* store, const QByteArray& path)
{
    QList<IndexNamePair> pairs;
    store->SelectAllProfileNodes(path.constData(), &pairs);
    return pairs.size();
}

// Returns the whole content, or an empty array when the file cannot be opened, so a missing file
// and an empty file compare equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Cuts a text so that its UTF-8 form fits `bytes`, never inside a character.
QString fitUtf8(const QString& text, int bytes)
{
    QString fitted = text;
    // Drops one character per round, or two when the last is the low half of a surrogate pair. For
    // example, "ab" plus an emoji is 6 UTF-8 bytes; with bytes 4 the pair goes as a whole, leaving
    // "ab" at 2 bytes.
    while (fitted.toUtf8().size() > bytes)
        fitted.chop(fitted.size() >= 2 && fitted.at(fitted.size() - 1).isLowSurrogate() ? 2 : 1);
    return fitted;
}
} // namespace

ProfileOperations::ProfileOperations(KeyPathContext* context, DeviceFiles* files, KeyFunctionExecutor* executor,
                                     LightCommands* lights, ProfileView* view, ProfileDialogs* dialogs)
    : m_context(context)
    , m_files(files)
    , m_executor(executor)
    , m_lights(lights)
    , m_view(view)
    , m_dialogs(dialogs)
{
}

int ProfileOperations::profileIndex() const
{
    // Without device files the index falls back to 1, the index that a newly created profile file
    // starts with.
    return m_files ? m_files->profileIndex() : 1;
}

void ProfileOperations::keyAssigned(int keyCode)
{
    // Codes are kept as decimal text and a listed code is not added again, so removeAll in
    // keyUnassigned takes out the single entry.
    const QString code = QString::number(keyCode);
    if (!m_customKeyCodes.contains(code))
        m_customKeyCodes.append(code);
}

void ProfileOperations::keyUnassigned(int keyCode)
{
    m_customKeyCodes.removeAll(QString::number(keyCode));
}

void ProfileOperations::forgetProfile()
{
    if (m_executor)
        m_executor->resetKeyTable();
    // The marks are taken off before the list is cleared, because the list is what names the
    // marked keys.
    if (m_view && !m_customKeyCodes.isEmpty())
        m_view->setKeyMarks(m_customKeyCodes, false);
    m_customKeyCodes.clear();
}

QByteArray ProfileOperations::profilePath() const
{
    return m_files ? QByteArray(m_files->profileFilePathText()) : QByteArray();
}

bool ProfileOperations::profileFileExists() const
{
    // A path that names a directory, or names nothing, counts as no profile file.
    return m_files && !m_files->profileFilePath().isEmpty() && QFileInfo(m_files->profileFilePath()).isFile();
}

bool ProfileOperations::isProfileNumber(const QString& indexText, int* value)
{
    // At most 9 digits, so toInt cannot overflow (999999999 is below 2^31). Empty text, signs,
    // spaces and any character outside '0' to '9' are refused.
    if (indexText.isEmpty() || indexText.size() > 9)
        return false;
    for (const QChar c : indexText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    if (value)
        *value = indexText.toInt();
    return true;
}

// ---------------------------------------------------------------- switching

// Key states may be answered on a link's reader thread meanwhile: each must
// meet the old profile's table or the new one's, so the new table is built
// whole and swapped in, and the defaults go in only when no profile is there.
void ProfileOperations::changeProfile(int profileIndex)
{
    qDebug().noquote() << "--------------------------------------- *** m_profileIndex:" << profileIndex;
    if (m_files)
        m_files->switchProfile(profileIndex);
    // The previous profile's keys lose their marks, whatever follows.
    if (m_view)
        m_view->setKeyMarks(m_customKeyCodes, false);
    m_customKeyCodes.clear();
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    // The new key table is loaded only when there is both a profile file and a store; otherwise
    // the table is reset, so keys never keep the old profile's functions.
    if (profileFileExists() && store != nullptr) {
        if (m_executor)
            m_customKeyCodes = m_executor->loadKeyTable(store, m_files->profileFilePath(), profileIndex);
        if (m_view) {
            const int page = m_view->mainPageIndex();
            // Marks are shown only while the key function panel (0) or the profile panel (2) is
            // open.
            if (page == 0 || page == 2)
                m_view->setKeyMarks(m_customKeyCodes, true);
            const ProfileRecord header = profileHeader(QString::number(profileIndex));
            m_view->showProfileName(FixedText::toString(header.name));
            m_view->showProfilePages(profileIndex);
        }
        // With inSwitchCore true, a Musical Rhythm keyboard effect switches light synchronisation
        // on instead of being sent.
        sendProfileLights(profileIndex, true);
    } else if (m_executor) {
        m_executor->resetKeyTable();
    }
    qDebug().noquote() << "--------------------- Chang profile ------------------";
}

void ProfileOperations::sendProfileLights(int profileIndex, bool inSwitchCore)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    if (store == nullptr || m_files == nullptr)
        return;
    const QByteArray path = profilePath();
    const QByteArray key = QByteArray::number(profileIndex);
    // A field the item lacks keeps the effect's default, never a value of
    // another effect.
    colorInfoData keys = defaultColorInfoData(kKeyList, m_files->lastKeyboardLightType());
    if (store->SelectLightItem(path.constData(), key.constData(), kKeyList, m_files->lastKeyboardLightType(), &keys)) {
        if (m_view)
            m_view->setPanelLightConfig(keys);
        if (inSwitchCore && keys.ledType == LightCommands::kMusicalRhythmEffect) {
            // The engine streams this effect: the keyboard gets no effect of
            // its own, light synchronisation is switched on instead.
            if (m_view)
                m_view->showMusicalRhythm(m_view->mainPageIndex() != 2);
            if (m_lights)
                m_lights->on_checkBox_LightSynchronize_clicked(true);
        } else if (m_lights) {
            // Outside the switch core, any effect, Musical Rhythm included, is sent as the
            // keyboard light; the rhythm capture is stopped first only inside the switch core.
            if (inSwitchCore)
                m_lights->stopMusicalRhythmCapture();
            m_lights->sendProfileKeyboardLight(keys);
        }
    }
    // The side lights are looked up and sent on their own; a missing keyboard item does not stop
    // them.
    colorInfoData side = defaultColorInfoData(kSideList, m_files->lastSideLightType());
    if (store->SelectLightItem(path.constData(), key.constData(), kSideList, m_files->lastSideLightType(), &side)) {
        if (m_view)
            m_view->setPanelLightConfig(side);
        if (m_lights)
            m_lights->onSendSetSideColorData(side);
    }
    // The basic colours are cleared whenever a store and files exist, whether or not any light
    // item was found.
    if (m_view)
        m_view->clearBasicColors();
}

ProfileOperations::Switched ProfileOperations::switchToProfile(const QString& indexText)
{
    Switched result;
    int index = 0;
    if (!isProfileNumber(indexText, &index) || m_files == nullptr)
        return result;
    // The header is read by the given text before the switch; for a non-numeric index, or with no
    // device files, the result stays unswitched.
    const ProfileRecord header = profileHeader(indexText);
    result.name = FixedText::toString(header.name);
    result.appName = FixedText::toString(header.proFileAppName);
    changeProfile(index);
    // This second send runs outside the switch core, so it never turns light synchronisation on or
    // stops the rhythm capture.
    sendProfileLights(index, false);
    result.switched = true;
    return result;
}

bool ProfileOperations::switchProfileByKey(int profileIndex)
{
    if (m_files == nullptr || !m_files->holdsProfile(profileIndex)) {
        // A key may still name a profile that was deleted since.
        const QString line =
            QStringLiteral("Switch profile by key: the profile file holds no profile %1, nothing changed")
                .arg(profileIndex);
        qDebug().noquote() << "---------- ***" << line << "*** ----------";
        DDataManager::getInstance()->writeLog(line);
        return false;
    }
    changeProfile(profileIndex);
    return true;
}

bool ProfileOperations::initProfileLightConfig(int profileIndex)
{
    // True only when device files exist and they wrote the settings.
    return m_files && m_files->initProfileLightConfig(profileIndex);
}

// ---------------------------------------------------------------- the list

QList<IndexNamePair> ProfileOperations::profiles() const
{
    QList<IndexNamePair> pairs;
    // Stays empty when there is no store; otherwise the store fills it from the current profile
    // path.
    if (xmlInterface* store = m_context ? m_context->store() : nullptr)
        store->SelectAllProfileNodes(profilePath().constData(), &pairs);
    return pairs;
}

ProfileRecord ProfileOperations::profileHeader(const QString& indexText) const
{
    ProfileRecord header;
    // With no store, the record stays default-constructed.
    if (xmlInterface* store = m_context ? m_context->store() : nullptr)
        store->SelectProfileNode(profilePath().constData(), indexText.toUtf8().constData(), &header);
    return header;
}

ProfileOperations::AddResult ProfileOperations::addProfile(int* newIndex)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    const QByteArray path = profilePath();
    // Returns NoDevice before anything is written; an empty path means no keyboard files are
    // loaded.
    if (store == nullptr || m_files == nullptr || path.isEmpty())
        return AddResult::NoDevice;
    if (!profileFileExists()) {
        // A missing file is created holding profile 1, named Profile1. On this path only the
        // custom lights are initialised, and newIndex is set to 1.
        store->CreateXmlFile(path.constData());
        if (!store->AddProfileNode(path.constData(), "1", "Profile1", "TEST.EXE", "EXEico"))
            return AddResult::Failed;
        if (newIndex)
            *newIndex = 1;
        return m_files->initDefaultCustomLights(1) ? AddResult::FileCreated : AddResult::Incomplete;
    }
    const QList<IndexNamePair> pairs = profiles();
    int highest = 1;
    if (!pairs.isEmpty()) {
        qDebug().noquote() << " key:" << pairs.last().index << " Value:" << pairs.last().name;
        // The new index is one above the last listed profile's index: with 1, 2 and 5 listed,
        // profile 6 is added, and an empty list gives 2.
        highest = pairs.last().index.toInt();
    }
    const int index = highest + 1;
    const QByteArray indexText = QByteArray::number(index);
    // A file that cannot be read or written takes no profile: nothing else is
    // made for one, and no index is given out.
    if (!store->AddProfileNode(path.constData(), indexText.constData(),
                               QStringLiteral("Profile%1").arg(index).toUtf8().constData(), "", "")) {
        qDebug().noquote() << "---------- *** Add profile Failed:" << m_files->profileFilePath() << "*** ----------";
        return AddResult::Failed;
    }
    tellProfileListChanged();
    if (newIndex)
        *newIndex = index;
    // Both writes run even when the first fails, so each part that can be written is written;
    // either failure gives Incomplete.
    const bool customLightsAdded = m_files->initDefaultCustomLights(index);
    const bool lightsAdded = m_files->initProfileLightConfig(index);
    return customLightsAdded && lightsAdded ? AddResult::Added : AddResult::Incomplete;
}

ProfileOperations::DeleteResult ProfileOperations::deleteProfile(const QString& indexText, IndexNamePair* next)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    const QByteArray path = profilePath();
    const int countBefore = store ? profileCount(store, path) : 0;
    // The count is taken before any change; at most one listed profile refuses the delete, so the
    // file never loses its last profile.
    if (store == nullptr || m_files == nullptr || countBefore <= 1)
        return DeleteResult::KeepOne;
    if (!store->DeleteNode(path.constData(), indexText.toUtf8().constData()))
        return DeleteResult::Failed;
    tellProfileListChanged();
    int index = 0;
    // The settings file is named by the number only; an index that is not a
    // plain number names no file of the device folder.
    if (isProfileNumber(indexText, &index))
        QFile::remove(m_files->profileLightConfigPath(index));
    // Only a numeric index equal to the current profile makes this DeletedCurrent, and the page
    // then switches to next.
    const bool wasCurrent = isProfileNumber(indexText, &index) && index == m_files->profileIndex();
    if (!wasCurrent)
        return DeleteResult::Deleted;
    const QList<IndexNamePair> remaining = profiles();
    // next stays as the caller passed it when no profile remains.
    if (next && !remaining.isEmpty())
        *next = remaining.first();
    return DeleteResult::DeletedCurrent;
}

QString ProfileOperations::exportFileName(const QString& name, const QString& indexText)
{
    QString plain;
    for (const QChar c : name) {
        const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.isNull()
            || c.category() == QChar::Other_Control;
        // Slashes, backslashes, NUL and control characters become underscores, so "a/b" gives
        // "a_b.xml".
        plain += unsafe ? QLatin1Char('_') : c;
    }
    plain = fitUtf8(plain, kMaxFileNameBytes - kExportSuffix.size());
    // A name that is blank, "." or ".." after cutting falls back: a blank name with index "3"
    // gives "Profile3.xml", and with index "x" just "Profile.xml".
    if (plain.trimmed().isEmpty() || plain == QLatin1String(".") || plain == QLatin1String(".."))
        plain = QStringLiteral("Profile") + (isProfileNumber(indexText) ? indexText : QString());
    return plain + kExportSuffix;
}

ProfileOperations::ExportResult ProfileOperations::exportProfile(const QString& indexText, const QString& name,
                                                                 QString* exportPath)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    // The dialog opens at m_desktopPath; having no dialogs object counts as no folder chosen.
    const QString folder = m_dialogs ? m_dialogs->chooseExportFolder(m_desktopPath) : QString();
    if (folder.isEmpty())
        return ExportResult::NoFolder;
    if (store == nullptr)
        return ExportResult::Failed;
    // Joined by hand: QDir::filePath takes a name starting with ':' for a
    // built-in resource and returns it alone.
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + exportFileName(name, indexText));
    // The cleaned target must sit directly in the chosen folder; otherwise nothing is written and
    // exportPath stays unset.
    if (QFileInfo(target).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return ExportResult::Failed;
    if (exportPath)
        *exportPath = target;
    const QByteArray targetText = target.toUtf8();
    // An absent target is first created as an empty file of the store's kind; an existing file is
    // exported into as it is.
    if (!QFileInfo::exists(target))
        store->CreateXmlFile(targetText.constData());
    const QByteArray before = fileBytes(target);
    store->ExportNode(profilePath().constData(), indexText.toUtf8().constData(), targetText.constData());
    // The store reports nothing: a file in the way that is no profile file
    // stays as it was, and that is no successful export.
    return fileBytes(target) != before ? ExportResult::Exported : ExportResult::Failed;
}

ProfileOperations::ImportResult ProfileOperations::importProfile(QString* importedIndex)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    const QString file = m_dialogs ? m_dialogs->chooseImportFile(m_desktopPath) : QString();
    if (file.isEmpty())
        return ImportResult::NoFile;
    if (store == nullptr)
        return ImportResult::NothingImported;
    const QByteArray fileText = file.toUtf8();
    QList<IndexNamePair> pairs;
    // Profiles are read from the chosen file itself, and only its last listed profile is imported.
    store->SelectAllProfileNodes(fileText.constData(), &pairs);
    for (const IndexNamePair& pair : pairs)
        qDebug().noquote() << " key:" << pair.index << " Value:" << pair.name;
    // Only a profile with a plain number is taken: its index later names its
    // light settings file.
    if (pairs.isEmpty() || !isProfileNumber(pairs.last().index))
        return ImportResult::NothingImported;
    const QByteArray path = profilePath();
    const QList<IndexNamePair> before = profiles();
    store->ImportNode(path.constData(), fileText.constData(), pairs.last().index.toUtf8().constData());
    const QList<IndexNamePair> after = profiles();
    // The store reports nothing, so success means the profile list is longer after the import than
    // before.
    if (after.size() <= before.size())
        return ImportResult::NothingImported;
    tellProfileListChanged();
    if (importedIndex) {
        // The imported index is the one in after that before lacked; if several are new, the last
        // one listed wins.
        for (const IndexNamePair& pair : after) {
            bool known = false;
            for (const IndexNamePair& old : before)
                known = known || old.index == pair.index;
            if (!known)
                *importedIndex = pair.index;
        }
    }
    return ImportResult::Imported;
}

ProfileOperations::ModifyResult ProfileOperations::modifyProfile(const QString& name, const QString& linkedProgram)
{
    // An empty name is refused before the store is touched.
    if (name.isEmpty())
        return ModifyResult::EmptyName;
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    if (store == nullptr)
        return ModifyResult::Failed;
    // The edit area shows the profile in use, which a switch by key may
    // have changed without a list click.
    const QString key = currentProfileIndexText();
    const bool written = store->ModifyProfileNode(profilePath().constData(), key.toUtf8().constData(),
                                                  name.toUtf8().constData(), linkedProgram.toUtf8().constData(), "");
    if (!written)
        return ModifyResult::Failed;
    tellProfileListChanged();
    return ModifyResult::Modified;
}

ProfileOperations::ResetResult ProfileOperations::resetCurrentProfile()
{
    // Having no dialogs object, or any answer but Yes, cancels with nothing changed.
    if (m_dialogs == nullptr || !m_dialogs->confirmReset())
        return ResetResult::Cancelled;
    qDebug().noquote() << "--------------------------- Reset Profile ----------------------------";
    const int index = profileIndex();
    // A profile file that cannot be rewritten keeps the profile as it is, and
    // nothing else changes either.
    if (!rewriteProfile(index)) {
        qDebug().noquote() << "---------- *** [Reset] Failed: the profile file was not rewritten *** ----------";
        return ResetResult::Failed;
    }
    // This runs only after the rewrite. Both remembered light types go back to the default, so the
    // lookups in sendProfileLights use the default types.
    m_files->storeLastKeyboardLightType(DeviceFiles::kDefaultLightType);
    m_files->storeLastSideLightType(DeviceFiles::kDefaultLightType);
    // Each write runs even if an earlier one failed. changeProfile then reloads the emptied
    // profile, and the keyboard is told to reset only after that.
    const bool lightsWritten = initProfileLightConfig(index);
    const bool customLightsWritten = m_files->initDefaultCustomLights(index);
    changeProfile(index);
    const bool told =
        m_context && m_context->queueReport(HidReportProtocol::resetKeyboard()) == KeyPathContext::QueueResult::Queued;
    if (told)
        qDebug().noquote() << "---------- *** [Reset] Successful *** ---------- ";
    else
        qDebug().noquote() << "---------- *** [Reset] Failed *** ----------";
    // Reset only when both light writes succeeded and the report was queued; Failed at this point
    // still leaves the profile rewritten.
    return lightsWritten && customLightsWritten && told ? ResetResult::Reset : ResetResult::Failed;
}

// The profile's node replaced by an empty one of the same index and name.
// True when the file now holds that profile without key items.
bool ProfileOperations::rewriteProfile(int profileIndex)
{
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    // Refuses without a store, files, an existing profile file, or a profile of this index in that
    // file.
    if (store == nullptr || m_files == nullptr || !profileFileExists() || !m_files->holdsProfile(profileIndex))
        return false;
    const QByteArray key = QByteArray::number(profileIndex);
    const QByteArray path = profilePath();
    // The header is read before the node is deleted so that the name survives; && skips the add
    // when the delete fails.
    const ProfileRecord header = profileHeader(QString::fromLatin1(key));
    return store->DeleteNode(path.constData(), key.constData())
        && store->AddProfileNode(path.constData(), key.constData(), header.name, "", "");
}

// What lists the profiles follows the file: the switch-profile key page may
// be open behind the profile panel.
void ProfileOperations::tellProfileListChanged() const
{
    if (m_view)
        m_view->showChangedProfileList();
}

bool ProfileOperations::refreshBoundMacro(const QString& macroIndex, const QString& macroName,
                                          const QString& macroFilePath)
{
    qDebug().noquote() << "---------------onMacroListHaveChangedSendToDevice  strMacroIndex:" + macroIndex
            + " strMacroName:" + macroName;
    xmlInterface* store = m_context ? m_context->store() : nullptr;
    // Nothing is done without a store or a profile file.
    if (store == nullptr || !profileFileExists())
        return false;
    const QByteArray path = profilePath();
    const QByteArray key = QByteArray::number(profileIndex());
    const QByteArray index = macroIndex.toUtf8();
    const QByteArray name = macroName.toUtf8();
    // The copy is rebuilt only when CountKeyItemsByValue, given "1" and the macro index, finds at
    // least one item in the current profile.
    if (store->CountKeyItemsByValue(path.constData(), key.constData(), "1", index.constData()) <= 0)
        return false;
    // The old copy is dropped, the macro's events are read again from the macro file, and the
    // macro is bound again under the same index and name.
    store->DeleteBindMacro(path.constData(), key.constData(), index.constData(), name.constData());
    QList<MacroEventRecord> events;
    store->SelectAll(macroFilePath.toUtf8().constData(), index.constData(), &events);
    store->AddBindMacro(path.constData(), key.constData(), index.constData(), name.constData(), events);
    return true;
}
