/*
 * Runs the light-effect panel: a colour wheel, RGB fields, top and bottom colour buttons,
 * brightness and speed sliders, direction buttons and the custom swatch row. The controls are
 * mirrored into members, which buildRecord turns into a colorInfoData. setProfileInfo binds the
 * panel to a profile file through xmlInterface and loads its swatches. setLedSelMode picks the
 * keyboard (0) or side light (1) target and loads its stored item; setLedType switches the effect
 * and adds a default item when none is stored. User changes pass through applyLightConfigChange,
 * which reports them and rewrites an existing item; OK saves and adds the item if it is missing.
 */
#include "ui/colorTool/ColorWheelTool.h"

#include "core/xmlInterface.h"
#include "ui/colorTool/BasicColorArea.h"
#include "ui/colorTool/ColorBuildUpToolArea.h"
#include "ui/colorTool/SVColorArea.h"
#include "ui/colorTool/SliderToolArea.h"
#include "ui_ColorWheelTool.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The starting range of both sliders, until setLedSelMode sets them to a target's maxima.
const int defaultSliderMaximum = 4;
const int defaultSliderValue = 3;

// Style of a colour button; the parts are separated by tabs so the whole sheet
// stays on one line.
const char* const colourButtonStyle =
    "QPushButton{background-color: rgb(%1, %2, %3);border:0px solid rgb(65, 115, 130);}\t"
    "QPushButton:hover{border:2px solid rgb(255, 49, 53);}\t"
    "QPushButton:!checked{border:0px solid rgb(65, 115, 130);}\t"
    "QPushButton:checked{border:2px solid rgb(255, 49, 53);}";

bool isChannel(int value)
{
    return value >= 0 && value <= 255;
}

// A colour from three channels; a channel outside 0 to 255 gives black rather
// than an invalid colour.
QColor colourOf(int r, int g, int b)
{
    if (!isChannel(r) || !isChannel(g) || !isChannel(b))
        return QColor(0, 0, 0);
    return QColor(r, g, b, 255);
}

// Alpha is ignored; only the three channels are compared.
bool sameRgb(const QColor& a, const QColor& b)
{
    return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue();
}

} // namespace

ColorWheelTool::ColorWheelTool(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ColorWheelTool)
{
    ui->setupUi(this);
    createColorWheel();
    createGradientEditor();
    m_brightnessSlider = createSlider(ui->frame_SliderBrightness);
    connect(m_brightnessSlider, &SliderToolArea::sigValueChanged, this,
            &ColorWheelTool::onBrightnessSliderValueChanged);
    m_speedSlider = createSlider(ui->frame_SliderSpeed);
    connect(m_speedSlider, &SliderToolArea::sigValueChanged, this, &ColorWheelTool::onSpeedSliderValueChanged);
    setSliderCaptions();
    createButtonGroups();

    connect(ui->widget_BasicColor, &BasicColorArea::colorItemSelcSignal, this,
            &ColorWheelTool::onColorItemSelcSignal);
    connect(ui->widget_BasicColor, &BasicColorArea::sigAddColor, this, &ColorWheelTool::onAddColor);
    connect(ui->widget_BasicColor, &BasicColorArea::sigDeleteColor, this, &ColorWheelTool::onDeleteColor);

    // The filters on the three fields and on the panel let eventFilter note the restore value when
    // a field is clicked. They also clear field focus when the panel background is clicked.
    for (QLineEdit* field : {ui->lineEdit_R, ui->lineEdit_G, ui->lineEdit_B}) {
        field->installEventFilter(this);
        field->clearFocus();
    }
    installEventFilter(this);

    emit sigInitColorOver();
    qDebug() << "------------------------------------------- [ ColorWheelTool Init OVER ] "
                "-------------------------------------------------";
}

ColorWheelTool::~ColorWheelTool()
{
    delete ui;
}

void ColorWheelTool::createColorWheel()
{
    m_svColorArea = new SVColorArea(ui->frame_Color);
    connect(m_svColorArea, &SVColorArea::svChangedSignal, this, &ColorWheelTool::onSvChangedSlot);
    connect(m_svColorArea, &SVColorArea::sigGetRGB, this, &ColorWheelTool::onGetRGB);
    connect(m_svColorArea, &SVColorArea::sigGetHexRGB, this, &ColorWheelTool::onGetHexRGB);
    connect(m_svColorArea, &SVColorArea::sigMoveingStatus, this, &ColorWheelTool::onMoveingStatus);
    connect(m_svColorArea, &SVColorArea::sigMouseIsPress, this, &ColorWheelTool::onSVColorAreaMouseIsPress);
    ui->frame_Color->layout()->addWidget(m_svColorArea);
}

