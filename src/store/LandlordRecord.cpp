/*
 * Builds, reads and updates the company record, record 1 of the company's landlord file. defaults
 * fills a blank record with sample values and returns it after an encode and decode round trip.
 * readLandlord falls back to a record decoded from no bytes when record 1 cannot be read.
 * updateLandlord stops with the read error instead, and writes only after the caller's change has
 * run. The word and italic helpers turn stored text into values the screens can use.
 */
#include "store/LandlordRecord.h"

#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/RecordFile.h"

namespace qv {

LandlordRecord LandlordRecord::defaults(const QString& programFolder) {
    LandlordRecord r = blankRecord<LandlordRecord>();
    const QString arial = QStringLiteral("Arial");
    const QString notItalic = QStringLiteral("false");

    r.Code = QStringLiteral("MyBus");
    r.Name = QStringLiteral("My Business Name (sample)");
    r.NameFont = arial;
    r.NameFontSize = 20;
    r.NameItalic = notItalic;
    r.Address = QStringLiteral("444 1st. Avenue. (sample)");
    r.AddressFont = arial;
    r.AddressFontSize = 12;
    r.AddressItalic = notItalic;
    r.Other1 = QStringLiteral("Oak Harbor, WA...98277 (sample)");
    r.Other1Font = arial;
    r.Other1FontSize = 12;
    r.Other1Italic = notItalic;
    r.Other2 = QStringLiteral("ph: 333.679.2509. (sample)");
    r.Other2Font = arial;
    r.Other2FontSize = 10;
    r.Other2Italic = notItalic;
    r.Other3 = QStringLiteral("mail: office@example.com (sample)");
    r.Other3Font = arial;
    r.Other3FontSize = 10;
    r.Other3Italic = notItalic;

    r.BillTitle = QStringLiteral("INVOICE");
    r.BillTitleFont = arial;
    r.BillTitleFontSize = 18;
    r.BillTitleItalic = notItalic;
    r.MoneySymbol = QStringLiteral("$");
    r.PeriodHeading = QStringLiteral("Rental Period");
    r.Version = QStringLiteral("6.1");
    r.PostReceiptsImmediately = QStringLiteral("yes");
    r.AlwaysPrintReceipts = QStringLiteral("no");
    r.ChargedBy = QStringLiteral("Month");
    r.BillPages = 1;
    r.ProgramFolder = programFolder;
    r.BackupFolder = programFolder + QStringLiteral("/Backup");
    r.PictureFile1 = QStringLiteral("bl00130.jpg");
    r.PropertyWord = QStringLiteral("Property");
    r.PictureFile2 = QStringLiteral("pe05930.jpg");
    r.TenantWord = QStringLiteral("Tenant");
    r.TaxName = QStringLiteral("Tax");
    r.DontBackupOnExit = 0;
    r.AutoBackupOnExit = 0;
    // -1 is the record's true for flags, so a new company has tax on and shows Getting Started.
    r.TaxApplicable = -1;
    r.ShowGettingStarted = -1;

    // Taken from the full folder before the round trip: a program folder "/opt/qv" gives
    // BackupFolder "/opt/qv/Backup" and a drive of "/op", even if the folder is later cut to its
    // 70-byte field.
    r.BackupDrive = r.BackupFolder.left(3);
    // Read back what was encoded, so a folder path longer than its field shows
    // as it will be found in the file.
    return decode(r.encode());
}

bool LandlordRecord::italic(const QString& flag) {
    // Surrounding blanks are ignored, so " True " counts as italic; anything else, blank included,
    // does not.
    return flag.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString LandlordRecord::propertyWord() const {
    const QString word = PropertyWord.trimmed();
    return word.isEmpty() ? QStringLiteral("Property") : word;
}

QString LandlordRecord::tenantWord() const {
    const QString word = TenantWord.trimmed();
    return word.isEmpty() ? QStringLiteral("Tenant") : word;
}

LandlordRecord readLandlord(const Company& company) {
    auto rec = RecordStore<LandlordRecord>(company.file(files::Landlord)).read(1);
    return rec ? *rec : LandlordRecord::decode(QByteArray());
}

Result<LandlordRecord> updateLandlord(const Company& company,
                                      const std::function<void(LandlordRecord&)>& change) {
    RecordStore<LandlordRecord> store(company.file(files::Landlord));
    auto rec = store.read(1);
    if (!rec)
        return rec.error();
    change(*rec);
    if (Status s = store.write(1, *rec); !s)
        return s.error();
    return rec;
}

} // namespace qv
