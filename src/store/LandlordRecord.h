#pragma once

#include "store/Error.h"
#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

namespace qv {

// The company record, record 1 of landlord.dat (1800 bytes): heading lines with
// their fonts, bill and receipt options, passwords, logo and heading layout.
// Italic flags are the texts "True"/"False" in any case; flags are -1 / 0.
struct LandlordRecord {
    static constexpr int Length = 1800;
    static constexpr const char* TypeName = "LandlordRecord";

    QString Code;
    QString Name;
    QString NameFont;
    float NameFontSize = 0;
    QString NameItalic;
    QString Address;
    QString AddressFont;
    float AddressFontSize = 0;
    QString AddressItalic;
    QString Other1;
    QString Other1Font;
    float Other1FontSize = 0;
    QString Other1Italic;
    QString Other2;
    QString Other2Font;
    float Other2FontSize = 0;
    QString Other2Italic;
    QString Other3;
    QString Other3Font;
    float Other3FontSize = 0;
    QString Other3Italic;
    // A sixth heading line, never used.
    QString Other4;
    QString Other4Font;
    float Other4FontSize = 0;
    QString Other4Italic;
    // Four reserved bytes, zero in a new record. Read as a single so that zero
    // bytes read as 0; any other bit pattern is carried through as found.
    float Reserved614 = 0;
    QString BillTitle;
    QString BillTitleFont;
    float BillTitleFontSize = 0;
    QString BillTitleItalic;
    QString MoneySymbol;
    QString PeriodHeading;
    QString Version;
    QString PostReceiptsImmediately; // "yes" / "no"
    QString AlwaysPrintReceipts;     // "yes" / "no"
    QString ChargedBy;               // "Month", "Week" or "Day"
    QString DateFormat;              // "aus" (d/m/y), "usa" (m/d/y) or blank
    qint16 BillPages = 0;
    QString ProgramFolder;
    QString BackupFolder;
    // The two passwords as Argon2id hashes (libsodium's crypto_pwhash_str
    // text), in what were the first four 50-byte slots of the reserved list:
    // PasswordHash1 at 874 and PasswordHash2 at 974, 100 bytes each. Blank
    // until passwords are set; PasswordLevel1/2 are then kept blank.
    QString PasswordHash1;
    QString PasswordHash2;
    std::array<QString, 7> ReservedList; // the other seven slots, from 1074
    qint16 ReservedListCount = 0;
    QString PictureFile1;
    QString PropertyWord;
    QString PictureFile2;
    QString TenantWord;
    qint16 PasswordActive = 0;
    QString PasswordLevel1;
    QString PasswordLevel2;
    qint16 ProtectBilling = 0;
    qint16 ProtectReceipts = 0;
    qint16 ProtectLedger = 0;
    qint16 ProtectExpenses = 0;
    qint16 ProtectManager = 0;
    qint16 ProtectEditing = 0;
    qint16 ProtectEditing2 = 0;
    qint16 ProtectEditing3 = 0;
    qint16 HideLedgerInfo = 0;
    QString TaxName;
    qint16 DontBackupOnExit = 0;
    qint16 AutoBackupOnExit = 0;
    qint16 TaxApplicable = 0;
    qint16 ShowLogo = 0;
    qint16 LogoLeft = 0;
    qint16 LogoCentre = 0;
    qint16 LogoRight = 0;
    QString LogoFolder;
    QString LogoDrive;
    QString LogoFile;
    QString BackupDrive;
    QString Reserved1780;
    qint16 ShowGettingStarted = 0;
    qint16 DoubleWindowEnvelope = 0;
    qint16 HeadingLeft = 0;
    qint16 HeadingMiddle = 0;
    qint16 HeadingRight = 0;

    QByteArray raw; // the bytes this record was read from

