// velmor-skill-trial: replays named skills against a simulation server with the player's own skill
// replay and joint controllers, and prints the ground truth of the monitor stream as it goes.

#include "tools/SkillTrial.h"

#include "Agent/AgentModel.h"
#include "Agent/Main.h"
#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Skills/ConfigReader.h"
#include "Skills/ConfigSkill.h"
#include "World/Body.h"
#include "World/Self.h"
#include "World/WorldModel.h"

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{

char const* const usageText =
    "usage: velmor-skill-trial [options] --play NAME:AMOUNT [--play ...]\n"
    "  --host H, --port N      agent port of the server (default 127.0.0.1:3100)\n"
    "  --monitor-port N        monitor port for trainer commands and ground truth (default 3200);\n"
    "                          0: none (the server's own play mode is awaited, no ground truth)\n"
    "  --sync                  append (syn) to every message, for a server in synchronous mode\n"
    "  --unum N, --team NAME   uniform number and team name (default 2, Trial)\n"
    "  --beam X Y ROT          beam place, also set exactly by the trainer in play (default -3 0 0)\n"
    "  --pose stand|front|back start standing, or lying on the front or back (default stand)\n"
    "  --seed N                lying starts: 0 the fixed tip-over and settle (default), any other\n"
    "                          number a reproducible variation of them\n"
    "  --ball DX DY            ball at rest this far ahead / to the left of the start place\n"
    "                          (default: out of the way at 10 8 on the field)\n"
    "  --data DIR              skill and configuration data folder (default ./Data)\n"
    "  --max-seconds S         stop the play list after S game seconds (default 300)\n"
    "  --play NAME:AMOUNT      AMOUNT: once, N (completed replays) or Xs (game seconds)\n"
    "  --play roleN:Xs         the role plan of uniform number N (1 to 3) with the neck sweep, as the\n"
    "                          player plays each message in play\n"
    "  --hold-report N         after a skill's step that was held more than N cycles, a #hold line:\n"
    "                          its start (game time), skill, step (as in the table), held cycles, and each\n"
    "                          joint outside the step's precision as name:cycles:largest:last error\n"
    "Output: one TSV row per monitor update (per cycle without a monitor), then a #summary line.\n";

// The defaults here are repeated by hand in usageText, so the two must be changed together.
struct Options
{
    std::string host = "127.0.0.1";
    unsigned int port = 3100;
    unsigned int monitorPort = 3200;
    bool sync = false;
    int unum = 2;
    std::string team = "Trial";
    double beamX = -3, beamY = 0, beamRot = 0;
    std::string pose = "stand";
    unsigned int seed = 0;
    // Set once --ball has been parsed. The offsets alone could not tell a ball asked for at 0 0
    // from no ball option, which puts the ball at 10 8 on the field.
    bool ballGiven = false;
    double ballDX = 0, ballDY = 0;
    std::string data = "./Data";
    double maxSeconds = 300;
    int holdReport = -1; // -1: no hold report
    std::vector<trial::PlayItem> plays;
};

// Accepts text only when strtod consumes all of it: "2.5" leaves end at the terminator and passes,
// while "2.5m" stops at the m and an empty text has nothing to read, so both fail. Infinities and
// NaN are refused too. value is overwritten even when the result is false.
bool number(char const* text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *text != '\0' && *end == '\0' && std::isfinite(value);
}

// Fills o from left to right, so a repeated option overrides the earlier one, except that each
// --play appends to the list. False leaves a message in error and o partly filled.
bool parse(int argc, char** argv, Options& o, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string const a = argv[i];
        // Checks that n values follow option i. With argc 3 and the option at i = 2, one value
        // gives 2 + 1 >= 3 and fails. Being the last operand of each branch condition, a failure
        // makes the option fall through to the final else, with error already set.
        auto need = [&](int n) {
            if (i + n >= argc)
            {
                error = a + " needs " + std::to_string(n) + " value(s)";
                return false;
            }
            return true;
        };
        double v[3];
        if (a == "--sync")
            o.sync = true;
        else if ((a == "--host" || a == "--team" || a == "--pose" || a == "--data" || a == "--play") && need(1))
        {
            std::string const value = argv[++i];
            if (a == "--host")
                o.host = value;
            else if (a == "--team")
                o.team = value;
            else if (a == "--data")
                o.data = value;
            else if (a == "--pose")
            {
                if (value != "stand" && value != "front" && value != "back")
                {
                    error = "--pose is stand, front or back";
                    return false;
                }
                o.pose = value;
            }
            else
            {
                trial::PlayItem item;
                if (!trial::parsePlayItem(value, item, error))
                    return false;
                o.plays.push_back(item);
            }
        }
        else if ((a == "--port" || a == "--monitor-port" || a == "--unum" || a == "--max-seconds" || a == "--seed" ||
                  a == "--hold-report") && need(1))
        {
            // One range check serves all these options, so seconds and seeds are bound to 0 to
            // 65535 as well. A negative --hold-report is refused here, which keeps -1 free to mean
            // that no report was asked for. Apart from --max-seconds, the casts drop a fraction.
            if (!number(argv[++i], v[0]) || v[0] < 0 || v[0] > 65535)
            {
                error = a + ": bad number";
                return false;
            }
            if (a == "--port")
                o.port = static_cast<unsigned int>(v[0]);
            else if (a == "--monitor-port")
                o.monitorPort = static_cast<unsigned int>(v[0]);
            else if (a == "--unum")
                o.unum = static_cast<int>(v[0]);
            else if (a == "--seed")
                o.seed = static_cast<unsigned int>(v[0]);
            else if (a == "--hold-report")
                o.holdReport = static_cast<int>(v[0]);
            else
                o.maxSeconds = v[0];
        }
        else if (a == "--beam" && need(3))
        {
            // The values are taken by position and not looked at as options, so a negative one
            // such as -3 is read as a number.
            if (!number(argv[i + 1], o.beamX) || !number(argv[i + 2], o.beamY) || !number(argv[i + 3], o.beamRot))
            {
                error = "--beam: bad number";
                return false;
            }
            i += 3;
        }
        else if (a == "--ball" && need(2))
        {
            if (!number(argv[i + 1], o.ballDX) || !number(argv[i + 2], o.ballDY))
            {
                error = "--ball: bad number";
                return false;
            }
            o.ballGiven = true;
            i += 2;
        }
        else
        {
            // A known option that lacks its values also ends up here, and keeps the message that
            // need has written.
            if (error.empty())
                error = "unknown option " + a;
            return false;
        }
    }
    if (o.plays.empty())
    {
        error = "nothing to play: give --play NAME:AMOUNT";
        return false;
    }
    return true;
}

