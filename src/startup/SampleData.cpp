/*
 * Builds the sample company's property and tenant records from fixed tables and writes them into a
 * program folder that has not been used yet. sampleProperties and sampleTenants each walk their
 * table, copy every field into a fresh record, then encode it. installSampleFiles checks
 * isFreshProgramFolder, encodes both record lists and replaces the two sample files through work
 * files with a .new suffix. The property rows name their tenant by the same code the tenant rows
 * carry.
 */
#include "startup/SampleData.h"

#include "store/FileOps.h"
#include "store/Folders.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QFileInfo>

namespace qv {
namespace {

// One charge line as plain numbers; a row with no charge on a line uses an empty description and
// zeros.
struct Charge {
    const char* description;
    float amount;
    float taxPercent;
};

// One property row as text, copied field by field into a PropertyRecord; an empty string leaves
// that field empty, and each row sets at most one of the two late-fee rules.
struct SampleProperty {
    const char* code;
    const char* tenant;
    const char* name;
    const char* address1;
    const char* address2;
    const char* address3;
    const char* description;
    const char* leaseStart;
    const char* leaseEnd;
    const char* review;
    const char* paymentDue;
    const char* commencingRent;
    std::array<Charge, 4> charges; // lines 1..3 permanent, line 4 one-time
    const char* lateFeeDays;       // rule A: a fee for every N days late
    const char* lateFeeDay;        // rule B: a fee from this day of the month
    const char* lateFeeAmount;
    const char* message;
    qint16 messageMode;
};

// Four properties, each of whose tenant codes matches one row of kTenants. OH104 has no late-fee
// amount, so it ends up with the late fee off.
const SampleProperty kProperties[] = {
    {"OH101",
     "JONES",
     "Harbor View Cottage",
     "1180 SE Pioneer Way",
     "",
     "Oak Harbor WA",
     "Two-bedroom cottage with a water view and a garden shed.",
     "01/07/2025",
     "30/06/2026",
     "01/04/2026",
     "1st of the month",
     "1250.00",
     {{{"Rent", 1250.0f, 0.0f}, {"Water and Sewer", 65.0f, 0.0f}, {"", 0.0f, 0.0f}, {"", 0.0f, 0.0f}}},
     "",
     "5th.",
     "25.00",
     "Rent rises to $1295.00 from 1 July.",
     2},
    {"OH102",
     "NGUYEN",
     "Pioneer Duplex A",
     "845 NE 7th Avenue",
     "Unit A",
     "Oak Harbor WA",
     "Upstairs duplex unit, one garage space.",
     "15/03/2025",
     "14/03/2026",
     "01/01/2026",
     "15th of the month",
     "980.00",
     {{{"Rent", 980.0f, 0.0f},
       {"Garbage Collection", 28.5f, 8.7f},
       {"", 0.0f, 0.0f},
       {"Carpet Cleaning", 85.0f, 8.7f}}},
     "7",
     "",
     "15.00",
     "",
     1},
    {"OH103",
     "SOUNDCAF",
     "Midway Shop 3",
     "1390 NW Midway Blvd",
     "Shop 3",
     "Oak Harbor WA",
     "Corner shop of the Midway retail strip.",
     "01/10/2024",
     "30/09/2027",
     "01/10/2026",
     "Due on the 1st",
     "2100.00",
     {{{"Rent", 2100.0f, 10.0f},
       {"Outgoings", 180.0f, 10.0f},
       {"Signage", 35.0f, 10.0f},
       {"Key Replacement", 45.0f, 10.0f}}},
     "",
     "10th.",
     "50.00",
     "Please quote your account code with every payment.",
     2},
    {"OH104",
     "OKAFOR",
     "Beachview Apartment 2B",
     "2260 SW Beach View Dr",
     "Apartment 2B",
     "Oak Harbor WA",
     "Second-floor apartment with balcony and parking bay.",
     "01/02/2026",
     "31/01/2027",
     "01/11/2026",
     "1st of the month",
     "1425.00",
     {{{"Rent", 1425.0f, 0.0f}, {"Parking Bay", 40.0f, 8.7f}, {"", 0.0f, 0.0f}, {"", 0.0f, 0.0f}}},
     "",
     "",
     "",
     "",
     1},
};

// One tenant row; suburb goes to the record's third mail address line, and bond is kept as text.
struct SampleTenant {
    const char* code;
    const char* name;
    const char* address1;
    const char* address2;
    const char* suburb;
    const char* zip;
    const char* phone;
    const char* contact;
    const char* contactPhone;
    const char* mobile;
    const char* bond;
};

const SampleTenant kTenants[] = {
    {"JONES", "Margaret Jones", "1180 SE Pioneer Way", "", "Oak Harbor WA", "98277", "360-555-0141",
     "David Jones", "360-555-0142", "360-555-0143", "1250.00"},
    {"NGUYEN", "Tran and Linh Nguyen", "845 NE 7th Avenue", "Unit A", "Oak Harbor WA", "98277",
     "360-555-0158", "", "", "360-555-0159", "980.00"},
    {"SOUNDCAF", "Sound Cafe LLC", "PO Box 1127", "", "Oak Harbor WA", "98277", "360-555-0170",
     "Rosa Delgado", "360-555-0171", "360-555-0172", "4200.00"},
    {"OKAFOR", "Chidi Okafor", "2260 SW Beach View Dr", "Apartment 2B", "Oak Harbor WA", "98277", "", "", "",
     "360-555-0186", "1425.00"},
};

// Reads the table's bytes as Latin-1; every table string here is plain ASCII.
QString text(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

std::vector<PropertyRecord> sampleProperties() {
    std::vector<PropertyRecord> records;
    for (const SampleProperty& s : kProperties) {
        PropertyRecord p = PropertyRecord::newRecord();
        p.PropertyCode = text(s.code);
        p.TenantCode = text(s.tenant);
        p.PropertyName = text(s.name);
        p.Address1 = text(s.address1);
        p.Address2 = text(s.address2);
        p.Address3 = text(s.address3);
        p.PropertyDescription = text(s.description);
        p.LeaseStart = text(s.leaseStart);
        p.LeaseEnd = text(s.leaseEnd);
        p.ReviewDate = text(s.review);
        p.PaymentDueText = text(s.paymentDue);
        p.CommencingRent = text(s.commencingRent);
        for (std::size_t line = 1; line <= s.charges.size(); ++line) {
            const Charge& c = s.charges[line - 1];
            p.ChargeDescription[line] = text(c.description);
            p.ChargeAmount[line] = c.amount;
            p.TaxPercent[line] = c.taxPercent;
        }
        p.LateFeeDays = text(s.lateFeeDays);
        p.LateFeeDay = text(s.lateFeeDay);
        p.LateFeeAmount = text(s.lateFeeAmount);
        // A late fee counts as set when the amount text is non-empty: OH101 with "25.00" gets
        // "yes" and -1, while OH104 with "" gets "no" and 0.
        const bool lateFee = !p.LateFeeAmount.isEmpty();
        p.LateFeeFlag = lateFee ? QStringLiteral("yes") : QStringLiteral("no");
        p.LateFeeEnabled = lateFee ? -1 : 0;
        p.PropertyMessage = text(s.message);
        p.PropertyMessageMode = s.messageMode;
        // The encoded form is taken only after every field is set, so raw matches the fields of
        // the record pushed below.
        p.raw = p.encode();
        records.push_back(std::move(p));
    }
    return records;
}

std::vector<TenantRecord> sampleTenants() {
    std::vector<TenantRecord> records;
    for (const SampleTenant& s : kTenants) {
        TenantRecord t = TenantRecord::newRecord();
        t.TenantCode = text(s.code);
        t.TenantName = text(s.name);
        t.MailAddress1 = text(s.address1);
        t.MailAddress2 = text(s.address2);
        t.MailAddress3 = text(s.suburb);
        t.ZipCode = text(s.zip);
        t.Phone = text(s.phone);
        t.Contact = text(s.contact);
        t.ContactPhone = text(s.contactPhone);
        t.Mobile = text(s.mobile);
        t.Bond = text(s.bond);
        // As for properties, raw is encoded last from the filled fields.
        t.raw = t.encode();
        records.push_back(std::move(t));
    }
    return records;
}

// Each name is looked up without regard to case; any one of the three being present makes the
// folder not fresh.
bool isFreshProgramFolder(const QString& programFolder) {
    auto present = [&](const QString& name) {
        return QFileInfo::exists(findCaseInsensitive(programFolder, name));
    };
    return !present(SettingsFile::FileName) && !present(kPropertySampleFile) && !present(kTenantSampleFile);
}

Result<bool> installSampleFiles(const QString& programFolder) {
    // A folder that is not fresh is left untouched and reported as false, not as an error.
    if (!isFreshProgramFolder(programFolder))
        return false;
    const QString properties = findCaseInsensitive(programFolder, kPropertySampleFile);
    const QString tenants = findCaseInsensitive(programFolder, kTenantSampleFile);
    // The property file is written first; if that fails, the tenant file is never attempted and
    // the error goes back to the caller.
    if (Status s = replaceFileAtomically(properties, properties + QStringLiteral(".new"),
                                         RecordStore<PropertyRecord>::encodeAll(sampleProperties()));
        !s)
        return s.error();
    if (Status s = replaceFileAtomically(tenants, tenants + QStringLiteral(".new"),
                                         RecordStore<TenantRecord>::encodeAll(sampleTenants()));
        !s)
        return s.error();
    // True only when both files were replaced.
    return true;
}

} // namespace qv
