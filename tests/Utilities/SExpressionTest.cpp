/*
 * Parses parenthesised text into trees of SExpression lists and SExpAtomic leaves, then checks the
 * printed form, the lookups and the stops on bad input. The constructor takes a position by
 * reference, starts at the "(" found there and leaves the position on the matching ")". Lookups by
 * header search the direct children only: a child is found when it is a list whose element 0 is an
 * atom with exactly that text. Broken text or a wrong index ends the process, so those cases run
 * as death tests. The last test runs the same calls over recorded messages.
 */
#include "Utilities/SExpression.h"

#include <gtest/gtest.h>

#include "Utilities/CheckPattern.h"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using checktest::literal;

// Parses from position 0 and drops the end position. The string passed in is often a temporary
// that is gone before the tree is read, so the tree must not refer to it.
std::unique_ptr<SExpression> parse(std::string const& text)
{
    unsigned int pos = 0;
    return std::unique_ptr<SExpression>(new SExpression(text, pos));
}

// Works for atoms only, since as stops the process when the element is a list. The std::string
// argument selects the conversion that returns the whole text.
std::string atomText(SExpElement const* element) { return element->as<SExpAtomic>().text->b_value(std::string()); }

} // namespace

TEST(SExpression, ToStringForms)
{
    struct Case {
        std::string text;
        std::string printed;
        // Counts direct children only: "(a (b c))" has 2, the atom a and one list.
        unsigned int size;
    };
    // Printing puts one space around every element, whatever blanks the input had. A tab separates
    // atoms but a newline does not, so "(a\nb)" is a single atom. Quotes do not group either: "x
    // y" in quotes becomes two atoms, which is why that size is 2.
    Case const cases[] = {
        {"()", "( )", 0},
        {"(a (b c))", "( a ( b c ) )", 2},
        {"(a(b))", "( a ( b ) )", 2},
        {"(a\tb)", "( a b )", 2},
        {"(a\nb)", "( a\nb )", 1},
        {"(  \"x y\" )", "( \"x y\" )", 2},
        {"((()))", "( ( ( ) ) )", 1},
    };
    for (Case const& c : cases) {
        std::unique_ptr<SExpression> const list = parse(c.text);
        EXPECT_EQ(list->toString(), c.printed) << c.text;
        EXPECT_EQ(list->size(), c.size) << c.text;
        EXPECT_EQ(list->type(), 1);
    }
}

TEST(SExpression, StopsAtTheClosingParenthesisOfTheFirstList)
{
    unsigned int pos = 0;
    SExpression const list("(a) b", pos);
    // Index 2 is the ")" itself, not the character after it; the trailing " b" is left unread.
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(list.toString(), "( a )");

    std::string const text = "x (p (q r)) y";
    // Index 2 is the "(" before p. The inner list closes at 9 and the outer one at 10, so stopping
    // at the first ")" would give 9.
    pos = 2;
    SExpression const inner(text, pos);
    EXPECT_EQ(pos, 10u);
    EXPECT_EQ(inner.toString(), "( p ( q r ) )");
}

TEST(SExpression, HeaderLookups)
{
    std::unique_ptr<SExpression> const msg = parse("((time (now 12.5)) (GS (t 0) (pm BeforeKickOff)))");
    std::vector<SExpression const*> const time = (*msg)["time"];
    ASSERT_EQ(time.size(), 1u);
    // Element 0 is the header atom time, so the first value of a list is at index 1.
    EXPECT_EQ((*time[0])[1u]->toString(), "( now 12.5 )");
    EXPECT_EQ(atomText((*(*time[0])["now"][0])[1u]), "12.5");

    std::vector<SExpression const*> const gs = (*msg)["GS"];
    ASSERT_EQ(gs.size(), 1u);
    std::vector<SExpression const*> const pm = (*gs[0])["pm"];
    ASSERT_EQ(pm.size(), 1u);
    EXPECT_EQ(atomText((*pm[0])[1u]), "BeforeKickOff");
    EXPECT_TRUE((*pm[0])[1u]->is<SExpAtomic>());
    EXPECT_FALSE((*pm[0])[1u]->is<SExpression>());
    EXPECT_EQ((*pm[0])[1u]->type(), 0);
    EXPECT_TRUE((*msg)[0u]->is<SExpression>());
    // a child's header is its own element 0, whatever the parent's is
    EXPECT_TRUE((*msg)["pm"].empty());
    // Headers are compared with case: GS is there, gs is not.
    EXPECT_TRUE((*msg)["gs"].empty());
    EXPECT_EQ(msg->numSExpWithHeader("GS"), 1);
}

