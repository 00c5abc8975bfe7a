#ifndef VELMOR_UTILITIES_STR_H
#define VELMOR_UTILITIES_STR_H

#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Utilities/Vector3.h"

// A text value made from anything a stream can write, with lenient typed conversions: the
// argument of b_value only selects the result type; bad text gives 0, false or empty.
class Str {
public:
    Str() = default;
    template <class T>
    Str(T const& x) : value(textOf(x))
    {
    }
    // A string written to a default stream is the string itself: copy it directly.
    Str(std::string const& text) : value(text) {}
    Str(std::string&& text) : value(std::move(text)) {}
    // "x|y|z|", each component written as a float.
    Str(math::Vector3<float> const& v);
    Str(Str const&) = default;
    Str(Str&&) = default;
    Str& operator=(Str const&) = default;
    Str& operator=(Str&&) = default;
    virtual ~Str() = default;

    char b_value(char) const;
    std::string b_value(std::string) const;
    float b_value(float) const;
    int b_value(int) const;
    unsigned int b_value(unsigned int) const;
    double b_value(double) const;
    bool b_value(bool) const;
    // The "|" list: each part before a "|" (and a last part without one) as a float.
    std::vector<float> b_value(std::vector<float>) const;
    // The first three elements of the "|" list; missing ones are 0.
    math::Vector3<float> b_value(math::Vector3<float>) const;

    std::string value;

private:
    template <class T>
    static std::string textOf(T const& x)
    {
        std::ostringstream os;
        os.imbue(std::locale::classic());
        os << x;
        return os.str();
    }
};

// A strict text value: conversions stop the process when the text does not fit.
class StrConfig {
public:
    StrConfig(std::string const& text);
    virtual ~StrConfig() = default;

    std::string const& asString() const;
    float asFloat() const;
    int asInt() const;
    char asChar() const;
    bool asBool() const;

    std::string value;
};

#endif