// The gradient editor is kept but never shown: its frame is hidden for good.
void ColorWheelTool::createGradientEditor()
{
    const QColor handleColor(204, 0, 0, 255);
    const QColor stopColors[] = {QColor(255, 255, 0, 180), QColor(255, 0, 0, 180), QColor(0, 255, 0, 180),
                                 QColor(0, 0, 255, 180),   QColor(255, 0, 255, 180), QColor(0, 255, 255, 180)};
    for (const QColor& stop : stopColors)
        m_colorBuildUpInfos.append({handleColor, stop});

    m_colorBuildUp = new ColorBuildUpToolArea(ui->frame_colorBuildUp);
    m_colorBuildUp->setFixedSize(185, 65);
    // Six stops with a count of 6 pass the editor's check. The fixed size is set first, so
    // createHandles spaces the handles over 185 pixels.
    m_colorBuildUp->setColorBuildUpInfo(m_colorBuildUpInfos, m_colorBuildUpInfos.size());
    connect(m_colorBuildUp, &ColorBuildUpToolArea::sigUpdataColorBuildUp, this,
            &ColorWheelTool::sigSendUpdataColorBuildUp);
    connect(m_colorBuildUp, &ColorBuildUpToolArea::sigUpdataColorBuildUp, this,
            &ColorWheelTool::onUpdataColorBuildUp);
    ui->frame_colorBuildUp->layout()->addWidget(m_colorBuildUp);
    ui->frame_colorBuildUp->hide();
}

SliderToolArea* ColorWheelTool::createSlider(QWidget* frame)
{
    auto* slider = new SliderToolArea(frame);
    slider->setFixedSize(165, 55);
    slider->setMaximum(defaultSliderMaximum);
    // Each slider starts at value 3 of maximum 4.
    slider->setValue(defaultSliderValue);
    frame->layout()->addWidget(slider);
    return slider;
}

void ColorWheelTool::setSliderCaptions()
{
    m_brightnessSlider->setCaptions(tr("Brightness"), tr("Dark"), tr("Bright"));
    m_speedSlider->setCaptions(tr("Speed"), tr("Slow"), tr("Fast"));
    m_brightnessSlider->update();
    m_speedSlider->update();
}

void ColorWheelTool::createButtonGroups()
{
    m_directionGroup = new QButtonGroup(this);
    m_directionGroup->setExclusive(true);
    m_directionGroup->addButton(ui->pushButton_Right, 0);
    m_directionGroup->addButton(ui->pushButton_Left, 1);
    m_directionGroup->addButton(ui->pushButton_Up, 2);
    m_directionGroup->addButton(ui->pushButton_Down, 3);
    m_directionGroup->addButton(ui->pushButton_Dispersion, 4);
    m_directionGroup->addButton(ui->pushButton_Gather, 5);
    m_directionGroup->addButton(ui->pushButton_CW, 6);
    m_directionGroup->addButton(ui->pushButton_UnCW, 7);
    // The button ids are the direction codes kept in ledDirection: 0 right, 1 left, 2 up, 3 down,
    // 4 dispersion, 5 gather, 6 clockwise and 7 counter-clockwise.
    connect(m_directionGroup, &QButtonGroup::idClicked, this, &ColorWheelTool::onCurIndexChanged_LedDirection);
    // setChecked does not emit clicked, so the starting check changes neither m_direction nor the
    // store.
    ui->pushButton_Left->setChecked(true);

    m_colorGroup = new QButtonGroup(this);
    m_colorGroup->setExclusive(true);
    m_colorGroup->addButton(ui->pushButton_beforeColor, 0);
    m_colorGroup->addButton(ui->pushButton_afterColor, 1);
    connect(m_colorGroup, &QButtonGroup::idClicked, this, &ColorWheelTool::onCurIndexChanged_LedBeforeOrAfterColor);
    ui->pushButton_beforeColor->setChecked(true);
}

void ColorWheelTool::retranslate()
{
    // retranslateUi resets only texts from the .ui file. The slider captions are set in code, so
    // they are set again here.
    ui->retranslateUi(this);
    setSliderCaptions();
}