// The lookups without a vector find what operator[] finds.
TEST(SExpression, FirstAndEachListOfAHeader)
{
    // Only elements 0, 3 and 5 count as HJ lists. Element 2 starts with a list instead of an atom,
    // and element 4 is a bare atom.
    std::unique_ptr<SExpression> const msg = parse("((HJ (n 1)) (x) ((HJ) 2) (HJ (n 2)) HJ (HJ))");
    for (std::string header : {"HJ", "x", "n", "", "(HJ)"}) {
        std::vector<SExpression const*> const lists = (*msg)[header];
        std::vector<SExpression const*> each;
        msg->forEach(header, [&each](SExpression const& list) { each.push_back(&list); });
        // The vectors hold pointers, so this asks for the same nodes in the same order, not merely
        // for equal content.
        EXPECT_EQ(each, lists) << header;
        EXPECT_EQ(msg->first(header), lists.empty() ? nullptr : lists[0]) << header;
    }
    EXPECT_EQ((*msg)["HJ"].size(), 3u);
    EXPECT_EQ(msg->first("HJ"), (*msg)[0u]);
}

// Trees parsed while another lives, and one after another whatever their size, each hold their own text.
TEST(SExpression, TreesAliveTogetherAndOneAfterAnother)
{
    // Builds 3000 lists with distinct names, so the text read back from the last one shows whether
    // it was kept intact.
    std::string big = "(";
    for (int i = 0; i < 3000; ++i)
        big += "(HJ (n raj" + std::to_string(i) + ") (ax -12.345))";
    big += ")";
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<SExpression> const a = parse("(a (b c))");
        std::unique_ptr<SExpression> const b = parse("(d (e a-long-atom-of-more-than-sixteen-bytes))");
        {
            // The large tree is destroyed at the end of this block while a and b live on. d is
            // parsed after that, and then a, b and d must all still print their own text.
            std::unique_ptr<SExpression> const c = parse(big);
            EXPECT_EQ(c->numSExpWithHeader("HJ"), 3000);
            EXPECT_EQ(atomText((*(*c)[2999u]->as<SExpression>().first("n"))[1u]), "raj2999");
        }
        std::unique_ptr<SExpression> const d = parse("(f)");
        EXPECT_EQ(a->toString(), "( a ( b c ) )");
        EXPECT_EQ(b->toString(), "( d ( e a-long-atom-of-more-than-sixteen-bytes ) )");
        EXPECT_EQ(d->toString(), "( f )");
    }
}

TEST(SExpression, OnlyChildListsHeadedByAnAtomAreIndexed)
{
    // A list's own header is no key in its own lookup; only the headers of its children are.
    std::unique_ptr<SExpression> const atoms = parse("(a b)");
    EXPECT_TRUE((*atoms)["a"].empty());
    EXPECT_EQ(atoms->numSExpWithHeader("a"), 0);

    // None of these children has an atom as header: x is an atom, ((a) b) starts with a list and
    // () has no element 0.
    std::unique_ptr<SExpression> const odd = parse("(x ((a) b) ())");
    for (std::string header : {"x", "a", "b", "", "(a)"})
        EXPECT_TRUE((*odd)[header].empty()) << header;

    std::unique_ptr<SExpression> const twice = parse("((HJ (n 1)) (x) (HJ (n 2)) (HJ))");
    std::vector<SExpression const*> const hj = (*twice)["HJ"];
    ASSERT_EQ(hj.size(), 3u);
    // Matches come in the order of the text, skipping (x) at index 1.
    EXPECT_EQ(hj[0], (*twice)[0u]);
    EXPECT_EQ(hj[1], (*twice)[2u]);
    EXPECT_EQ(hj[2], (*twice)[3u]);
    EXPECT_EQ(twice->numSExpWithHeader("HJ"), 3);

    std::unique_ptr<SExpression> const empty = parse("()");
    EXPECT_TRUE((*empty)["x"].empty());
}

