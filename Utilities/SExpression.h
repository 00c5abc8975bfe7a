#ifndef VELMOR_UTILITIES_SEXPRESSION_H
#define VELMOR_UTILITIES_SEXPRESSION_H

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Utilities/Debugger.h"
#include "Utilities/Str.h"

class SExpAtomic;
class SExpression;

// A node of a parsed S-expression: an atom (type 0) or a list (type 1).
class SExpElement {
public:
    virtual ~SExpElement();
    virtual int type() const = 0;
    virtual std::string toString() const = 0;

    template <class T>
    bool is() const
    {
        if constexpr (std::is_same_v<T, SExpAtomic>)
            return kind == 0;
        else if constexpr (std::is_same_v<T, SExpression>)
            return kind == 1;
        else
            return dynamic_cast<T const*>(this) != nullptr;
    }

    // The element as a T; stops the process when it is not one.
    template <class T>
    T const& as() const
    {
        T const* tmp;
        if constexpr (std::is_same_v<T, SExpAtomic> || std::is_same_v<T, SExpression>)
            tmp = is<T>() ? static_cast<T const*>(this) : nullptr;
        else
            tmp = dynamic_cast<T const*>(this);
        if (tmp == nullptr)
            Debugger::assrt("Main", "../Utilities/SExpression", 35, "tmp != NULL", false);
        return *tmp;
    }

protected:
    explicit SExpElement(int kind) : kind(kind) {}

private:
    // What type() returns, known without a virtual call.
    int const kind;
};

// A leaf: the characters up to the next blank, tab or parenthesis.
class SExpAtomic : public SExpElement {
public:
    // Reads the atom starting at value[pos]; leaves pos on its last character.
    SExpAtomic(std::string const& value, unsigned int& pos);
    ~SExpAtomic() override;
    SExpAtomic(SExpAtomic const&) = delete;
    SExpAtomic& operator=(SExpAtomic const&) = delete;

    int type() const override;
    std::string toString() const override;

    Str* text;

private:
    friend class SExpression;
    // An atom of a parsed list: its text lives in the list's storage.
    SExpAtomic(Str* text);
    bool ownsText;
};

// A list. Owns its elements; child lists are looked up by their header, the text of their element 0
// when that is an atom. The elements of a parsed tree live in storage that the outermost list holds,
// taken and given back at most once per parse.
class SExpression : public SExpElement {
public:
    // Deepest nesting accepted; the outermost list is level 1.
    static constexpr unsigned int maxDepth = 256;

    // Parses the list whose "(" is at value[pos]; leaves pos on its closing ")".
    SExpression(std::string const& value, unsigned int& pos);
    ~SExpression() override;
    SExpression(SExpression const&) = delete;
    SExpression& operator=(SExpression const&) = delete;

    SExpElement* operator[](unsigned int index) const;
    // The child lists whose element 0 is an atom equal to header, in input order.
    std::vector<SExpression const*> operator[](std::string const& header) const;
    int numSExpWithHeader(std::string const& header) const;
    unsigned int size() const;

    // The first child list with the header, or null.
    SExpression const* first(std::string_view header) const;
    // Calls f with each child list with the header, in input order.
    template <class F>
    void forEach(std::string_view header, F&& f) const
    {
        for (SExpElement const* element : elements)
            if (element->is<SExpression>() && static_cast<SExpression const*>(element)->headedBy(header))
                f(*static_cast<SExpression const*>(element));
    }

    int type() const override;
    std::string toString() const override;

private:
    class Arena;

    // The elements, in the outermost list's storage.
    struct Elements {
        SExpElement** data = nullptr;
        unsigned int count = 0;
        std::size_t size() const { return count; }
        SExpElement* operator[](std::size_t i) const { return data[i]; }
        SExpElement** begin() const { return data; }
        SExpElement** end() const { return data + count; }
    };

    static Arena* takeArena();
    static void giveBack(Arena* arena);

    SExpression(std::string const& value, unsigned int& pos, unsigned int depth, Arena& arena);
    void parse(std::string const& value, unsigned int& pos, unsigned int depth, Arena& arena);
    void clear();
    bool headedBy(std::string_view text) const { return headText != nullptr && headText->value == text; }

    Elements elements;
    Str const* headText = nullptr;
    // Held by the outermost list only.
    Arena* arena = nullptr;
};

#endif
