#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>

class QPainter;

// One key cell of the drawn keyboard, laid over a key of the keyboard picture.
// At rest it paints nothing, so the picture shows through; it marks assigned,
// hovered and selected keys, and shows the key's light colour on the light
// pages.
class keyboardButCustom : public QToolButton
{
    Q_OBJECT
public:
    explicit keyboardButCustom(QWidget* parent = nullptr);

    void setKeySize(int width, int height);
    void setKeyPosition(int x, int y);
    void setKeyInfo(int keyDec, const QString& keyCharacter);
    void setGridPosition(int row, int column);
    void setIsoEnter(bool isoEnter);
    void setIsoNotch(int notchWidth, int notchHeight);
    void setKeyChanged(bool changed);
    void setSelected(bool selected, bool repaint);
    void setSelectable(bool selectable);
    void setCustomLightMode(bool on);
    void setCustomSelected(bool marked);
    void setLightColor(const QColor& color);

    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    QColor getLightColor() const { return m_lightColor; }
    QString getKeyCharacter() const { return m_keyCharacter; }
    int getKeyDec() const { return m_keyDec; }
    bool isSelected() const { return m_selected; }
    // Marked as carrying a key function.
    bool isKeyChanged() const { return m_keyChanged; }
    int getPosX() const { return m_posX; }
    int getPosY() const { return m_posY; }
    bool isIsoEnter() const { return m_isoEnter; }
    QSize isoNotch() const { return QSize(m_notchWidth, m_notchHeight); }

    // The cell's shape filled and framed in one colour, as it shows its light
    // colour while it is not selectable.
    void paintLightShape(QPainter& painter, const QColor& color);

signals:
    void sigCustomButMouseEnter();
    void sigCustomButMouseLeave();
    void sigLightColorChanged();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintShape(QPainter& painter, const QColor& fill, const QColor& frame);
    void paintKeyShape(QPainter& painter, const QColor& fill, const QColor& frame);
    void paintIsoEnterShape(QPainter& painter, const QColor& fill, const QColor& frame);
    void applyIsoMask();
    void setFlag(bool& flag, bool value);

    bool m_hovered = false;
    int m_width = 34;
    int m_height = 38;
    bool m_keyChanged = false;
    bool m_selected = false;
    int m_posX = 0;
    int m_posY = 0;
    int m_row = 0;
    int m_column = 0;
    int m_keyDec = 0;
    QString m_keyCharacter;
    bool m_isoEnter = false;
    int m_notchWidth = 0;
    int m_notchHeight = 0;
    int m_restWidth = 0;
    int m_restHeight = 0;
    bool m_selectable = true;
    bool m_customLightMode = false;
    bool m_customSelected = false;
    QColor m_lightColor;
};
