#ifndef VELMOR_UTILITIES_CONFIG_H
#define VELMOR_UTILITIES_CONFIG_H

#include <map>
#include <string>
#include <vector>

#include "Utilities/Str.h"

// One key's value: the whole text and its blank/tab separated tokens (always at least one).
class ConfigValue {
public:
    ConfigValue(std::string const& text);
    virtual ~ConfigValue();

    std::string const& asString() const;
    Str const& operator[](int i) const;
    int size() const;

    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    char asChar() const;

private:
    std::string raw;
    std::vector<Str> values;
};

// One group of a configuration file: key -> value.
class ConfigGroup {
public:
    // Inserts the key, or replaces the text and tokens of an existing one.
    void add(std::string const& key, std::string const& text);
    bool exists(std::string const& key) const;

    ConfigValue& operator[](std::string const& key);
    ConfigValue const& operator[](std::string const& key) const;

private:
    std::map<std::string, ConfigValue> values;
};

// One configuration file: group name -> group. Copies are deep.
class ConfigFile {
public:
    ConfigFile();
    explicit ConfigFile(std::string const& path);
    virtual void readFile(std::string const& path);
    virtual ~ConfigFile();

    void setByFile(std::string const& path);
    // Adds an empty group unless one of that name exists.
    void addGroup(std::string const& name);

    ConfigGroup& operator[](std::string const& name);
    ConfigGroup const& operator[](std::string const& name) const;

    // Applies the command-line options to this file ("ServerInitialize") and, for --offline, to the
    // logger file. False (after printing the usage text) on an unknown option or a missing value.
    bool setByArguments(int argc, char** argv, ConfigFile& loggerConfig);
    void argumentsError(std::string const& programName);

    // The first argument that asks for help (--help, -h) or that setByArguments cannot use, read in
    // the same order and without writing anything; Fine when there is none.
    struct ArgumentsCheck {
        enum Kind { Fine, Help, Unknown, NoValue } kind;
        std::string argument;
    };
    static ArgumentsCheck checkArguments(int argc, char** argv);

private:
    std::map<std::string, ConfigGroup> groups;
};

// Handle on the one process-wide table of configuration files. The first handle creates the table;
// it is never freed, so handles built during static initialisation in any order share it.
class Config {
public:
    class ConfigFiles {
    public:
        virtual ~ConfigFiles();

        void add(std::string const& fileName);
        void add(std::string const& fileName, std::string const& path);
        ConfigFile& operator[](std::string const& fileName);
        ConfigFile const& operator[](std::string const& fileName) const;

    private:
        std::map<std::string, ConfigFile*> files;
    };

    Config();
    virtual ~Config();

    ConfigFile& operator[](std::string const& fileName);
    ConfigFile const& operator[](std::string const& fileName) const;
    void add(std::string const& fileName);
    void add(std::string const& fileName, std::string const& path);

private:
    static ConfigFiles* configFiles;
};

#endif
