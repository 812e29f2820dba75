/*
 * Works out what a departed tenant owes on each property and writes it off in the ledger.
 * tenantWriteOffParts scans History.dat once and keeps a running balance for each property the
 * tenant appears on. It splits each balance into charges and contained tax at that property's
 * first tax rate through splitWriteOff. BadDebtScreen::load fills the form and keeps the property
 * keys in properties_. save re-reads the parts, refuses when they differ from what the form shows,
 * and appends a negated write-off plus a bill marker for each nonzero part in one write, then
 * reads the amounts again.
 */
#include "accounts/BadDebt.h"

#include "properties/PropertyFiles.h"

#include "ledger/LedgerRules.h"
#include "ledger/LedgerScan.h"

#include "store/Access.h"
#include "store/Cents.h"
#include "store/CodeLookup.h"
#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/LandlordRecord.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <unordered_map>

namespace qv {
namespace {

// -v as a stored amount, never a negative zero.
float negated(double v) {
    // Comparing to 0 first keeps a zero balance from being stored as -0.0f.
    return v == 0 ? 0.0f : static_cast<float>(-v);
}

// The first property record of each trimmed code.
QHash<QString, const PropertyKey*> firstByCode(const std::vector<PropertyKey>& properties) {
    // Only the first record of each trimmed code is kept; the pointers point into `properties`, so
    // the map must not outlive that vector.
    QHash<QString, const PropertyKey*> byCode;
    for (const PropertyKey& p : properties) {
        const QString code = p.propertyCode.trimmed();
        if (!byCode.contains(code))
            byCode.insert(code, &p);
    }
    return byCode;
}

} // namespace

WriteOffPart splitWriteOff(const QString& propertyCode, float taxRate, double writtenOff) {
    // Tax starts as "0" and charges empty; both are set below.
    WriteOffPart part{propertyCode, taxRate, writtenOff, {}, QStringLiteral("0")};
    // The rate as its text reads back (7.5, not 7.4999...).
    const double rate = leadingNumber(shortestText(taxRate));
    double tax = 0;
    // A rate of 0 or less leaves tax at "0", and the whole amount is written off as charges.
    if (rate > 0) {
        // The tax contained in a tax-inclusive amount is amount / (100/rate + 1). At 10 % that
        // divides by 11, so 110.00 holds 10.00 and the charges are 100.00. At 7.5 %, 107.50 /
        // 14.333... gives 7.50.
        tax = moneyValue(writtenOff / (100 / rate + 1));
        part.tax = moneyText(tax);
    }
    part.charges = moneyText(writtenOff - tax);
    return part;
}

Result<std::vector<WriteOffPart>> tenantWriteOffParts(const QString& historyPath, const QString& tenantCode,
                                                      const std::vector<PropertyKey>& properties) {
    // The code is compared in ledger form; rows of other tenants are skipped before any of their
    // fields is checked.
    const LedgerCode wanted = LedgerCode::of(tenantCode);
    struct Account {
        LedgerCode code;
        RunningBalance balance;
    };
    // accounts keeps the properties in the order the ledger first names them; index maps a ledger
    // code to its slot, so each row finds its balance with one lookup.
    std::vector<Account> accounts;
    std::unordered_map<LedgerCode, std::size_t, LedgerCodeHash> index;
    std::optional<Error> bad;
    // entry counts every ledger row, the tenant's or not, so an error names the row's 1-based
    // position in the file.
    qint64 entry = 0;
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) {
        ++entry;
        if (!(row.tenantCode() == wanted))
            return;
        float value = 0;
        // A field of this tenant's row that is no countable number makes the whole result an
        // error. Only the first such row is reported, and the scan goes on without adding that
        // row.
        if (const char* field = row.uncountableField(value)) {
            if (!bad)
                bad = badNumberError(historyPath, entry, QString::fromLatin1(field), value);
            return;
        }
        const LedgerCode code = row.code();
        const auto [it, added] = index.try_emplace(code, accounts.size());
        if (added)
            accounts.push_back({code, RunningBalance()});
        Account& a = accounts[it->second];
        a.balance.step(row.charge(), row.tax(), row.receipt());
    });
    // A failed ledger read outranks a bad number found before it.
    if (!read)
        return read.error();
    if (bad)
        return *bad;

    const auto byCode = firstByCode(properties);
    std::vector<WriteOffPart> parts;
    parts.reserve(accounts.size());
    for (const Account& a : accounts) {
        const QString code = a.code.text();
        // A ledger code that no property has gets rate 0, so its whole balance is written off as
        // charges.
        const PropertyKey* property = byCode.value(code, nullptr);
        const float rate = property ? property->firstRate : 0.0f;
        // The rate itself must be a number to the cent before it is used for the split.
        if (!holdsToTheCent(rate))
            return badNumberError(files::Property, property->record, QStringLiteral("TaxPercent(1)"), rate);
        parts.push_back(splitWriteOff(code, rate, a.balance.toDouble()));
    }
    return parts;
}

