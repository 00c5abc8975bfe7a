#ifndef VELMOR_AGENT_SHARE_H
#define VELMOR_AGENT_SHARE_H

class Command;

// State that passes from one pass of the agent cycle to the next. Never instantiated.
class Share {
public:
    Share() = delete;

    // The command of the previous planned pass; owned by the agent cycle.
    static Command* lastCommand;
    // Whether the last vision block that showed any landmark showed at least two.
    static bool bodyDir;
};

#endif
