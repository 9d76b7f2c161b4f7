#pragma once

// The program's way of asking its event loop to end. QCoreApplication::exit()
// acts only on event loops that are running: one asked for while the start-up
// runs (before exec()) is forgotten once exec() starts. The request is kept
// here so the start-up can see it and not enter the event loop at all.
class QuitRequest
{
public:
    static void request(int returnCode);
    static bool isRequested();
    static int returnCode();
};
