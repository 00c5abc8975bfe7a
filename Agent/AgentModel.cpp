#include "Agent/AgentModel.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "Agent/Connection.h"
#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Plans/DefencePlan.h"
#include "Plans/GoalKeeperPlan.h"
#include "Plans/OffensePlan.h"
#include "Utilities/Config.h"
#include "Utilities/Debugger.h"
#include "World/Body.h"
#include "World/WorldModel.h"

float AgentModel::headValue = 0.0f;

AgentModel::AgentModel() : headVelocity(0.0f), message() {}

AgentModel::~AgentModel() {}

int AgentModel::signalsMask()
{
    return SIG_INT_BIT | SIG_KILL_BIT | SIG_QUIT_BIT | SIG_SEGV_BIT | SIG_TERM_BIT;
}

namespace
{

[[noreturn]] void logAndExit(char const* text, int status)
{
    Debugger::logg("Main") << text << std::endl;
    Debugger::logger.flush();
    std::exit(status);
}

// Flushes the log streams when the pass ends, whichever way it does.
struct FlushAtEnd
{
    ~FlushAtEnd() { Debugger::logger.flush(); }
};

std::string const recordPath = "./LogFiles/Velmor-1.log.offline";

// The handshake reads three messages around the init messages and one before each beam.
int const beamCount = 10;
int const handshakeMessages = 3 + beamCount;

} // namespace

bool AgentModel::sigTermHandler() { logAndExit("DECISON: SIGNAL: Terminated!", 1); }
bool AgentModel::sigSegVHandler() { logAndExit("DECISON: SIGNAL: Segmentation Violation!", 5); }
bool AgentModel::sigQuitHandler() { logAndExit("DECISON: SIGNAL: Quited!", 1); }
bool AgentModel::sigKillHandler() { logAndExit("DECISON: SIGNAL: Killed!", 1); }
bool AgentModel::sigIntHandler() { logAndExit("DECISON: SIGNAL: Interrupted!", 1); }

bool AgentModel::sigAlrmHandler()
{
    Debugger::logg("Main") << "This is very good." << std::endl;
    Debugger::logg("Main") << "DECISON: SIGNAL: Alarm!" << std::endl;
    return true;
}

void AgentModel::run()
{
    Config config;
    WorldModel* world = new WorldModel();
    Body* restBody = new Body();
    Share::lastCommand = new Command(restBody);

    bool const replay = config["ServerInitialize"]["Server"]["OfflinePlaying"].asBool();
    std::ifstream* record = nullptr;
    // The next line of the record; false from its end or its first empty line on.
    bool recordEnded = false;
    auto nextRecordLine = [&]() {
        if (!recordEnded && (!std::getline(*record, message) || message.empty()))
            recordEnded = true;
        return !recordEnded;
    };
    if (replay)
    {
        record = new std::ifstream(recordPath);
        // The record begins with the messages that the handshake read: as there, they only go into the world
        // model.
        for (int i = 0; i < handshakeMessages && nextRecordLine(); ++i)
            world->update(message);
    }
    else
        init(config["ServerInitialize"]["Public"]["UniformNum"].asInt(), world);

    int const uniformNumber = config["ServerInitialize"]["Public"]["UniformNum"].asInt();
    Body* selfBody = new Body();
    Command* selfStartCommand = new Command(selfBody);
    world->setSelf()->setLastCommand(selfStartCommand);

    for (;;)
    {
        if (replay)
        {
            if (!nextRecordLine())
                break;
        }
        else if (!Connection::instance()->getMessage(message))
            break;

        pass(message, world, uniformNumber, !replay);
    }

    delete Connection::instance();

    // What the cycle made for itself goes with it; the command of the last planned pass stays in
    // Share::lastCommand.
    delete world;
    delete selfStartCommand;
    delete selfBody;
    delete restBody;
    delete record;
}

void AgentModel::pass(std::string const& received, WorldModel* world, int uniformNumber, bool online)
{
    FlushAtEnd const flushAtEnd;
    Debugger::logg("Main") << "RRRRRRRRRRRRRRR " << std::endl;
    Debugger::logg("Main") << "last pos 5 : " << world->getSelf()->getLastPosition() << std::endl;
    world->update(received);
    Debugger::logg("Main") << "PPPPPPPPPPPPPP " << std::endl;
    if (world->getPlayMode() == PM_BeforeKickOff)
        return;

    Command* command = plannedCommand(uniformNumber, world);
    // No role for the number (possible only in replay: online the handshake stops first): the pass
    // ends as before kick-off.
    if (command == nullptr)
    {
        Debugger::logg("Main") << "No role plan for this uniform number: nothing planned" << std::endl;
        return;
    }

    Debugger::logg("Main") << "Oftad :  : : : : : :  " << world->getSelf()->getGyroRate().y << std::endl;
    std::string const effectors = command->toString();
    if (online)
        Connection::instance()->sendMessage(effectors);
    Debugger::logg("Main") << "Message : : : " << effectors << std::endl;

    world->setSelf()->setLastCommand(command);
    Debugger::logg("Main") << "Torvik--->lastPos " << world->getSelf()->getPosition() << std::endl;
    delete Share::lastCommand;
    Share::lastCommand = command;
}

