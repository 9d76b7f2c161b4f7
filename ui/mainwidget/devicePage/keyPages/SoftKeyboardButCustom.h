#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

// One key of the on-screen keyboard: its HID usage and name, a normal look,
// and a red look while hovered or while marked for a combination. A marked
// key keeps its red look when the mouse leaves it.
class SoftKeyboardButCustom : public QToolButton
{
    Q_OBJECT
public:
    enum Status { Normal = 0, Marked = 1 };

    explicit SoftKeyboardButCustom(QWidget* parent = nullptr);

    void setFixedSize(int width, int height);
    // Keeps the key and sets the button's text: the icon-font glyph of the
    // application and Windows keys, the translated names of the two Korean
    // language keys, otherwise the key label.
    void setKeyInfo(int keyDec, const QString& keyCharacter);
    void setStatus(int status);
    void setRestoreOnLeave(bool restore);

    int getKeyDec() const { return m_keyDec; }
    QString getKeyCharacter() const { return m_keyCharacter; }
    bool restoreOnLeave() const { return m_restoreOnLeave; }

    // The application key's and the Windows key's glyphs come from an icon
    // font. Without that font they are drawn as icons instead.
    static void setIconFontAvailable(bool available);

    static const QString NormalStyle;
    static const QString MarkedStyle;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static QIcon drawnKeyIcon(int keyDec);

    int m_width = 0;
    int m_height = 0;
    int m_keyDec = 0;
    QString m_keyCharacter;
    bool m_restoreOnLeave = true;
};
