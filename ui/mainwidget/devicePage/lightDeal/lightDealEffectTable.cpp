#include "lightDealMain.h"

// The effects by number. Each effect brings its initialiser, its tick and,
// for the effects that answer key presses, its reaction, as members of
// lightDealMain in a source file of its own, and one row here. An effect
// number without a row has no initialiser and no tick: its mode is stored
// and the frame keeps what the configuration painted.

namespace {

template <typename Row, std::size_t N>
const Row* findRow(const Row (&rows)[N], int ledType)
{
    for (const Row& row : rows)
        if (row.ledType == ledType && row.ledType >= 0)
            return &row;
    return nullptr;
}

} // namespace

const lightDealMain::KeyEffectHandlers* lightDealMain::keyEffectHandlers(int ledType)
{
    // {ledType, initialiser, tick, key-press reaction}
    static const KeyEffectHandlers rows[] = {
        {-1, nullptr, nullptr, nullptr}, // placeholder row, never matched
        // Static, Breath, Wave, Neon, Radar, Twinkle, Custom
        {0, &lightDealMain::initStaticKeyLight, &lightDealMain::updateStaticKeyLight, nullptr},
        {1, &lightDealMain::initBreathKeyLight, &lightDealMain::updateBreathKeyLight, nullptr},
        {2, &lightDealMain::initWaveKeyLight, &lightDealMain::updateWaveKeyLight, nullptr},
        {3, &lightDealMain::initNeonKeyLight, &lightDealMain::updateNeonKeyLight, nullptr},
        {4, &lightDealMain::initRadarKeyLight, &lightDealMain::updateRadarKeyLight, nullptr},
        {9, &lightDealMain::initTwinkleKeyLight, &lightDealMain::updateTwinkleKeyLight, nullptr},
        {10, &lightDealMain::initCustomKeyLight, &lightDealMain::updateCustomKeyLight, nullptr},
        // Musical Rhythm
        {20, &lightDealMain::initMusicalRhythmKeyLight, &lightDealMain::updateMusicalRhythmKeyLight, nullptr},

        // Key-press reactions and moving lights.
        {5, &lightDealMain::initSnackKeyLight, &lightDealMain::updateSnackKeyLight, nullptr},
        {6, &lightDealMain::initReactiveKeyLight, &lightDealMain::updateReactiveKeyLight,
         &lightDealMain::reactReactiveKeyLight},
        {7, &lightDealMain::initAuroraKeyLight, &lightDealMain::updateAuroraKeyLight, &lightDealMain::startKeyPressWave},
        {8, &lightDealMain::initRippleKeyLight, &lightDealMain::updateRippleKeyLight, &lightDealMain::startKeyPressWave},
        {11, &lightDealMain::initCrossKeyLight, &lightDealMain::updateCrossKeyLight, &lightDealMain::reactCrossKeyLight},
        {12, &lightDealMain::initSpeedRespondKeyLight, &lightDealMain::updateSpeedRespondKeyLight,
         &lightDealMain::raiseSpeedRespondRows},
        {14, &lightDealMain::initAutoRippleKeyLight, &lightDealMain::updateAutoRippleKeyLight, nullptr},
        {15, &lightDealMain::initStriationKeyLight, &lightDealMain::updateStriationKeyLight, nullptr},
        {16, &lightDealMain::initFireworksKeyLight, &lightDealMain::updateFireworksKeyLight,
         &lightDealMain::startKeyPressWave},
    };
    return findRow(rows, ledType);
}

const lightDealMain::SideEffectHandlers* lightDealMain::sideEffectHandlers(int ledType)
{
    // {ledType, initialiser, tick}
    static const SideEffectHandlers rows[] = {
        {-1, nullptr, nullptr}, // placeholder row, never matched
        // side-light effects
        {0, &lightDealMain::initStaticSideLight, &lightDealMain::updateStaticSideLight},
        {1, &lightDealMain::initBreathSideLight, &lightDealMain::updateBreathSideLight},
        {2, &lightDealMain::initWaveSideLight, &lightDealMain::updateWaveSideLight},
        {4, &lightDealMain::initNeonSideLight, &lightDealMain::updateNeonSideLight},
    };
    return findRow(rows, ledType);
}
