/*
 * Builds the drawn keyboard from a model name and answers its mouse events. setModel sets the
 * picture and reads the built-in layout; parseKeyboardInfo then creates one key cell per key and
 * one hidden side cell per side LED as children of the page, hands them to the light layer and
 * emits sigKeyboardAlreadyLoad. Three flags route every click and hover: m_lightMode,
 * m_customLightMode and m_keysSelectable, and the last two also decide whether the light layer
 * paints. The preview flag is recomputed from show, hide and window-state events and is signalled
 * only when it changes.
 */
#include "keyboardPage.h"
#include "ui_keyboardPage.h"

#include "buildUpColorShowArea.h"
#include "dragShowArea.h"
#include "keyboardButCustom.h"
#include "keyboardKeyTool.h"
#include "keyboardLightLayer.h"
#include "sideLightButtonCustom.h"

#include "core/KeyboardLayout.h"
#include "ui/common/ArrowWidget.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

constexpr int kIsoNotchWidth = 9;
constexpr int kIsoNotchHeight = 23;
constexpr int kTipWidth = 200;
constexpr int kTipHeight = 90;
constexpr int kTipArrowX = 90;
constexpr int kTipArrowTipX = 97;
constexpr int kHanjaCode = 145;
constexpr int kHanEngCode = 144;
constexpr int kCustomLightAlpha = 180;

// Removes every double quote, wherever it is, so a layout text of "Fn" wrapped in quotes compares
// equal to plain Fn in chooseCurrentKey.
QString withoutQuotes(const QString& jsonText)
{
    QString text = jsonText;
    text.remove(QLatin1Char('"'));
    return text;
}

// Keys of this pad that carry its own layer functions and take no assignment.
bool isReservedKey(const QString& model, int keyDec)
{
    // Only the Board19RGB model has reserved keys; for any other model this is always false.
    return model == QLatin1String("Board19RGB") && (keyDec == 46 || keyDec == 38 || keyDec == 39);
}

} // namespace

// keyNum is ignored: the key count reaches the page later, through setModel.
keyboardPage::keyboardPage(int /*keyNum*/, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::keyboardPage)
{
    ui->setupUi(this);
    setFocusPolicy(Qt::StrongFocus);
    // A starting size only; loadKeyboardInfo sets the real width once the model is known.
    setFixedSize(720, 230);

    // Both areas start hidden; the drag area is shown only while custom lighting is on.
    m_colorShowArea = new buildUpColorShowArea(ui->frame);
    m_colorShowArea->hide();
    ui->horizontalLayout->addWidget(m_colorShowArea);

    m_dragArea = new dragShowArea(ui->frame);
    m_dragArea->hide();
    ui->horizontalLayout->addWidget(m_dragArea);
    connect(m_dragArea, &dragShowArea::sigDragArea, this, &keyboardPage::onDragArea);
    connect(m_dragArea, &dragShowArea::sigDragAreaMousePress, this,
            &keyboardPage::onDragAreaMousePress);

    // Above the picture, below the cells built later.
    m_lightLayer = new keyboardLightLayer(this);
}

// Tips have no parent (they are windows of their own): the page takes them
// with it, so none outlives the keyboard it describes.
keyboardPage::~keyboardPage()
{
    // Tips already handed to discardTip have left m_openTips, so they are not deleted here a
    // second time.
    qDeleteAll(m_openTips);
    m_openTips.clear();
    m_currentTip = nullptr;
    delete ui;
}

// For a model named X the picture is <application dir>/images/hidImages/Keyboard_X.png, drawn as
// the frame's border image.
void keyboardPage::setModel(const QString& model, int keyCount)
{
    m_model = model;
    const QString picture = QCoreApplication::applicationDirPath()
                            + QStringLiteral("/images/hidImages/Keyboard_") + model
                            + QStringLiteral(".png");
    ui->frame->setStyleSheet(QStringLiteral("QFrame#frame{border-image: url(%1);}").arg(picture));
    loadKeyboardInfo(model, keyCount);
}

