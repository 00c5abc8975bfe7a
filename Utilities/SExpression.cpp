#include "Utilities/SExpression.h"

#include <algorithm>
#include <new>

// Text positions are unsigned int throughout; a message never comes near 4 GB.

SExpElement::~SExpElement() {}

// -------------------------------------------------------------------------------------- SExpAtomic

namespace {

bool endsAtom(char c) { return c == ' ' || c == '\t' || c == '(' || c == ')'; }

} // namespace

// An atom runs from value[pos] up to the next blank, tab or parenthesis (or the end of the text).
SExpAtomic::SExpAtomic(std::string const& value, unsigned int& pos) : SExpElement(0), text(nullptr), ownsText(true)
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

SExpAtomic::SExpAtomic(Str* text) : SExpElement(0), text(text), ownsText(false) {}

SExpAtomic::~SExpAtomic()
{
    if (ownsText)
        delete text;
    else
        text->Str::~Str();
}

int SExpAtomic::type() const { return 0; }

std::string SExpAtomic::toString() const { return text->b_value(std::string()); }

// ---------------------------------------------------------------------------------- tree storage

// Bump allocation in blocks. When a parse needed more than one block, the next parse gets one block of
// their size. Every object placed here is a multiple of 8 bytes long and needs no more alignment.
class SExpression::Arena {
public:
    Arena() = default;
    ~Arena() { release(); }
    Arena(Arena const&) = delete;
    Arena& operator=(Arena const&) = delete;

    void* allocate(std::size_t size)
    {
        size = (size + 7) & ~std::size_t(7);
        if (static_cast<std::size_t>(limit - cursor) < size)
            grow(size);
        void* const place = cursor;
        cursor += size;
        return place;
    }

    // Empties the storage for the next parse.
    void reset()
    {
        if (blocks != nullptr && blocks->next != nullptr) {
            std::size_t const total = capacity;
            release();
            grow(total);
        } else if (blocks != nullptr)
            cursor = start(blocks);
    }

    // The finished elements of the lists still open, innermost last.
    std::vector<SExpElement*> pending;
    bool busy = false;
    bool kept = false;

private:
    struct Block {
        Block* next;
        std::size_t size;
    };
    static char* start(Block* block) { return reinterpret_cast<char*>(block + 1); }

    void grow(std::size_t size)
    {
        std::size_t const bytes = std::max({size, capacity, std::size_t(16384)});
        Block* const block = static_cast<Block*>(::operator new(sizeof(Block) + bytes));
        block->next = blocks;
        block->size = bytes;
        blocks = block;
        cursor = start(block);
        limit = cursor + bytes;
        capacity += bytes;
    }

    void release()
    {
        while (blocks != nullptr) {
            Block* const next = blocks->next;
            ::operator delete(blocks);
            blocks = next;
        }
        cursor = limit = nullptr;
        capacity = 0;
    }

    Block* blocks = nullptr;
    char* cursor = nullptr;
    char* limit = nullptr;
    std::size_t capacity = 0;
};

// Each thread keeps one storage that its parses take in turn; a tree parsed while another one lives
// gets one of its own.
SExpression::Arena* SExpression::takeArena()
{
    thread_local Arena kept;
    Arena* const arena = kept.busy ? new Arena() : &kept;
    arena->kept = arena == &kept;
    arena->busy = true;
    return arena;
}

void SExpression::giveBack(Arena* arena)
{
    if (!arena->kept) {
        delete arena;
        return;
    }
    arena->reset();
    arena->busy = false;
}

// ------------------------------------------------------------------------------------- SExpression

// Grammar: a list is "(" elements ")"; elements are lists and atoms, separated by blanks or tabs
// where needed (none is needed next to a parenthesis). Every other byte, line feeds included, is an
// atom character. Reading stops at the ")" that closes the list begun at pos; what follows is not
// looked at. Malformed text (no "(" at pos, a list still open at the end of the text, nesting deeper
// than maxDepth) stops the process.
SExpression::SExpression(std::string const& value, unsigned int& pos) : SExpElement(1), arena(takeArena())
{
    try {
        parse(value, pos, 1, *arena);
    } catch (...) {
        // What was finished goes; the lists still open were never made.
        for (SExpElement* element : arena->pending)
            element->~SExpElement();
        arena->pending.clear();
        giveBack(arena);
        throw;
    }
}

SExpression::SExpression(std::string const& value, unsigned int& pos, unsigned int depth, Arena& arena)
    : SExpElement(1)
{
    parse(value, pos, depth, arena);
}

void SExpression::parse(std::string const& value, unsigned int& pos, unsigned int depth, Arena& arena)
{
    FATAL_CHECK(pos <= value.length());
    FATAL_CHECK(depth <= maxDepth);
    FATAL_CHECK(value[pos] == '(');

    std::vector<SExpElement*>& pending = arena.pending;
    std::size_t const mark = pending.size();
    char const* const data = value.data();
    unsigned int i = pos;
    for (;;) {
        ++i;
        FATAL_CHECK(i < value.length());
        char const c = data[i];
        if (c == ')')
            break;
        if (c == '(') {
            void* const place = arena.allocate(sizeof(SExpression));
            pending.push_back(new (place) SExpression(value, i, depth + 1, arena));
        } else if (c != ' ' && c != '\t') {
            unsigned int end = i + 1;
            while (end < value.length() && !endsAtom(data[end]))
                ++end;
            char* const place = static_cast<char*>(arena.allocate(sizeof(SExpAtomic) + sizeof(Str)));
            Str* const text = new (place + sizeof(SExpAtomic)) Str(data + i, end - i);
            pending.push_back(new (place) SExpAtomic(text));
            i = end - 1;
        }
    }
    pos = i;

    std::size_t const count = pending.size() - mark;
    if (count > 0) {
        elements.data = static_cast<SExpElement**>(arena.allocate(count * sizeof(SExpElement*)));
        std::copy(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end(), elements.data);
        elements.count = static_cast<unsigned int>(count);
        pending.resize(mark);
        if (elements[0]->is<SExpAtomic>())
            headText = static_cast<SExpAtomic const*>(elements[0])->text;
    }
}

void SExpression::clear()
{
    // The elements live in the tree's storage: only their destructors run here, and an atom's only when
    // its text holds memory of its own.
    std::size_t const inPlace = std::string().capacity();
    for (SExpElement* element : elements) {
        if (element->is<SExpression>())
            static_cast<SExpression*>(element)->SExpression::~SExpression();
        else if (!element->is<SExpAtomic>() || static_cast<SExpAtomic*>(element)->ownsText ||
                 static_cast<SExpAtomic*>(element)->text->value.capacity() > inPlace)
            element->~SExpElement();
    }
    elements = Elements();
    headText = nullptr;
}

SExpression::~SExpression()
{
    clear();
    if (arena != nullptr)
        giveBack(arena);
}

unsigned int SExpression::size() const { return elements.count; }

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
    forEach(header, [&lists](SExpression const& list) { lists.push_back(&list); });
    return lists;
}

int SExpression::numSExpWithHeader(std::string const& header) const
{
    int n = 0;
    forEach(header, [&n](SExpression const&) { ++n; });
    return n;
}

SExpression const* SExpression::first(std::string_view header) const
{
    for (SExpElement const* element : elements)
        if (element->is<SExpression>() && static_cast<SExpression const*>(element)->headedBy(header))
            return static_cast<SExpression const*>(element);
    return nullptr;
}

int SExpression::type() const { return 1; }
