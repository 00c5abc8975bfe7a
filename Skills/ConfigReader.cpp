#include "Skills/ConfigReader.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include "Agent/Share.h"
#include "Commands/Command.h"
#include "Utilities/Basics.h"
#include "Utilities/Debugger.h"
#include "Utilities/Str.h"
#include "World/Body.h"

namespace
{

const std::string indexFile = "Config_FileAdresses";
const std::string skillFolder = "./Data/SkillData/";
const float leftAlone = 9999.0f;

// A count token read as a float and truncated toward zero; NaN and values below 1 give 0.
long long countOf(Str const& token)
{
    float n = token.b_value(0.0f);
    if (!(n >= 1.0f))
        return 0;
    if (n > 1.0e9f)
        return 1000000000LL;
    return static_cast<long long>(std::trunc(n));
}

bool isSkillName(std::string const& name)
{
    if (name.empty())
        return false;
    for (char c : name)
    {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// The name with every byte outside printable ASCII written as \xNN, for messages.
std::string printable(std::string const& name)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (char c : name)
    {
        unsigned char b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7f && b != '\\')
            out += c;
        else
        {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

// The names of the configuration files that start-up loads, and the index itself.
std::set<std::string> configurationFileNames(Config& config)
{
    std::set<std::string> names;
    names.insert(indexFile);
    ConfigGroup& defult = config[indexFile]["DefultSet"];
    if (!defult.exists("ConfigurationDataFileCount"))
        return names;
    long long n = countOf(defult["ConfigurationDataFileCount"][0]);
    if (n < 1)
        return names;
    ConfigGroup& list = config[indexFile]["ConfigurationDataFileName"];
    for (long long i = 1; i <= n; ++i)
    {
        std::string key = Str(static_cast<int>(i)).b_value(std::string());
        if (!list.exists(key))
            break;
        names.insert(list[key][0].b_value(std::string()));
    }
    return names;
}

// Stops the process with a message naming the skill file, the group and the key.
[[noreturn]] void stop(std::string const& skill, std::string const& groupName, std::string const& key,
                       std::string const& what)
{
    std::ostringstream text;
    text << skillFolder << skill << ".conf [" << groupName << "] " << key << ": " << what;
    Debugger::assrt("Main", __FILE__, __LINE__, text.str(), false);
    Debugger::endProcess();
}

// The step count: a whole decimal number of at least 1.
int stepCountOf(std::string const& skill, ConfigGroup& defaults)
{
    std::string text = defaults["StepCount"][0].b_value(std::string());
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    bool whole = !text.empty() && end == text.c_str() + text.size() &&
                 std::isdigit(static_cast<unsigned char>(text.back()));
    if (!whole || n < 1 || n > INT_MAX)
        stop(skill, "DefaultSet", "StepCount", "'" + printable(text) + "' is not a step count of 1 or more");
    return static_cast<int>(n);
}

// Reads the keys of one group of a skill file; a token that is not there stops the process with a
// message naming file, group, key and token index.
class StepGroup
{
public:
    StepGroup(std::string const& skill, std::string const& groupName, ConfigGroup& group)
        : skill(skill), groupName(groupName), group(group)
    {
    }

    Str const& token(std::string const& key, int index) const
    {
        ConfigValue& value = group[key];
        if (index >= static_cast<int>(value.size()))
            stop(skill, groupName, key, "token " + std::to_string(index) + " missing");
        return value[index];
    }

    float number(std::string const& key, int index) const { return token(key, index).b_value(0.0f); }
    // A speed that is NaN would hold the replay at its step for ever.
    float numberNotNaN(std::string const& key, int index) const
    {
        float v = number(key, index);
        if (std::isnan(v))
            stop(skill, groupName, key, "token " + std::to_string(index) + " is not a number");
        return v;
    }
    // A target angle, a raise or a time that is no finite number would hold the replay at its
    // step for ever too.
    float finiteNumber(std::string const& key, int index) const
    {
        float v = number(key, index);
        if (!std::isfinite(v))
            stop(skill, groupName, key, "token " + std::to_string(index) + " is not a finite number");
        return v;
    }
    // The pose test's tolerance: a step whose tolerance is not above 0 is never reached.
    float precision(std::string const& key, int index) const
    {
        float v = number(key, index);
        if (!(v > 0.0f))
            stop(skill, groupName, key, "token " + std::to_string(index) + " is not a precision above 0");
        return v;
    }
    bool flag(std::string const& key, int index) const { return token(key, index).b_value(false); }
    std::string text(std::string const& key, int index) const
    {
        return token(key, index).b_value(std::string());
    }
    bool has(std::string const& key) const { return group.exists(key); }

    // A limb is driven when token 0 of its target key and of its speed key both differ from 9999;
    // the speed key is looked up only when the target key's token 0 does.
    bool driven(std::string const& target, std::string const& speed) const
    {
        return number(target, 0) != leftAlone && number(speed, 0) != leftAlone;
    }

private:
    std::string const& skill;
    std::string const& groupName;
    ConfigGroup& group;
};

// Joint j of a driven limb takes target token j of its target key and speed token j of its speed key.
template <typename LimbCommand>
void limbRule(StepGroup const& step, bool driven, LimbCommand* limb, std::string const& target,
              std::string const& speed, unsigned int j, float precision)
{
    if (!driven)
        return;
    limb->getHingeJointCommand(j)->setJointTargetAlphaAndVelocityValue(
        step.finiteNumber(target, static_cast<int>(j)), step.numberNotNaN(speed, static_cast<int>(j)), precision);
}

} // namespace

ConfigReader* ConfigReader::instance()
{
    static ConfigReader* mConfigReader = 0;
    if (mConfigReader == 0)
        mConfigReader = new ConfigReader();
    return mConfigReader;
}

ConfigReader::ConfigReader()
{
    long long n = countOf(config[indexFile]["DefultSet"]["SkillDataFileCount"][0]);
    if (n >= 1)
    {
        std::set<std::string> reserved = configurationFileNames(config);
        for (long long i = 1; i <= n; ++i)
        {
            std::string key = Str(static_cast<int>(i)).b_value(std::string());
            std::string name = config[indexFile]["SkillDataFileName"][key][0].b_value(std::string());
            if (!isSkillName(name))
            {
                std::string text = "skill name '" + printable(name) + "' (index key " + key + ") is a plain file name";
                Debugger::assrt("Main", __FILE__, __LINE__, text, false);
            }
            if (reserved.count(name) != 0)
            {
                std::string text = "skill name '" + name + "' (index key " + key +
                                   ") differs from every configuration file name";
                Debugger::assrt("Main", __FILE__, __LINE__, text, false);
            }
            mSkillNames.push_back(name);
            std::string path = skillFolder + name + ".conf";
            config.add(name);
            config[name].setByFile(path);
            basics::WarnLoadingTrue(" Loading Config_FileAdresses File: " + path);
        }
    }
    configReaderFile();
}

ConfigReader::~ConfigReader()
{
}

ConfigSkillCommandDataBase const& ConfigReader::getConfigSkillCommandDataBase() const
{
    return mConfigSkillCommandDataBase;
}

void ConfigReader::configReaderFile()
{
    // Every step command is built on this one body at rest; it is kept, never freed.
    static Body* restBody = 0;
    if (restBody == 0)
        restBody = new Body();

    for (std::string const& name : mSkillNames)
    {
        ConfigGroup& defaults = config[name]["DefaultSet"];
        int stepCount = stepCountOf(name, defaults);
        int loopStep = defaults["LoopStepNumber"][0].b_value(0);
        if (loopStep < 1 || loopStep > stepCount)
        {
            std::ostringstream text;
            text << "skill " << name << ": LoopStepNumber " << loopStep << " lies within 1.." << stepCount;
            Debugger::assrt("Main", __FILE__, __LINE__, text.str(), false);
        }

        for (int i = 1; i <= stepCount; ++i)
        {
            Command* c = new Command(restBody);
            std::string groupName = "Step" + Str(i).b_value(std::string());
            StepGroup step(name, groupName, config[name][groupName]);

            c->setLoopStepNumber(static_cast<unsigned int>(loopStep - 1));

            c->setLeftFootParallerGround(false);
            if (step.flag("leftFootParallerGround", 0))
            {
                c->setLeftFootParallerGround(true);
                c->setLeftFootParallerGroundVelocityValue(step.numberNotNaN("leftFootParallerGround", 1));
            }
            c->setWait(false);
            if (step.has("wait"))
            {
                c->setWait(true);
                c->setWaitValue(step.finiteNumber("wait", 0));
            }
            c->setRightFootParallerGround(false);
            if (step.flag("rightFootParallerGround", 0))
            {
                c->setRightFootParallerGround(true);
                c->setRightFootParallerGroundVelocityValue(step.numberNotNaN("rightFootParallerGround", 1));
            }
            c->setLeftRaise2(false);
            if (step.flag("leftRaise2", 0))
            {
                c->setLeftRaise2(true);
                c->setLeftRaise2Value(step.finiteNumber("leftRaise2", 1));
                c->setLeftRaise2Speed(step.numberNotNaN("leftRaise2", 2));
            }
            c->setRightRaise2(false);
            if (step.flag("rightRaise2", 0))
            {
                c->setRightRaise2(true);
                c->setRightRaise2Value(step.finiteNumber("rightRaise2", 1));
                c->setRightRaise2Speed(step.numberNotNaN("rightRaise2", 2));
            }

            // Precision rule: the same outcome for every joint of the step.
            float p = 0.1f;
            c->setPrecision(false);
            if (step.flag("precision", 0))
            {
                p = step.precision("precision", 1);
                c->setPrecision(true);
                c->setPrecisionValue(p);
            }

            bool leftLeg = step.driven("Leg::Left", "Leg::PLeft");
            bool rightLeg = step.driven("Leg::Right", "Leg::PRight");
            bool leftArm = step.driven("Arm::Left", "Arm::PLeft");
            bool rightArm = step.driven("Arm::Right", "Arm::PRight");
            bool head = step.driven("Head::Instance", "Head::PInstance");

            for (unsigned int j = 0; j < 6; ++j)
            {
                if (step.text("Leg::Left", static_cast<int>(j)) == "LT")
                {
                    // The previous cycle's target of the same joint, held still.
                    FATAL_CHECK(Share::lastCommand != 0);
                    if (leftLeg)
                    {
                        float t = Share::lastCommand->getLeftLegCommand()->getHingeJointCommand(j)->getJointTargetAlphaValue();
                        c->getLeftLegCommand()->getHingeJointCommand(j)->setJointTargetAlphaAndVelocityValue(t, 0.0f, p);
                    }
                    if (rightLeg)
                    {
                        float t = Share::lastCommand->getRightLegCommand()->getHingeJointCommand(j)->getJointTargetAlphaValue();
                        c->getRightLegCommand()->getHingeJointCommand(j)->setJointTargetAlphaAndVelocityValue(t, 0.0f, p);
                    }
                }
                else
                {
                    limbRule(step, leftLeg, c->getLeftLegCommand(), "Leg::Left", "Leg::PLeft", j, p);
                    limbRule(step, rightLeg, c->getRightLegCommand(), "Leg::Right", "Leg::PRight", j, p);
                }
            }
            for (unsigned int j = 0; j < 4; ++j)
            {
                limbRule(step, leftArm, c->getLeftArmCommand(), "Arm::Left", "Arm::PLeft", j, p);
                limbRule(step, rightArm, c->getRightArmCommand(), "Arm::Right", "Arm::PRight", j, p);
            }
            for (unsigned int j = 0; j < 2; ++j)
                limbRule(step, head, c->getHeadCommand(), "Head::Instance", "Head::PInstance", j, p);

            mConfigSkillCommandDataBase[name].push_back(c);
        }
    }
}