std::vector<HistoryRecord> writeOffEntries(const WriteOffPart& part, const QString& tenantCode,
                                           const QString& entryDate, const QString& extraDescription) {
    // writeOff and marker share the property, the trimmed tenant code and the date. The marker is
    // copied before the description and amounts are set, so it carries none of them.
    HistoryRecord writeOff = HistoryRecord::newRecord();
    writeOff.PropertyCode = part.propertyCode;
    writeOff.TenantCode = tenantCode.trimmed();
    writeOff.EntryDate = entryDate;
    HistoryRecord marker = writeOff;
    // With the default "Evicted" this reads "Evicted .. Written Off .." (25 characters); longer
    // extra text is cut at 30.
    writeOff.Description = (extraDescription + baddebttext::Separator + baddebttext::WrittenOff).left(30);
    // Charge and tax are stored negated so that the write-off cancels the balance: a part of
    // 110.00 at 10 % stores -100.00 and -10.00.
    writeOff.Charge = negated(leadingNumber(part.charges));
    writeOff.Tax = negated(leadingNumber(part.tax));
    marker.Description = HistoryRecord::BillMarker;
    return {writeOff, marker};
}

BadDebtScreen::BadDebtScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// Any one of the four bars shuts the screen.
bool BadDebtScreen::mayOpen(const Globals& globals, Dialogs& dialogs) {
    const LandlordRecord company = readLandlord(globals.company());
    for (const qint16 bar :
         {company.ProtectLedger, company.ProtectEditing, company.ProtectEditing2, company.ProtectEditing3}) {
        if (IsBarred(globals, bar)) {
            dialogs.inform(kAccessDenied);
            return false;
        }
    }
    return true;
}

Status BadDebtScreen::load(const QString& tenantCode) {
    log_.entry(baddebttext::LoadLabel);
    // The form is reset and the date and company labels are filled before the code is checked, so
    // even a refused load shows them.
    form_ = BadDebtForm{};
    form_.tenantCode = tenantCode.trimmed();
    form_.entryDate = g_.today();
    const Company company = g_.company();
    const LandlordRecord landlord = readLandlord(company);
    form_.taxLabel = landlord.TaxName;
    form_.moneySymbol = landlord.MoneySymbol.trimmed();
    if (form_.tenantCode.isEmpty()) {
        dialogs_.inform(baddebttext::NoCode);
        return {};
    }
    auto fail = [&](const Error& e) -> Status {
        log_.error(baddebttext::LoadLabel, e);
        dialogs_.inform(e.text());
        return e;
    };

    auto tenant = findTenant(company, form_.tenantCode);
    // An error means the read failed; an empty value only means no tenant has the code, which is
    // not an error here.
    if (!tenant)
        return fail(tenant.error());
    if (*tenant) {
        const TenantRecord& t = **tenant;
        form_.tenantName = t.TenantName.trimmed();
        form_.address1 = t.MailAddress1;
        form_.address2 = t.MailAddress2;
        form_.address3 = t.MailAddress3;
        form_.zipCode = t.ZipCode;
    }
    auto properties = readPropertyKeys(company.file(files::Property));
    if (!properties)
        return fail(properties.error());
    // The keys are kept for readAmounts and for the re-check in save.
    properties_ = std::move(*properties);
    if (const auto at = findByCode(properties_, form_.tenantCode, &PropertyKey::tenantCode))
        form_.propertyCode = properties_[*at].propertyCode;
    if (Status s = readAmounts(); !s)
        return fail(s.error());
    // A code with ledger entries but no tenant record still counts as known, so its balance can be
    // written off.
    form_.tenantKnown = tenant->has_value() || !form_.parts.empty();
    // An unknown code is a refusal, not an error: the status is success and nothing is logged.
    if (!form_.tenantKnown) {
        dialogs_.inform(baddebttext::NoTenant.arg(form_.tenantCode));
        return {};
    }
    // A tenant no property names any more is written off where the ledger has its entries.
    if (form_.propertyCode.isEmpty() && !form_.parts.empty())
        form_.propertyCode = form_.parts.front().propertyCode;
    return {};
}

