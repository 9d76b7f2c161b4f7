#pragma once

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class ArrowWidget;
struct KeyLayoutEntry;
struct SideLedLayoutEntry;
class buildUpColorShowArea;
class dragShowArea;
class keyboardButCustom;
class keyboardLightLayer;
class sideLightButtonCustom;

namespace Ui {
class keyboardPage;
}

// The drawn keyboard of the device page: the model's picture with one key
// cell over each key and one side cell over each side LED, all placed from
// the model's layout description. Used for key assignment (click a key), for
// showing the lighting frames, and for picking keys of a custom lighting by
// click or rubber band.
class keyboardPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int GridRows = 6;
    static constexpr int GridColumns = 22;

    explicit keyboardPage(int keyNum, QWidget* parent = nullptr);
    ~keyboardPage() override;

    void setModel(const QString& model, int keyCount);
    void setLightMode(bool on);
    void setColorBuildUp(const QList<double>& listColorScale, const QList<QColor>& listColor);
    void setCustomLightMode(bool on);
    void setKeysSelectable(bool currentSelected, bool selectable);
    void closeKeyToolPopups();
    void setSideLightVisible(bool visible);
    void clearSelectedKeys();
    void setSelectedKeysColor(int r, int g, int b);

    QMap<int, keyboardButCustom*> getKeyButtonMap() const { return m_keyButtonMap; }
    QMap<int, QString> getKeyCharacterMap() const { return m_keyCharacterMap; }
    QList<sideLightButtonCustom*> getSideLightButtons() const { return m_sideLightButtons; }
    QList<keyboardButCustom*> getSelectedKeys() const { return m_currentPick; }
    bool hasSideLights() const { return m_hasSideLights; }
    // The light colours are on screen: light mode, the page visible and its
    // window not minimised. Frames drawn for the page are seen only then.
    bool isLightPreviewShown() const { return m_lightPreviewShown; }

    // The key cells by grid row and column; cells the layout leaves out are
    // null and every reader skips them.
    keyboardButCustom* m_keyButtons[GridRows][GridColumns] = {};

signals:
    void sigKeyboardAlreadyLoad();
    void sigKeyboardClicked(int keyDec, QString keyCharacter);
    void sigUpdateCustomLight();
    void sigLightPreviewShownChanged(bool shown);

private slots:
    void onKeyButtonClicked();
    void onCustomButMouseEnter();
    void onCustomButMouseLeave();
    void onDragArea(int startX, int startY, int endX, int endY);
    void onDragAreaMousePress();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadKeyboardInfo(const QString& model, int keyCount);
    void parseKeyboardInfo(const QByteArray& text);
    void buildSideLight(const SideLedLayoutEntry& entry);
    void buildKey(const KeyLayoutEntry& entry, const QString& caption);
    QString captionFor(int keyDec, const QString& caption) const;
    void setKeysCustomLightMode(bool on);
    void pickByClick(keyboardButCustom* cell);
    void chooseCurrentKey(keyboardButCustom* cell);
    void unmarkPickedKeys();
    void discardTip(ArrowWidget* tip);
    void updateLightLayer();
    void updateLightPreviewShown();
    void watchWindowState();

    Ui::keyboardPage* ui;
    QMap<int, keyboardButCustom*> m_keyButtonMap;
    QMap<int, QString> m_keyCharacterMap;
    QList<sideLightButtonCustom*> m_sideLightButtons;
    keyboardButCustom* m_currentKey = nullptr;
    ArrowWidget* m_currentTip = nullptr;
    QList<ArrowWidget*> m_openTips;
    QList<keyboardButCustom*> m_currentPick;
    QList<keyboardButCustom*> m_pickedKeys;
    bool m_lightMode = false;
    bool m_customLightMode = false;
    bool m_keysSelectable = true;
    bool m_hasSideLights = false;
    bool m_isoEnter = false;
    int m_sideOffsetX = 10;
    int m_sideOffsetY = 10;
    QString m_model;
    buildUpColorShowArea* m_colorShowArea = nullptr;
    dragShowArea* m_dragArea = nullptr;
    keyboardLightLayer* m_lightLayer = nullptr;
    bool m_lightPreviewShown = false;
    // The window whose minimising hides the page without hiding it.
    QPointer<QWidget> m_watchedWindow;
};
