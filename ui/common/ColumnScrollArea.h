#pragma once

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QSet>

// Lets a column of fixed-height entries scroll when the page is lower than the
// column, where the layout would otherwise squeeze the entries below their
// height and push the last ones out of reach. The column keeps its object
// name, its entries and its layout; only its place in the widget tree moves
// into the scroll area. A list nested in the column (with its own scroll area)
// is given the height of all its entries, so the one outer bar reaches them;
// a part of the column that is shown later is scrolled into view.
class ColumnScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    // Puts the column into a new scroll area at the column's place in its
    // parent's box layout; returns the scroll area (null when the column has
    // no such place).
    static ColumnScrollArea* wrap(QWidget* column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ColumnScrollArea(QWidget* parent);
    void watchParts(QWidget* column);
    void fitPart(QWidget* part);
    void bringIntoView();

    // Content widget of a nested list -> the part of the column holding it.
    QHash<QWidget*, QWidget*> m_partOfList;
    // A part's own minimum height, which fitting never goes below.
    QHash<QWidget*, int> m_partMinimum;
    // Parts hidden on their own; showing one of them brings it into view.
    QSet<QWidget*> m_hiddenParts;
    // The part last shown on its own, kept in view while it changes size.
    QPointer<QWidget> m_shownPart;
};
