/*
 * Runs the macro editor: a list of the macros stored in one XML macro file, the events of the
 * selected macro as rows, a recorder and an editor for single events. Every change goes to the
 * file through the xml interface first, and the view follows, either by patching rows or by
 * rebuilding them from the file with selectMacro. Recording installs keyboard and mouse hooks and
 * turns each press into a down and an up event sharing one mark. When recording ends, the events
 * are saved to the current macro; while it runs, the editing panes and macro entries are locked.
 * With no interface set, lists stay empty and most edits report failure.
 */
#include "ui/mainwidget/macroPage/DMacroPage.h"

#include "core/FixedText.h"
#include "core/KeyboardLayout.h"
#include "core/xmlInterface.h"
#include "ui/common/CbNotice.h"
#include "ui/mainwidget/macroPage/DCatchKeyAndMouseItem.h"
#include "ui/mainwidget/macroPage/DMacroListItem.h"
#include "ui_DMacroPage.h"

#include <QButtonGroup>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegExpValidator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {

// The built-in layout file that supplies the names and usages for captured and recorded keys.
const char* const kLayoutFile = "KeyInfo_Board05RGB.config";
// HID usages of the keypad (Num Lock to keypad "."; keypad "=").
const int kFirstKeypadUsage = 83;
const int kLastKeypadUsage = 99;
const int kKeypadEqualUsage = 103;

bool isKeypadUsage(int usage)
{
    return (usage >= kFirstKeypadUsage && usage <= kLastKeypadUsage) || usage == kKeypadEqualUsage;
}

// Rows shown while recording or inserting: 40 events and the list's spacer.
const int kEventLimitItems = 40;

// GetTickCount's counterpart: milliseconds of the monotonic clock, as a
// 32-bit count that wraps. 0 is kept for "no event yet".
quint32 tickCount()
{
    QElapsedTimer clock;
    clock.start();
    // msecsSinceReference counts from the clock's own reference, not from start(); the cast keeps
    // its low 32 bits.
    const quint32 tick = static_cast<quint32>(clock.msecsSinceReference());
    // A count of exactly 0 becomes 1, one millisecond off, so measuredDelay never takes a real
    // tick for the empty start.
    return tick == 0 ? 1 : tick;
}

// Text that is not an int, including empty text and numbers out of int range, counts as 0: "abc"
// gives 0 and "12" gives 12.
int numberOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Decimal value of the leading digits; 0 when there are none.
int leadingNumber(const QString& text)
{
    int digits = 0;
    // Only ASCII digits count, since isDigit also accepts digits of other scripts. "12b" gives 12,
    // "b12" gives 0, and a run too long for an int gives 0.
    while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128)
        ++digits;
    return numberOrZero(text.left(digits));
}

// Packs the text fields into the record's fixed-size fields; FixedText::copy decides what happens
// to text longer than a field.
MacroEventRecord eventRecord(const QString& mark, const QString& delay, const QString& type,
                             const QString& keyCode, const QString& codeName,
                             const QString& operateExplain)
{
    MacroEventRecord record;
    FixedText::copy(record.mark, mark);
    FixedText::copy(record.delay, delay);
    FixedText::copy(record.type, type);
    FixedText::copy(record.keyCode, keyCode);
    FixedText::copy(record.codeName, codeName);
    FixedText::copy(record.operateExplain, operateExplain);
    return record;
}

// Numbers are stored as decimal text: delay 75 and key code 4 become "75" and "4".
MacroEventRecord eventRecord(const QString& mark, int delay, const QString& type, int keyCode,
                             const QString& codeName, const QString& operateExplain)
{
    return eventRecord(mark, QString::number(delay), type, QString::number(keyCode), codeName,
                       operateExplain);
}

struct MouseMessage
{
    int message;
    const char* codeName;
    bool down;
};

// The six button messages the recorder keeps, as down and up pairs in which the up message is the
// down message plus one, such as 513 and 514. Any other mouse message is ignored.
const MouseMessage kRecordedMouseMessages[] = {
    {513, "Left Click Down", true},   {514, "Left Click Up", false},
    {516, "Right Click Down", true},  {517, "Right Click Up", false},
    {519, "Center Click Down", true}, {520, "Center Click Up", false},
};

} // namespace

// ---------------------------------------------------------------- construction

DMacroPage::DMacroPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DMacroPage)
{
    ui->setupUi(this);
    // Hidden, so the insert pane offers only the key and mouse kinds.
    ui->radioButton_Delay->hide();
    // Export and import dialogs start on the desktop.
    m_dialogFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);

    // Only digits may be typed, so the delay fields never hold a sign or a letter.
    const QRegExp digitsOnly(QStringLiteral("[0-9]+$"), Qt::CaseSensitive);
    ui->lineEdit_EnterDelayNum->setValidator(new QRegExpValidator(digitsOnly, this));
    ui->lineEdit_DelayNum->setValidator(new QRegExpValidator(digitsOnly, this));
    // Nine digits always fit the event's delay field and an int.
    ui->lineEdit_EnterDelayNum->setMaxLength(9);
    ui->lineEdit_DelayNum->setMaxLength(9);

    // Key names are loaded before the hooks can report any key.
    loadKeyboardInfo();

    m_delayModes = new QButtonGroup(this);
    // Ids 0 to 2 follow the three delay modes, but delayForMode reads the buttons themselves.
    m_delayModes->addButton(ui->radioButton_RecordDelay, 0);
    m_delayModes->addButton(ui->radioButton_NoDelay, 1);
    m_delayModes->addButton(ui->radioButton_DefaultDelay, 2);
    ui->radioButton_RecordDelay->setChecked(true);

    ui->stackedWidget->setCurrentWidget(ui->page_Key);

    // The filter watches the record frame for pointer and click events and the two key fields for
    // focus.
    ui->frame_Record->installEventFilter(this);
    ui->frame_Record->setCursor(Qt::PointingHandCursor);
    ui->lineEdit_EnterKey->installEventFilter(this);
    ui->lineEdit_PressKey->installEventFilter(this);

    setTooltips();
    // These two also set m_macroListLayout and m_eventListLayout, which every later row insert
    // uses. The spacers at the list ends stay.
    clearMacroListRows();
    clearEventRows();

    m_notice = new CbNotice(this);
    m_notice->setFontPixelSize(14);

    // Hook reports come in through these two slots, both while recording and while a key field
    // captures a key.
    connect(&m_hook, &WindowsHookInterface::sigKeyboardRecviveStreamEX, this,
            &DMacroPage::onKeyboardRecviveStream);
    connect(&m_hook, &WindowsHookInterface::sigMouseRecviveStream, this,
            &DMacroPage::onMouseRecviveStream);
    QScrollBar* bar = ui->scrollArea_3->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &DMacroPage::onScrollAreaValueChanged);
    connect(bar, &QScrollBar::sliderReleased, this, &DMacroPage::onSliderReleased);

    // The default choosers use the standard dialogs; setFileChoosers can swap them.
    m_chooseFolder = [](QWidget* parent, const QString& caption, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(
            parent, caption, startFolder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    };
    m_chooseFile = [](QWidget* parent, const QString& caption, const QString& startFolder,
                      const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
    };
}

DMacroPage::~DMacroPage()
{
    // The hooks keep every keystroke from the other windows: never leave
    // them installed for a page that is gone.
    if (m_isRecording)
        m_hook.stopHook();
    delete ui;
}

void DMacroPage::setMacroFile(const char* macroFilePath, xmlInterface* store)
{
    // The whole path is kept: a path cut to a fixed length would name another file.
    m_macroFilePath = QByteArray(macroFilePath ? macroFilePath : "");
    // Not owned, and it may be null: reads then give nothing and most edits report failure.
    m_xml = store;
}

