#pragma once

#include <functional>

// The program's main(): crash handler, the refusal of root in another user's
// folders, single-instance guard, high-DPI choice, application object, event
// loop. beforeEventLoop runs once the application object stands, just before
// the event loop starts.
int programMain(int argc, char** argv, const std::function<void()>& beforeEventLoop = {});

// The argument that makes the program show the crash notice and nothing else.
extern const char kCrashNoticeArgument[];
