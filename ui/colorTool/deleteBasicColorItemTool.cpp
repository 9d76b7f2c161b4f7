/*
 * Builds a widget holding only an 18 by 18 delete button, drawn from images that change on hover
 * and press and laid out with no margins around it, and forwards each click as
 * sigDeleteBasicColor.
 */
#include "ui/colorTool/deleteBasicColorItemTool.h"

#include <QHBoxLayout>
#include <QPushButton>

deleteBasicColorItemTool::deleteBasicColorItemTool(QWidget* parent)
    : QWidget(parent)
    , m_deleteButton(new QPushButton(this))
{
    m_deleteButton->setFixedSize(18, 18);
    m_deleteButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/images/macro/deleteDef.png);}"
        "QPushButton:hover{border-image:url(:/images/macro/deleteSel.png);}"
        "QPushButton:pressed{border-image:url(:/images/macro/deleteSel.png);}"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_deleteButton);
    connect(m_deleteButton, &QPushButton::clicked, this, &deleteBasicColorItemTool::sigDeleteBasicColor);
}