void keyboardPage::loadKeyboardInfo(const QString& model, int keyCount)
{
    QByteArray text;
    // If the layout file cannot be read, no cells are built, the page size stays as it was and no
    // signal is sent.
    if (!KeyboardLayout::readBuiltInFile(KeyboardLayout::modelFileName(model), &text)) {
        qDebug() << "------------------------ loadKeyboardInfo => fp == NULL -------------------------";
        return;
    }
    // Worked example: 34 keys give a 265 px wide page and any other count 720 px; Board20RGB and
    // Board21RGB are then set to 590 px whatever the count.
    setFixedSize(keyCount == 34 ? 265 : 720, 230);
    if (model == QLatin1String("Board20RGB") || model == QLatin1String("Board21RGB"))
        setFixedSize(590, 230);
    parseKeyboardInfo(text);
}

void keyboardPage::parseKeyboardInfo(const QByteArray& text)
{
    // The maps are emptied before parsing, so a layout that fails to parse leaves them empty and
    // sigKeyboardAlreadyLoad is not emitted.
    m_hasSideLights = false;
    m_keyCharacterMap.clear();
    m_keyButtonMap.clear();

    KeyboardLayout layout;
    if (!layout.parse(text))
        return;
    m_hasSideLights = layout.hasSideLights();
    m_isoEnter = layout.hasIsoEnter();

    // Side cells are created before the key cells; as earlier siblings they lie below the keys,
    // and they stay hidden until setSideLightVisible shows them.
    for (const SideLedLayoutEntry& entry : layout.sideLeds())
        buildSideLight(entry);
    // Rows 1 up to NameOnlyRow: keys of the name-only row get a caption in m_keyCharacterMap but
    // no cell, while every other row builds a cell.
    for (int rowNumber = 1; rowNumber <= KeyboardLayout::NameOnlyRow; ++rowNumber) {
        for (const KeyLayoutEntry& entry : layout.row(rowNumber)) {
            const QString caption = captionFor(entry.dec, entry.caption);
            if (rowNumber == KeyboardLayout::NameOnlyRow)
                m_keyCharacterMap[entry.dec] = caption;
            else
                buildKey(entry, caption);
        }
    }
    // The cells are handed to the layer only once all of them exist; setActive then follows the
    // current flags.
    m_lightLayer->setCells(m_keyButtonMap.values(), m_sideLightButtons);
    updateLightLayer();
    emit sigKeyboardAlreadyLoad();
}

QString keyboardPage::captionFor(int keyDec, const QString& caption) const
{
    // These two key codes get translated captions in place of the layout's caption.
    if (keyDec == kHanjaCode)
        return tr("한자");
    if (keyDec == kHanEngCode)
        return tr("한영");
    return caption;
}

void keyboardPage::buildSideLight(const SideLedLayoutEntry& entry)
{
    // Side cells are placed at the layout position plus the side offset, which starts at 10 px in
    // each direction.
    auto* cell = new sideLightButtonCustom(this);
    cell->setCellSize(entry.width, entry.height);
    cell->setGeometry(entry.posX + m_sideOffsetX, entry.posY + m_sideOffsetY, entry.width,
                      entry.height);
    cell->setCellPosition(entry.posX + m_sideOffsetX, entry.posY + m_sideOffsetY);
    cell->setIndexAndValidStatus(entry.index, entry.validStatus);
    cell->hide();
    m_sideLightButtons.append(cell);
}

