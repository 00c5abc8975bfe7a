#ifndef VELMOR_AGENT_AGENTMODEL_H
#define VELMOR_AGENT_AGENTMODEL_H

#include <string>

#include "Agent/SignalHandled.h"

class Command;
class WorldModel;

// The agent: the handshake with the server and the cycle that answers every message in play with the
// command of the role plan, the head sweep added. The signal callbacks exist for the signal framework,
// which the cycle does not switch on.
class AgentModel : public SignalHandled
{
public:
    AgentModel();

    int signalsMask() override;
    bool sigAlrmHandler() override;
    bool sigIntHandler() override;
    bool sigKillHandler() override;
    bool sigQuitHandler() override;
    bool sigSegVHandler() override;
    bool sigTermHandler() override;
    ~AgentModel() override;

    // The agent cycle: online, the handshake and then one pass per server message until the connection
    // ends; in replay mode the record ./LogFiles/Velmor-1.log.offline: its first thirteen lines, the
    // handshake's messages, go into the world model only, then one pass per line.
    void run() override;

    // One pass of the cycle over a received message: the world model takes it and, in play, the command of
    // the role plan with the head sweep is logged, sent when online, and becomes the last command.
    void pass(std::string const& received, WorldModel* world, int uniformNumber, bool online);

    // The handshake: connect, name the robot model, announce the uniform number and team, beam. Every
    // message it reads goes into the world model.
    void init(int uniformNumber, WorldModel* world);

    // The team name that the handshake announces: "TeamName" of group "Public" in "ServerInitialize"
    // (set by --team), "Velmor" when the key is absent.
    static std::string teamName();

    // The command of the role plan of the uniform number (1 goalkeeper, 2 defender, 3 attacker), a heap
    // object the caller takes over; null for any other number.
    Command* planAct(int uniformNumber, WorldModel const* world);

    // The command of the role plan with the neck's sweep and tilt set and their velocities computed, as a
    // pass sends it; a heap object the caller takes over, null for a number without a role.
    Command* plannedCommand(int uniformNumber, WorldModel const* world);

    // One step of the neck pan sweep; returns the new pan target in degrees.
    float headDecision(WorldModel const* world);

    // The current pan target of the neck joint "he1", degrees.
    static float headValue;

private:
    float headVelocity;
    std::string message;
};

#endif