// ---------------------------------------------------------------- profile

void ColorWheelTool::setProfileInfo(const char* profileFilePath, xmlInterface* xml, int profileIndex)
{
    // The whole path is kept: a shortened copy would name another file.
    m_profileFilePath = QByteArray(profileFilePath ? profileFilePath : "");
    m_xml = xml;
    m_profileIndex = profileIndex;
    // The profile index is handed to the store as text.
    m_profileIndexText = QByteArray::number(profileIndex);
    // A newly bound profile starts on the keyboard target.
    m_ledSelMode = 0;

    for (QLineEdit* field : {ui->lineEdit_R, ui->lineEdit_G, ui->lineEdit_B})
        field->clearFocus();
    ui->pushButton_beforeColor->setFocus();

    // Swatches of the previous profile go before any are loaded. With no store, the row stays
    // empty.
    ui->widget_BasicColor->clearColorItems();
    if (!hasStore())
        return;
    QList<CustomColorRecord> records;
    // Each record goes to addColorItem, which ignores a second record for a slot that is already
    // filled.
    m_xml->SelectCustomColorItems(profilePath(), profileIndexText(), &records);
    for (const CustomColorRecord& record : records)
        ui->widget_BasicColor->addColorItem(record.index, record.colorR, record.colorG, record.colorB);
}

bool ColorWheelTool::hasStore() const
{
    // Needs both a store and a non-empty path. Every store call below checks this first.
    return m_xml != nullptr && !m_profileFilePath.isEmpty();
}

void ColorWheelTool::clearBasicColors()
{
    ui->widget_BasicColor->clearColorItems();
}

void ColorWheelTool::setSpeedAndBrightnessMaxNum(int speedMax, int brightnessMax)
{
    qDebug() << "-------------------- *** setSpeedAndBrightnessMaxNum [Keyboard] *** -------------------";
    m_keyboardSpeedMax = speedMax;
    m_keyboardBrightnessMax = brightnessMax;
}

void ColorWheelTool::setSideLightSpeedAndBrightnessMaxNum(int speedMax, int brightnessMax)
{
    qDebug() << "-------------------- *** setSideLightSpeedAndBrightnessMaxNum [Side] *** -------------------";
    m_sideSpeedMax = speedMax;
    m_sideBrightnessMax = brightnessMax;
    // The keyboard maxima sent are the ones setSpeedAndBrightnessMaxNum last stored. That call
    // must come first for the signal to carry them.
    emit sigSendKeyboardAndSideLightSpeedAndBrightness(m_keyboardSpeedMax, m_keyboardBrightnessMax, speedMax,
                                                       brightnessMax);
}

void ColorWheelTool::setColorInfoData(const colorInfoData& data)
{
    // Takes only the record and its on/off flag. The controls and the other members stay as they
    // were.
    m_colorInfo = data;
    m_openOrClose = data.ledOpenOrClose;
}

void ColorWheelTool::setSideLightPageSelected(bool selected)
{
    m_isSideLightPageSelected = selected;
}

// ---------------------------------------------------------------- loading

void ColorWheelTool::setLedSelMode(int ledSelMode, int ledType)
{
    // A mode other than 0 or 1 is stored, but nothing is reset or loaded.
    m_ledSelMode = ledSelMode;
    m_ledType = ledType;
    if (ledSelMode == 1) {
        resetSlidersToMaxima(m_sideSpeedMax, m_sideBrightnessMax);
        loadLightConfig(1);
    } else if (ledSelMode == 0) {
        resetSlidersToMaxima(m_keyboardSpeedMax, m_keyboardBrightnessMax);
        loadLightConfig(0);
    }
}

// The slider slots that run here only move the members; the load sets them.
void ColorWheelTool::resetSlidersToMaxima(int speedMax, int brightnessMax)
{
    // With m_isReady false, applyLightConfigChange returns at once, so these setValue calls
    // neither report a change nor write the store. Each value lands one below its maximum, for
    // example 4 for a maximum of 5.
    m_isReady = false;
    m_speedSlider->setMaximum(speedMax);
    m_speedSlider->setValue(speedMax - 1);
    m_brightnessSlider->setMaximum(brightnessMax);
    m_brightnessSlider->setValue(brightnessMax - 1);
    m_isReady = true;
}