// Replaces the dialogs used by export and import. Each chooser must return an empty string when
// nothing is chosen, since the callers treat empty as cancel.
void DMacroPage::setFileChoosers(FolderChooser chooseFolder, FileChooser chooseFile)
{
    m_chooseFolder = std::move(chooseFolder);
    m_chooseFile = std::move(chooseFile);
}

void DMacroPage::notice(const QString& text)
{
    // Notices appear at the centre of the page.
    m_notice->showNoticeAt(text, rect().center());
}

// ---------------------------------------------------------------- key names

void DMacroPage::loadKeyboardInfo()
{
    // Once loaded, the maps stay. A failed read leaves them empty, so the next call tries again.
    if (!m_keyUsages.isEmpty())
        return;
    QByteArray text;
    if (!KeyboardLayout::readBuiltInFile(QLatin1String(kLayoutFile), &text)) {
        qDebug() << "------------------------ loadKeyboardInfo => fp == NULL -------------------------";
        return;
    }
    parseKeyboardInfo(text.data());
}

void DMacroPage::parseKeyboardInfo(char* text)
{
    KeyboardLayout layout;
    // Null text, or a layout that does not parse, adds nothing.
    if (text == nullptr || !layout.parse(QByteArray(text)))
        return;
    // Rows run from 1 to GridRows inclusive.
    for (int row = 1; row <= KeyboardLayout::GridRows; ++row) {
        for (const KeyLayoutEntry& entry : layout.row(row)) {
            // Fn keys are never captured or named.
            if (entry.isFn())
                continue;
            // A virtual key that a main key shares with a keypad key (Enter)
            // stands for the main key: that is the key it is without the
            // extended flag the hooks do not deliver.
            if (m_keyUsages.contains(entry.qtDec) && isKeypadUsage(entry.dec)
                && !isKeypadUsage(m_keyUsages.value(entry.qtDec)))
                continue;
            // Whatever order two entries sharing a key come in, the main key wins: a later main
            // key overwrites a keypad one, and a later keypad key is skipped above.
            m_keyNames.insert(entry.qtDec, entry.caption);
            m_keyUsages.insert(entry.qtDec, entry.dec);
        }
    }
    qDebug() << "----------------------- *** Load Over *** ------------------------";
}

// ---------------------------------------------------------------- macro list