// Runs from a scratch folder whose ./Data is the data folder, as the player's data paths are relative.
struct DataFolder
{
    // Empty until the folder has been made; the destructor uses this to tell whether there is
    // anything to remove.
    std::string scratch;

    bool enter(std::string const& data, std::string& error)
    {
        // Resolved to an absolute path before the chdir, because a relative link target would be
        // looked up from the scratch folder and not from where the tool was started.
        char* real = realpath(data.c_str(), nullptr);
        if (real == nullptr)
        {
            error = "no data folder " + data;
            return false;
        }
        std::string const target = real;
        std::free(real);
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/velmor-skill-trial.XXXXXX";
        if (mkdtemp(name) == nullptr)
        {
            error = "cannot make a scratch folder";
            return false;
        }
        // Stored before the link is made, so that the destructor also removes the folder when
        // symlink or chdir fails.
        scratch = name;
        if (symlink(target.c_str(), (scratch + "/Data").c_str()) != 0 || chdir(scratch.c_str()) != 0)
        {
            error = "cannot link the data folder into " + scratch;
            return false;
        }
        return true;
    }

    // unlink takes away the link alone and leaves the data folder it points to. It has to come
    // first, as rmdir removes only an empty folder.
    ~DataFolder()
    {
        if (scratch.empty())
            return;
        unlink((scratch + "/Data").c_str());
        rmdir(scratch.c_str());
    }
};