void keyboardPage::buildKey(const KeyLayoutEntry& entry, const QString& caption)
{
    auto* cell = new keyboardButCustom(this);
    cell->setKeySize(entry.width, entry.height);
    // Only the cell with code 40 takes the ISO Enter flag, and it gets the notch only when the
    // layout declares ISO Enter.
    if (entry.dec == 40) {
        cell->setIsoEnter(m_isoEnter);
        if (m_isoEnter)
            cell->setIsoNotch(kIsoNotchWidth, kIsoNotchHeight);
    }
    // The picture lies 10 px inside the page.
    cell->setGeometry(entry.posX + 10, entry.posY + 10, entry.width, entry.height);
    cell->setKeyPosition(entry.posX + 10, entry.posY + 10);
    cell->setSelected(false, false);
    cell->setKeyInfo(entry.dec, entry.jsonCharacter);
    cell->setGridPosition(entry.row, entry.column);
    cell->show();
    m_keyCharacterMap[entry.dec] = caption;
    // The map is keyed by key code, and m_keyCharacterMap gets the same key, so both maps list the
    // same codes for built cells.
    m_keyButtonMap[entry.dec] = cell;
    connect(cell, &keyboardButCustom::clicked, this, &keyboardPage::onKeyButtonClicked);
    connect(cell, &keyboardButCustom::sigCustomButMouseEnter, this,
            &keyboardPage::onCustomButMouseEnter);
    connect(cell, &keyboardButCustom::sigCustomButMouseLeave, this,
            &keyboardPage::onCustomButMouseLeave);
    // Row and column come from the layout entry and index straight into the 6 by 22 grid.
    m_keyButtons[entry.row][entry.column] = cell;
}

// Only the preview state is recomputed here; onKeyButtonClicked and the hover handlers read
// m_lightMode at each event.
void keyboardPage::setLightMode(bool on)
{
    m_lightMode = on;
    updateLightPreviewShown();
}

void keyboardPage::setColorBuildUp(const QList<double>& listColorScale,
                                   const QList<QColor>& listColor)
{
    m_colorShowArea->setColorBuildUp(listColorScale, listColor);
}

void keyboardPage::setCustomLightMode(bool on)
{
    // Leaving custom lighting clears every pick, and the layer is updated afterwards because
    // custom lighting keeps it inactive.
    m_customLightMode = on;
    if (on) {
        m_dragArea->show();
    } else {
        m_dragArea->hide();
        clearSelectedKeys();
    }
    setKeysCustomLightMode(on);
    updateLightLayer();
}

void keyboardPage::setKeysCustomLightMode(bool on)
{
    for (keyboardButCustom* cell : qAsConst(m_keyButtonMap))
        cell->setCustomLightMode(on);
}

// currentSelected affects only the current key, and only if one has been chosen.
void keyboardPage::setKeysSelectable(bool currentSelected, bool selectable)
{
    m_keysSelectable = selectable;
    for (keyboardButCustom* cell : qAsConst(m_keyButtonMap))
        cell->setSelectable(selectable);
    if (m_currentKey)
        m_currentKey->setSelected(currentSelected, true);
    updateLightLayer();
}

// Cells that only show their light colours are painted together by the layer.
void keyboardPage::updateLightLayer()
{
    // The layer is active only when keys are not selectable and custom lighting is off: selectable
    // true gives off, custom true gives off, and both false gives on.
    m_lightLayer->setActive(!m_keysSelectable && !m_customLightMode);
}

void keyboardPage::setSideLightVisible(bool visible)
{
    // Boards without side lights ignore this call. Hiding hides every side cell, but showing
    // reveals only cells whose valid status is 1. The layer is then redrawn because the set of
    // shown cells has changed.
    if (!m_hasSideLights)
        return;
    for (sideLightButtonCustom* cell : qAsConst(m_sideLightButtons)) {
        if (!visible)
            cell->hide();
        else if (cell->getValidStatus() == 1)
            cell->show();
    }
    m_lightLayer->refresh();
}

void keyboardPage::clearSelectedKeys()
{
    // The current pick is emptied first, then every key ever picked is unmarked, and only then is
    // that list cleared.
    m_currentPick.clear();
    unmarkPickedKeys();
    m_pickedKeys.clear();
}