void DMacroPage::clearMacroListRows()
{
    m_macroListLayout = ui->verticalLayout_17;
    // The walk goes from the end, so takeAt leaves the lower, unvisited indices in place. Spacers
    // are skipped, so new rows still go in before the trailing one.
    for (int i = m_macroListLayout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = m_macroListLayout->itemAt(i);
        if (item->spacerItem())
            continue;
        m_macroListLayout->takeAt(i);
        if (QWidget* widget = item->widget()) {
            // Hidden at once and freed when control returns to the event loop.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void DMacroPage::clearEventRows()
{
    m_eventListLayout = ui->verticalLayout_20;
    for (int i = m_eventListLayout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = m_eventListLayout->itemAt(i);
        if (item->spacerItem())
            continue;
        m_eventListLayout->takeAt(i);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void DMacroPage::loadMacroList()
{
    // Rebuilds the whole list from the file; the first macro becomes selected and its events are
    // shown. An empty or unreadable file leaves the list empty and the empty-events page on view.
    clearMacroListRows();
    m_entries.clear();
    m_selectedEntry = nullptr;

    QList<IndexNamePair> pairs;
    if (m_xml)
        m_xml->SelectAllNodes(macroFile(), &pairs);
    if (pairs.isEmpty()) {
        showEventList(false);
        return;
    }
    for (const IndexNamePair& pair : pairs) {
        DMacroListItem* entry = addMacroEntry(pair.index, pair.name);
        // Only the file's first macro gets the selected look.
        if (m_selectedEntry == nullptr) {
            m_selectedEntry = entry;
            entry->setSelected(true);
        }
        m_entries.append(entry);
    }
    // The entry passed is null because it is already marked as selected above. selectMacro then
    // only loads the events and skips its reset of timing and recorded events.
    selectMacro(nullptr, pairs.first().index, pairs.first().name);
}

DMacroListItem* DMacroPage::addMacroEntry(const QString& index, const QString& name)
{
    auto* entry = new DMacroListItem(ui->scrollAreaWidgetContents_2);
    connect(entry, &DMacroListItem::sigMacroItemMouseClicked, this,
            &DMacroPage::onMacroItemMouseClicked);
    connect(entry, &DMacroListItem::sigModifyMacroItemNameIsEmpty, this,
            &DMacroPage::onModifyMacroItemNameIsEmpty);
    connect(entry, &DMacroListItem::sigModifyMacroItemNameSuccess, this,
            &DMacroPage::onModifyMacroItemNameSuccess);
    connect(entry, &DMacroListItem::sigModifyMacroItemNameFailed, this,
            &DMacroPage::onModifyMacroItemNameFailed);
    connect(entry, &DMacroListItem::sigExportMacroChildList, this,
            &DMacroPage::onExportMacroChildList);
    connect(entry, &DMacroListItem::sigDeleteMacro, this, &DMacroPage::onDeleteMacro);
    entry->setMacroFile(macroFile(), m_xml);
    entry->setMacroInfo(index, name);
    // New entries take the current lock state, so an entry added during recording is locked too.
    entry->setOperationsLocked(m_isRecording);
    // Inserted before the list's trailing spacer.
    m_macroListLayout->insertWidget(m_macroListLayout->count() - 1, entry);
    return entry;
}

// Returns null unless the sender is an entry of the current list. A signal from an entry already
// removed, or a direct call with no sender, is ignored.
DMacroListItem* DMacroPage::senderEntry() const
{
    auto* entry = qobject_cast<DMacroListItem*>(sender());
    return m_entries.contains(entry) ? entry : nullptr;
}

void DMacroPage::onMacroItemMouseClicked(QString strMacroIndex, QString strMacroName)
{
    DMacroListItem* entry = senderEntry();
    if (m_isRecording && entry == m_selectedEntry) {
        // The macro recorded into: the recording and its rows stay.
        return;
    }
    // Another macro ends the recording: what was recorded stays with the
    // macro it was recorded for.
    if (m_isRecording && entry) {
        // finishRecording saves into the macro still current, before selectMacro switches
        // m_currentIndex.
        finishRecording();
        selectMacro(entry, strMacroIndex, strMacroName);
        noticeRecordingStopped();
        return;
    }
    // With a null entry, outside recording, the events of the given index are reloaded and the
    // list's looks stay as they are.
    selectMacro(entry, strMacroIndex, strMacroName);
}

// Shows a macro's events, read afresh from the file. A new entry also moves the selected look and
// drops the timing and any recorded events; a null or unchanged entry only rebuilds the rows. Any
// event selection is dropped, and the total restarts from 0 and is summed again row by row.
void DMacroPage::selectMacro(DMacroListItem* entry, const QString& index, const QString& name)
{
    if (entry && entry != m_selectedEntry) {
        m_lastDelay = 0;
        m_totalTime = 0;
        for (DMacroListItem* e : qAsConst(m_entries))
            e->setSelected(e == entry);
        m_selectIndex = 0;
        m_selectedEntry = entry;
        m_recordedEvents.clear();
    }
    clearSelection();
    m_currentIndex = index;
    m_currentName = name;
    // A zero tick makes the next recorded event's delay 0.
    m_lastTick = 0;
    m_lastDelay = 0;
    clearEventRows();
    m_eventRows.clear();
    setTotalTime(0);

    QList<MacroEventRecord> events;
    if (m_xml)
        m_xml->SelectAll(macroFile(), index.toUtf8().constData(), &events);
    // A macro with no events shows the empty page.
    showEventList(!events.isEmpty());
    for (const MacroEventRecord& event : qAsConst(events))
        appendEventRow(event);
}

void DMacroPage::appendEventRow(const MacroEventRecord& event)
{
    // A stored delay that does not parse as an int counts as 0 in the row and the total.
    const int delay = numberOrZero(FixedText::toString(event.delay));
    DCatchKeyAndMouseItem* row = makeEventRow(
        FixedText::toString(event.mark), delay, FixedText::toString(event.type),
        numberOrZero(FixedText::toString(event.keyCode)), FixedText::toString(event.codeName),
        FixedText::toString(event.operateExplain));
    m_eventListLayout->insertWidget(m_eventListLayout->count() - 1, row);
    m_eventRows.append(row);
    // For example, rows of 100, 0 and 250 give a total of 350.
    setTotalTime(m_totalTime + delay);
}

DCatchKeyAndMouseItem* DMacroPage::makeEventRow(const QString& mark, int delay,
                                                const QString& type, int keyCode,
                                                const QString& codeName,
                                                const QString& operateExplain)
{
    auto* row = new DCatchKeyAndMouseItem(mark, ui->scrollAreaWidgetContents_3);
    row->setEventInfo(delay, type, keyCode, codeName, operateExplain);
    connect(row, &DCatchKeyAndMouseItem::sigKeyOrMouseEventClick, this,
            &DMacroPage::onKeyOrMouseEventClick);
    connect(row, &DCatchKeyAndMouseItem::sigDeleteKeyAndMouseEvent, this,
            &DMacroPage::onDeleteKeyAndMouseEvent);
    return row;
}

void DMacroPage::insertEventWidget(QString mark, int delay, QString type, int keyCode,
                                   QString codeName, QString operateExplain, int position)
{
    DCatchKeyAndMouseItem* row = makeEventRow(mark, delay, type, keyCode, codeName, operateExplain);
    // Clamped to the row count, so a position past the end puts the row last, above the spacer.
    // m_eventRows only records which rows belong to the view; positions come from the layout.
    m_eventListLayout->insertWidget(qBound(0, position, eventRowCount()), row);
    m_eventRows.append(row);
}

int DMacroPage::eventRowCount() const
{
    // Every item but the trailing spacer.
    return m_eventListLayout->count() - 1;
}

DCatchKeyAndMouseItem* DMacroPage::eventRowAt(int position) const
{
    // Positions out of range, including the spacer's slot, give null.
    if (position < 0 || position >= eventRowCount())
        return nullptr;
    return qobject_cast<DCatchKeyAndMouseItem*>(m_eventListLayout->itemAt(position)->widget());
}

void DMacroPage::setTotalTime(int totalTime)
{
    m_totalTime = totalTime;
    ui->label_TotalTime->setText(QString::number(m_totalTime) + QStringLiteral(" MS"));
}

void DMacroPage::showEventList(bool haveEvents)
{
    ui->stackedWidget_2->setCurrentWidget(haveEvents ? ui->page_catchList : ui->page_isEmpty);
}

void DMacroPage::clearSelection()
{
    m_isEventSelected = false;
    m_selectItem = nullptr;
}

void DMacroPage::emitMacroListChanged()
{
    emit sigMacroListHaveChanged(m_currentIndex, m_currentName);
}

// Returns the first unused index, walking the indices in the file's order. Indices 1, 2 and 4 give
// 3; 2 and 3 give 1; 1 and 2 give 3; an empty file gives 1.
int DMacroPage::nextFreeIndex(const QList<IndexNamePair>& pairs)
{
    if (pairs.isEmpty())
        return 1;
    int previous = 0;
    bool first = true;
    for (const IndexNamePair& pair : pairs) {
        const int index = leadingNumber(pair.index);
        // A list that does not start at 1 has 1 free.
        if (first && index != 1)
            return 1;
        if (!first && index > previous + 1)
            return previous + 1;
        previous = index;
        first = false;
    }
    return previous + 1;
}

void DMacroPage::on_pushButton_Add_clicked()
{
    // Locked while recording; should it come anyway, the recording is kept
    // first, for the macro it was made for.
    if (m_isRecording)
        stopRecording();
    QList<IndexNamePair> pairs;
    if (m_xml)
        m_xml->SelectAllNodes(macroFile(), &pairs);
    // The number serves as both index and name: with macros 1, 2 and 4 the new one is index 3,
    // named Macro3.
    const int index = nextFreeIndex(pairs);
    const QString name = QStringLiteral("Macro%1").arg(index);
    // A macro file that cannot be read or written takes nothing.
    if (m_xml == nullptr
        || !m_xml->AddMacroNode(macroFile(), QByteArray::number(index).constData(),
                                name.toUtf8().constData())) {
        notice(tr("Add macro failed"));
        return;
    }
    // Rebuilt from the file, which also moves the selection to the first macro.
    loadMacroList();
    emit sigMacroEntriesChanged();
    notice(tr("Add macro successful"));
}

void DMacroPage::onDeleteMacro(QString strMacroIndex, QString strMacroName)
{
    Q_UNUSED(strMacroName);
    DMacroListItem* entry = senderEntry();
    if (entry == nullptr)
        return;
    // Any recording is saved to its macro before the list changes under it.
    if (m_isRecording)
        stopRecording();
    if (m_xml == nullptr || !m_xml->DeleteNode(macroFile(), strMacroIndex.toUtf8().constData())) {
        notice(tr("Operate failed"));
        return;
    }
    // The view changes only after the file has dropped the macro.
    m_macroListLayout->removeWidget(entry);
    entry->hide();
    entry->deleteLater();
    m_entries.removeOne(entry);
    // Cleared so that m_selectedEntry does not keep pointing at an entry about to be freed.
    if (m_selectedEntry == entry)
        m_selectedEntry = nullptr;
    // Deleting a macro that is not on view leaves the event rows as they are.
    if (strMacroIndex == m_currentIndex)
        selectFirstRemainingMacro();
    emit sigMacroEntriesChanged();
    // Told once the view shows what follows the deletion.
    notice(tr("Delete macro successful"));
}

void DMacroPage::selectFirstRemainingMacro()
{
    // Cleared so selectMacro sees the first entry as new and moves the looks and the resets to it.
    m_selectedEntry = nullptr;
    QList<IndexNamePair> pairs;
    if (m_xml)
        m_xml->SelectAllNodes(macroFile(), &pairs);
    if (!pairs.isEmpty() && !m_entries.isEmpty()) {
        // The first entry and the file's first macro are taken to be the same one, since the
        // entries were made from the file in its order.
        selectMacro(m_entries.first(), pairs.first().index, pairs.first().name);
        return;
    }
    // The macro on view is gone from the file: nothing may be edited in it.
    selectMacro(nullptr, QString(), QString());
}

void DMacroPage::onModifyMacroItemNameIsEmpty()
{
    notice(tr("Macro name can't be empty"));
}

void DMacroPage::onModifyMacroItemNameFailed()
{
    notice(tr("Operate failed"));
}

void DMacroPage::onModifyMacroItemNameSuccess()
{
    // The announcements and Clear name the macro as the file now does.
    DMacroListItem* entry = senderEntry();
    // Only a rename of the macro on view changes the current name.
    if (entry && entry == m_selectedEntry && entry->getIndex() == m_currentIndex)
        m_currentName = entry->getName();
    emit sigMacroEntriesChanged();
    notice(tr("Modify macro name successful"));
}

// ---------------------------------------------------------------- language, looks

void DMacroPage::retranslate()
{
    ui->retranslateUi(this);
    // retranslateUi resets the form's texts, the record button's label among them, so a running
    // recording's look is applied again.
    if (m_isRecording)
        setRecordLook(true);
    // The default delay goes back to 100 and the insert delay field is emptied.
    ui->lineEdit_DefaultDelayNum->setText(QStringLiteral("100"));
    ui->lineEdit_EnterDelayNum->clear();
    setTooltips();
}

void DMacroPage::setTooltips()
{
    // Besides the tooltips, this resets the insert choices to insert after, key kind and left
    // button, then reloads the macro on view.
    ui->radioButton_InsertAfter->setChecked(true);
    ui->radioButton_Key->setChecked(true);
    ui->radioButton_MouseLeft->setChecked(true);
    ui->pushButton_Import->setToolTip(tr("Import"));
    ui->pushButton_Add->setToolTip(tr("Add"));
    ui->pushButton_ClearMacroLst->setToolTip(tr("Clear"));
    ui->pushButton_MoveUp->setToolTip(tr("Up"));
    ui->pushButton_MoveDown->setToolTip(tr("Down"));
    // Before any macro is shown, as in the constructor, nothing is reloaded.
    if (m_currentName.isEmpty() || m_xml == nullptr)
        return;
    // Only a macro still in the file is reloaded: its rows are rebuilt and the event selection is
    // dropped.
    if (m_xml->FindNode(macroFile(), m_currentIndex.toUtf8().constData()))
        selectMacro(nullptr, m_currentIndex, m_currentName);
}

void DMacroPage::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void DMacroPage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
}

void DMacroPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The side columns get 28% each and the centre 44%. At width 1000, tenth is 100, giving 280,
    // 440 and 280. The remainder of the division is lost: 1009 gives the same widths.
    const int tenth = contentsRect().width() / 10;
    ui->frame_Left->setMaximumWidth(static_cast<int>(tenth * 2.8));
    ui->frame_Center->setMaximumWidth(static_cast<int>(tenth * 4.4));
    ui->frame_Right->setMaximumWidth(static_cast<int>(tenth * 2.8));
}

void DMacroPage::onScrollAreaValueChanged(int value)
{
    qDebug() << "---------------- ScrollArea ------------------- value:" << value;
}

void DMacroPage::onSliderReleased()
{
    qDebug() << "---------------- ScrollArea ------------------- value:"
             << ui->scrollArea_3->verticalScrollBar()->value();
}

// ---------------------------------------------------------------- recording

bool DMacroPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->frame_Record) {
        // Enter and Leave keep the pointer-over flag for isOverOwnWindow; a release over the frame
        // toggles recording.
        if (event->type() == QEvent::Enter)
            m_pointerOverRecord = true;
        else if (event->type() == QEvent::Leave)
            m_pointerOverRecord = false;
        else if (event->type() == QEvent::MouseButtonRelease)
            toggleRecord();
    }
    if (watched == ui->lineEdit_EnterKey || watched == ui->lineEdit_PressKey) {
        if (event->type() == QEvent::FocusIn) {
            qDebug() << "---------------- QEvent::FocusIn -------------------";
            // Focusing a key field installs the hooks, so the next key pressed anywhere lands in
            // that field.
            m_hook.startHook();
        } else if (event->type() == QEvent::FocusOut) {
            qDebug() << "---------------- QEvent::FocusOut -------------------";
            // Starting a recording takes the focus from the key fields; the
            // recording needs the hooks, so they stay.
            if (!m_isRecording)
                m_hook.stopHook();
        }
    }
    // Events pass on unchanged; the filter only watches them.
    return QWidget::eventFilter(watched, event);
}

void DMacroPage::toggleRecord()
{
    if (m_isRecording)
        stopRecording();
    else
        startRecording();
}

void DMacroPage::startRecording()
{
    // Recording needs a macro to record into.
    if (m_selectedEntry == nullptr)
        return;
    // If the hooks cannot start, nothing changes and the page stays unlocked.
    if (!m_hook.startHook()) {
        notice(tr("Recording cannot start: keyboard and mouse input are not available"));
        return;
    }
    // The limit notice may appear once per recording.
    m_eventLimitTold = false;
    // Presses from an earlier recording must not pair with this recording's releases.
    m_buttonsDown.clear();
    // Shown even for an empty macro, so the new rows appear.
    showEventList(true);
    m_isRecording = true;
    setRecordLook(true);
    notice(tr("Start record macro"));
    m_lastTick = 0;
    m_lastDelay = 0;
    // Refreshes the label; recording continues the macro's total.
    setTotalTime(m_totalTime);
    // Locks the editing panes and every macro entry.
    setEditingEnabled(false);
}

void DMacroPage::dropUnfinishedClicks()
{
    // A button still down when the recording ends is the click that ended it
    // (on another macro, page or window); played back, it would leave the
    // button held.
    for (int i = m_recordedEvents.size() - 1; i >= 0; --i) {
        // The walk goes from the end, so removeAt leaves the entries not yet visited in place.
        const MacroEventRecord& event = m_recordedEvents.at(i);
        if (FixedText::toString(event.type) != QLatin1String("mouse")
            || FixedText::toString(event.operateExplain) != QLatin1String("down"))
            continue;
        // The release is the button's own up message (its mark may be that
        // of a later press).
        const QByteArray upMessage = QByteArray::number(QByteArray(event.keyCode).toInt() + 1);
        const bool released = std::any_of(
            m_recordedEvents.cbegin() + i + 1, m_recordedEvents.cend(),
            [&upMessage](const MacroEventRecord& later) {
                return QByteArray(later.type) == "mouse" && QByteArray(later.keyCode) == upMessage;
            });
        // Only the press goes; key events are never dropped here.
        if (!released)
            m_recordedEvents.removeAt(i);
    }
}

void DMacroPage::stopRecording()
{
    finishRecording();
    noticeRecordingStopped();
}

void DMacroPage::finishRecording()
{
    // The hooks go first, so no event is added while the events are saved.
    m_hook.stopHook();
    m_isRecording = false;
    setRecordLook(false);
    // Trimmed before saving, so the saved recording holds no mouse press without its release.
    dropUnfinishedClicks();
    // Saving reloads the rows from the file, so the rows of dropped presses disappear too.
    saveRecordedEvents();
    m_recordedEvents.clear();
    setEditingEnabled(true);
    // Announced while the recorded macro is still the current one.
    emitMacroListChanged();
}

void DMacroPage::noticeRecordingStopped()
{
    // Placed once the event list shows what follows the recording ("Record
    // is empty", another macro): placed before, it could lie on that.
    notice(tr("Stop record macro"));
}

void DMacroPage::setRecordLook(bool recording)
{
    if (recording) {
        ui->frame_Record->setStyleSheet(QLatin1String(
            "QFrame#frame_Record{border-radius: 8px; border: 2px solid #ff3135;}"));
        ui->frame_RecordIco->setStyleSheet(
            QStringLiteral("border-image: url(:/images/macro/recordSel.png);"));
        ui->label->setStyleSheet(QStringLiteral(
            "color: rgb(255, 49, 53); font: 75 13pt \"Microsoft YaHei\";"));
        ui->label->setText(tr("Stop"));
    } else {
        ui->frame_Record->setStyleSheet(QLatin1String(
            "QFrame#frame_Record{border-radius: 8px; border: 2px solid #323232;}"
            "QFrame#frame_Record:hover{border: 2px solid #ff3135;}"));
        ui->frame_RecordIco->setStyleSheet(
            QStringLiteral("border-image: url(:/images/macro/recordDef.png);"));
        ui->label->setStyleSheet(QStringLiteral(
            "color: rgb(255, 255, 255); font: 75 13pt \"Microsoft YaHei\";"));
        ui->label->setText(tr("Record"));
    }
}

QVector<QWidget*> DMacroPage::lockedWhileRecording() const
{
    // The panes that edit events, and what would make another macro current
    // under a running recording (Add and Import rebuild the list).
    return {ui->frame_6, ui->frame_5, ui->frame_Center, ui->pushButton_Add, ui->pushButton_Import};
}

void DMacroPage::setEditingEnabled(bool enabled)
{
    for (QWidget* control : lockedWhileRecording())
        control->setEnabled(enabled);
    // Nor may the one recorded into be removed.
    for (DMacroListItem* entry : qAsConst(m_entries))
        entry->setOperationsLocked(!enabled);
}

void DMacroPage::onKeyboardRecviveStream(int keyCode, int flag)
{
    // An unknown code gives an empty name and usage -1.
    const QString name = m_keyNames.value(keyCode);
    const int usage = m_keyUsages.value(keyCode, -1);
    // Outside recording, a key only fills the focused key field.
    if (!m_isRecording) {
        captureKey(name, usage);
        return;
    }
    // A non-zero flag is treated as a press and zero as a release.
    if (flag != 0) {
        recordKeyDown(name, usage);
        return;
    }
    m_lastKeyUsage = usage;
    m_lastKeyName = name;
    // A release without a pending press, such as a key already down when recording began, adds
    // nothing.
    if (!m_pendingPresses.contains(usage))
        return;
    // take removes the pairing, so the release uses the press's mark once.
    m_currentMark = m_pendingPresses.take(usage);
    recordKeyUp();
}

void DMacroPage::captureKey(const QString& name, int usage)
{
    // Kept for Insert and Modify, which read the usage and name from here.
    m_capturedKeyName = name;
    m_capturedKeyCode = usage;
    // Goes to the insert field when it has focus, otherwise to the modify field.
    if (ui->lineEdit_EnterKey->hasFocus())
        ui->lineEdit_EnterKey->setText(name);
    else
        ui->lineEdit_PressKey->setText(name);
}

bool DMacroPage::isOverOwnWindow(LPARAM lParam) const
{
    // With no position in the event, the record frame's pointer-over flag is all the page knows.
    if (lParam == 0)
        return m_pointerOverRecord;
    return WindowsHookInterface::isOverOwnWindow(lParam);
}

// Decides whether a mouse event stays out of the recording, and keeps m_buttonsDown, the presses
// recorded and not yet released, up to date. Example: a kept 513 press lets its 514 release be
// recorded and is removed; a second 514 then finds nothing and is dropped.
bool DMacroPage::isLeftOut(int downMessage, bool down, LPARAM lParam)
{
    // A release goes with its press, wherever it lands: it is left out with
    // a press that was, and with one from before the recording (the click
    // that started it).
    if (!down)
        return !m_buttonsDown.remove(downMessage);
    // A press on one of the program's windows (the page, the main window's
    // tabs and title bar, a dialog) starts, ends or steers the recording, or
    // does nothing while its control is locked: it is no part of the macro.
    // The event's own position decides: the widgets' enter and leave events
    // may come after the hook's report of the click.
    if (isOverOwnWindow(lParam)) {
        // Removed so that an earlier press of the same button, still kept, cannot pair with this
        // press's release.
        m_buttonsDown.remove(downMessage);
        return true;
    }
    // Kept until its release arrives.
    m_buttonsDown.insert(downMessage);
    return false;
}

void DMacroPage::onMouseRecviveStream(int nCode, WPARAM wParam, LPARAM lParam)
{
    Q_UNUSED(nCode);
    if (!m_isRecording)
        return;
    for (const MouseMessage& m : kRecordedMouseMessages) {
        if (WPARAM(m.message) != wParam)
            continue;
        // For an up message, its press is the message before: 514 pairs with 513.
        const int downMessage = m.down ? m.message : m.message - 1;
        if (isLeftOut(downMessage, m.down, lParam))
            return;
        // The table's name and message go into the event unchanged.
        if (m.down)
            recordMouseDown(QLatin1String(m.codeName), m.message);
        else
            recordMouseUp(QLatin1String(m.codeName), m.message);
        return;
    }
}

// Returns a random mark of 16 hex digits: the UUID's text without braces and hyphens, cut to its
// first 16 digits and lowercased. The down and up events of one press carry the same mark.
QString DMacroPage::makeMark()
{
    QString mark = QUuid::createUuid().toString();
    mark.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    return mark.left(16).toLower();
}

int DMacroPage::measuredDelay()
{
    // For example, with the last tick at 4294967290 and now at 6 after the wrap, 6 - 4294967290 as
    // 32 bits is 12.
    const quint32 now = tickCount();
    // Unsigned difference: right across the clock's wrap too.
    m_lastDelay = m_lastTick == 0 ? 0 : static_cast<int>(now - m_lastTick);
    m_lastTick = now;
    // Also kept in m_lastDelay, which the record methods pass on.
    return m_lastDelay;
}

void DMacroPage::recordKeyDown(QString name, int usage)
{
    // Each press gets a fresh mark, which its release will reuse.
    m_currentMark = makeMark();
    measuredDelay();
    m_lastKeyUsage = usage;
    m_lastKeyName = name;
    // The press waits here for its release under the key's usage.
    m_pendingPresses.insert(usage, m_currentMark);
    addRecordedEvent(m_currentMark, m_lastDelay, QStringLiteral("key"), usage, name,
                     QStringLiteral("down"));
}

void DMacroPage::recordKeyUp()
{
    measuredDelay();
    // Uses the name and usage that onKeyboardRecviveStream stored just before.
    addRecordedEvent(m_currentMark, m_lastDelay, QStringLiteral("key"), m_lastKeyUsage,
                     m_lastKeyName, QStringLiteral("up"));
}

void DMacroPage::recordMouseDown(QString name, int message)
{
    // The mark goes to m_currentMark, where the next mouse release picks it up.
    m_currentMark = makeMark();
    measuredDelay();
    addRecordedEvent(m_currentMark, m_lastDelay, QStringLiteral("mouse"), message, name,
                     QStringLiteral("down"));
}

void DMacroPage::recordMouseUp(QString name, int message)
{
    // The release carries m_currentMark, the mark of the latest recorded press, which may belong
    // to another button or a key.
    measuredDelay();
    addRecordedEvent(m_currentMark, m_lastDelay, QStringLiteral("mouse"), message, name,
                     QStringLiteral("up"));
}

// Turns a measured delay into the stored one by delay mode. Recorded keeps it, no delay gives 0,
// and default reads the default field: "250" gives 250, while "" or "2x" gives 0. With no mode
// checked, the measured value stays.
int DMacroPage::delayForMode(int measured) const
{
    if (ui->radioButton_RecordDelay->isChecked())
        return measured;
    if (ui->radioButton_NoDelay->isChecked())
        return 0;
    if (ui->radioButton_DefaultDelay->isChecked()) {
        const QString text = ui->lineEdit_DefaultDelayNum->text();
        static const QRegExp decimal(QStringLiteral("[0-9]+"));
        return decimal.exactMatch(text) ? numberOrZero(text) : 0;
    }
    return measured;
}

void DMacroPage::addRecordedEvent(QString mark, int delay, QString type, int keyCode,
                                  QString codeName, QString operateExplain)
{
    // The count includes the trailing spacer. With 39 rows the count is 40 and one more event is
    // added; with 40 rows it is 41 and the event is dropped.
    if (m_eventListLayout->count() > kEventLimitItems) {
        // Said once per recording; the recording goes on.
        if (!m_eventLimitTold)
            notice(tr("The record of events has reached the limit"));
        m_eventLimitTold = true;
        return;
    }
    // The mode is applied before the total, the record and the row use the delay.
    delay = delayForMode(delay);
    m_recordedEvents.append(eventRecord(mark, delay, type, keyCode, codeName, operateExplain));
    setTotalTime(m_totalTime + delay);
    DCatchKeyAndMouseItem* row = makeEventRow(mark, delay, type, keyCode, codeName, operateExplain);
    // Appended as the last row, just above the spacer.
    m_eventListLayout->insertWidget(eventRowCount(), row);
    m_eventRows.append(row);
    // Keeps the newest row in view. With 10 rows and frame_11 400 pixels high the value is 600 -
    // 400 - 58 = 142; the scroll bar clamps values outside its range.
    ui->scrollArea_3->verticalScrollBar()->setValue(60 * m_eventRows.size()
                                                    - ui->frame_11->height() - 58);
}

void DMacroPage::saveRecordedEvents()
{
    // Appended to the macro's stored events, after which the view is rebuilt from the file.
    if (m_xml)
        m_xml->AddMacroItems(macroFile(), m_currentIndex.toUtf8().constData(), m_recordedEvents);
    selectMacro(nullptr, m_currentIndex, m_currentName);
}

// ---------------------------------------------------------------- editing

void DMacroPage::onKeyOrMouseEventClick(QString delay, QString type, QString keyCode,
                                        QString codeName, QString operateExplain)
{
    Q_UNUSED(keyCode);
    auto* row = qobject_cast<DCatchKeyAndMouseItem*>(sender());
    // Ignores signals from rows no longer on view.
    if (row == nullptr || !m_eventRows.contains(row))
        return;
    ui->lineEdit_PressKey->clear();
    m_selectItem = row;
    // Any action text containing "down" counts as down (action 0); anything else counts as up (1).
    const bool down = operateExplain.contains(QLatin1String("down"));
    m_selectOperateExplain = down ? QStringLiteral("down") : QStringLiteral("up");
    m_selectAction = down ? 0 : 1;
    m_selectMark = row->getMark();
    // The position in the layout, which Insert and Move use.
    m_selectIndex = m_eventListLayout->indexOf(row);
    ui->lineEdit_DelayNum->setText(delay);

    // Only the exact kinds switch the property pane; the button choice below matches by substring.
    if (type == QLatin1String("key")) {
        ui->stackedWidget_Property->setCurrentWidget(ui->page_1);
        ui->radioButton_KeyboardEvent->setChecked(true);
    } else if (type == QLatin1String("mouse")) {
        ui->stackedWidget_Property->setCurrentWidget(ui->page_2);
        ui->radioButton_MouseEvent->setChecked(true);
    }
    if (type.contains(QLatin1String("mouse"))) {
        if (codeName.contains(QLatin1String("Left")))
            ui->radioButton_1left->setChecked(true);
        else if (codeName.contains(QLatin1String("Center")))
            ui->radioButton_2center->setChecked(true);
        else if (codeName.contains(QLatin1String("Right")))
            ui->radioButton_3right->setChecked(true);
    } else {
        // Key events show their key name for editing.
        ui->lineEdit_PressKey->setText(codeName);
    }
    m_isEventSelected = true;
    showSelectionLooks(operateExplain);
}

void DMacroPage::showSelectionLooks(const QString& operateExplain)
{
    // First pass: the press's other event gets the lighter look and every other row the plain one.
    // Second pass: rows with the selected mark and action, normally just the clicked row, get the
    // red selected look over it.
    for (DCatchKeyAndMouseItem* row : qAsConst(m_eventRows)) {
        const bool partner =
            row->getMark() == m_selectMark && row->getOperateExplain() != operateExplain;
        row->setHighlight(partner);
    }
    m_selectItem->setHighlight(true);
    for (DCatchKeyAndMouseItem* row : qAsConst(m_eventRows)) {
        if (row->getMark() == m_selectMark && row->getOperateExplain() == operateExplain)
            row->setSelected(true);
    }
}

void DMacroPage::on_radioButton_Key_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->page_Key);
}