// The phases run in this order, advanced by the agent messages in main. A standing start goes from
// Place straight to Play, without Fall and Settle.
enum class Phase
{
    Init,
    Beam,
    KickOff,
    Place,
    Fall,
    Settle,
    Play,
    Done
};

char const* phaseName(Phase p)
{
    switch (p)
    {
    case Phase::Init: return "init";
    case Phase::Beam: return "beam";
    case Phase::KickOff: return "kickoff";
    case Phase::Place: return "place";
    case Phase::Fall: return "fall";
    case Phase::Settle: return "settle";
    case Phase::Play: return "play";
    case Phase::Done: return "done";
    }
    return "?";
}

// A command that drives legs and arms to fixed targets (index 0 left, 1 right; legs hip yaw-pitch to
// ankle roll, arms shoulder pitch to elbow roll, degrees) with the player's joint controllers.
Command* poseCommand(Self const* self, float const (&leg)[2][6], float const (&arm)[2][4], float speed)
{
    // The command is allocated here and belongs to the caller. main sends its text, makes it the
    // last command of self and deletes it once a later one has taken its place.
    Body const* body = self->getBody();
    Command* command = new Command(body);
    LegCommand* legs[2] = {command->getLeftLegCommand(), command->getRightLegCommand()};
    ArmCommand* arms[2] = {command->getLeftArmCommand(), command->getRightArmCommand()};
    for (int side = 0; side < 2; ++side)
    {
        for (unsigned int j = 0; j < 6; ++j)
            legs[side]->getHingeJointCommand(j)->setJointTargetAlphaAndVelocityValue(leg[side][j], speed, 0.5f);
        for (unsigned int j = 0; j < 4; ++j)
            arms[side]->getHingeJointCommand(j)->setJointTargetAlphaAndVelocityValue(arm[side][j], speed, 0.5f);
    }
    command->setCurrentBody(*body);
    command->setCurrentLastCommand(self->getLastCommand());
    command->setAllCommands();
    return command;
}

void printRow(double time, std::string const& skill, int step, int done, bool known, trial::Pose const& p,
              trial::MonitorScene const& scene)
{
    // Both branches write the same ten columns and the ball part adds three, which matches the 13
    // names of the header line. Unknown values are printed as nan so that the columns never shift.
    if (known)
        std::printf("%.2f\t%s\t%d\t%d\t%.4f\t%.4f\t%.4f\t%.2f\t%.3f\t%.3f", time, skill.c_str(), step, done, p.x, p.y,
                    p.z, p.heading, p.upZ, p.forwardZ);
    else
        std::printf("%.2f\t%s\t%d\t%d\tnan\tnan\tnan\tnan\tnan\tnan", time, skill.c_str(), step, done);
    if (scene.hasBall())
        std::printf("\t%.4f\t%.4f\t%.4f\n", scene.ballX(), scene.ballY(), scene.ballZ());
    else
        std::printf("\tnan\tnan\tnan\n");
}

// The hold report's view of the pose test that the replay is about to make: the step the counter
// stands at (step 0 when it stands past the skill's end, as the replay then restarts), against the body.
std::string testedStep(trial::HoldReport& holds, double now, std::string const& skill, unsigned int step, bool fresh,
                       Body const& body)
{
    // Builds a body that stands at the step's target angles and compares the measured body with
    // it, using the step's own tolerance. A skill that is not in the database, or has no steps,
    // gives "" and leaves holds untouched.
    ConfigSkillCommandDataBase const& skills = ConfigReader::instance()->getConfigSkillCommandDataBase();
    ConfigSkillCommandDataBase::const_iterator it = skills.find(skill);
    if (it == skills.end() || it->second.empty())
        return "";
    if (step >= it->second.size())
        step = 0;
    Command const* command = it->second[step];
    Body target;
    command->setTargetAngles(target);
    return holds.cycle(now, skill, static_cast<int>(step), fresh,
                       trial::jointGaps(body, target, command->getPoseTolerance()));
}

} // namespace

