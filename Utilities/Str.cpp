#include "Utilities/Str.h"

#include <cctype>
#include <charconv>
#include <locale>
#include <streambuf>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <locale.h>

#include "Utilities/Debugger.h"

namespace {

// Conversions read numbers in the classic "C" form whatever the process locale says.
locale_t classicLocale()
{
    static locale_t const loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// A plain decimal: an optional minus, digits, and a point with digits after it, nothing else. Gives
// its digits as a whole number and how many of them follow the point, up to 9 digits in all.
bool plainDecimal(std::string const& text, std::uint32_t& whole, unsigned int& decimals)
{
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    std::size_t const first = i;
    whole = 0;
    decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char const c = text[i];
        if (c >= '0' && c <= '9') {
            if (i - first - point >= 9)
                return false;
            whole = whole * 10 + static_cast<std::uint32_t>(c - '0');
            decimals += point;
        } else if (c == '.' && !point && i > first && i + 1 < text.size())
            point = true;
        else
            return false;
    }
    return i > first;
}

float const powersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f};

float toFloat(std::string const& text)
{
    // A plain decimal of at most 7 digits is a whole number and a power of ten that floats hold exactly:
    // one correctly rounded division gives the float strtof gives. Other decimals go to from_chars,
    // which reads them as strtof does, and what it leaves (a number out of the float range) to strtof.
    std::uint32_t whole;
    unsigned int decimals;
    if (plainDecimal(text, whole, decimals)) {
        if (whole < (1u << 24)) {
            float const value = static_cast<float>(whole) / powersOfTen[decimals];
            return text[0] == '-' ? -value : value;
        }
        float value;
        std::from_chars_result const r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size())
            return value;
    }
    if (text == "nan")
        return 0.0f;
    return strtof_l(text.c_str(), nullptr, classicLocale());
}

long toLong(std::string const& text, int base, char** end)
{
    return strtol_l(text.c_str(), end, base, classicLocale());
}

int clampToInt(long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Appends what the stream writes to a string.
class AppendBuffer : public std::streambuf {
public:
    std::string* target = nullptr;

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            target->push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(char const* s, std::streamsize n) override
    {
        target->append(s, static_cast<std::size_t>(n));
        return n;
    }
};

} // namespace

namespace classic {

struct Formatter {
    Formatter() : stream(&buffer) { stream.imbue(std::locale::classic()); }
    AppendBuffer buffer;
    std::ostream stream;
    bool busy = false;
};

namespace {

Formatter& threadFormatter()
{
    thread_local Formatter formatter;
    return formatter;
}

} // namespace

Stream::Stream(std::string& out) : formatter(&threadFormatter()), borrowed(true)
{
    if (formatter->busy) {
        formatter = new Formatter();
        borrowed = false;
    }
    formatter->busy = true;
    formatter->buffer.target = &out;
    // The state of a fresh stream.
    std::ostream& s = formatter->stream;
    s.clear();
    s.flags(std::ios_base::skipws | std::ios_base::dec);
    s.precision(6);
    s.width(0);
    s.fill(' ');
}

Stream::~Stream()
{
    formatter->buffer.target = nullptr;
    formatter->busy = false;
    if (!borrowed)
        delete formatter;
}

std::ostream& Stream::get() { return formatter->stream; }

void appendInteger(std::string& out, long long value)
{
    char text[24];
    std::to_chars_result const r = std::to_chars(text, text + sizeof(text), value);
    out.append(text, r.ptr);
}

void appendInteger(std::string& out, unsigned long long value)
{
    char text[24];
    std::to_chars_result const r = std::to_chars(text, text + sizeof(text), value);
    out.append(text, r.ptr);
}

// to_chars with a precision writes what printf writes in the "C" locale, here "%.6g", the format a
// stream of default flags and precision uses. The same values come back often (joint velocities, the
// zeros of resting joints): each thread keeps the texts of the last ones it wrote.
void appendFloating(std::string& out, double value)
{
    struct Entry {
        std::uint64_t bits;
        unsigned char length;  // 0: empty
        char text[31];
    };
    thread_local Entry recent[64] = {};
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    Entry& entry = recent[(bits ^ (bits >> 29) ^ (bits >> 47)) & 63];
    if (entry.length == 0 || entry.bits != bits) {
        std::to_chars_result const r =
            std::to_chars(entry.text, entry.text + sizeof(entry.text), value, std::chars_format::general, 6);
        entry.bits = bits;
        entry.length = static_cast<unsigned char>(r.ptr - entry.text);
    }
    out.append(entry.text, entry.length);
}

} // namespace classic

Str::Str(math::Vector3<float> const& v)
    : value(Str(v.x).value + "|" + Str(v.y).value + "|" + Str(v.z).value + "|")
{
}

char Str::b_value(char) const
{
    return value.empty() ? '\0' : value[0];
}

std::string Str::b_value(std::string) const
{
    return value;
}

float Str::b_value(float) const
{
    return toFloat(value);
}

int Str::b_value(int) const
{
    return clampToInt(toLong(value, 10, nullptr));
}

unsigned int Str::b_value(unsigned int) const
{
    return static_cast<unsigned int>(b_value(int()));
}

double Str::b_value(double) const
{
    return strtod_l(value.c_str(), nullptr, classicLocale());
}

bool Str::b_value(bool) const
{
    std::string lower = lowerCase(value);
    return lower == "true" || lower == "1";
}

std::vector<float> Str::b_value(std::vector<float>) const
{
    std::vector<float> result;
    if (value.find('|') == std::string::npos)
        return result;
    std::string rest = value;
    while (!rest.empty()) {
        std::string::size_type bar = rest.find('|');
        if (bar == std::string::npos) {
            // A last part without its "|" still counts as the final element.
            result.push_back(toFloat(rest));
            break;
        }
        result.push_back(toFloat(rest.substr(0, bar)));
        rest.erase(0, bar + 1);
    }
    return result;
}

math::Vector3<float> Str::b_value(math::Vector3<float>) const
{
    std::vector<float> list = b_value(std::vector<float>());
    math::Vector3<float> v;
    if (list.size() > 0)
        v.x = list[0];
    if (list.size() > 1)
        v.y = list[1];
    if (list.size() > 2)
        v.z = list[2];
    return v;
}

StrConfig::StrConfig(std::string const& text) : value(text) {}

std::string const& StrConfig::asString() const
{
    return value;
}

float StrConfig::asFloat() const
{
    char* end = nullptr;
    float result = strtof_l(value.c_str(), &end, classicLocale());
    FATAL_CHECK(end != value.c_str());
    return result;
}

int StrConfig::asInt() const
{
    char* end = nullptr;
    long result = toLong(value, 0, &end);
    FATAL_CHECK(end != value.c_str());
    return clampToInt(result);
}

char StrConfig::asChar() const
{
    FATAL_CHECK(value.length() == 1);
    return value[0];
}

bool StrConfig::asBool() const
{
    std::string lower = lowerCase(value);
    FATAL_CHECK(lower == "true" || lower == "1" || lower == "false" || lower == "0");
    return lower == "true" || lower == "1";
}