void DMacroPage::on_radioButton_Mouse_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->page_Mouse);
}

void DMacroPage::on_radioButton_Delay_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->page_Delay);
}

void DMacroPage::on_radioButton_KeyboardEvent_clicked()
{
    ui->lineEdit_PressKey->clear();
    ui->stackedWidget_Property->setCurrentWidget(ui->page_1);
}

void DMacroPage::on_radioButton_MouseEvent_clicked()
{
    ui->radioButton_1left->setChecked(true);
    ui->stackedWidget_Property->setCurrentWidget(ui->page_2);
}

// Fills the down and up halves of the press to insert from the insert pane. A key uses the key
// captured last for both halves. Returns false when neither the key nor the mouse kind is chosen.
bool DMacroPage::pressToInsert(InsertedPress* press) const
{
    if (ui->radioButton_Key->isChecked()) {
        press->type = QStringLiteral("key");
        press->downCode = press->upCode = m_capturedKeyCode;
        press->downName = press->upName = m_capturedKeyName;
        return true;
    }
    // The delay kind adds no event; with no kind chosen nothing happens.
    if (!ui->radioButton_Mouse->isChecked())
        return false;
    qDebug() << "-----------------------setCurrentText:" << "";
    struct Button { const QRadioButton* button; const char* debugLine; int down; const char* side; };
    const Button buttons[] = {
        {ui->radioButton_MouseCenter, "----------------------- Center ----------------------", 519, "Center"},
        {ui->radioButton_MouseRight, "----------------------- Right ----------------------", 516, "Right"},
        {ui->radioButton_MouseLeft, "----------------------- Left ----------------------", 513, "Left"},
    };
    // Left unless another button is checked.
    const Button* chosen = &buttons[2];
    // Checked in the order centre, right, left; the first checked button wins.
    for (const Button& b : buttons) {
        if (b.button->isChecked()) {
            chosen = &b;
            break;
        }
    }
    qDebug() << chosen->debugLine;
    press->type = QStringLiteral("mouse");
    press->downCode = chosen->down;
    // The release is the press message plus one: 516 gives 517.
    press->upCode = chosen->down + 1;
    press->downName = QLatin1String(chosen->side) + QStringLiteral(" Click Down");
    press->upName = QLatin1String(chosen->side) + QStringLiteral(" Click Up");
    return true;
}