void keyboardPage::unmarkPickedKeys()
{
    for (keyboardButCustom* cell : qAsConst(m_pickedKeys)) {
        cell->setSelected(false, true);
        cell->setCustomSelected(false);
    }
}

void keyboardPage::setSelectedKeysColor(int r, int g, int b)
{
    // An empty pick sets no colour and sends no signal. Only the current pick is coloured, with
    // alpha 180: (255, 0, 0) becomes QColor(255, 0, 0, 180).
    if (m_currentPick.isEmpty())
        return;
    for (keyboardButCustom* cell : qAsConst(m_currentPick))
        cell->setLightColor(QColor(r, g, b, kCustomLightAlpha));
    emit sigUpdateCustomLight();
}

void keyboardPage::onKeyButtonClicked()
{
    auto* cell = qobject_cast<keyboardButCustom*>(sender());
    if (!cell)
        return;
    // In light mode a click toggles a pick only while custom lighting is on and is ignored
    // otherwise; outside light mode it chooses the key to assign.
    if (m_lightMode) {
        if (m_customLightMode)
            pickByClick(cell);
        return;
    }
    chooseCurrentKey(cell);
}

void keyboardPage::pickByClick(keyboardButCustom* cell)
{
    // An unselected key is selected and joins the current pick; m_pickedKeys gets it only once,
    // however often it is picked.
    if (!cell->isSelected()) {
        cell->setSelected(true, true);
        m_currentPick.append(cell);
        if (!m_pickedKeys.contains(cell))
            m_pickedKeys.append(cell);
        return;
    }
    // A key unpicked by click stays among the picked keys, so the next drag
    // or clear still removes its marking.
    m_currentPick.removeOne(cell);
    cell->setSelected(false, true);
}

void keyboardPage::chooseCurrentKey(keyboardButCustom* cell)
{
    // Clicking the current key again sends nothing. The Fn key and reserved keys are refused, and
    // the previous key then stays chosen.
    if (cell == m_currentKey)
        return;
    if (withoutQuotes(cell->getKeyCharacter()) == QLatin1String("Fn"))
        return;
    if (isReservedKey(m_model, cell->getKeyDec()))
        return;
    // The previous key is deselected before the new one is selected, so at most one key is chosen
    // at a time.
    if (m_currentKey)
        m_currentKey->setSelected(false, true);
    cell->setSelected(true, true);
    m_currentKey = cell;
    emit sigKeyboardClicked(cell->getKeyDec(), cell->getKeyCharacter());
}

void keyboardPage::onCustomButMouseEnter()
{
    // No tips are shown in light mode.
    if (m_lightMode)
        return;
    auto* cell = qobject_cast<keyboardButCustom*>(sender());
    if (!cell)
        return;
    // A tip whose leave never came is not left behind.
    if (m_currentTip)
        discardTip(m_currentTip);

    auto* content = new keyboardKeyTool(nullptr);
    content->setText(KeyboardLayout::captionFromJsonText(cell->getKeyCharacter(),
                                                         cell->getKeyDec()));
    auto* tip = new ArrowWidget(1, nullptr);
    tip->setPopupSize(kTipWidth, kTipHeight);
    tip->setArrowX(kTipArrowX);
    tip->setCenterWidget(content);
    m_currentTip = tip;

    // Anchor is the cell's bottom centre. Example: a 40x40 cell at global (500, 300) gives anchor
    // (520, 340), so the tip moves to (423, 210). Its 90 px height puts its bottom at 300, the
    // cell's top, and its point 97 px in lies over x 520.
    const QPoint anchor = cell->mapToGlobal(QPoint(cell->width() / 2, cell->height()));
    tip->move(anchor - QPoint(kTipArrowTipX, cell->height() + kTipHeight));
    tip->show();
    // Every tip shown is listed, so closeKeyToolPopups and the destructor can reach tips whose
    // leave event never came.
    m_openTips.append(tip);
}

void keyboardPage::onCustomButMouseLeave()
{
    // A leave without a tip, or in light mode, does nothing.
    if (m_lightMode || !m_currentTip)
        return;
    discardTip(m_currentTip);
}