void ColorWheelTool::setLedType(int ledType)
{
    m_ledType = ledType;
    // An item is added, with this effect's defaults, only when the store lacks it. loadLightConfig
    // then reads it back.
    if (hasStore() && !m_xml->IsHaveLightItem(profilePath(), profileIndexText(), m_ledSelMode, ledType))
        m_xml->AddLightItem(profilePath(), profileIndexText(), defaultColorInfoData(m_ledSelMode, ledType));
    loadLightConfig(m_ledSelMode);
}

void ColorWheelTool::loadLightConfig(int ledSelMode)
{
    // A field the stored item lacks takes this effect's default, never a
    // value of the effect shown before.
    colorInfoData data = defaultColorInfoData(ledSelMode, m_ledType);
    // SelectLightItem fills data. A false result, or no store at all, means no item exists for
    // this target and effect.
    const bool found = hasStore() && m_xml->SelectLightItem(profilePath(), profileIndexText(), ledSelMode, m_ledType, &data);
    if (!found) {
        // With no item, the panel shows red over black with both sliders one below their maxima.
        // It reports effect type 0 for the target, whatever m_ledType holds.
        showDefaultLightConfig();
        if (ledSelMode == 0)
            emit sigSelectKeyboardLightType(0);
        else if (ledSelMode == 1)
            emit sigSelectSideLightType(0);
        ui->frame_Direction->hide();
        return;
    }

    // The direction controls are set up before the record is taken. A default direction they apply
    // is then replaced by the stored direction further down.
    updateDirectionControls(data.ledType);
    m_ledSelMode = ledSelMode;
    // takeRecord sets the colour members that the buttons and fields show below.
    takeRecord(data);
    if (ledSelMode == 0)
        emit sigSelectKeyboardLightType(data.ledType);
    else if (ledSelMode == 1)
        emit sigSelectSideLightType(data.ledType);
    ui->checkBox_FullColorMode->setChecked(data.ledModeType == 1);
    m_brightnessSlider->setValue(data.ledBrightness);
    m_speedSlider->setValue(data.ledSpeed);
    // Calling the slot checks the stored direction's button and sets m_direction.
    onCurIndexChanged_LedDirection(data.ledDirection);
    m_currentColor = m_color1;
    styleColourButton(ui->pushButton_beforeColor, m_color1);
    styleColourButton(ui->pushButton_afterColor, m_color2);
    // The fields show the top colour, matching the top button that updateDirectionControls
    // checked.
    setFields(m_color1);
}

void ColorWheelTool::takeRecord(const colorInfoData& data)
{
    m_colorInfo = data;
    m_ledType = data.ledType;
    m_brightness = data.ledBrightness;
    m_speed = data.ledSpeed;
    // A stored channel outside 0 to 255 turns the whole colour black.
    m_color1 = colourOf(data.ledModeR, data.ledModeG, data.ledModeB);
    m_color2 = colourOf(data.ledBgR, data.ledBgG, data.ledBgB);
    m_direction = data.ledDirection;
    m_fullColor = data.ledModeType;
    m_openOrClose = data.ledOpenOrClose;
    m_update = data.ledUpdate;
}

void ColorWheelTool::showDefaultLightConfig()
{
    const bool side = m_ledSelMode == 1;
    m_currentColor = QColor(255, 0, 0);
    setFields(255, 0, 0);
    ui->checkBox_FullColorMode->setChecked(true);
    m_brightnessSlider->setValue((side ? m_sideBrightnessMax : m_keyboardBrightnessMax) - 1);
    m_speedSlider->setValue((side ? m_sideSpeedMax : m_keyboardSpeedMax) - 1);
    styleColourButton(ui->pushButton_beforeColor, QColor(255, 0, 0));
    styleColourButton(ui->pushButton_afterColor, QColor(0, 0, 0));

    const colorInfoData defaults = defaultColorInfoData(m_ledSelMode, m_ledType);
    m_brightness = defaults.ledBrightness;
    m_speed = defaults.ledSpeed;
    m_color1 = QColor(255, 0, 0);
    m_color2 = QColor(0, 0, 0);
    m_fullColor = defaults.ledModeType;
    m_openOrClose = defaults.ledOpenOrClose;
    m_update = defaults.ledUpdate;
    // The record is rebuilt from these default members. m_direction and m_ledType keep their
    // current values.
    m_colorInfo = buildRecord();

    // With the bottom colour selected, the fields show black, the bottom default.
    if (m_selectedColor != 0)
        setFields(0, 0, 0);
    else
        setFields(255, 0, 0);
}

