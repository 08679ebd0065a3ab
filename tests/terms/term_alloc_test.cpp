// Evaluating a term runs inside every drag move: it must not allocate, also when it fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "term_fixture.h"

namespace {
// Allocations made through operator new while counting is on.
bool Counting = false;
long Allocations = 0;
} // namespace

void* operator new(std::size_t n) {
    if (Counting) ++Allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using TermAllocation = TermFixture;

TEST_F(TermAllocation, EvaluationAllocatesNothing) {
    for (const char* text : {"d(A;B)/2+1", "w(B;A;C)*SIN(30)", "SQRT(-1)+LN(-1)+10/0",
                             "d(A;C)+TAN(90)", "LN(0)", "(-8)^(1/3)", "LOG(ARCCOS(2))"}) {
        SCOPED_TRACE(text);
        term.Parse(text);
        ASSERT_TRUE(term.IsValid());
        TTBaum copy(term);
        // The measure of d(A;C) is gone: its message is met for the first time in the loop.
        if (text[2] == 'A' && text[4] == 'C')
            copy.Document()->RemoveWithDescendants(copy.Document()->At(doc.LastActive()));
        double value = 0;
        Allocations = 0;
        Counting = true;
        for (int i = 0; i < 100; ++i)
            copy.Evaluate(value, 1.0);
        Counting = false;
        EXPECT_EQ(Allocations, 0);
    }
}

} // namespace
