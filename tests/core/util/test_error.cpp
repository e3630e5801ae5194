/*
 * Throws an EZQError with a message and a detail, catches it as std::exception and checks that
 * what() carries the message alone.
 */
#include "core/util/error.h"

#include <gtest/gtest.h>

using namespace zq::util;

TEST(EZQError, KeepsMessageAndDetailApart) {
    try {
        throw EZQError(QStringLiteral("Kuupäev ei sobi"), QStringLiteral("row 12"));
    } catch (const std::exception& e) {
        auto& z = dynamic_cast<const EZQError&>(e);
        EXPECT_EQ(z.message(), QStringLiteral("Kuupäev ei sobi"));
        EXPECT_EQ(z.detail(), QStringLiteral("row 12"));
        EXPECT_STREQ(e.what(), "Kuupäev ei sobi");
    }
}