void DMacroPage::on_pushButton_InsertMacro_clicked()
{
    if (!m_isEventSelected) {
        notice(tr("Please select a specific location first"));
        return;
    }
    // A key must first be captured through the insert key field.
    if (ui->radioButton_Key->isChecked() && m_capturedKeyName.isEmpty()) {
        notice(tr("Please enter a key"));
        return;
    }
    if (m_eventListLayout->count() > kEventLimitItems) {
        notice(tr("The record of events has reached the limit"));
        return;
    }
    InsertedPress press;
    if (!pressToInsert(&press))
        return;

    const QString mark = makeMark();
    // For example, with row 4 selected, insert after puts the press at 5 and 6. Insert before puts
    // it at 4 and 5, and the selected row moves to 6.
    int position = m_selectIndex;
    if (ui->radioButton_InsertAfter->isChecked())
        ++position;
    // A position past the last row (rows deleted above it) means the end.
    position = qBound(0, position, eventRowCount());

    // Both halves share one new mark and delay 0, so the total time does not change.
    const QList<MacroEventRecord> events = {
        eventRecord(mark, 0, press.type, press.downCode, press.downName, QStringLiteral("down")),
        eventRecord(mark, 0, press.type, press.upCode, press.upName, QStringLiteral("up")),
    };
    // The view shows only what the file took.
    if (m_xml == nullptr
        || !m_xml->InsertToSpecifyPositionItem(macroFile(), m_currentIndex.toUtf8().constData(),
                                               position, events)) {
        notice(tr("Operate failed"));
        return;
    }
    m_currentMark = mark;
    m_selectIndex = position;
    insertEventWidget(mark, 0, press.type, press.downCode, press.downName,
                      QStringLiteral("down"), m_selectIndex);
    insertEventWidget(mark, 0, press.type, press.upCode, press.upName, QStringLiteral("up"),
                      m_selectIndex + 1);
    notice(tr("Insert successful"));
    emitMacroListChanged();
}

