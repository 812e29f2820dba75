/*
 * Builds a test company, stores one property and one tenant, and reads them back with the default
 * company record, the empty ledger and the fixed date.
 */
#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(TestCompany, BuildsACompanyWhoseRecordsReadBack) {
    TestCompany c;
    c.setProperties({TestCompany::property("U3", "Harbour View", "SMITH", 450, 10)});
    c.setTenants({TestCompany::tenant("SMITH", "J Smith")});
    ASSERT_EQ(c.properties().size(), 1u);
    // property() puts a non-zero rent in charge slot 1.
    EXPECT_EQ(c.properties()[0].ChargeAmount[1], 450.0f);
    EXPECT_EQ(c.tenants()[0].TenantName, "J Smith");
    EXPECT_EQ(c.landlord().Code, "MyBus");
    EXPECT_TRUE(c.ledger().empty());
    EXPECT_EQ(c.globals().today(), QDate(2026, 12, 12));
}

} // namespace
} // namespace qv::test
