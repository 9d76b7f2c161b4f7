#pragma once

#include <QString>
#include <QToolButton>

// An entry of the device page's lists (key functions, light effects). It
// paints its whole face: background, icon and caption, with a hover shade and
// a selected look (darker background, the icon's "Sel" twin, red caption).
class CustomButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CustomButton(QWidget* parent = nullptr);

    void setIconAndText(const QString& iconPath, const QString& text);
    void setSelected(bool selected);
    bool isSelected() const { return m_isSelected; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString selectedIconPath() const;

    QString m_iconPath;
    QString m_text;
    bool m_isSelected = false;
    bool m_isHover = false;
};