Command* AgentModel::plannedCommand(int uniformNumber, WorldModel const* world)
{
    Command* command = planAct(uniformNumber, world);
    if (command == nullptr)
        return nullptr;
    float const panVelocity = headVelocity;
    float const panTarget = headDecision(world);
    command->getHeadCommand()->getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(panTarget, panVelocity,
                                                                                            0.1f);
    command->getHeadCommand()->getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(-20.0f, 7.0f, 0.1f);
    command->setHeadJointsCommands();
    return command;
}

Command* AgentModel::planAct(int uniformNumber, WorldModel const* world)
{
    switch (uniformNumber)
    {
    case 1:
    {
        GoalKeeperPlan plan("Goalie", world);
        plan.decide();
        return plan.getCommand();
    }
    case 2:
    {
        DefencePlan plan("Defence", world);
        plan.decide();
        return plan.getCommand();
    }
    case 3:
    {
        OffensePlan plan("Offense", world);
        plan.decide();
        return plan.getCommand();
    }
    default:
        return nullptr;
    }
}

namespace
{

// Degrees per planned pass, both the target's step and the pan joint's velocity. On the simulation
// server a faster sweep swings the head hard enough to throw a walking robot off balance.
float const sweepStep = 2.0f;

} // namespace

float AgentModel::headDecision(WorldModel const* world)
{
    static int flag = 1;
    if (flag == 0)
        headValue -= sweepStep;
    if (flag == 1)
        headValue += sweepStep;
    headVelocity = sweepStep;

    float const pan = world->getSelf()->getBody()->getHead().getHingeJoint(0).getJointAlphaValue();
    if (pan >= 100.0f && pan <= 130.0f && flag == 1)
        flag = 0;
    if (pan >= -130.0f && pan <= -100.0f && flag == 0)
        flag = 1;
    if (world->isFallen())
        headValue = 0.0f;
    return headValue;
}

namespace
{

// The role parameter file of a uniform number; none (an empty name) for a number without a role.
std::string parameterFile(int uniformNumber)
{
    switch (uniformNumber)
    {
    case 1:
        return "GoalKeeperParameters";
    case 2:
        return "DefenceParameters";
    case 3:
        return "OffenseParameters";
    default:
        return "";
    }
}

std::string initMessage(std::string const& file)
{
    Config config;
    return "(init (unum " + config[file]["Initialize"]["UniNum"][0].b_value(std::string()) + ")(teamname " +
           AgentModel::teamName() + "))";
}

} // namespace

std::string AgentModel::teamName()
{
    Config config;
    ConfigGroup const& identity = config["ServerInitialize"]["Public"];
    return identity.exists("TeamName") ? identity["TeamName"].asString() : "Velmor";
}

void AgentModel::init(int uniformNumber, WorldModel* world)
{
    Config config;
    Connection* connection = Connection::instance();
    if (!connection->init())
        return;
    std::string const file = parameterFile(uniformNumber);

    connection->sendMessage("(scene rsg/agent/nao/nao.rsg)");
    connection->getMessage(message);
    world->update(message);
    connection->getMessage(message);
    world->update(message);
    connection->sendMessage(initMessage(file));
    connection->getMessage(message);
    world->update(message);
    connection->sendMessage(initMessage(file));

    // A beam names x, y and the rotation; a shorter value stops here rather than in the middle of the beams.
    bool const beamHoldsXYAndRotation = config[file]["Initialize"]["Beam"].size() >= 3;
    FATAL_CHECK(beamHoldsXYAndRotation);
    for (int i = 0; i < beamCount; ++i)
    {
        Debugger::logg("Main") << "PLAYERnAME: " << config[file]["Initialize"]["Beam"][0].b_value(std::string())
                               << std::endl;
        // The server names the team side in one of these messages.
        connection->getMessage(message);
        world->update(message);
        ConfigValue const& beam = config[file]["Initialize"]["Beam"];
        connection->sendMessage("(beam " + beam[0].b_value(std::string()) + " " + beam[1].b_value(std::string()) +
                                " " + beam[2].b_value(std::string()) + ")");
    }
}
