/*
 * Answers a tool-tip request on a label, button or drop-down with the widget's full text when that
 * text is wider, on one line, than the room the widget gives it. That is the case in which the
 * style draws it wrapped, smaller or shortened. Each helper measures with
 * DarkThemeStyle::isTooWide against the width its kind of widget offers. An empty result lets the
 * event pass on untouched, and so does a tool tip of the widget's own.
 */
#include "ui/common/ElidedTextToolTip.h"

#include "ui/common/DarkThemeStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>

namespace {

QString shortenedLabelText(const QLabel* label)
{
    const QString text = label->text();
    // Wrapped, multi-line and rich-text labels are skipped: what they draw is not one line of
    // plain text, so this measure would not match it.
    if (label->wordWrap() || text.contains(QLatin1Char('\n')))
        return QString();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return QString();
    int width = label->contentsRect().width();
    // A positive indent takes room from the text. A negative indent, the default, is left out.
    if (label->indent() > 0)
        width -= label->indent();
    return DarkThemeStyle::isTooWide(label->fontMetrics(), width, text) ? text : QString();
}

// The rectangle a button's style gives its caption.
int captionWidth(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    // Radio and check boxes leave room for their indicator in their contents element. A button of
    // any other kind that is not a push button, such as a tool button, is measured against its
    // whole contents rect.
    if (qobject_cast<const QRadioButton*>(button))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (!qobject_cast<const QPushButton*>(button))
        return button->contentsRect().width();
    return button->style()->subElementRect(element, &option, button).width();
}

QString shortenedButtonText(const QAbstractButton* button)
{
    const QString text = button->text();
    if (text.isEmpty() || text.contains(QLatin1Char('\n')))
        return QString();
    const auto* toolButton = qobject_cast<const QToolButton*>(button);
    // An icon-only tool button draws no caption, so none of its text is hidden.
    if (toolButton && toolButton->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QString();
    return DarkThemeStyle::isTooWide(button->fontMetrics(), captionWidth(button), text) ? text : QString();
}

QString shortenedComboText(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    // Only the edit field holds the current text, so the text is measured against that part's
    // width, not the whole combo box.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QString text = combo->currentText();
    return DarkThemeStyle::isTooWide(combo->fontMetrics(), field.width(), text) ? text : QString();
}

} // namespace

ElidedTextToolTip::ElidedTextToolTip(QObject* parent)
    : QObject(parent)
{
}

QString ElidedTextToolTip::hiddenText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return shortenedLabelText(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return shortenedButtonText(button);
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return shortenedComboText(combo);
    return QString();
}

bool ElidedTextToolTip::eventFilter(QObject* watched, QEvent* event)
{
    // Only tool-tip events on widgets are handled; every other event goes to the base filter.
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // A widget's own tool tip wins: the event goes on so that the widget shows it.
    if (!widget->toolTip().isEmpty())
        return QObject::eventFilter(watched, event);
    const QString text = hiddenText(widget);
    if (text.isEmpty())
        return QObject::eventFilter(watched, event);
    // What a label or button shows is plain text, never markup.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap), widget);
    // Returning true consumes the event once the full text is shown, so no further handler acts on
    // it.
    return true;
}