void ColorWheelTool::updateDirectionControls(int ledType)
{
    // Loading always returns the selection to the top colour.
    m_selectedColor = 0;
    ui->pushButton_beforeColor->setChecked(true);

    const bool side = m_ledSelMode == 1;
    const QList<QPushButton*> horizontal = {ui->pushButton_Right, ui->pushButton_Left, ui->pushButton_Up,
                                            ui->pushButton_Down, ui->pushButton_Gather, ui->pushButton_Dispersion};
    const QList<QPushButton*> rotation = {ui->pushButton_CW, ui->pushButton_UnCW};
    const QList<QPushButton*> inOut = {ui->pushButton_Gather, ui->pushButton_Dispersion};
    const QList<QPushButton*> upDown = {ui->pushButton_Up, ui->pushButton_Down};

    bool colourControls = true;
    bool speedShown = true;
    int direction = -1;
    // Types 0 and 10 hide the colour controls, speed and directions. Types 1, 3, 6, 9 and 11 hide
    // the directions only. Types 2 and 4 show the horizontal set (starting at 0) or the rotation
    // pair (starting at 6) on the keyboard, and nothing on the side light. Type 5 shows rotation,
    // 7 and 8 in/out from 4, and 12 up/down from 2 without speed. Type 20 has neither directions
    // nor speed; any other type shows an empty frame.
    switch (ledType) {
    case 0:
    case 10:
        colourControls = false;
        speedShown = false;
        ui->frame_Direction->hide();
        break;
    case 1: case 3: case 6: case 9: case 11:
        ui->frame_Direction->hide();
        break;
    case 2:
    case 4:
        if (side) {
            ui->frame_Direction->hide();
        } else {
            showDirectionButtons(ledType == 2 ? horizontal : rotation);
            direction = ledType == 2 ? 0 : 6;
        }
        break;
    case 5:
        showDirectionButtons(rotation);
        direction = 6;
        break;
    case 7:
    case 8:
        showDirectionButtons(inOut);
        direction = 4;
        break;
    case 12:
        showDirectionButtons(upDown);
        direction = 2;
        speedShown = false;
        break;
    case 20:
        ui->frame_Direction->hide();
        speedShown = false;
        break;
    default:
        showDirectionButtons({});
        break;
    }
    setColourControlsVisible(colourControls);
    ui->frame_SliderSpeed->setVisible(speedShown);
    // Only types that choose a starting direction apply one. The others keep m_direction as it
    // was.
    if (direction >= 0) {
        m_direction = direction;
        onCurIndexChanged_LedDirection(direction);
    }
}

void ColorWheelTool::showDirectionButtons(const QList<QPushButton*>& buttons)
{
    // All eight group buttons are hidden first, so only the given ones show. An empty list leaves
    // the frame visible but empty.
    for (QAbstractButton* button : m_directionGroup->buttons())
        button->hide();
    for (QPushButton* button : buttons)
        button->show();
    ui->frame_Direction->show();
}

// Static and Custom have one colour only: the bottom colour and full colour go.
void ColorWheelTool::setColourControlsVisible(bool visible)
{
    ui->pushButton_afterColor->setVisible(visible);
    ui->pushButton->setVisible(visible);
    ui->checkBox_FullColorMode->setVisible(visible);
    // Hiding the box also unchecks it, so a one-colour effect reads full colour as 0.
    ui->checkBox_FullColorMode->setChecked(visible);
}

// ---------------------------------------------------------------- changes

int ColorWheelTool::fullColorFromCheckBox() const
{
    return ui->checkBox_FullColorMode->isChecked() ? 1 : 0;
}

colorInfoData ColorWheelTool::buildRecord() const
{
    colorInfoData data;
    data.ledKeyboardOrSide = m_ledSelMode;
    data.ledType = m_ledType;
    data.ledBrightness = m_brightness;
    data.ledSpeed = m_speed;
    data.ledModeR = m_color1.red();
    data.ledModeG = m_color1.green();
    data.ledModeB = m_color1.blue();
    data.ledBgR = m_color2.red();
    data.ledBgG = m_color2.green();
    data.ledBgB = m_color2.blue();
    data.ledDirection = m_direction;
    data.ledModeType = m_fullColor;
    data.ledOpenOrClose = m_openOrClose;
    data.ledUpdate = m_update;
    return data;
}