// Writes the code and name of the checked button for action 0 (down) or 1 (up): right button with
// up gives 517 and "Right Click Up". With no button checked it returns false and leaves both
// outputs as they were.
bool DMacroPage::mouseButtonEvent(int action, int* keyCode, QString* codeName) const
{
    struct Button { const QRadioButton* button; int down; int up; const char* downName; const char* upName; };
    const Button buttons[] = {
        {ui->radioButton_1left, 513, 514, "Left Click Down", "Left Click Up"},
        {ui->radioButton_2center, 519, 520, "Center Click Down", "Center Click Up"},
        {ui->radioButton_3right, 516, 517, "Right Click Down", "Right Click Up"},
    };
    for (const Button& b : buttons) {
        if (!b.button->isChecked())
            continue;
        *keyCode = action == 0 ? b.down : b.up;
        *codeName = QLatin1String(action == 0 ? b.downName : b.upName);
        return true;
    }
    return false;
}

DCatchKeyAndMouseItem* DMacroPage::partnerOf(const DCatchKeyAndMouseItem* row) const
{
    // Returns the other row with the same mark and the other action, or null when the press has
    // only one row on view.
    for (DCatchKeyAndMouseItem* other : m_eventRows) {
        if (other != row && other->getMark() == row->getMark()
            && other->getOperateExplain() != row->getOperateExplain())
            return other;
    }
    return nullptr;
}

