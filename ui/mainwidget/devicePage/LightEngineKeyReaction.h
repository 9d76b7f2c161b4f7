#pragma once

#include "ui/mainwidget/devicePage/KeyLightReaction.h"
#include "ui/mainwidget/devicePage/lightDeal/lightDealMain.h"

// The light engine as the key executor's light reaction.
class LightEngineKeyReaction : public KeyLightReaction
{
public:
    explicit LightEngineKeyReaction(lightDealMain* engine)
        : m_engine(engine)
    {
    }
    void reactToKeyPress(int row, int column) override { m_engine->reactToKeyPress(row, column); }

private:
    lightDealMain* m_engine;
};