Status BadDebtScreen::readAmounts() {
    auto parts = tenantWriteOffParts(g_.company().file(files::History), form_.tenantCode, properties_);
    if (!parts)
        return parts.error();
    showAmounts(std::move(*parts));
    return {};
}

void BadDebtScreen::showAmounts(std::vector<WriteOffPart> parts) {
    // The totals are summed with RunningBalance and shown to the cent; tax shows "0" unless some
    // part carries a rate.
    RunningBalance writtenOff;
    RunningBalance charges;
    RunningBalance tax;
    bool taxed = false;
    bool owing = false;
    for (const WriteOffPart& p : parts) {
        writtenOff.add(p.writtenOff);
        charges.add(leadingNumber(p.charges));
        tax.add(leadingNumber(p.tax));
        taxed = taxed || p.tax != QLatin1String("0");
        // Save is enabled when any part is nonzero, whether owed or in credit.
        owing = owing || p.writtenOff != 0;
    }
    form_.writtenOff = writtenOff.cents().toText();
    form_.charges = charges.cents().toText();
    form_.tax = taxed ? tax.cents().toText() : QStringLiteral("0");
    // form_.parts is what save compares the re-read ledger with.
    form_.parts = std::move(parts);
    form_.saveEnabled = owing;
}

BadDebtOutcome BadDebtScreen::refuse(const QString& text) {
    dialogs_.inform(text);
    BadDebtOutcome out;
    // Entries stay empty, so saved() is false.
    out.refusal = text;
    return out;
}

BadDebtOutcome BadDebtScreen::save() {
    // The checks run in this order and stop at the first that fails: nothing owed, a description
    // over 10 characters, then characters the store cannot hold.
    if (!form_.saveEnabled)
        return refuse(baddebttext::NothingToWriteOff);
    if (form_.description.size() > kExtraDescriptionWidth)
        return refuse(baddebttext::DescriptionTooLong);
    if (const QString refusal = notStorableMessage(QStringLiteral("Extra Description"), form_.description);
        !refusal.isEmpty())
        return refuse(refusal);

    BadDebtOutcome out;
    // fail clears any entries gathered, so saved() is false after a failed write.
    auto fail = [&](const Error& e) {
        log_.error(baddebttext::SaveLabel, e);
        dialogs_.inform(baddebttext::NotSaved.arg(e.text()));
        out.error = e;
        out.entries.clear();
        return out;
    };
    // Checked against the ledger and written as one change.
    const auto change = CompanyChange::begin(g_.company());
    if (!change)
        return fail(change.error());
    const QString historyPath = g_.company().file(files::History);
    // Written off is what is owed now, never an amount the ledger has moved on from.
    auto parts = tenantWriteOffParts(historyPath, form_.tenantCode, properties_);
    if (!parts)
        return fail(parts.error());
    // Every field of every part is compared, amounts included, so any change to this tenant's
    // ledger balances since load forces a second Save.
    if (*parts != form_.parts) {
        showAmounts(std::move(*parts));
        return refuse(baddebttext::LedgerChanged);
    }
    const QString date = shortDate(form_.entryDate);
    for (const WriteOffPart& part : form_.parts) {
        if (part.writtenOff == 0)
            continue;
        for (HistoryRecord& h : writeOffEntries(part, form_.tenantCode, date, form_.description))
            out.entries.push_back(std::move(h));
    }
    // One write: a crash leaves either every write-off with its marker or none.
    if (Status s = RecordStore<HistoryRecord>(historyPath).append(out.entries); !s)
        return fail(s.error());
    // After the write the amounts are read again, normally all .00, which turns Save off. If that
    // read fails, the write still stands: the error is shown and Save is disabled directly.
    if (Status s = readAmounts(); !s) {
        log_.error(baddebttext::SaveLabel, s.error());
        dialogs_.inform(s.error().text());
        form_.saveEnabled = false;
    }
    return out;
}

} // namespace qv