bool DMacroPage::updateStoredEvent(DCatchKeyAndMouseItem* row, int skip, const QString& delay,
                                   const QString& type, int keyCode, const QString& codeName)
{
    if (m_xml == nullptr)
        return false;
    // The record keeps the row's own mark and action, so only the edited fields change.
    const MacroEventRecord record = eventRecord(row->getMark(), delay, type,
                                                QString::number(keyCode), codeName,
                                                row->getOperateExplain());
    // Callers pass the row's action as skip, 0 for down and 1 for up, together with the mark the
    // press shares.
    return m_xml->UpDateItem(macroFile(), m_currentIndex.toUtf8().constData(),
                             m_selectMark.toUtf8().constData(), skip, record);
}

void DMacroPage::on_pushButton_ModifyMacro_clicked()
{
    qDebug() << "----------------- **** on_pushButton_ModifyMacro_clicked **** -------------------";
    if (!m_isEventSelected) {
        notice(tr("Please select a specific location first"));
        return;
    }
    // A selected row that has since left the view does nothing.
    if (m_selectItem == nullptr || !m_eventRows.contains(m_selectItem))
        return;
    if (ui->lineEdit_PressKey->text().isEmpty() && ui->radioButton_KeyboardEvent->isChecked()) {
        notice(tr("Please enter a key"));
        return;
    }
    DCatchKeyAndMouseItem* row = m_selectItem;
    int keyCode = 0;
    QString codeName;
    // A changed key name means a key was captured into the field, so its captured usage goes in.
    // An unchanged name keeps the stored code, which is also copied into m_capturedKeyCode.
    if (ui->lineEdit_PressKey->text() != row->getCodeName()) {
        keyCode = m_capturedKeyCode;
        codeName = ui->lineEdit_PressKey->text();
    } else {
        keyCode = numberOrZero(row->getKeyCode());
        m_capturedKeyCode = keyCode;
        codeName = row->getCodeName();
    }
    const bool isKey = ui->radioButton_KeyboardEvent->isChecked();
    const QString type = isKey ? QStringLiteral("key") : QStringLiteral("mouse");
    // A mouse event takes its code and name from the checked button and the row's action,
    // replacing the key values above.
    if (!isKey)
        mouseButtonEvent(m_selectAction, &keyCode, &codeName);

    const QString delayText = ui->lineEdit_DelayNum->text();
    // The typed text is stored as it stands; the number only feeds the total and the row.
    const int delay = numberOrZero(delayText);
    // The file is written first; on failure the view stays as it was.
    if (!updateStoredEvent(row, m_selectAction, delayText, type, keyCode, codeName)) {
        notice(tr("Operate failed"));
        return;
    }
    // The total moves by the change: a stored 100 and a typed 250 raise it by 150.
    setTotalTime(m_totalTime + delay - numberOrZero(row->getDelay()));
    row->setDelay(delay);
    row->setEventInfo(delay, type, keyCode, codeName, row->getOperateExplain());

    // The other event of the press follows, so a press stays one key or button.
    if (DCatchKeyAndMouseItem* partner = partnerOf(row)) {
        // The partner takes the other action. It keeps its own delay but takes the same kind and
        // key, or for a mouse event the same button in its own direction.
        const int partnerAction = m_selectAction == 0 ? 1 : 0;
        if (!isKey)
            mouseButtonEvent(partnerAction, &keyCode, &codeName);
        if (!updateStoredEvent(partner, partnerAction, partner->getDelay(), type, keyCode,
                               codeName)) {
            // The view goes back to what the file holds.
            selectMacro(nullptr, m_currentIndex, m_currentName);
            notice(tr("Operate failed"));
            return;
        }
        partner->setEventInfo(numberOrZero(partner->getDelay()), type, keyCode, codeName,
                              partner->getOperateExplain());
    }
    notice(tr("Modify successful"));
    emitMacroListChanged();
}

void DMacroPage::removeEventRow(DCatchKeyAndMouseItem* row)
{
    // The position is taken before removal, so the selection index can be shifted.
    const int position = m_eventListLayout->indexOf(row);
    m_eventRows.removeOne(row);
    m_eventListLayout->removeWidget(row);
    row->hide();
    row->deleteLater();
    // The row is still readable here: deleteLater frees it only once control returns to the event
    // loop.
    setTotalTime(m_totalTime - numberOrZero(row->getDelay()));
    // Removing the selected row drops the selection. Removing a row above it moves the index up by
    // one: with the selection at 5 and row 2 removed, the index becomes 4.
    if (row == m_selectItem)
        clearSelection();
    else if (position >= 0 && position < m_selectIndex)
        --m_selectIndex;
}

void DMacroPage::onDeleteKeyAndMouseEvent()
{
    auto* row = qobject_cast<DCatchKeyAndMouseItem*>(sender());
    if (row == nullptr || !m_eventRows.contains(row))
        return;
    const QString mark = row->getMark();
    // The partner is found while both rows are still listed.
    DCatchKeyAndMouseItem* partner = nullptr;
    for (DCatchKeyAndMouseItem* other : qAsConst(m_eventRows)) {
        if (other != row && other->getMark() == mark) {
            partner = other;
            break;
        }
    }
    removeEventRow(row);
    // Deleted in the file by mark, which both events of the press carry.
    if (m_xml)
        m_xml->DeleteItem(macroFile(), m_currentIndex.toUtf8().constData(),
                          mark.toUtf8().constData());
    // Each removal adjusts the total and the selection index itself, so the order does not matter.
    if (partner)
        removeEventRow(partner);
    emitMacroListChanged();
}