TEST(SExpression, NestingUpToTheBoundParses)
{
    unsigned int const depth = SExpression::maxDepth;
    std::string const text = std::string(depth, '(') + "a" + std::string(depth, ')');
    std::unique_ptr<SExpression> const list = parse(text);
    SExpression const* level = list.get();
    // The root is already level 1, so depth - 1 steps reach the innermost list. With a depth of 3,
    // "(((a)))" needs two.
    for (unsigned int i = 1; i < depth; ++i)
        level = &(*level)[0u]->as<SExpression>();
    EXPECT_EQ(atomText((*level)[0u]), "a");
}

TEST(SExpression, LongMessageOfNormalNestingParses)
{
    // The largest message the connection accepts, wrapped as the world model wraps it.
    std::string message;
    std::string const block = "(HJ (n raj1) (ax -12.345))";
    // The block has 26 characters, so this stops at 630 blocks, or 16380 characters. The strict
    // comparison leaves room for at least one z, here three.
    while (message.size() + block.size() < 16383)
        message += block;
    message += std::string(16383 - message.size(), 'z');
    ASSERT_EQ(message.size(), 16383u);
    unsigned int pos = 0;
    std::string const text = "(" + message + ")";
    SExpression const list(text, pos);
    EXPECT_EQ(pos, text.size() - 1);
    EXPECT_EQ(list.numSExpWithHeader("HJ"), static_cast<int>(16383 / block.size()));
    // The run of z after the last block is one more atom, hence 630 lists plus 1.
    EXPECT_EQ(list.size(), 16383 / block.size() + 1);
}

TEST(SExpressionDeath, MalformedTextStops)
{
    struct Case {
        std::string text;
        std::string check;
    };
    // Text that runs out inside a list fails the length check. A start that is not "(" fails at
    // once, leading blanks included, since they are not skipped. One level more than maxDepth
    // fails the depth check.
    Case const cases[] = {
        {"(a", "i < value.length()"},
        {"((a) (b c)", "i < value.length()"},
        {"", "value[pos] == '('"},
        {"x(a)", "value[pos] == '('"},
        {" (a)", "value[pos] == '('"},
        {std::string(SExpression::maxDepth + 1, '(') + std::string(SExpression::maxDepth + 1, ')'),
         "depth <= maxDepth"},
    };
    // EXPECT_DEATH matches a regular expression, and the check texts contain characters such as (
    // and [, so they go through literal first.
    for (Case const& c : cases)
        EXPECT_DEATH(parse(c.text), "SExpression.*" + literal(c.check)) << c.text;
}

TEST(SExpressionDeath, StartPastTheEndOfTheTextStops)
{
    std::string const text = "(a)";
    unsigned int end = 3;
    EXPECT_DEATH(SExpAtomic(text, end), "SExpression.*" + literal("pos < value.length()"));
    // A position equal to the length passes the range check, and there std::string yields '\0',
    // which is not "(". One further, the range check itself fails.
    EXPECT_DEATH(SExpression(text, end), "SExpression.*" + literal("value[pos] == '('"));
    unsigned int beyond = 4;
    EXPECT_DEATH(SExpression(text, beyond), "SExpression.*" + literal("pos <= value.length()"));

    unsigned int last = 1;
    SExpAtomic const atom("(a)", last);
    // An atom also leaves the position on its last character: the one-letter atom at index 1 ends
    // at 1.
    EXPECT_EQ(atom.toString(), "a");
    EXPECT_EQ(last, 1u);
}

