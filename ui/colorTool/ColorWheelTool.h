/*
 * Declares the panel widget that joins a colour wheel (SVColorArea), a gradient editor, separate
 * brightness and speed sliders, and direction and colour button groups with R, G and B text fields
 * into one editor for a colorInfoData record. Private slots take the child widgets' signals. The
 * record is held both whole in m_colorInfo and split into per-field members; takeRecord reads a
 * colorInfoData in and buildRecord produces one. Profile access goes through the xmlInterface
 * given to setProfileInfo, and the path and index are kept as byte arrays that the C-string
 * accessors hand out.
 */
#pragma once

#include "core/colorInfoData.h"
#include "ui/colorTool/ColorBuildUpInfo.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
// Form class generated from the designer file; only a pointer to it is held, so its header is not
// needed here.
class ColorWheelTool;
}

// Forward declarations are enough because the class holds only pointers to these types.
class ColorBuildUpToolArea;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class SVColorArea;
class SliderToolArea;
class xmlInterface;

// The light settings panel of the device page. It edits one light
// configuration (colorInfoData) of the keys or of the side lights: two colours
// from the colour wheel, the swatches or typed numbers, full colour,
// brightness, speed and direction. Every change is reported at once and written
// over the profile's stored item; OK saves the item (adding it when missing) and
// asks the device page to send it. The user's own swatch colours are kept in
// the profile's "customColor" section.
class ColorWheelTool : public QWidget
{
    Q_OBJECT
public:
    // Where a reported change came from (first argument of sigLightConfigHaveChanged).
    enum ChangeSource { ChangedColor = 0, ChangedFullColor = 1, ChangedBrightness = 2, ChangedSpeed = 3,
                        ChangedDirection = 4 };

    explicit ColorWheelTool(QWidget* parent = nullptr);
    ~ColorWheelTool() override;

    void retranslate();

    void setProfileInfo(const char* profileFilePath, xmlInterface* xml, int profileIndex);
    void setLedType(int ledType);
    void setLedSelMode(int ledSelMode, int ledType);
    void clearBasicColors();

    // Maxima for the key lights; the side lights have their own pair, and all four are kept in the
    // int members further down.
    void setSpeedAndBrightnessMaxNum(int speedMax, int brightnessMax);
    void setSideLightSpeedAndBrightnessMaxNum(int speedMax, int brightnessMax);

    // Saves the shown configuration as the profile's light item.
    void saveLightConfig();
    // Whether the last save of the configuration reached the profile file.
    bool lightConfigSaved() const { return m_lightConfigSaved; }

    // Returns a copy, so the caller cannot change the panel's record through it.
    colorInfoData getColorInfoData() const { return m_colorInfo; }
    void setColorInfoData(const colorInfoData& data);

    void setSideLightPageSelected(bool selected);

