#pragma once

// The program's one stopping state: set from the moment its keyboards are let
// go before a stop until it runs again (continued, or the stop called off).
// Every keyboard link follows it, one opened meanwhile too: no held state is
// taken while it is set, so nothing is held while the program cannot answer.
// Set by ProgramStop; cleared by the key path under its key lock, so that no
// key is answered between forgetting what was held and taking held states.
class StoppingState
{
public:
    static bool isSet();
    static void set();
    static void clear();
};
