#ifndef VELMOR_SKILLS_CONFIGREADER_H
#define VELMOR_SKILLS_CONFIGREADER_H

#include <map>
#include <string>
#include <vector>

#include "Utilities/Config.h"

class Command;

// Skill name -> its step commands in step order (entry k is step k + 1 of the file).
typedef std::map<std::string, std::vector<Command*>> ConfigSkillCommandDataBase;

// The skill database: every skill file listed in the index, read once into step commands that
// live until the process ends. The one instance is made, and loaded, by the first instance().
class ConfigReader
{
public:
    ConfigReader();
    virtual ~ConfigReader();

    static ConfigReader* instance();

    // The table; its Command* entries are the database's own objects.
    ConfigSkillCommandDataBase const& getConfigSkillCommandDataBase() const;

    void configReaderFile();

private:
    Config config;
    std::vector<std::string> mSkillNames;
    ConfigSkillCommandDataBase mConfigSkillCommandDataBase;
};

#endif
