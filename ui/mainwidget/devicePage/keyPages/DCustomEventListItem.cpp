/*
 * setKeyInfo takes one stored assignment and reads its key code, label and kind from the record's
 * text fields. It fills two labels: the key label, elided with a tooltip when too wide, and the
 * text built by describe. describe turns the stored kind and value into text through one helper
 * per kind, and unknown numbers give empty text. A press anywhere on the item emits its key code
 * and label.
 */
#include "DCustomEventListItem.h"
#include "ui_DCustomEventListItem.h"

#include "MacroPlayMode.h"
#include "KeyAssignPageFrame.h"
#include "ui/common/PlainTextToolTip.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStringList>

DCustomEventListItem::DCustomEventListItem(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DCustomEventListItem)
{
    ui->setupUi(this);
}

DCustomEventListItem::~DCustomEventListItem()
{
    delete ui;
}

void DCustomEventListItem::setProfileName(const QString& name)
{
    m_profileName = name;
}

void DCustomEventListItem::setProfileDeleted(bool deleted)
{
    m_profileDeleted = deleted;
}

void DCustomEventListItem::setKeyInfo(KeyAssignRecord record, QMap<int, QString> keyNames)
{
    m_keyCode = KeyAssignPageFrame::readNumber(record.keyCode);
    m_keyLabel = QString::fromUtf8(record.keyChar);
    m_record = record;
    m_keyNames = keyNames;
    // Reset before measuring, so a label that was elided before and now fits reports false.
    m_elided = false;
    showKeyLabel();
    // An assignment without a description (a remap to a key the layout does
    // not name, an unknown kind) shows an empty text, not the form's filler.
    ui->label_CustomEvent->setText(describe(record));
}

void DCustomEventListItem::showKeyLabel()
{
    // The label's font comes from the style sheet, so the label is polished
    // before it is measured.
    ui->label_Key->ensurePolished();
    const QFontMetrics metrics(ui->label_Key->font());
    QString shown = m_keyLabel;
    // The limit is inclusive: a label exactly 54 pixels wide is also elided.
    if (metrics.horizontalAdvance(m_keyLabel) >= kKeyLabelWidth) {
        m_elided = true;
        shown = metrics.elidedText(m_keyLabel, Qt::ElideRight, kKeyLabelWidth);
        // The tooltip carries the full label that the elided text cuts off.
        ui->label_Key->setToolTip(PlainTextToolTip::of(m_keyLabel));
    } else {
        // Clears a tooltip left by an earlier, longer label.
        ui->label_Key->setToolTip(QString());
    }
    ui->label_Key->setText(shown);
}

QString DCustomEventListItem::describe(const KeyAssignRecord& record) const
{
    // The value is read once as a number for the kinds that store a number. Combination, text and
    // app kinds read it as text instead.
    const int value = KeyAssignPageFrame::readNumber(record.Value);
    switch (static_cast<OperateType>(KeyAssignPageFrame::readNumber(record.operateType))) {
    case OperateType::RemapKey:
        // QMap::value gives an empty string for a usage with no name.
        return m_keyNames.value(value);
    case OperateType::Macro:
        return tr("Macro:") + playModeText(KeyAssignPageFrame::readNumber(record.mode));
    case OperateType::CombinationKey:
        return combinationText(QString::fromUtf8(record.Value));
    case OperateType::Multimedia:
        return multimediaText(value);
    case OperateType::Mouse:
        return mouseText(value);
    case OperateType::Disable:
        return tr("Disable");
    case OperateType::Text:
    case OperateType::OpenApp:
        return QString::fromUtf8(record.Value);
    case OperateType::SwitchProfile:
        // The deleted state wins over the name. The name is only appended when the profile still
        // exists.
        return m_profileDeleted ? tr("Profile: (deleted)") : tr("Profile:") + m_profileName;
    case OperateType::Shortcuts:
        return shortcutText(value);
    default:
        return QString();
    }
}

QString DCustomEventListItem::combinationText(const QString& value) const
{
    // The value is "bits,usage": "3,30" gives the names for modifier bits 3 followed by the name
    // of usage 30, joined with '+'. A value without a comma gives an empty second part.
    const QStringList parts = value.split(QLatin1Char(','));
    const int bits = KeyAssignPageFrame::readNumber(parts.value(0).toUtf8().constData());
    const int usage = KeyAssignPageFrame::readNumber(parts.value(1).toUtf8().constData());
    QStringList names;
    // Bits of 0 or below add no modifier names, leaving just the key's name.
    if (bits > 0)
        names = ModifierBits::names(bits);
    if (m_keyNames.contains(usage))
        names << m_keyNames.value(usage);
    return names.join(QLatin1Char('+'));
}

QString DCustomEventListItem::playModeText(int mode)
{
    switch (mode) {
    case MacroPlayMode::PlayOnce:
        return tr("Play once");
    case MacroPlayMode::PlayTimes:
        return tr("Play multiple times");
    case MacroPlayMode::PlayToggle:
        return tr("Continous playback on/off");
    case MacroPlayMode::PlayWhileHeld:
        return tr("Play while assigned key is pressed");
    default:
        return QStringLiteral("");
    }
}

QString DCustomEventListItem::multimediaText(int action)
{
    switch (action) {
    case 0: return tr("Volume Up");
    case 1: return tr("Volume Down");
    case 2: return tr("Mute");
    case 3: return tr("Play/Pause");
    case 4: return tr("Next track");
    case 5: return tr("Prev track");
    case 6: return tr("Stop");
    default: return QStringLiteral("");
    }
}

QString DCustomEventListItem::mouseText(int action)
{
    switch (action) {
    case 0: return tr("Mouse Left");
    case 1: return tr("Mouse Center");
    case 2: return tr("Mouse Right");
    case 3: return tr("Wheel Up");
    case 4: return tr("Wheel Down");
    case 5: return tr("Mouse left side key-Go");
    case 6: return tr("Mouse left side key-Back");
    default: return QStringLiteral("");
    }
}

QString DCustomEventListItem::shortcutText(int action)
{
    // Only the listed numbers have text; 1, and any number above 11, give an empty string.
    switch (action) {
    case 0: return tr("Close window");
    case 2: return tr("Show desktop");
    case 3: return tr("Open my computer");
    case 4: return tr("Lock computer");
    case 5: return tr("Copy");
    case 6: return tr("Cut");
    case 7: return tr("Stick");
    case 8: return tr("Find");
    case 9: return tr("New");
    case 10: return tr("Print");
    case 11: return tr("Save");
    default: return QStringLiteral("");
    }
}

void DCustomEventListItem::mousePressEvent(QMouseEvent* event)
{
    emit sigCustomEventItemMouseClicked(m_keyCode, m_keyLabel);
    // Accepted so the press is not passed on to the parent widget.
    event->accept();
}
