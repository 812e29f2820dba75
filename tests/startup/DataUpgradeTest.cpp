/*
 * Tests the startup data upgrade on a TestCompany folder. It covers converting an older-layout
 * Property.dat in place, and telling that layout apart from the file bytes alone. It also covers
 * building Supplier.dat from paytocodes.dat, and how upgradeCompanyData chooses which of these to
 * run from the landlord's version mark. Results come back as ok-or-error values whose error text
 * is printed on failure. Each test checks both the returned counts and the files left behind,
 * including that temp and source files are gone.
 */
#include "startup/DataUpgrade.h"

#include "startup/OldPropertyFile.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/SupplierRecord.h"
#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace qv {
namespace {

TEST(DataUpgrade, OldPropertyFileConvertsOnceThroughPropNew) {
    test::TestCompany c;
    const auto originals = test::oldProperties();
    c.folder().write(QStringLiteral("MyBus/Property.dat"), test::oldPropertyFile(originals));
    ASSERT_EQ(c.folder().read(QStringLiteral("MyBus/Property.dat")).size(), 3678);

    // Returns how many records were converted. The rewrite passes through PropNew.dat, which must
    // not remain afterwards.
    auto converted = convertOldPropertyFile(c.company());
    ASSERT_TRUE(converted.ok()) << converted.error().text().toStdString();
    EXPECT_EQ(*converted, 3);
    const QByteArray bytes = c.folder().read(QStringLiteral("MyBus/Property.dat"));
    EXPECT_EQ(bytes.size(), 5373);
    EXPECT_FALSE(c.folder().exists(QStringLiteral("MyBus/PropNew.dat")));

    const auto records = c.properties();
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PropertyRecord& p = records[i];
        const PropertyRecord& o = originals[i];
        EXPECT_EQ(p.PropertyCode, o.PropertyCode);
        EXPECT_EQ(p.PropertyName, o.PropertyName);
        EXPECT_EQ(p.TenantCode, o.TenantCode);
        EXPECT_EQ(p.ChargeAmount, o.ChargeAmount);
        EXPECT_EQ(p.TaxPercent, o.TaxPercent);
        EXPECT_EQ(p.ChargeDescription, o.ChargeDescription);
        EXPECT_EQ(p.LateFeeFlag, o.LateFeeFlag);
        EXPECT_EQ(p.LateFeeDays, o.LateFeeDays);
        EXPECT_EQ(p.LateFeeDay, o.LateFeeDay);
        EXPECT_EQ(p.LateFeeAmount, o.LateFeeAmount);
        // Fields not copied from the originals come out as LateFeeEnabled -1, blank user fields
        // and Reserved18 "T01".
        EXPECT_EQ(p.LateFeeEnabled, -1);
        for (const QString& label : p.UserFieldLabel)
            EXPECT_TRUE(label.isEmpty());
        for (const QString& data : p.UserFieldData)
            EXPECT_TRUE(data.isEmpty());
        EXPECT_EQ(p.Reserved18, QStringLiteral("T01"));
    }

    // The converted file is never taken for the older layout again.
    converted = convertOldPropertyFile(c.company());
    ASSERT_TRUE(converted.ok());
    EXPECT_EQ(*converted, 0);
    EXPECT_EQ(c.folder().read(QStringLiteral("MyBus/Property.dat")), bytes);
}