TEST(SExpressionDeath, IndexPastTheLastElementStops)
{
    std::unique_ptr<SExpression> const list = parse("(a b)");
    EXPECT_EQ(atomText((*list)[1u]), "b");
    EXPECT_DEATH((*list)[2u], literal("index >= 0 && index < elements.size()"));
}

// is answers false for the wrong kind of element, but as ends the process.
TEST(SExpressionDeath, ListAsAtomStops)
{
    std::unique_ptr<SExpression> const list = parse("((a))");
    // The check writes its line to standard output: send that to the death test's standard error.
    EXPECT_DEATH(
        {
            dup2(2, 1);
            (*list)[0u]->as<SExpAtomic>();
        },
        literal("../Utilities/SExpression:35 'tmp != NULL' FAILED!"));
}

// Messages recorded from the simulation server, one per line.
TEST(SExpression, RecordedServerMessagesParse)
{
    for (std::string const name : {"standing", "fallen", "rightside"}) {
        std::ifstream in(std::string(VELMOR_SOURCE_DIR) + "/tests/data/recordings/" + name + ".log");
        ASSERT_TRUE(in) << name;
        std::string line;
        int lines = 0;
        int withSee = 0;
        int withFrp = 0;
        int withBall = 0;
        while (std::getline(in, line)) {
            ++lines;
            // A recorded line is a row of lists with no list around them, so it is wrapped to give
            // the parser a single root.
            std::string const text = "(" + line + ")";
            unsigned int pos = 0;
            SExpression const msg(text, pos);
            // The root must close at the very last character; a surplus ")" within the line would
            // end it earlier.
            ASSERT_EQ(pos, text.size() - 1) << name << ':' << lines;

            std::vector<SExpression const*> const time = msg["time"];
            ASSERT_EQ(time.size(), 1u) << name << ':' << lines;
            std::vector<SExpression const*> const now = (*time[0])["now"];
            ASSERT_EQ(now.size(), 1u);
            EXPECT_GT(now[0]->size(), 1u);
            EXPECT_TRUE((*now[0])[1u]->is<SExpAtomic>());
            EXPECT_EQ(msg.numSExpWithHeader("GS"), 1) << name << ':' << lines;
            EXPECT_EQ(msg.numSExpWithHeader("GYR"), 1) << name << ':' << lines;
            EXPECT_GE(msg.numSExpWithHeader("HJ"), 2) << name << ':' << lines;
            EXPECT_FALSE((*msg["GS"][0])["pm"].empty()) << name << ':' << lines;
            EXPECT_EQ((*msg["GYR"][0])["rt"].size(), 1u) << name << ':' << lines;
            for (SExpression const* hj : msg["HJ"]) {
                EXPECT_EQ((*hj)["n"].size(), 1u);
                EXPECT_EQ((*hj)["ax"].size(), 1u);
            }
            // Adds 0 or 1, so this counts the lines with an FRP list, not the lists.
            withFrp += msg.numSExpWithHeader("FRP") > 0;
            std::vector<SExpression const*> const see = msg["See"];
            if (!see.empty()) {
                ++withSee;
                withBall += (*see[0]).numSExpWithHeader("B");
                for (SExpression const* flag : (*see[0])["F1L"]) {
                    std::vector<SExpression const*> const pol = (*flag)["pol"];
                    ASSERT_EQ(pol.size(), 1u);
                    // The header pol and three values.
                    EXPECT_EQ(pol[0]->size(), 4u);
                }
            }
        }
        // Without these minimums an empty or nearly empty recording would pass, as the checks
        // above run per line.
        EXPECT_GT(lines, 1000) << name;
        EXPECT_GT(withSee, lines / 4) << name;
        EXPECT_GT(withFrp, 0) << name;
        EXPECT_GT(withBall, 0) << name;
    }
}
