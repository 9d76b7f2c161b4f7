/*
 * Builds an on-screen keyboard from a built-in layout file: one button per drawn entry, placed at
 * the entry's position and size and given its key number and name. Each button's click goes to
 * onKeyButtonClicked, which reports the key and, in combination mode with marking on, marks the
 * button until resetMarkedKeys clears the marks. The names gathered while building form the map
 * the other pages read. The icon font is loaded in the constructor and given to every button.
 */
#include "DSoftKeyboardPage.h"
#include "ui_DSoftKeyboardPage.h"

#include "SoftKeyboardButCustom.h"
#include "core/KeyboardLayout.h"

#include <QDebug>
#include <QFontDatabase>

namespace {

const char kIconFontResource[] = ":/images/fontawesome-webfont.ttf";
constexpr int kKeyFontPointSize = 12;
constexpr int kPageWidth = 700;
constexpr int kPageHeight = 150;
// These two key numbers get translated names in place of the layout's caption.
constexpr int kHanjaKey = 145;
constexpr int kHangulKey = 144;

} // namespace

const char* const DSoftKeyboardPage::LayoutFileName = "softKeyInfoNormalUS.config";

DSoftKeyboardPage::DSoftKeyboardPage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DSoftKeyboardPage)
{
    ui->setupUi(this);
    setFixedSize(kPageWidth, kPageHeight);

    // A font that cannot be loaded (id -1) leaves the family unset and tells the buttons the icon
    // font is missing; the point size is set either way.
    const int fontId = QFontDatabase::addApplicationFont(QString::fromLatin1(kIconFontResource));
    const QStringList families =
        fontId >= 0 ? QFontDatabase::applicationFontFamilies(fontId) : QStringList();
    if (!families.isEmpty())
        m_keyFont.setFamily(families.first());
    m_keyFont.setPointSize(kKeyFontPointSize);
    SoftKeyboardButCustom::setIconFontAvailable(!families.isEmpty());
}

DSoftKeyboardPage::~DSoftKeyboardPage()
{
    delete ui;
}

QString DSoftKeyboardPage::keyName(int keyDec, const QString& caption) const
{
    if (keyDec == kHanjaKey)
        return tr("Chinese");
    if (keyDec == kHangulKey)
        return tr("Korean/English");
    return caption;
}

void DSoftKeyboardPage::loadKeyboardInfo()
{
    loadKeyboardInfo(QString::fromLatin1(LayoutFileName));
}

void DSoftKeyboardPage::loadKeyboardInfo(const QString& layoutFileName)
{
    QByteArray text;
    if (!KeyboardLayout::readBuiltInFile(layoutFileName, &text)) {
        qDebug() << "------------------------ loadKeyboardInfo => fp == NULL -------------------------";
        return;
    }
    KeyboardLayout layout;
    if (!layout.parse(text))
        return;

    for (const KeyLayoutEntry& entry : layout.drawnEntries()) {
        // The caption is the layout's text without its double quotes (an
        // escaped quote thus shows its backslash); the apostrophe key is the
        // exception the layout reader already makes.
        const QString name = keyName(entry.dec, entry.caption);
        auto* button = new SoftKeyboardButCustom(this);
        button->setFont(m_keyFont);
        button->setFixedSize(entry.width, entry.height);
        button->setGeometry(entry.posX, entry.posY, entry.width, entry.height);
        button->setKeyInfo(entry.dec, name);
        // Two entries with the same key number leave the later entry's name in the map.
        m_keyNames.insert(entry.dec, name);
        // Each button is a child of the page, so Qt deletes it with the page.
        connect(button, &SoftKeyboardButCustom::clicked, this,
                &DSoftKeyboardPage::onKeyButtonClicked);
        m_buttons.append(button);
    }
    emit sigSoftKeyboardAlreadyLoad();
}

void DSoftKeyboardPage::onKeyButtonClicked()
{
    auto* button = qobject_cast<SoftKeyboardButCustom*>(sender());
    if (button == nullptr)
        return;
    // Marking needs both combination mode and the mark flag; otherwise the click is only reported.
    if (m_mode == SoftKeyboardModeCombination && m_markFlag) {
        // A marked button keeps its marked look when the mouse leaves it.
        button->setRestoreOnLeave(false);
        button->setStatus(SoftKeyboardButCustom::Marked);
        m_markedKeys.append(button);
    }
    emit sigSoftKeyboardClicked(button->getKeyDec(), button->getKeyCharacter());
}

void DSoftKeyboardPage::resetMarkedKeys()
{
    for (SoftKeyboardButCustom* button : qAsConst(m_markedKeys)) {
        button->setRestoreOnLeave(true);
        button->setStatus(SoftKeyboardButCustom::Normal);
    }
    // A reset starts the next combination with no marks.
    m_markedKeys.clear();
}

void DSoftKeyboardPage::resizeEvent(QResizeEvent* event)
{
    // Nothing is added to the base handling, so the buttons stay where the layout put them.
    QWidget::resizeEvent(event);
}
