#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVector>
#include <QWidget>

class BasicColorItem;
class QHBoxLayout;
class QPushButton;

// The swatch area of the light settings panel: a row of nine fixed colours
// above a row of nine slots for the user's own colours. An empty slot shows an
// add button, a filled slot its colour; a right click on a filled slot offers
// to delete it in a small pop-up.
class BasicColorArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int slotCount = 9;

    explicit BasicColorArea(QWidget* parent = nullptr);
    ~BasicColorArea() override;

    void addColorItem(int index, int r, int g, int b);
    void clearColorItems();

    QPushButton* addButton(int index) const { return m_addButtons.value(index); }
    QList<BasicColorItem*> fixedColorItems() const { return m_fixedItems; }
    QList<BasicColorItem*> customColorItems() const { return m_customItems; }
    QWidget* currentPopup() const { return m_popup; }

signals:
    void colorItemSelcSignal(QColor color);
    void sigAddColor(int index);
    void sigDeleteColor(int index);
    void sigCurrentColor(QColor color);

public slots:
    void onAddColor01();
    void onAddColor02();
    void onAddColor03();
    void onAddColor04();
    void onAddColor05();
    void onAddColor06();
    void onAddColor07();
    void onAddColor08();
    void onAddColor09();
    void onBasicColorItemMouseEnter();
    void onBasicColorItemMouseLeave();
    void onBasicColorItemMouseRightButtonPress();
    void onDeleteBasicColor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QHBoxLayout* createFixedRow();
    QHBoxLayout* createCustomRow();
    static bool isSlot(int index);
    BasicColorItem* slotItem(int index) const;
    void restoreAddButton(int index);
    void removeCustomItem(BasicColorItem* item);
    void openDeletePopup(BasicColorItem* item);
    void closePopup();

    QList<BasicColorItem*> m_fixedItems;
    QVector<QPushButton*> m_addButtons;
    QList<BasicColorItem*> m_customItems;
    QHBoxLayout* m_customRow = nullptr;
    QPointer<BasicColorItem> m_itemToDelete;
    QPointer<QWidget> m_popup;
};