    SVColorArea* colorWheel() const { return m_svColorArea; }
    ColorBuildUpToolArea* gradientEditor() const { return m_colorBuildUp; }
    SliderToolArea* brightnessSlider() const { return m_brightnessSlider; }
    SliderToolArea* speedSlider() const { return m_speedSlider; }

signals:
    void sigSendUpdataColorBuildUp(QList<double> listColorScale, QList<QColor> listColor);
    void sigInitColorOver();
    void sigSendSetKeyboardColorData();
    void sigSendSetSideColorData();
    void sigLightConfigHaveChanged(int lightConfigChangedFrom, int ledSelMode);
    void sigSelectKeyboardLightType(int selLedType);
    void sigSelectSideLightType(int selLedType);
    void sigLightOpenOrCloseType(int ledOpenOrClose);
    void sigSetLightEffectSuccessful();
    void sigLightCancelSettings(int ledSelMode);
    // Carries the key and side-light maxima together, in the order of the four members that hold
    // them.
    void sigSendKeyboardAndSideLightSpeedAndBrightness(int keyboardSpeedMax, int keyboardBrightnessMax,
                                                       int sideSpeedMax, int sideBrightnessMax);

private slots:
    void onSvChangedSlot(int hue, int saturation, int value);
    void onGetRGB(int r, int g, int b);
    void onGetHexRGB(QString strHexRGB);
    void onMoveingStatus(int valueRotate, int degRotate);
    void onSVColorAreaMouseIsPress(bool isMousePress);
    void onCurIndexChanged_LedDirection(int selIndex);
    void onUpdataColorBuildUp(QList<double> listColorScale, QList<QColor> listColor);
    void onBrightnessSliderValueChanged(int valueBrightness);
    void onSpeedSliderValueChanged(int valueSpeed);
    void onCurIndexChanged_LedBeforeOrAfterColor(int selIndex);
    void onColorItemSelcSignal(QColor color);
    void onAddColor(int addIndex);
    void onDeleteColor(int delIndex);
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_checkBox_FullColorMode_clicked();
    void on_lineEdit_R_textChanged(const QString& text);
    void on_lineEdit_G_textChanged(const QString& text);
    void on_lineEdit_B_textChanged(const QString& text);
    void onRedValueChangedSlot(int redNum);
    void onGreenValueChangedSlot(int greenNum);
    void onBlueValueChangedSlot(int blueNum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createColorWheel();
    void createGradientEditor();
    SliderToolArea* createSlider(QWidget* frame);
    void setSliderCaptions();
    void createButtonGroups();

    void loadLightConfig(int ledSelMode);
    void showDefaultLightConfig();
    void updateDirectionControls(int ledType);
    void applyLightConfigChange(int lightConfigChangedFrom);

    void takeRecord(const colorInfoData& data);
    colorInfoData buildRecord() const;
    int fullColorFromCheckBox() const;
    void resetSlidersToMaxima(int speedMax, int brightnessMax);
    void showDirectionButtons(const QList<QPushButton*>& buttons);
    void setColourControlsVisible(bool visible);

    // apply is a member of this class that takes one int, such as onRedValueChangedSlot, so the R,
    // G and B fields share one handling path and differ only in this pointer.
    void handleFieldText(QLineEdit* field, const QString& text, void (ColorWheelTool::*apply)(int));
    void takeFieldColour(int r, int g, int b);
    void setFields(const QColor& colour);
    // Overload that takes the three channels separately; the other takes them from a QColor.
    void setFields(int r, int g, int b);
    int fieldNumber(const QLineEdit* field) const;
    QColor selectedColour() const;
    void setSelectedColour(const QColor& colour);
    void styleColourButton(QPushButton* button, const QColor& colour);
    QPushButton* selectedColourButton() const;

    bool hasStore() const;
    // The pointer refers into the member byte array and stays valid only until that array is
    // changed.
    const char* profilePath() const { return m_profileFilePath.constData(); }
    const char* profileIndexText() const { return m_profileIndexText.constData(); }

    Ui::ColorWheelTool* ui = nullptr;
    // Entries of the gradient shown in the gradient editor.
    QList<ColorBuildUpInfo> m_colorBuildUpInfos;
    SVColorArea* m_svColorArea = nullptr;
    ColorBuildUpToolArea* m_colorBuildUp = nullptr;
    SliderToolArea* m_brightnessSlider = nullptr;
    SliderToolArea* m_speedSlider = nullptr;
    QButtonGroup* m_directionGroup = nullptr;
    QButtonGroup* m_colorGroup = nullptr;

    QColor m_currentColor = QColor(0, 0, 0);
    bool m_isWheelPressed = false;
    // The value kept as an int here has no other use in the shown declarations than to be restored
    // later.
    int m_restoreValue = 0;

    QByteArray m_profileFilePath;
    xmlInterface* m_xml = nullptr;
    // The index starts at 1 and its text form at "1"; the two members must describe the same
    // profile.
    int m_profileIndex = 1;
    QByteArray m_profileIndexText = QByteArrayLiteral("1");

    int m_keyboardSpeedMax = 0;
    int m_keyboardBrightnessMax = 0;
    int m_sideSpeedMax = 0;
    int m_sideBrightnessMax = 0;

    // Starts from the default record for arguments 0 and 0 until a configuration is loaded or set.
    colorInfoData m_colorInfo = defaultColorInfoData(0, 0);
    int m_ledType = 0;
    int m_brightness = 0;
    int m_speed = 0;
    // The two colours of the configuration; m_selectedColor picks which one the colour controls
    // are editing.
    QColor m_color1 = QColor(255, 0, 0);
    QColor m_color2 = QColor(0, 0, 0);
    int m_direction = 0;
    int m_fullColor = 1;
    int m_openOrClose = 0;
    int m_update = 0;
    int m_selectedColor = 0;
    // Starts at -1 until a selection mode is given.
    int m_ledSelMode = -1;
    bool m_isFromFields = false;
    bool m_isSideLightPageSelected = false;
    bool m_isReady = false;
    // Starts true, so lightConfigSaved() reports success before any save has been tried.
    bool m_lightConfigSaved = true;
};
