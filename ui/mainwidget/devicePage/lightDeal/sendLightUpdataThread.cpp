/*
 * Only binds the light engine to the frame-streaming pacer; getEngine returns it.
 */
#include "sendLightUpdataThread.h"

sendLightUpdataThread::sendLightUpdataThread(lightDealMain* engine, QObject* parent)
    : LightPacingThread(parent)
    , m_engine(engine)
{
}
