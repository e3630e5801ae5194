#include "core/util/listeners.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Heard {
    Heard(std::vector<int>& into, int number)
        : log(into)
        , id(number) {}
    void tell() { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

using zq::util::TListeners;

// A listener is told while its registration lives, in the order they came;
// either side may go first (a module freed after the one it listened to,
// as a test's or a start-up's order may have it).
TEST(Listeners, AListenerIsToldWhileItsRegistrationLivesAndEitherSideMayGoFirst) {
    std::vector<int> log;
    Heard a(log, 1), b(log, 2), c(log, 3);
    auto list = std::make_unique<TListeners<Heard>>();
    auto ra = list->add(&a);
    TListeners<Heard>::Registration rb;
    {
        auto rc = list->add(&c);
        rb = list->add(&b); // moved in: told as the one it names
        list->forEach([](Heard& h) { h.tell(); });
        EXPECT_EQ(log, (std::vector<int>{1, 3, 2}));
    }
    log.clear();
    list->forEach([](Heard& h) { h.tell(); });
    EXPECT_EQ(log, (std::vector<int>{1, 2})) << "the ended registration is no longer told";
    EXPECT_EQ(list->size(), 2u);

    TListeners<Heard>::Registration moved = std::move(ra);
    ra = {}; // the moved-from one removes nothing
    EXPECT_EQ(list->size(), 2u);
    moved = {};
    EXPECT_EQ(list->size(), 1u);

    list.reset(); // the list goes first: the registration outlives it harmlessly
    rb = {};
}

} // namespace