int main(int argc, char** argv)
{
    // Looked for ahead of the real parsing, so --help wins even beside options that parse would
    // refuse.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help")
        {
            std::cout << usageText;
            return 0;
        }
    Options o;
    std::string error;
    if (!parse(argc, argv, o, error))
    {
        std::cerr << "velmor-skill-trial: " << error << "\n" << usageText;
        return 2;
    }
    // Lives until main returns, so each return below removes the scratch folder. It must be
    // entered before the configuration is read, which goes through the relative data path.
    DataFolder folder;
    if (!folder.enter(o.data, error))
    {
        std::cerr << "velmor-skill-trial: " << error << "\n";
        return 1;
    }

    // The data's status lines go to standard error: standard output carries the table alone.
    std::fflush(stdout);
    // Both output buffers are emptied before the descriptor is switched, and again before it is
    // switched back. Text still buffered at the second switch would otherwise come out in the
    // middle of the table.
    std::cout.flush();
    int const savedOut = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    ConfigInitializing();
    Body restBody;
    Share::lastCommand = new Command(&restBody);
    // The result is dropped: the call is made here so that what the reader prints on first use
    // falls into the redirected stretch.
    ConfigReader::instance();
    std::cout.flush();
    std::fflush(stdout);
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);

    trial::FrameLink agent, monitor;
    // With monitor port 0 the monitor is never connected and isOpen() stays false. That one state
    // then silences the trainer, limits poll to the agent and switches the table to one row per
    // cycle.
    if ((o.monitorPort != 0 && !monitor.connect(o.host, o.monitorPort, error)) || !agent.connect(o.host, o.port, error))
    {
        std::cerr << "velmor-skill-trial: " << error << "\n";
        return 1;
    }
    std::string const syn = o.sync ? "(syn)" : "";
    auto trainer = [&](std::string const& command) {
        if (monitor.isOpen())
            monitor.send(command);
    };

    WorldModel* world = new WorldModel();
    Body selfBody;
    // Gives self a last command before the first message, since poseCommand passes on
    // self->getLastCommand(). From here on lastCommand is the owning pointer to whatever self
    // holds.
    Command* lastCommand = new Command(&selfBody);
    world->setSelf()->setLastCommand(lastCommand);
    ConfigSkill player;
    AgentModel agentModel;
    trial::MonitorScene scene;
    trial::TrialSummary summary;
    trial::Pose pose;
    bool poseKnown = false;
    // Computed for a standing start as well, where Fall and Settle are skipped and nothing reads
    // it.
    trial::LyingStart const lying = trial::lyingStart(o.pose == "front", o.seed);

    Phase phase = Phase::Init;
    double phaseStart = 0;
    int beams = 0;
    std::size_t item = 0;
    int completed = 0;
    double itemStart = 0, playStart = 0;
    bool itemStarted = false;
    std::string replays;
    bool timedOut = false;
    trial::HoldReport holds(o.holdReport);
    trial::CycleLabels labels;
    auto printHold = [](std::string const& line) {
        if (!line.empty())
            std::printf("%s\n", line.c_str());
    };

    std::printf("#time\tskill\tstep\tdone\tx\ty\tz\theading\tup_z\tfwd_z\tball_x\tball_y\tball_z\n");
    agent.send("(scene rsg/agent/nao/nao.rsg)" + syn);
    std::string frame;
    while (phase != Phase::Done)
    {
        // A closed monitor is left out through the count given to poll. The 10000 ms are real
        // time, not game time; a timeout (0) and a poll error (-1) both end the loop before Done,
        // so the exit code is 1.
        pollfd fds[2] = {{agent.descriptor(), POLLIN, 0}, {monitor.descriptor(), POLLIN, 0}};
        if (poll(fds, monitor.isOpen() ? 2 : 1, 10000) <= 0)
        {
            std::cerr << "velmor-skill-trial: no message from the server for 10 s\n";
            break;
        }
        if (monitor.isOpen() && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
        {
            // Losing the monitor does not end the trial. The loop goes on with the agent alone, as
            // if started with monitor port 0, and trainer commands are dropped from then on.
            if (!monitor.readAvailable())
                monitor.close();
            while (monitor.next(frame))
            {
                if (!scene.feed(frame))
                    continue;
                poseKnown = scene.robot(o.unum, pose);
                trial::CycleLabel label;
                // A frame older than the first answered cycle has no label, so it is shown as init
                // with the label's defaults: step -1, nothing completed, not part of play.
                if (!labels.at(scene.time(), label))
                    label.skill = phaseName(Phase::Init);
                printRow(scene.time(), label.skill, label.step, label.done, poseKnown, pose, scene);
                if (label.play && poseKnown)
                    summary.add(scene.time(), pose, scene.hasBall(), scene.hasBall() ? scene.ballX() : 0,
                                scene.hasBall() ? scene.ballY() : 0);
            }
        }
        // A hang-up or error counts as readable too, so that readAvailable gets to notice the
        // closed connection.
        if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        if (!agent.readAvailable())
        {
            std::cerr << "velmor-skill-trial: the server closed the connection\n";
            break;
        }
        std::string message;
        // One read can bring several messages, and each is answered in turn. Once the list is done
        // the remaining ones are left unanswered.
        while (agent.next(message) && phase != Phase::Done)
        {
            world->update(message);
            double const now = world->getTime();
            // Despite its name, setSelf takes no value here: it returns the Self that the loop
            // then modifies.
            Self* self = world->setSelf();
            Command* command = nullptr;
            bool planned = false; // the command is a role plan's, its neck already set
            std::string reply;
            switch (phase)
            {
            case Phase::Init:
                reply = "(init (unum " + std::to_string(o.unum) + ")(teamname " + o.team + "))";
                phase = Phase::Beam;
                break;
            case Phase::Beam:
            {
                char beam[96];
                std::snprintf(beam, sizeof(beam), "(beam %g %g %g)", o.beamX, o.beamY, o.beamRot);
                reply = beam;
                // The beam is sent in reply to five messages, and PlayOn is asked for with the
                // fifth. Without a monitor that request goes nowhere and the next phase waits for
                // the server's own change of mode.
                if (++beams >= 5)
                {
                    trainer("(playMode PlayOn)");
                    phase = Phase::KickOff;
                }
                break;
            }
            case Phase::KickOff:
                // This wait has no limit of its own: as long as messages keep coming it lasts
                // until the world model reports PlayOn.
                if (world->getPlayMode() == PM_PlayOn)
                {
                    // Turns the ball offset from the robot's view into field axes, with beamRot
                    // converted to radians. For a beam at -3 0 turned by 90 degrees, --ball 1 0
                    // gives bx = -3 + 1*0 - 0*1 = -3 and by = 0 + 1*1 + 0*0 = 1, one metre ahead
                    // along +y.
                    double const r = o.beamRot / 57.29577951308232;
                    double const bx = o.ballGiven ? o.beamX + o.ballDX * std::cos(r) - o.ballDY * std::sin(r) : 10.0;
                    double const by = o.ballGiven ? o.beamY + o.ballDX * std::sin(r) + o.ballDY * std::cos(r) : 8.0;
                    char text[160];
                    // The server's move angle is the torso's yaw, whose forward axis is its local +y.
                    std::snprintf(text, sizeof(text), "(agent (unum %d)(team Left)(move %g %g 0.36 %g))", o.unum,
                                  o.beamX, o.beamY, o.beamRot - 90.0);
                    trainer(text);
                    std::snprintf(text, sizeof(text), "(ball (pos %g %g 0.042)(vel 0 0 0))", bx, by);
                    trainer(text);
                    phase = Phase::Place;
                    phaseStart = now;
                }
                break;
            case Phase::Place:
                // Leaves 0.1 s of game time between the trainer's placing commands and the first
                // joint command. No joint command is sent meanwhile.
                if (now - phaseStart >= 0.1)
                {
                    phase = o.pose == "stand" ? Phase::Play : Phase::Fall;
                    phaseStart = now;
                }
                break;
            case Phase::Fall:
                command = poseCommand(self, lying.fallLeg, lying.fallArm, 5.0f);
                // Ends once the monitor shows the up axis below 0.3, a tilt of more than about 72
                // degrees, but not within the first 0.5 s. After 3 s it ends regardless, which is
                // the only way out when no pose is known. The command already built is still sent
                // in this cycle.
                if ((poseKnown && pose.upZ < 0.3 && now - phaseStart > 0.5) || now - phaseStart > 3.0)
                {
                    phase = Phase::Settle;
                    phaseStart = now;
                }
                break;
            case Phase::Settle:
                command = poseCommand(self, lying.settleLeg, lying.settleArm, 5.0f);
                if (now - phaseStart >= lying.settleSeconds)
                    phase = Phase::Play;
                break;
            case Phase::Play:
                break;
            case Phase::Done:
                break;
            }

            // A standing start plays in the very message that ends Place, as that phase built no
            // command. After Settle the settling command still has to go out, so the first entry
            // begins with the next message.
            if (phase == Phase::Play && command == nullptr)
            {
                trial::PlayItem const& entry = o.plays[item];
                // Taken before itemStarted changes, so it is true only in an entry's first cycle.
                // It lets the hold report separate two entries that play the same skill from the
                // same step.
                bool const fresh = !itemStarted;
                if (!itemStarted)
                {
                    // Each entry starts its skill afresh, with the wait clock stopped.
                    player.setCurrentConfigStepNumber(0);
                    Command::setTime(-1.0f);
                    completed = 0;
                    itemStart = now;
                    // Set for the first entry only: --max-seconds counts over the whole list, not
                    // per entry.
                    if (item == 0)
                        playStart = now;
                    itemStarted = true;
                }
                planned = entry.role != 0;
                if (planned)
                    command = agentModel.plannedCommand(entry.role, world);
                else
                {
                    // Has to run before getConfigCommandSkill, which may move the step counter;
                    // afterwards the report would look at another step than the one being tested.
                    if (o.holdReport >= 0)
                        printHold(testedStep(holds, world->getCycle(), entry.skill,
                                             player.getCurrentConfigStepNumber(), fresh, *self->getBody()));
                    // Put on the heap under main's ownership, because it has to outlive this cycle
                    // as the last command of self.
                    command = new Command(player.getConfigCommandSkill(entry.skill, world));
                    if (player.isFinished())
                        ++completed;
                }
                // A counted entry such as NAME:3 ends in the cycle that completes the third
                // replay. A timed one such as NAME:2s ends in the first cycle at least 2 s after
                // its start, wherever the replay stands.
                bool const over = entry.replays > 0 ? completed >= entry.replays : now - itemStart >= entry.seconds;
                if (over || now - playStart >= o.maxSeconds)
                {
                    // An entry that ends by itself in the cycle that reaches the time limit still
                    // counts as finished. If another follows, that one gets a single cycle and is
                    // then cut, unless this cycle already ends it.
                    timedOut = !over;
                    replays += (replays.empty() ? "" : ",") + entry.skill + ":" + std::to_string(completed);
                    itemStarted = false;
                    // On a timeout the short circuit leaves item at the entry that was cut. After
                    // the last entry item equals o.plays.size(), so it must not be used as an
                    // index without a bound.
                    if (timedOut || ++item == o.plays.size())
                        phase = Phase::Done;
                }
            }

            if (command != nullptr)
            {
                // Skills hold the neck still, looking ahead and 20 degrees down at the player's tilt speed;
                // a role plan has set its sweep.
                if (!planned)
                {
                    command->getHeadCommand()->getHingeJointCommand(0)->setJointTargetAlphaAndVelocityValue(
                        0.0f, 7.0f, 0.1f);
                    command->getHeadCommand()->getHingeJointCommand(1)->setJointTargetAlphaAndVelocityValue(
                        -20.0f, 7.0f, 0.1f);
                    command->setHeadJointsCommands();
                }
                reply = command->toString();
                // The new command is handed over before the old one is deleted, so self never
                // points at a deleted command.
                self->setLastCommand(command);
                delete lastCommand;
                lastCommand = command;
            }
            // Each message gets an answer even when no phase has filled reply, as in Place. With
            // --sync that answer is then just (syn).
            agent.send(reply + syn);
            // phase may have moved on above: the cycle that finishes the list is already Done but
            // still belongs to play, and is labelled so.
            bool const playing = phase == Phase::Play || (phase == Phase::Done && !o.plays.empty());
            trial::CycleLabel label;
            label.time = world->getCycle();
            // The bound keeps the last entry's name for the final cycle, when item has already
            // passed the end of the list.
            label.skill = playing ? o.plays[std::min(item, o.plays.size() - 1)].skill : phaseName(phase);
            label.step = playing ? static_cast<int>(player.getCurrentConfigStepNumber()) : -1;
            label.done = completed;
            label.play = playing;
            labels.add(label);
            // Without a monitor there is no ground truth: one row per cycle with the skill's progress.
            if (!monitor.isOpen())
                printRow(now, label.skill, label.step, label.done, false, pose, scene);
        }
    }

    // What arrived on the monitor since the last answer.
    if (monitor.isOpen())
    {
        // Gives the frames of the last cycles 20 ms of real time to arrive before the single read
        // that follows.
        usleep(20000);
        monitor.readAvailable();
        while (monitor.next(frame))
            if (scene.feed(frame) && scene.robot(o.unum, pose))
            {
                // Frames of cycles already answered keep their cycle's label.
                trial::CycleLabel label;
                // covers is asked first because at would also give a later frame the last cycle's
                // label. If the last cycle was at 12.34, a frame of 12.34 keeps that label, while
                // one of 12.36 is printed as end with step -1.
                bool const answered = labels.covers(scene.time()) && labels.at(scene.time(), label);
                if (answered)
                    printRow(scene.time(), label.skill, label.step, label.done, true, pose, scene);
                else
                    printRow(scene.time(), "end", -1, completed, true, pose, scene);
                // Frames from before play are printed but kept out of the figures. Those after the
                // last cycle do count, as they show how the last command ended.
                if (answered && !label.play)
                    continue;
                summary.add(scene.time(), pose, scene.hasBall(), scene.hasBall() ? scene.ballX() : 0,
                            scene.hasBall() ? scene.ballY() : 0);
            }
    }
    // Reports a step that was still being held when the loop ended, ahead of the summary so that
    // the summary stays the last line.
    printHold(holds.finish());
    // A trial cut by --max-seconds reaches Done as well, so it prints complete=no but still exits
    // with 0. Exit code 1 from here means that the loop was left early.
    std::printf("#summary\tcomplete=%s\treplays=%s", phase == Phase::Done && !timedOut ? "yes" : "no",
                replays.c_str());
    if (!summary.empty())
        std::printf("\t%s", summary.text().c_str());
    std::printf("\n");
    std::fflush(stdout);
    agent.close();
    monitor.close();
    // The world goes first, as its Self still holds a pointer to lastCommand.
    delete world;
    delete lastCommand;
    delete Share::lastCommand;
    Share::lastCommand = nullptr;
    return phase == Phase::Done ? 0 : 1;
}