// Hidden at once, deleted once control is back in the event loop (the tip may
// be in the middle of handling an event of its own).
void keyboardPage::discardTip(ArrowWidget* tip)
{
    tip->hide();
    // The tip leaves m_openTips before deleteLater, so the destructor's qDeleteAll never deletes a
    // tip that is already queued for deletion.
    m_openTips.removeAll(tip);
    if (tip == m_currentTip)
        m_currentTip = nullptr;
    tip->deleteLater();
}

// Closing a tip ends it: a tip that is merely hidden would stay behind as a
// stray window until the program ends.
void keyboardPage::closeKeyToolPopups()
{
    // The list is iterated as a copy, because discardTip removes each tip from m_openTips during
    // the loop.
    const QList<ArrowWidget*> tips = m_openTips;
    for (ArrowWidget* tip : tips)
        discardTip(tip);
}

void keyboardPage::onDragArea(int startX, int startY, int endX, int endY)
{
    // A drag replaces the pick: all earlier picks lose their marking and the current pick starts
    // empty. m_pickedKeys keeps its members, so a later clear still unmarks them.
    unmarkPickedKeys();
    qDebug() << "-------------------------------- startX:" << startX << " startY:" << startY
             << " endX:" << endX << " endY:" << endY;
    m_currentPick.clear();

    // The corners are normalised, so a drag in any direction works. Example: start (300, 100) to
    // end (100, 50) gives left 100, right 300, top 50 and bottom 100.
    const int left = qMin(startX, endX);
    const int right = qMax(startX, endX);
    const int top = qMin(startY, endY);
    const int bottom = qMax(startY, endY);
    for (keyboardButCustom* cell : qAsConst(m_keyButtonMap)) {
        // Only the cell's position point, with the side offsets added, is tested, and the bounds
        // are inclusive. A cell whose point lies outside the band is not picked even if its body
        // lies partly inside.
        const int x = cell->getPosX() + m_sideOffsetX;
        const int y = cell->getPosY() + m_sideOffsetY;
        if (x < left || x > right || y < top || y > bottom)
            continue;
        cell->setSelected(true, true);
        cell->setCustomSelected(true);
        m_currentPick.append(cell);
        if (!m_pickedKeys.contains(cell))
            m_pickedKeys.append(cell);
    }
}

void keyboardPage::onDragAreaMousePress()
{
}

// The page paints nothing itself; the picture comes from the frame's style sheet and the colours
// from the cells or the layer.
void keyboardPage::paintEvent(QPaintEvent*)
{
}

void keyboardPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

// Shown and hidden with every ancestor (another page, the window hidden in
// the tray); minimising the window sends a hide too, but leaves the page
// "visible", so the window's state is watched as well.
void keyboardPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is checked on every show, because the page may now sit in a different window; an
    // unchanged window returns at once.
    watchWindowState();
    updateLightPreviewShown();
}

void keyboardPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateLightPreviewShown();
}

bool keyboardPage::eventFilter(QObject* watched, QEvent* event)
{
    // Events are only observed and always passed on to the base filter, which never swallows them
    // here.
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        updateLightPreviewShown();
    return QWidget::eventFilter(watched, event);
}

void keyboardPage::watchWindowState()
{
    QWidget* top = window();
    // m_watchedWindow is a QPointer, so a destroyed window reads as null and removeEventFilter is
    // never called on it.
    if (top == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = top;
    top->installEventFilter(this);
}

void keyboardPage::updateLightPreviewShown()
{
    // Example: with light mode on and the page visible but its window minimised, shown is false.
    // The signal fires only when this value changes, once per transition.
    const bool shown = m_lightMode && isVisible() && !window()->isMinimized();
    if (shown == m_lightPreviewShown)
        return;
    m_lightPreviewShown = shown;
    emit sigLightPreviewShownChanged(shown);
}