void ColorWheelTool::applyLightConfigChange(int lightConfigChangedFrom)
{
    // A change is dropped while loading (m_isReady false), for the side light when its page is not
    // selected, and while the wheel is held. Releasing the wheel runs this again.
    if (!m_isReady || (m_ledSelMode == 1 && !m_isSideLightPageSelected) || m_isWheelPressed)
        return;
    m_fullColor = fullColorFromCheckBox();
    m_colorInfo = buildRecord();
    // The change is reported even when the store has no item. An existing item is rewritten here,
    // but a missing one is never added.
    emit sigLightConfigHaveChanged(lightConfigChangedFrom, m_ledSelMode);

    if (hasStore() && m_xml->IsHaveLightItem(profilePath(), profileIndexText(), m_ledSelMode, m_ledType)) {
        qDebug() << "------------------- isHave == true ------------------ m_ledSelMode" << m_ledSelMode
                 << " m_ledType:" << m_ledType;
        m_xml->ModifyLightItem(profilePath(), profileIndexText(), m_ledSelMode, m_ledType, m_colorInfo);
    } else {
        qDebug() << "------------------- isHave == false ------------------ m_ledType:" << m_ledType;
    }
}

void ColorWheelTool::saveLightConfig()
{
    m_fullColor = fullColorFromCheckBox();
    m_colorInfo = buildRecord();
    // Starts true, so with no store the save counts as done. Otherwise the flag holds the store
    // call's result.
    m_lightConfigSaved = true;
    if (hasStore()) {
        if (m_xml->IsHaveLightItem(profilePath(), profileIndexText(), m_ledSelMode, m_ledType))
            m_lightConfigSaved =
                m_xml->ModifyLightItem(profilePath(), profileIndexText(), m_ledSelMode, m_ledType, m_colorInfo);
        else
            m_lightConfigSaved = m_xml->AddLightItem(profilePath(), profileIndexText(), m_colorInfo);
    }
    qDebug() << (m_lightConfigSaved ? "------------------- Light Config Save OK ------------------"
                                    : "------------------- Light Config Save Failed ------------------");
}

void ColorWheelTool::onCurIndexChanged_LedDirection(int selIndex)
{
    qDebug() << "----------------selIndex:" << selIndex;
    m_direction = selIndex;
    // The group is exclusive: checking one button unchecks the others, and a
    // code without a button leaves the checked one as it is.
    if (QAbstractButton* button = m_directionGroup->button(selIndex))
        button->setChecked(true);
    applyLightConfigChange(ChangedDirection);
}

void ColorWheelTool::onBrightnessSliderValueChanged(int valueBrightness)
{
    qDebug() << "------------------------------------valueBrightness:" << valueBrightness;
    m_brightness = valueBrightness;
    applyLightConfigChange(ChangedBrightness);
}

void ColorWheelTool::onSpeedSliderValueChanged(int valueSpeed)
{
    qDebug() << "------------------------------------valueSpeed:" << valueSpeed;
    m_speed = valueSpeed;
    applyLightConfigChange(ChangedSpeed);
}

void ColorWheelTool::on_checkBox_FullColorMode_clicked()
{
    m_fullColor = fullColorFromCheckBox();
    applyLightConfigChange(ChangedFullColor);
}

void ColorWheelTool::on_pushButton_OK_clicked()
{
    saveLightConfig();
    if (m_ledSelMode == 0)
        emit sigSendSetKeyboardColorData();
    else
        emit sigSendSetSideColorData();
    emit sigSetLightEffectSuccessful();
}

void ColorWheelTool::on_pushButton_Cancel_clicked()
{
    qDebug() << "------------------- Cancel ------------------";
    emit sigLightCancelSettings(m_ledSelMode);
}

void ColorWheelTool::onUpdataColorBuildUp(QList<double>, QList<QColor>)
{
}

// ---------------------------------------------------------------- colours

void ColorWheelTool::onSvChangedSlot(int, int, int)
{
}

void ColorWheelTool::onGetHexRGB(QString)
{
}

void ColorWheelTool::onSVColorAreaMouseIsPress(bool isMousePress)
{
    m_isWheelPressed = isMousePress;
    // Runs on both press and release. On press the flag is set first, so the call returns at once;
    // on release it applies the colour picked while the wheel was held.
    applyLightConfigChange(ChangedColor);
}