TEST(DataUpgrade, OnlyAWholeFileOfFittingOlderSlotsIsOldLayout) {
    const QByteArray three = test::oldPropertyFile(test::oldProperties());
    // Current records with blank (space) user fields: as older slots their
    // first count is 0x2020, which runs far past the slot.
    QByteArray current;
    // Three current records encoded back to back.
    for (int i = 0; i < 3; ++i)
        current += PropertyRecord::newRecord().encode();
    // The length alone can't decide the layout. 1226 * 1791 bytes divides evenly by both factors,
    // and a cut current file or a partial slot must not pass either.
    const struct {
        const char* name;
        QByteArray bytes;
        bool old;
    } cases[] = {
        {"three older slots", three, true},
        {"empty file", QByteArray(), false},
        {"current records", current, false},
        {"a current file cut to two slots", current.left(2 * 1226), false},
        {"a part slot", three.left(3000), false},
        {"a length both layouts divide", QByteArray(1226 * 1791, '\0'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOldPropertyLayout(c.bytes), c.old) << c.name;
}

TEST(DataUpgrade, SuppliersFromPayToCodesMergeSortedAndReplaceTheList) {
    test::TestCompany c;
    SupplierRecord zeta = SupplierRecord::newRecord();
    zeta.SupplierName = QStringLiteral("Zeta Roofing");
    zeta.Phone = QStringLiteral("555 0199");
    // Zeta Roofing is already in Supplier.dat with a phone number.
    ASSERT_TRUE(RecordStore<SupplierRecord>(c.file(QStringLiteral("Supplier.dat"))).append(zeta).ok());
    // An older one-name line, the five-item lines an import writes, a repeat,
    // a name already listed and a blank line.
    c.folder().write(QStringLiteral("MyBus/paytocodes.dat"), "\"Bay Electric\"\r\n"
                                                             "\"Ace Plumbing\",\" \",\" \",\" \",\" \"\r\n"
                                                             "\"Ace Plumbing\",\"Jo\",\"555\",\" \",\" \"\r\n"
                                                             "\"Zeta Roofing\",\" \",\" \",\" \",\" \"\r\n"
                                                             "\r\n");

    // Returns the size of the rebuilt list. The repeated name and the blank line add nothing, Zeta
    // is merged with its stored record, and the names come out sorted.
    auto count = buildSupplierFile(c.company().folder());
    ASSERT_TRUE(count.ok()) << count.error().text().toStdString();
    EXPECT_EQ(*count, 3);
    auto all = RecordStore<SupplierRecord>(c.file(QStringLiteral("Supplier.dat"))).readAll();
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].SupplierName, QStringLiteral("Ace Plumbing"));
    EXPECT_EQ((*all)[1].SupplierName, QStringLiteral("Bay Electric"));
    EXPECT_EQ((*all)[2].SupplierName, QStringLiteral("Zeta Roofing"));
    EXPECT_EQ((*all)[2].Phone, QStringLiteral("555 0199")) << "an existing supplier keeps its details";
    EXPECT_TRUE((*all)[0].Contact.isEmpty());
    // paytocodes.dat is removed once its names are merged, and no temp file is left.
    EXPECT_FALSE(c.folder().exists(QStringLiteral("MyBus/paytocodes.dat")));
    EXPECT_FALSE(c.folder().exists(QStringLiteral("MyBus/Supplier.tmp")));
}

TEST(DataUpgrade, VersionMarkDecidesWhichConversionsRun) {
    const struct {
        const char* mark;
        bool convertsProperties;
        bool buildsSuppliers;
    } cases[] = {
        {"", true, true},      // a mark never written
        {"5.3", true, true},   //
        {"6.02", true, true},  //
        {"6.1", true, false},  // every first run leaves this mark
        {"6.2", false, false}, //
        {"6.7", false, false},
    };
    for (const auto& k : cases) {
        // Each case uses a fresh company with an older Property.dat and a paytocodes.dat, so only
        // the mark decides what runs.
        test::TestCompany c;
        c.folder().write(QStringLiteral("MyBus/Property.dat"), test::oldPropertyFile(test::oldProperties()));
        c.folder().write(QStringLiteral("MyBus/paytocodes.dat"), "\"Ace Plumbing\"\r\n");
        LandlordRecord landlord = c.landlord();
        landlord.Version = QString::fromLatin1(k.mark);

        auto report = upgradeCompanyData(c.company(), landlord);
        ASSERT_TRUE(report.ok()) << k.mark;
        EXPECT_EQ(report->propertiesConverted, k.convertsProperties ? 3 : 0) << k.mark;
        EXPECT_EQ(report->suppliersBuilt, k.buildsSuppliers) << k.mark;
        // paytocodes.dat remains exactly when the supplier build was skipped.
        EXPECT_EQ(c.folder().exists(QStringLiteral("MyBus/paytocodes.dat")), !k.buildsSuppliers) << k.mark;
    }
}

} // namespace
} // namespace qv
