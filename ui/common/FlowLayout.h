#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// Places its items left to right at their preferred sizes and starts a new
// line when the next item would pass the right edge, like words in a
// paragraph. Its height depends on its width.
class FlowLayout : public QLayout
{
    Q_OBJECT
public:
    FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    int horizontalSpacing() const;
    int verticalSpacing() const;

private:
    int arrangeItems(const QRect& rect, bool testOnly) const;
    int styleSpacing(QStyle::PixelMetric metric) const;
    static int itemSpacing(QLayoutItem* item, int spacing, Qt::Orientation orientation);

    QList<QLayoutItem*> m_items;
    int m_hSpacing;
    int m_vSpacing;
};
