#pragma once

#include "ui/mainwidget/devicePage/KeyLightReaction.h"

#include <QList>
#include <QPoint>

namespace kbtest {

// Records every key reaction asked of the light engine, as QPoint(column, row).
class FakeKeyLightReaction : public KeyLightReaction
{
public:
    void reactToKeyPress(int row, int column) override { reactions.append(QPoint(column, row)); }

    QList<QPoint> reactions;
};

} // namespace kbtest