    // The record a first run writes for a company set up in `programFolder`:
    // sample heading lines, default fonts and options, backup folder below the
    // program folder. Fields hold what reads back from the encoded bytes.
    static LandlordRecord defaults(const QString& programFolder);
    static LandlordRecord decode(const QByteArray& bytes) { return decodeRecord<LandlordRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    // An italic flag as stored: true only for "true" in any case.
    static bool italic(const QString& flag);
    // The company's words for "Property" and "Tenant", their defaults when blank.
    QString propertyWord() const;
    QString tenantWord() const;

    template <class R, class V> static void layout(R& r, V& v) {
        v.text("Code", kNoIndex, 0, 10, r.Code);
        v.text("Name", kNoIndex, 10, 40, r.Name);
        v.text("NameFont", kNoIndex, 50, 30, r.NameFont);
        v.single("NameFontSize", kNoIndex, 80, r.NameFontSize);
        v.text("NameItalic", kNoIndex, 84, 10, r.NameItalic);
        v.text("Address", kNoIndex, 94, 60, r.Address);
        v.text("AddressFont", kNoIndex, 154, 30, r.AddressFont);
        v.single("AddressFontSize", kNoIndex, 184, r.AddressFontSize);
        v.text("AddressItalic", kNoIndex, 188, 10, r.AddressItalic);
        v.text("Other1", kNoIndex, 198, 60, r.Other1);
        v.text("Other1Font", kNoIndex, 258, 30, r.Other1Font);
        v.single("Other1FontSize", kNoIndex, 288, r.Other1FontSize);
        v.text("Other1Italic", kNoIndex, 292, 10, r.Other1Italic);
        v.text("Other2", kNoIndex, 302, 60, r.Other2);
        v.text("Other2Font", kNoIndex, 362, 30, r.Other2Font);
        v.single("Other2FontSize", kNoIndex, 392, r.Other2FontSize);
        v.text("Other2Italic", kNoIndex, 396, 10, r.Other2Italic);
        v.text("Other3", kNoIndex, 406, 60, r.Other3);
        v.text("Other3Font", kNoIndex, 466, 30, r.Other3Font);
        v.single("Other3FontSize", kNoIndex, 496, r.Other3FontSize);
        v.text("Other3Italic", kNoIndex, 500, 10, r.Other3Italic);
        v.text("Other4", kNoIndex, 510, 60, r.Other4);
        v.text("Other4Font", kNoIndex, 570, 30, r.Other4Font);
        v.single("Other4FontSize", kNoIndex, 600, r.Other4FontSize);
        v.text("Other4Italic", kNoIndex, 604, 10, r.Other4Italic);
        v.single("Reserved614", kNoIndex, 614, r.Reserved614);
        v.text("BillTitle", kNoIndex, 618, 15, r.BillTitle);
        v.text("BillTitleFont", kNoIndex, 633, 30, r.BillTitleFont);
        v.single("BillTitleFontSize", kNoIndex, 663, r.BillTitleFontSize);
        v.text("BillTitleItalic", kNoIndex, 667, 10, r.BillTitleItalic);
        v.text("MoneySymbol", kNoIndex, 677, 5, r.MoneySymbol);
        v.text("PeriodHeading", kNoIndex, 682, 20, r.PeriodHeading);
        v.text("Version", kNoIndex, 702, 10, r.Version);
        v.text("PostReceiptsImmediately", kNoIndex, 712, 5, r.PostReceiptsImmediately);
        v.text("AlwaysPrintReceipts", kNoIndex, 717, 5, r.AlwaysPrintReceipts);
        v.text("ChargedBy", kNoIndex, 722, 5, r.ChargedBy);
        v.text("DateFormat", kNoIndex, 727, 5, r.DateFormat);
        v.integer("BillPages", kNoIndex, 732, r.BillPages);
        v.text("ProgramFolder", kNoIndex, 734, 70, r.ProgramFolder);
        v.text("BackupFolder", kNoIndex, 804, 70, r.BackupFolder);
        v.text("PasswordHash1", kNoIndex, 874, 100, r.PasswordHash1);
        v.text("PasswordHash2", kNoIndex, 974, 100, r.PasswordHash2);
        textArray(v, "ReservedList", 1074, 50, r.ReservedList);
        v.integer("ReservedListCount", kNoIndex, 1424, r.ReservedListCount);
        v.text("PictureFile1", kNoIndex, 1426, 50, r.PictureFile1);
        v.text("PropertyWord", kNoIndex, 1476, 15, r.PropertyWord);
        v.text("PictureFile2", kNoIndex, 1491, 50, r.PictureFile2);
        v.text("TenantWord", kNoIndex, 1541, 15, r.TenantWord);
        v.integer("PasswordActive", kNoIndex, 1556, r.PasswordActive);
        v.text("PasswordLevel1", kNoIndex, 1558, 6, r.PasswordLevel1);
        v.text("PasswordLevel2", kNoIndex, 1564, 6, r.PasswordLevel2);
        v.integer("ProtectBilling", kNoIndex, 1570, r.ProtectBilling);
        v.integer("ProtectReceipts", kNoIndex, 1572, r.ProtectReceipts);
        v.integer("ProtectLedger", kNoIndex, 1574, r.ProtectLedger);
        v.integer("ProtectExpenses", kNoIndex, 1576, r.ProtectExpenses);
        v.integer("ProtectManager", kNoIndex, 1578, r.ProtectManager);
        v.integer("ProtectEditing", kNoIndex, 1580, r.ProtectEditing);
        v.integer("ProtectEditing2", kNoIndex, 1582, r.ProtectEditing2);
        v.integer("ProtectEditing3", kNoIndex, 1584, r.ProtectEditing3);
        v.integer("HideLedgerInfo", kNoIndex, 1586, r.HideLedgerInfo);
        v.text("TaxName", kNoIndex, 1588, 8, r.TaxName);
        v.integer("DontBackupOnExit", kNoIndex, 1596, r.DontBackupOnExit);
        v.integer("AutoBackupOnExit", kNoIndex, 1598, r.AutoBackupOnExit);
        v.integer("TaxApplicable", kNoIndex, 1600, r.TaxApplicable);
        v.integer("ShowLogo", kNoIndex, 1602, r.ShowLogo);
        v.integer("LogoLeft", kNoIndex, 1604, r.LogoLeft);
        v.integer("LogoCentre", kNoIndex, 1606, r.LogoCentre);
        v.integer("LogoRight", kNoIndex, 1608, r.LogoRight);
        v.text("LogoFolder", kNoIndex, 1610, 70, r.LogoFolder);
        v.text("LogoDrive", kNoIndex, 1680, 70, r.LogoDrive);
        v.text("LogoFile", kNoIndex, 1750, 20, r.LogoFile);
        v.text("BackupDrive", kNoIndex, 1770, 10, r.BackupDrive);
        v.text("Reserved1780", kNoIndex, 1780, 10, r.Reserved1780);
        v.integer("ShowGettingStarted", kNoIndex, 1790, r.ShowGettingStarted);
        v.integer("DoubleWindowEnvelope", kNoIndex, 1792, r.DoubleWindowEnvelope);
        v.integer("HeadingLeft", kNoIndex, 1794, r.HeadingLeft);
        v.integer("HeadingMiddle", kNoIndex, 1796, r.HeadingMiddle);
        v.integer("HeadingRight", kNoIndex, 1798, r.HeadingRight);
    }
};

struct Company;

// The company record of a company folder; a missing or unreadable file reads
// as a blank record.
LandlordRecord readLandlord(const Company& company);

// Reads record 1 as it is on disk now, lets `change` set some fields and
// writes back only the fields that changed. A record that cannot be read is
// not written. Gives the record as written.
Result<LandlordRecord> updateLandlord(const Company& company,
                                      const std::function<void(LandlordRecord&)>& change);

} // namespace qv