void DMacroPage::on_pushButton_MoveUp_clicked()
{
    moveSelectedEvent(true);
}

void DMacroPage::on_pushButton_MoveDown_clicked()
{
    moveSelectedEvent(false);
}

void DMacroPage::moveSelectedEvent(bool up)
{
    if (!m_isEventSelected) {
        notice(tr("Please select a specific location first"));
        return;
    }
    // The row directly above or below the selection.
    const int target = up ? m_selectIndex - 1 : m_selectIndex + 1;
    DCatchKeyAndMouseItem* moving = eventRowAt(m_selectIndex);
    DCatchKeyAndMouseItem* other = eventRowAt(target);
    // Where there is no row, at the top or bottom edge or with a stale index, nothing moves.
    if (moving == nullptr || other == nullptr)
        return;
    // An event never passes over the other event of its own press.
    if (other->getMark() == moving->getMark()
        && other->getOperateExplain() != moving->getOperateExplain())
        return;
    // The row is taken out and put back at the target. Moving row 3 down removes it, row 4 slides
    // to 3, and inserting at 4 puts the moved row after it.
    m_eventListLayout->removeWidget(moving);
    m_eventListLayout->insertWidget(target, moving);
    m_selectIndex = target;
    // 0 for a down event and 1 for an up event, telling the file which of the press's two events
    // to move.
    const int second = moving->getOperateExplain() == QLatin1String("down") ? 0 : 1;
    if (m_xml)
        m_xml->MoveItem(macroFile(), m_currentIndex.toUtf8().constData(),
                        moving->getMark().toUtf8().constData(), up ? 1 : 0, second);
    emitMacroListChanged();
}

void DMacroPage::on_pushButton_ClearMacroLst_clicked()
{
    // Needs a macro on view.
    if (m_currentName.isEmpty()) {
        notice(tr("Please select a macro first"));
        return;
    }
    // One save: the macro itself never goes missing on the way.
    if (m_xml == nullptr
        || !m_xml->ClearMacroItems(macroFile(), m_currentIndex.toUtf8().constData())) {
        notice(tr("Operate failed"));
        return;
    }
    clearEventRows();
    m_eventRows.clear();
    // Recorded events that have not been saved are dropped along with the rows.
    m_recordedEvents.clear();
    clearSelection();
    setTotalTime(0);
    showEventList(false);
    notice(tr("Clear record macro successful"));
    emitMacroListChanged();
}

// ---------------------------------------------------------------- import, export

QString DMacroPage::exportFileName(const QString& name, const QString& index)
{
    // The name is the macro's, typed by a user or taken from an imported
    // file: it may name a file in the chosen folder, never a path.
    QString base = name;
    // For example, "a/b" gives "a_b.xml", and an empty name with index 3 gives "Macro3.xml".
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    base.remove(QChar(0));
    if (base.isEmpty())
        base = QStringLiteral("Macro") + index;
    return base + QStringLiteral(".xml");
}

void DMacroPage::onExportMacroChildList(QString strMacroIndex, QString strMacroName)
{
    // An empty result means the dialog was cancelled.
    const QString folder = m_chooseFolder(this, tr("Save directory"), m_dialogFolder);
    if (folder.isEmpty()) {
        notice(tr("Please select save directory first"));
        return;
    }
    if (exportMacro(folder, strMacroIndex, strMacroName))
        notice(tr("Export macro successful"));
    else
        notice(tr("Export macro failed"));
}

bool DMacroPage::exportMacro(const QString& folder, const QString& index, const QString& name)
{
    if (m_xml == nullptr)
        return false;
    const QByteArray key = index.toUtf8();
    QList<MacroEventRecord> events;
    // A macro with no events exports a file holding only the macro node.
    m_xml->SelectAll(macroFile(), key.constData(), &events);

    // Joined by hand: QDir::filePath takes a name starting with ':' for a
    // built-in resource and returns it alone.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + exportFileName(name, index));
    const QFileInfo target(path);
    // The file must land directly in the chosen folder, whatever the name holds once cleanPath
    // resolves it.
    if (target.absolutePath() != QDir(folder).absolutePath())
        return false;
    // Exporting over the macro file itself would replace every macro by one.
    const QFileInfo macroFileInfo(QString::fromUtf8(m_macroFilePath));
    if (target.absoluteFilePath() == macroFileInfo.absoluteFilePath()
        || (target.exists() && target.canonicalFilePath() == macroFileInfo.canonicalFilePath()))
        return false;

    const QByteArray file = path.toUtf8();
    // The export keeps the macro's index and name, and its events are written after the node.
    m_xml->CreateXmlFile(file.constData());
    m_xml->AddMacroNode(file.constData(), key.constData(), name.toUtf8().constData());
    m_xml->AddMacroItems(file.constData(), key.constData(), events);

    // Read back: success needs the node and the same number of events as were read from the macro
    // file.
    QList<MacroEventRecord> written;
    m_xml->SelectAll(file.constData(), key.constData(), &written);
    return m_xml->FindNode(file.constData(), key.constData()) && written.size() == events.size();
}

void DMacroPage::on_pushButton_Import_clicked()
{
    // A running recording is saved to its macro before the list is rebuilt.
    if (m_isRecording)
        stopRecording();
    const QString filePath =
        m_chooseFile(this, tr("Open macro file"), m_dialogFolder, tr("Macro files(*.xml)"));
    // A cancelled dialog changes nothing and shows no notice.
    if (filePath.isEmpty())
        return;
    if (!importMacro(filePath)) {
        notice(tr("Import macro failed"));
        return;
    }
    // Rebuilt from the file, so the first macro becomes selected.
    loadMacroList();
    emit sigMacroEntriesChanged();
    notice(tr("Import macro successful"));
}

bool DMacroPage::importMacro(const QString& filePath)
{
    if (m_xml == nullptr)
        return false;
    const QByteArray source = filePath.toUtf8();
    QList<IndexNamePair> sourcePairs;
    m_xml->SelectAllNodes(source.constData(), &sourcePairs);
    // A file that cannot be read or holds no macro gives nothing to import.
    if (sourcePairs.isEmpty())
        return false;
    // Only the source file's last macro is imported.
    const QByteArray sourceIndex = sourcePairs.last().index.toUtf8();
    QList<MacroEventRecord> events;
    m_xml->SelectAll(source.constData(), sourceIndex.constData(), &events);

    QList<IndexNamePair> pairs;
    m_xml->SelectAllNodes(macroFile(), &pairs);
    // The new index follows the file's last macro: a last index of "7" gives 8, and one without
    // leading digits counts as 0, giving 1.
    const int newIndex = pairs.isEmpty() ? 1 : leadingNumber(pairs.last().index) + 1;
    const QByteArray index = QByteArray::number(newIndex);
    // The name is the file name up to its first dot: "my.macro.xml" gives "my". A file named
    // ".xml" gives an empty name, so the macro becomes Macro followed by its index.
    QString name = QFileInfo(filePath).fileName().section(QLatin1Char('.'), 0, 0);
    if (name.isEmpty())
        name = QStringLiteral("Macro%1").arg(newIndex);
    // A macro file that cannot be read or written takes nothing; a macro
    // whose events could not be stored is taken out again.
    if (!m_xml->AddMacroNode(macroFile(), index.constData(), name.toUtf8().constData()))
        return false;
    if (!m_xml->AddMacroItems(macroFile(), index.constData(), events)) {
        m_xml->DeleteNode(macroFile(), index.constData());
        return false;
    }
    return true;
}