// A press on the disc: the colour under the cursor becomes the selected
// colour; it is reported when the wheel is released.
void ColorWheelTool::onGetRGB(int r, int g, int b)
{
    qDebug() << "----------------onGetRGB --->>> r:" << r << "  g:" << g << "  b:" << b;
    m_currentColor = colourOf(r, g, b);
    setFields(r, g, b);
    // setFields runs the field handlers, which lead to onColorItemSelcSignal. While the wheel is
    // held, that path changes members but applies nothing.
    setSelectedColour(colourOf(r, g, b));
}

// The ring darkens the current colour: position 1 gives value 252, 100 gives
// 0. The current colour itself stays, so the ring always works from one base.
void ColorWheelTool::onMoveingStatus(int valueRotate, int)
{
    if (valueRotate == 0)
        return;
    // Example: valueRotate 50 gives 50 × 2.55 = 127.5, truncated to 127.
    const int value = int((100 - valueRotate) * 2.55);
    int hue = 0;
    int saturation = 0;
    int oldValue = 0;
    m_currentColor.getHsv(&hue, &saturation, &oldValue);
    // getHsv reports hue -1 for a grey; qMax passes 0 in its place.
    const QColor darker = QColor::fromHsv(qMax(hue, 0), saturation, qBound(0, value, 255), 255);
    // m_currentColor stays as it was, so every ring position darkens the same base.
    setFields(darker);
    setSelectedColour(darker);
}

void ColorWheelTool::onCurIndexChanged_LedBeforeOrAfterColor(int selIndex)
{
    qDebug() << "------------------onCurIndexChanged_LedBeforeOrAfterColor->selIndex:" << selIndex;
    m_selectedColor = selIndex;
    m_currentColor = selIndex != 0 ? m_color2 : m_color1;
    styleColourButton(selectedColourButton(), m_currentColor);
    // Signals are blocked while the fields take the newly selected colour. Switching buttons then
    // fills the fields without running their handlers or applying a change.
    for (QLineEdit* field : {ui->lineEdit_R, ui->lineEdit_G, ui->lineEdit_B})
        field->blockSignals(true);
    ui->lineEdit_R->setText(QString::number(m_currentColor.red()));
    ui->lineEdit_G->setText(QString::number(m_currentColor.green()));
    ui->lineEdit_B->setText(QString::number(m_currentColor.blue()));
    for (QLineEdit* field : {ui->lineEdit_R, ui->lineEdit_G, ui->lineEdit_B})
        field->blockSignals(false);
}

void ColorWheelTool::onColorItemSelcSignal(QColor color)
{
    const QColor colour = colourOf(color.red(), color.green(), color.blue());
    // While the wheel is held, m_currentColor keeps the colour from onGetRGB, the base the ring
    // darkens.
    if (!m_isWheelPressed)
        m_currentColor = colour;
    setFields(colour);
    const bool changed = !sameRgb(selectedColour(), colour);
    setSelectedColour(colour);
    if (!m_isWheelPressed)
        m_svColorArea->resetPointerCircle();
    // A swatch click applies every time. A field edit, marked by m_isFromFields, applies only when
    // it changed the selected colour. The mark is cleared for the next call.
    if (changed || !m_isFromFields)
        applyLightConfigChange(ChangedColor);
    m_isFromFields = false;
}

void ColorWheelTool::on_lineEdit_R_textChanged(const QString& text)
{
    handleFieldText(ui->lineEdit_R, text, &ColorWheelTool::onRedValueChangedSlot);
}

void ColorWheelTool::on_lineEdit_G_textChanged(const QString& text)
{
    handleFieldText(ui->lineEdit_G, text, &ColorWheelTool::onGreenValueChangedSlot);
}

void ColorWheelTool::on_lineEdit_B_textChanged(const QString& text)
{
    handleFieldText(ui->lineEdit_B, text, &ColorWheelTool::onBlueValueChangedSlot);
}

// A number of 256 or more is replaced by the restore value, which runs this
// handler again with that value.
void ColorWheelTool::handleFieldText(QLineEdit* field, const QString& text, void (ColorWheelTool::*apply)(int))
{
    // toInt gives 0 for empty or non-numeric text, so a cleared field counts as 0. Example: typing
    // 300 puts back the last number accepted here, or the number the field held when it was
    // clicked.
    const int number = text.toInt();
    if (number < 256) {
        m_restoreValue = number;
        (this->*apply)(number);
    } else {
        field->setText(QString::number(m_restoreValue));
    }
}

