#ifndef VELMOR_UTILITIES_STR_H
#define VELMOR_UTILITIES_STR_H

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Utilities/Vector3.h"

// The text that a fresh stream imbued with the classic "C" locale writes for a value. Numbers and
// vectors are written directly (integers in decimal, floating point as "%.6g" in the "C" locale writes
// it, float as double); anything else goes through a stream that each thread keeps and resets to the
// state of a fresh stream before every value.
namespace classic {

void appendInteger(std::string& out, long long value);
void appendInteger(std::string& out, unsigned long long value);
void appendFloating(std::string& out, double value);

// A reused stream whose output is appended to out while the object lives. A value whose own output
// writes another value this way gets a stream of its own for that.
class Stream {
public:
    explicit Stream(std::string& out);
    ~Stream();
    Stream(Stream const&) = delete;
    Stream& operator=(Stream const&) = delete;
    std::ostream& get();

private:
    struct Formatter* formatter;
    bool borrowed;
};

template <class T>
void append(std::string& out, T const& value)
{
    if constexpr (std::is_same_v<T, char>)
        out.push_back(value);
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
        appendFloating(out, value);
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, signed char> &&
                       !std::is_same_v<T, unsigned char> && !std::is_same_v<T, wchar_t> &&
                       !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>) {
        if constexpr (std::is_signed_v<T>)
            appendInteger(out, static_cast<long long>(value));
        else
            appendInteger(out, static_cast<unsigned long long>(value));
    } else {
        Stream stream(out);
        stream.get() << value;
    }
}

inline void append(std::string& out, std::string const& value) { out += value; }

// As the vector's stream operator writes it.
template <class T>
void append(std::string& out, math::Vector3<T> const& v)
{
    out += '(';
    appendFloating(out, static_cast<double>(v.x));
    out += ", ";
    appendFloating(out, static_cast<double>(v.y));
    out += ", ";
    appendFloating(out, static_cast<double>(v.z));
    out += ')';
}

} // namespace classic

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
    // The characters data[0] to data[size - 1].
    Str(char const* data, std::size_t size) : value(data, size) {}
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
        std::string text;
        classic::append(text, x);
        return text;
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
