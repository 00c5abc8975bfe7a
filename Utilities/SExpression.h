#ifndef VELMOR_UTILITIES_SEXPRESSION_H
#define VELMOR_UTILITIES_SEXPRESSION_H

#include <map>
#include <string>
#include <vector>

#include "Utilities/Debugger.h"
#include "Utilities/Str.h"

// A node of a parsed S-expression: an atom (type 0) or a list (type 1).
class SExpElement {
public:
    virtual ~SExpElement();
    virtual int type() const = 0;
    virtual std::string toString() const = 0;

    template <class T>
    bool is() const
    {
        return dynamic_cast<T const*>(this) != nullptr;
    }

    // The element as a T; stops the process when it is not one.
    template <class T>
    T const& as() const
    {
        T const* tmp = dynamic_cast<T const*>(this);
        Debugger::assrt("Main", "../Utilities/SExpression", 35, "tmp != NULL", tmp != nullptr);
        return *tmp;
    }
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
};

// A list. Owns its elements; child lists headed by an atom are indexed by that atom's text.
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

    int type() const override;
    std::string toString() const override;

private:
    SExpression(std::string const& value, unsigned int& pos, unsigned int depth);
    void clear();

    std::vector<SExpElement*> elements;
    std::map<std::string, std::vector<int>> headerIndex;
};

#endif