void ColorWheelTool::onRedValueChangedSlot(int redNum)
{
    qDebug() << "------------------- *** redNum:" << redNum;
    // The other two channels are read from their fields as they stand.
    takeFieldColour(redNum, fieldNumber(ui->lineEdit_G), fieldNumber(ui->lineEdit_B));
}

void ColorWheelTool::onGreenValueChangedSlot(int greenNum)
{
    qDebug() << "------------------- *** greenNum:" << greenNum;
    takeFieldColour(fieldNumber(ui->lineEdit_R), greenNum, fieldNumber(ui->lineEdit_B));
}

void ColorWheelTool::onBlueValueChangedSlot(int blueNum)
{
    qDebug() << "------------------- *** blueNum:" << blueNum;
    takeFieldColour(fieldNumber(ui->lineEdit_R), fieldNumber(ui->lineEdit_G), blueNum);
}

void ColorWheelTool::takeFieldColour(int r, int g, int b)
{
    // Marks the call as a field edit for onColorItemSelcSignal, which clears the mark.
    m_isFromFields = true;
    onColorItemSelcSignal(colourOf(r, g, b));
}

int ColorWheelTool::fieldNumber(const QLineEdit* field) const
{
    return field->text().toInt();
}

void ColorWheelTool::setFields(const QColor& colour)
{
    setFields(colour.red(), colour.green(), colour.blue());
}

// Each text set here runs its field's handler, as typing does.
void ColorWheelTool::setFields(int r, int g, int b)
{
    // The fields are set in order R, G, B. A field whose text changes runs its handler at once,
    // paired with the other fields as they stand at that moment.
    ui->lineEdit_R->setText(QString::number(r));
    ui->lineEdit_G->setText(QString::number(g));
    ui->lineEdit_B->setText(QString::number(b));
}

QColor ColorWheelTool::selectedColour() const
{
    // Selection 0 is the top colour; any other value is the bottom colour.
    return m_selectedColor != 0 ? m_color2 : m_color1;
}

void ColorWheelTool::setSelectedColour(const QColor& colour)
{
    if (m_selectedColor != 0)
        m_color2 = colour;
    else
        m_color1 = colour;
    styleColourButton(selectedColourButton(), colour);
}

QPushButton* ColorWheelTool::selectedColourButton() const
{
    return m_selectedColor != 0 ? ui->pushButton_afterColor : ui->pushButton_beforeColor;
}

void ColorWheelTool::styleColourButton(QPushButton* button, const QColor& colour)
{
    button->setStyleSheet(QString::fromLatin1(colourButtonStyle)
                              .arg(colour.red())
                              .arg(colour.green())
                              .arg(colour.blue()));
}

// ---------------------------------------------------------------- swatches

void ColorWheelTool::onAddColor(int addIndex)
{
    // The swatch takes the colour shown in the fields, not m_currentColor.
    const int r = fieldNumber(ui->lineEdit_R);
    const int g = fieldNumber(ui->lineEdit_G);
    const int b = fieldNumber(ui->lineEdit_B);
    // The swatch appears in the row even when there is no store to keep it.
    ui->widget_BasicColor->addColorItem(addIndex, r, g, b);
    if (hasStore())
        m_xml->AddCustomColorItem(profilePath(), profileIndexText(), addIndex, 1, r, g, b, 128);
}

void ColorWheelTool::onDeleteColor(int delIndex)
{
    // The store is given the slot number as text.
    if (hasStore())
        m_xml->DeleteCustomColorItem(profilePath(), profileIndexText(), QByteArray::number(delIndex).constData());
}

// ---------------------------------------------------------------- focus

bool ColorWheelTool::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLineEdit* field : {ui->lineEdit_R, ui->lineEdit_G, ui->lineEdit_B}) {
            if (watched == field) {
                // The number a field holds when clicked becomes the value restored if the next
                // text is above 255.
                m_restoreValue = fieldNumber(field);
                field->setFocus();
            }
        }
        // A click on the panel's own background takes focus from all three fields.
        if (watched == this) {
            for (QLineEdit* field : {ui->lineEdit_R, ui->lineEdit_G, ui->lineEdit_B})
                field->clearFocus();
        }
    }
    // Always returns the base class result, so no event is consumed here.
    return QWidget::eventFilter(watched, event);
}
