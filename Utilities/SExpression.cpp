#include "Utilities/SExpression.h"

#include <memory>

// Text positions are unsigned int throughout; a message never comes near 4 GB.

SExpElement::~SExpElement() {}

// -------------------------------------------------------------------------------------- SExpAtomic

namespace {

bool endsAtom(char c) { return c == ' ' || c == '\t' || c == '(' || c == ')'; }

} // namespace

// An atom runs from value[pos] up to the next blank, tab or parenthesis (or the end of the text).
SExpAtomic::SExpAtomic(std::string const& value, unsigned int& pos) : text(nullptr)
{
    // The list parser only calls this on a character of the text, so the check holds whenever the
    // tree is built from its root.
    FATAL_CHECK(pos < value.length());
    unsigned int end = pos;
    while (end < value.length() && !endsAtom(value[end]))
        ++end;
    text = new Str(value.substr(pos, end - pos));
    pos = end - 1;
}

SExpAtomic::~SExpAtomic() { delete text; }

int SExpAtomic::type() const { return 0; }

std::string SExpAtomic::toString() const { return text->b_value(std::string()); }

// ------------------------------------------------------------------------------------- SExpression

// Grammar: a list is "(" elements ")"; elements are lists and atoms, separated by blanks or tabs
// where needed (none is needed next to a parenthesis). Every other byte, line feeds included, is an
// atom character. Reading stops at the ")" that closes the list begun at pos; what follows is not
// looked at. Malformed text (no "(" at pos, a list still open at the end of the text, nesting deeper
// than maxDepth) stops the process.
SExpression::SExpression(std::string const& value, unsigned int& pos, unsigned int depth)
{
    FATAL_CHECK(pos <= value.length());
    FATAL_CHECK(depth <= maxDepth);
    FATAL_CHECK(value[pos] == '(');

    unsigned int i = pos;
    for (;;) {
        ++i;
        FATAL_CHECK(i < value.length());
        char const c = value[i];
        if (c == ')') {
            pos = i;
            return;
        }
        if (c == '(') {
            std::unique_ptr<SExpression> child(new SExpression(value, i, depth + 1));
            elements.push_back(child.get());
            SExpression const* list = child.release();
            if (!list->elements.empty() && list->elements[0]->type() == 0)
                headerIndex[list->elements[0]->toString()].push_back(static_cast<int>(elements.size() - 1));
        } else if (c != ' ' && c != '\t') {
            std::unique_ptr<SExpAtomic> atom(new SExpAtomic(value, i));
            elements.push_back(atom.get());
            atom.release();
        }
    }
}

SExpression::SExpression(std::string const& value, unsigned int& pos) : SExpression(value, pos, 1) {}

void SExpression::clear()
{
    for (SExpElement* element : elements) delete element;
    elements.clear();
    headerIndex.clear();
}

SExpression::~SExpression() { clear(); }

unsigned int SExpression::size() const { return static_cast<unsigned int>(elements.size()); }

std::string SExpression::toString() const
{
    std::string result = "(";
    for (SExpElement const* element : elements)
        result += " " + element->toString();
    return result + " )";
}

// Positions are unsigned, so the lower bound always holds; it stays in the check's text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtype-limits"
SExpElement* SExpression::operator[](unsigned int index) const
{
    FATAL_CHECK(index >= 0 && index < elements.size());
    return elements[index];
}
#pragma GCC diagnostic pop

std::vector<SExpression const*> SExpression::operator[](std::string const& header) const
{
    std::vector<SExpression const*> lists;
    std::map<std::string, std::vector<int>>::const_iterator const it = headerIndex.find(header);
    if (it != headerIndex.end())
        for (int position : it->second)
            lists.push_back(static_cast<SExpression const*>(elements[position]));
    return lists;
}

int SExpression::numSExpWithHeader(std::string const& header) const
{
    std::map<std::string, std::vector<int>>::const_iterator const it = headerIndex.find(header);
    return it == headerIndex.end() ? 0 : static_cast<int>(it->second.size());
}

int SExpression::type() const { return 1; }
