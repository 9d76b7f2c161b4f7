/*
 * Wraps one centred QLabel in a layout without margins, and setText and text pass straight through
 * to it. The label's fixed 170 by 60 size sets the size of the tip.
 */
#include "keyboardKeyTool.h"

#include <QLabel>
#include <QVBoxLayout>

keyboardKeyTool::keyboardKeyTool(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    m_label->setFixedSize(170, 60);
    m_label->setStyleSheet(QString::fromUtf8("color: rgb(195, 195, 195); font: 75 14pt \"微软雅黑\";"));
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

void keyboardKeyTool::setText(const QString& text)
{
    m_label->setText(text);
}

QString keyboardKeyTool::text() const
{
    return m_label->text();
}
